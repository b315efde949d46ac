#pragma once
// The captions of the offline main menu.
#include "core/HubScreen.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Ui.h"

class MainOfflineLocalization : public engine::Component, public IHubScreen {
public:
    engine::Ref<engine::Text> NewRiddleBUTTON;
    engine::Ref<engine::Text> HELP_TEXT;
    ENGINE_REQUIRED(NewRiddleBUTTON, HELP_TEXT)

    void UpdateLocalization();
    // The hub sets the captions at the scene's start.
    void Relabel() override { UpdateLocalization(); }
};
