#include "core/PanelFade.h"

#include <string>
#include <utility>

#include "engine/ui/Ui.h"
#include "engine/ui/Wired.h"

namespace {

// What a closed panel carries while it fades: the pointer goes through it.
class ClosingPanel : public engine::CanvasGroup {};

void LetClicksThrough(engine::GameObject* obj, bool through) {
    if (!obj) return;
    auto* group = obj->GetComponent<ClosingPanel>();
    if (!group) {
        if (!through) return;
        group = obj->AddComponent<ClosingPanel>();
    }
    group->blocksRaycasts = !through;
}

// Each switch-off is its own timed call: a later close does not cancel an earlier one.
std::string NextName() {
    static unsigned serial = 0;
    return "PanelFade" + std::to_string(++serial);
}

void SwitchOff(const std::vector<PanelFade::Obj>& objects) {
    for (const auto& o : objects)
        engine::SwitchOn(o, false);
}

}  // namespace

void PanelFade::Opened() {
    ++shown_;
    for (const auto& o : closing_) LetClicksThrough(o.get(), false);
    closing_.clear();
}

void PanelFade::SwitchOffLater(engine::Component& owner, std::vector<Obj> objects, double delay) {
    const int at = shown_;
    for (const auto& o : objects) {
        LetClicksThrough(o.get(), true);
        closing_.push_back(o);
    }
    owner.Invoke(NextName(), [this, at, objects = std::move(objects)] {
        if (shown_ != at) return;
        SwitchOff(objects);
        // Off now: whatever shows the panel again finds it taking clicks.
        for (const auto& o : objects) {
            LetClicksThrough(o.get(), false);
            std::erase_if(closing_, [&](const Obj& c) { return c.get() == o.get(); });
        }
    }, delay);
}

void PanelFade::SwitchOffAlways(engine::Component& owner, std::vector<Obj> objects, double delay) {
    owner.Invoke(NextName(), [objects = std::move(objects)] { SwitchOff(objects); }, delay);
}
