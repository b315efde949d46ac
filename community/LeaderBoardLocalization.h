#pragma once
// Captions of the leaderboard. For now only the call the screen hub makes.
#include "engine/scene/Component.h"

class LeaderBoardLocalization : public engine::Component {
public:
    void UpdateLocalization() {}
};
