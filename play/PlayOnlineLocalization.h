/*
 * Declares a component that holds references to one scene's text widgets and no other state. The
 * hub enters through Relabel, which checks the scene and passes on to UpdateLocalization, where
 * the texts are written. Since nothing is remembered between calls, the captions can be set again
 * at any time.
 */
#pragma once
// The fixed captions of the online play screen "PlayRiddle".
#include "core/HubScreen.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Ui.h"

class PlayOnlineLocalization : public engine::Component, public IHubScreen {
public:
    engine::Ref<engine::Text> MakeRepost_TEXT;
    engine::Ref<engine::InputField> MakeRepostPlaceholder_TEXT;  // the review input: its placeholder
    engine::Ref<engine::Text> Rating_TEXT;
    engine::Ref<engine::Text> RiddleRecieved_TEXT;
    engine::Ref<engine::Text> RecievedPlayer_TEXT;
    engine::Ref<engine::Text> Error_TEXT;
    engine::Ref<engine::Text> HINT_TEXT;
    engine::Ref<engine::Text> CurScore_TEXT;
    engine::Ref<engine::Text> OPENLETTER_TEXT;
    engine::Ref<engine::Text> REMOVEWRONGLETTER_TEXT;
    engine::Ref<engine::Text> SHOWHINT_TEXT;
    engine::Ref<engine::Text> OPENWORD_TEXT;
    engine::Ref<engine::Text> ASKFRIENDS_TEXT;
    engine::Ref<engine::Text> ADSWin_TEXT;
    engine::Ref<engine::Text> ADSLose_TEXT;
    // All fifteen references above are named here. A new caption needs its field, its name in this
    // list and its line in UpdateLocalization, without which this class never writes it.
    ENGINE_REQUIRED(MakeRepost_TEXT, MakeRepostPlaceholder_TEXT, Rating_TEXT, RiddleRecieved_TEXT,
                    RecievedPlayer_TEXT, Error_TEXT, HINT_TEXT, CurScore_TEXT, OPENLETTER_TEXT,
                    REMOVEWRONGLETTER_TEXT, SHOWHINT_TEXT, OPENWORD_TEXT, ASKFRIENDS_TEXT, ADSWin_TEXT, ADSLose_TEXT)

    void UpdateLocalization();
    // The hub sets the captions at the scene's start (on "PlayRiddle" only).
    void Relabel() override;
};
