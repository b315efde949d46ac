#pragma once
// The received reviews of the player's riddles on "ListOfRiddles": the list panel, the
// single review and the screen's help panel.
#include <string>

#include "core/HubScreen.h"
#include "core/PanelFade.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Ui.h"

class MessageInfo;

class GetRepost : public engine::Component, public IHubScreen {
public:
    using Obj = engine::Ref<engine::GameObject>;

    // ---- scene data
    std::string PHP_GetRepost;  // the received-reviews request
    Obj RepostPanel;
    Obj SingleRepostPanel;
    Obj RepostText;  // the single review's text (carries a Text)
    Obj HelpPanel;
    Obj SwitchButton;           // optional
    engine::Template MessagePrefab;  // the row template
    Obj TableMessage;           // the rows' container
    engine::Color colorA{1, 1, 1, 1};
    engine::Color colorD{0.9f, 0.93f, 1, 1};

    // ---- state
    bool RepostPanelSwitchedON = false;
    bool SingleRepostPanelSwitchedON = false;
    bool HelpPanelSwitchedON = false;
    PanelFade FadeRepostPanelStop;
    PanelFade FadeSingleRepostPanelStop;
    PanelFade FadeHelpPanelStop;
    engine::Ref<MessageInfo> curMessage;
    engine::Ref<MessageInfo> prevMessage;
    ENGINE_REQUIRED(RepostPanel, SingleRepostPanel, RepostText, HelpPanel, SwitchButton, TableMessage)

    void ShowRepostPanel();
    void GetAllRepostsButton();
    engine::Routine GetAllReposts();
    void ShowSingleRepost();
    void CloseMessage();
    void ShowHelp();
    // A tap on a review row.
    void MessagePressed(MessageInfo* row);

    // ---- IHubScreen: the back key and the scene's exit close the open panels by their clips.
    bool CloseOpenPanels() override;
    void SceneClosing() override { CloseOpenPanels(); }
};
