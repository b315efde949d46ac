#pragma once
// The boot scene's start-up: ads, sound and radio settings, tutorial progress, the
// objects kept for the whole run, the interface language, then the login scene.
#include "core/RadioPlayer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class DefaultResources : public engine::Component {
public:
    // The radio player of the object "RadioPlayer".
    engine::Ref<RadioPlayer> curRadioPlayer;
    ENGINE_REQUIRED(curRadioPlayer)

    void Start() override;
};
