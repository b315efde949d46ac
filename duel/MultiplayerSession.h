#pragma once
// The record of one duel on the persistent object "MultiplayerObject". For now only
// the duel flag that the riddle search sets.
#include "engine/scene/Component.h"

class MultiplayerSession : public engine::Component {
public:
    // Type of the next duel: 0 none, 1 any, 2 domination, 3 cooperation.
    inline static int PVPGameType = 0;
    // Seconds to wait for an opponent before a bot duel, and the upper end of a random extra
    // (server settings of the login reply).
    inline static int SecAwait = 0;
    inline static int SecAwaitRandom = 0;
};
