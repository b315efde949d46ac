#pragma once
// A perk's numbers as the level-up scene once kept them beside its parts. Data only:
// the game reads the perk table (DataHelper) instead.
#include <string>

#include "engine/scene/Component.h"

class Perks : public engine::Component {
public:
    std::string PerkName;
    int LevelOfPerk = 0;
    float CurrentValue = 0;
    float UpgradeValue = 0;
    float StartValue = 0;
    std::string ConnectedStatsID;
    std::string ConnectedLevelID;
};
