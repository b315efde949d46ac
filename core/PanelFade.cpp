#include "core/PanelFade.h"

#include <string>
#include <utility>

#include "engine/ui/Wired.h"

namespace {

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

void PanelFade::SwitchOffLater(engine::Component& owner, std::vector<Obj> objects, double delay) {
    const int at = shown_;
    owner.Invoke(NextName(), [this, at, objects = std::move(objects)] {
        if (shown_ == at) SwitchOff(objects);
    }, delay);
}

void PanelFade::SwitchOffAlways(engine::Component& owner, std::vector<Obj> objects, double delay) {
    owner.Invoke(NextName(), [objects = std::move(objects)] { SwitchOff(objects); }, delay);
}
