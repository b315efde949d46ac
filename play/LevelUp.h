#pragma once
// The level-up screen. For now only the coins it still has to count off the score.
#include "engine/scene/Component.h"

class LevelUp : public engine::Component {
public:
    static int DecreaseScore;
};
