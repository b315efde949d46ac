#pragma once
// The duel results screen. For now only what the screen hub calls.
#include "engine/scene/Component.h"

class PvpGameEndController : public engine::Component {
public:
    // The win raised the player's level (set by the save service on a confirmed level rise).
    inline static bool NewLevelReached = false;
    void ClosePanels() {}
};
