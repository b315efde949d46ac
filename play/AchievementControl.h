#pragma once
// The achievements panel of the leaderboard. For now only what the screen hub reads and calls.
#include "engine/scene/Component.h"

class AchievementControl : public engine::Component {
public:
    bool AchievePanelOn = false;

    void AchieveClose() {}
};
