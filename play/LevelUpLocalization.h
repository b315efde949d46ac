#pragma once
// The fixed captions of the level-up screen, set when the screen hub starts the scene.
#include "core/HubScreen.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Ui.h"

class LevelUpLocalization : public engine::Component, public IHubScreen {
public:
    engine::Ref<engine::Text> Level_TEXT;
    engine::Ref<engine::Text> LevelImprove_TEXT;
    engine::Ref<engine::Text> BoosterImprove_TEXT;
    engine::Ref<engine::Text> Error_TEXT;
    engine::Ref<engine::Text> Ocenit_TEXT;
    engine::Ref<engine::Text> Reset_TEXT;
    ENGINE_REQUIRED(Level_TEXT, LevelImprove_TEXT, BoosterImprove_TEXT, Ocenit_TEXT, Reset_TEXT)

    void UpdateLocalization();
    // The hub sets the captions at the scene's start.
    void Relabel() override { UpdateLocalization(); }
};
