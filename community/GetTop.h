#pragma once
// The leaderboard. For now only what the swipe gestures call.
#include "engine/scene/Component.h"

class GetTop : public engine::Component {
public:
    void DisagreeTournament() {}
};
