#pragma once
// One part of the level-up figure: the perk it stands for, its texts in both
// languages, its limit and its prices. The limit and prices come from the perk table
// when the part is created.
#include <string>

#include "core/DataHelper.h"
#include "engine/scene/Component.h"

class PerkDescriptions : public engine::Component, public PerkUpgrade {
public:
    std::string Name;              // the part's tag ("LevelUpHead", ...)
    std::string ConnectedLevelID;  // not used

    std::string PerkDesription;
    std::string PerkDesriptionEng;
    std::string MaxRestriction = "Достигнут предел улучшения.";
    std::string MaxRestrictionEng = "Reached the limit of improvement.";
    std::string UpgradeDescription = "После улучшения:";
    std::string UpgradeDescriptionEng = "After improvement:";
    std::string CurLevelPrefix = "Текущий уровень: ";
    std::string CurLevelPrefixEng = "Current level: ";
    std::string CurEffectPrefix = "Текущий эффект:";
    std::string CurEffectPrefixEng = "Сurrent effect:";  // begins with a Cyrillic С
    std::string CurEffectPostfix;     // unit after the effect value
    std::string CurEffectPostfixEng;
    bool Perenos = false;  // the unit goes on a new line

    int Level = 0;  // not used
    float AmountOfUpgradeFloat = 0;  // effect gained per level
    int CostOfUpgradeBooster = 0;    // booster base price in coins

    // Reads the limit, the step and the two prices of ConnectedStatsID from the perk table.
    void Awake() override;
};
