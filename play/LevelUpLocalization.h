#pragma once
// Captions of the level-up screen. For now only the call the screen hub makes.
#include "engine/scene/Component.h"

class LevelUpLocalization : public engine::Component {
public:
    void UpdateLocalization() {}
};
