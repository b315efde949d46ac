#pragma once
// Keeps its object alive across scene loads.
#include "engine/scene/Component.h"

class DontDestroy : public engine::Component {
public:
    void Awake() override;
};
