// The scene profiles: scene data, registered once with the scenes (not game state,
// so the statics reset leaves them as they are).
#include "core/SceneProfile.h"

#include <utility>
#include <vector>

namespace {

std::vector<std::pair<std::string, SceneProfile>>& Profiles() {
    static std::vector<std::pair<std::string, SceneProfile>> profiles;
    return profiles;
}

}  // namespace

void RegisterSceneProfile(const std::string& scene, const SceneProfile& profile) {
    for (auto& [name, p] : Profiles())
        if (name == scene) {
            p = profile;
            return;
        }
    Profiles().emplace_back(scene, profile);
}

const SceneProfile& SceneProfileOf(const std::string& scene) {
    static const SceneProfile kDefaults;
    for (const auto& [name, p] : Profiles())
        if (name == scene) return p;
    return kDefaults;
}

std::string SceneOpenedBy(HubOp op) {
    if (!op) return {};
    for (const auto& [name, p] : Profiles())
        if (p.openedBy == op) return name;
    return {};
}

std::string SceneWithRole(HubRole role) {
    if (role == HubRole::None) return {};
    for (const auto& [name, p] : Profiles())
        if (p.role == role) return name;
    return {};
}
