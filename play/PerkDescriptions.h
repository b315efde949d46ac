#pragma once
// One part of the level-up figure: the perk it stands for, its limit and its price.
#include <string>

#include "engine/scene/Component.h"

class PerkDescriptions : public engine::Component {
public:
    std::string ConnectedStatsID;  // perk id in the perk table
    int MaxLevel = 0;
    int CostOfUpgrade = 0;  // level points per improvement
};
