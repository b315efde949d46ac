#pragma once
// Captions of My riddles, its statistics panel and its received-reviews panel.
#include "core/HubScreen.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Ui.h"

class ListLocalization : public engine::Component, public IHubScreen {
public:
    template <class T>
    using Ref = engine::Ref<T>;

    // ---- scene data
    Ref<engine::Text> ModerationTEXT, WinsTEXT, LossesTEXT, BansTEXT, MYRIDDLES_TEXT;
    Ref<engine::Text> SENDER_TEXT, RIDDLE_TEXT, RIDDLEANSWER_TEXT, SEEK_TEXT, MESSAGE_TEXT, ERROR_TEXT;
    Ref<engine::Text> HELP_TEXT;
    ENGINE_REQUIRED(ModerationTEXT, WinsTEXT, LossesTEXT, BansTEXT, MYRIDDLES_TEXT, SENDER_TEXT, RIDDLE_TEXT,
                    RIDDLEANSWER_TEXT, SEEK_TEXT, MESSAGE_TEXT, ERROR_TEXT, HELP_TEXT)

    void UpdateLocalization();
    // The hub sets the captions at the scene's start.
    void Relabel() override { UpdateLocalization(); }
};
