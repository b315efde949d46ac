#include "core/HubScreen.h"
#include "core/GameStatics.h"

#include <algorithm>

#include "engine/runtime/Engine.h"

std::vector<IHubScreen*> HubScreens() {
    std::vector<IHubScreen*> out;
    for (auto* c : engine::FindObjectsOfType<engine::Component>())
        if (auto* s = dynamic_cast<IHubScreen*>(c)) out.push_back(s);
    std::stable_sort(out.begin(), out.end(),
                     [](const IHubScreen* a, const IHubScreen* b) { return a->HubOrder() < b->HubOrder(); });
    return out;
}

std::vector<std::function<bool()>>& LanguageToggleHolds() {
    static std::vector<std::function<bool()>> holds;
    return holds;
}

std::vector<std::function<void()>>& LanguageSwitchHooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}

namespace {
const bool kStaticsReset = game::AddStaticsReset([] {
    HubShown::FullScore = HubShown::SettingsPanel = false;
});
}  // namespace
