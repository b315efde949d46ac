#pragma once
// The save service on the persistent object "PlayerInfo". Its requests to the game
// server come with the save service itself; until then a save is refused with a warning.
#include <string>

#include "engine/scene/Component.h"

class bl_SaveInfo : public engine::Component {
public:
    // The name of the object that carries the service.
    static constexpr const char* SaveInfoName = "PlayerInfo";

    void SaveInfo(const std::string& valuetype, int value, bool perklevel);
    void SaveAchieveProgress(const std::string& AchieveID, int AchieveProgress);
};
