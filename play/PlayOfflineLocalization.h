#pragma once
// The fixed captions of the offline play screen "PlayRiddleOffline".
#include "core/HubScreen.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Ui.h"

class PlayOfflineLocalization : public engine::Component, public IHubScreen {
public:
    engine::Ref<engine::Text> CurScore_TEXT;
    engine::Ref<engine::Text> HINT_TEXT;
    engine::Ref<engine::Text> OPENLETTER_TEXT;
    engine::Ref<engine::Text> REMOVEWRONGLETTER_TEXT;
    engine::Ref<engine::Text> SHOWHINT_TEXT;
    engine::Ref<engine::Text> OPENWORD_TEXT;
    engine::Ref<engine::Text> ASKFRIENDS_TEXT;
    ENGINE_REQUIRED(CurScore_TEXT, HINT_TEXT, OPENLETTER_TEXT, REMOVEWRONGLETTER_TEXT, SHOWHINT_TEXT, OPENWORD_TEXT,
                    ASKFRIENDS_TEXT)

    void UpdateLocalization();
    // The hub sets the captions at the scene's start (on "PlayRiddleOffline" only).
    void Relabel() override;
};
