/*
 * Connects the hub and core with screens and subsystems they do not name: screens are found by
 * interface in the live scene, while listeners and holds register themselves in function-local
 * lists that are ready even during static initialisation.
 */
#include "core/HubScreen.h"

#include <algorithm>
#include <utility>

#include "core/GameStatics.h"
#include "engine/runtime/Engine.h"

std::vector<IHubScreen*> HubScreens() {
    std::vector<IHubScreen*> out;
    for (auto* c : engine::FindObjectsOfType<engine::Component>())
        if (auto* s = dynamic_cast<IHubScreen*>(c)) out.push_back(s);
    // The sort must be stable: screens with equal HubOrder() keep the order in which they were
    // found.
    std::stable_sort(out.begin(), out.end(),
                     [](const IHubScreen* a, const IHubScreen* b) { return a->HubOrder() < b->HubOrder(); });
    return out;
}

std::vector<std::function<bool()>>& LanguageToggleHolds() {
    static std::vector<std::function<bool()>> holds;
    return holds;
}

namespace {
std::vector<std::function<void()>>& Listeners(GameEvent event) {
    // One list for each of the six GameEvent values, indexed by the value; a seventh needs a
    // larger array.
    static std::vector<std::function<void()>> lists[6];
    return lists[static_cast<int>(event)];
}
}  // namespace

bool OnGameEvent(GameEvent event, std::function<void()> work) {
    Listeners(event).push_back(std::move(work));
    return true;
}

void RaiseGameEvent(GameEvent event) {
    for (auto& work : Listeners(event)) work();
}

namespace {
const bool kStaticsReset = game::AddStaticsReset([] {
    HubShown::FullScore = HubShown::SettingsPanel = HubShown::SlowStart = false;
});
}  // namespace
