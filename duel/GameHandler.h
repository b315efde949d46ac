#pragma once
// The duel room. For now only what the screen hub calls.
#include "engine/scene/Component.h"

class GameHandler : public engine::Component {
public:
    // Opens or closes the exit panel (the back key).
    void TurnExitPanel() {}
};
