#pragma once
// Captions of the player's riddles. For now only the call the screen hub makes.
#include "engine/scene/Component.h"

class ListLocalization : public engine::Component {
public:
    void UpdateLocalization() {}
};
