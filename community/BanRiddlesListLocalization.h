#pragma once
// Captions of the complaints screen. For now only the call the screen hub makes.
#include "engine/scene/Component.h"

class BanRiddlesListLocalization : public engine::Component {
public:
    void UpdateLocalization() {}
};
