#pragma once
// The captions of the online main menu, with the options of the search filter's
// type, language and duel-type drop-downs.
#include "core/HubScreen.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Ui.h"

class MainLocalization : public engine::Component, public IHubScreen {
public:
    engine::Ref<engine::Text> NewRiddleBUTTON;
    engine::Ref<engine::Text> SolveRiddleBUTTON;
    engine::Ref<engine::Text> Competitor_TEXT;
    engine::Ref<engine::Text> Retrieving_players_TEXT;
    engine::Ref<engine::Text> Error_TEXT;
    engine::Ref<engine::Text> Type_TEXT;
    engine::Ref<engine::Text> Language_TEXT;
    engine::Ref<engine::Text> Tematika_TEXT;
    engine::Ref<engine::Text> Difficult_TEXT;
    engine::Ref<engine::Text> From_TEXT;
    engine::Ref<engine::Text> To_TEXT;
    engine::Ref<engine::Text> TIP_TEXT;
    engine::Ref<engine::Dropdown> TypeDropDown;
    engine::Ref<engine::Dropdown> LanguageDropDown;
    engine::Ref<engine::Dropdown> PVPDropDown;
    ENGINE_REQUIRED(NewRiddleBUTTON, SolveRiddleBUTTON, Competitor_TEXT, Retrieving_players_TEXT, Error_TEXT,
                    Type_TEXT, Language_TEXT, Tematika_TEXT, Difficult_TEXT, From_TEXT, To_TEXT, TIP_TEXT,
                    TypeDropDown, LanguageDropDown, PVPDropDown)

    void UpdateLocalization();
    // The hub sets the captions at the scene's start.
    void Relabel() override { UpdateLocalization(); }
};
