#pragma once
// The duel play controller. For now only what the letter tiles call; the duel
// play builds the rest of it.
#include "engine/scene/Component.h"

class PvPController : public engine::Component {
public:
    // Called by a tile after each tap: decides whether the duel riddle is won.
    virtual void CheckWord() {}
};
