#include "core/UISwipe.h"

#include <cmath>
#include <string>

#include "accounts/bl_LoginManager.h"
#include "community/FriendsController.h"
#include "community/GetDynamics.h"
#include "community/GetRepost.h"
#include "community/GetTop.h"
#include "community/NewRiddle.h"
#include "community/PartnerGiftsManager.h"
#include "community/Repost.h"
#include "core/Buttons.h"
#include "duel/FinishTournament.h"
#include "engine/runtime/Engine.h"
#include "play/GameControl.h"

namespace {

// Calls op on the component T of the canvas, when it carries one.
template <class T, class Op>
void On(engine::GameObject* canvas, Op op) {
    if (auto* c = canvas->GetComponent<T>()) op(*c);
}

bool OneOf(const std::string& n, std::initializer_list<const char*> names) {
    for (const char* x : names)
        if (n == x) return true;
    return false;
}

}  // namespace

void UISwipe::Start() {
    if (!canvas) canvas = engine::Find("Canvas");
}

engine::GameObject* UISwipe::Canvas() {
    // A panel built inactive starts only after it was first shown: look now.
    if (!canvas) canvas = engine::Find("Canvas");
    return canvas.get();
}

void UISwipe::OnBeginDrag(engine::PointerEventData& e) {
    float dx = e.delta.x, dy = e.delta.y;
    if (dx == 0 && dy == 0) {
        dx = e.position.x - e.pressPosition.x;
        dy = e.position.y - e.pressPosition.y;
    }
    if (dx == 0 && dy == 0) {
        // No movement yet: the first drag step tells the direction.
        waitingForMove_ = true;
        return;
    }
    Swipe(dx, dy);
}

void UISwipe::OnDrag(engine::PointerEventData& e) {
    if (!waitingForMove_) return;
    if (e.delta.x == 0 && e.delta.y == 0) return;
    waitingForMove_ = false;
    Swipe(e.delta.x, e.delta.y);
}

void UISwipe::Swipe(float dx, float dy) {
    if (std::fabs(dx) > std::fabs(dy)) return;  // horizontal
    if (dy > 0)
        SwipeUp();
    else
        SwipeDown();
}

void UISwipe::SwipeUp() {
    const std::string& n = name();
    if (n == "Credits Panel" && loginmanager)
        if (auto* m = loginmanager->GetComponent<bl_LoginManager>()) m->CreditsClose();
    engine::GameObject* c = Canvas();
    if (!c) return;
    if (n == "HelpBlock1_NewRiddle") {
        On<NewRiddle>(c, [](NewRiddle& x) { x.HelpButton1Pressed(); });
    } else if (OneOf(n, {"HelpBlock2_NewRiddle", "HelpBlock_Tournament", "HelpBlock2_Offline"})) {
        On<NewRiddle>(c, [](NewRiddle& x) { x.HelpButton2Pressed(); });
    } else if (n == "HelpBlock_ListOfRiddles") {
        On<GetRepost>(c, [](GetRepost& x) { x.ShowHelp(); });
    } else if (n == "TournamentAgree") {
        On<GetTop>(c, [](GetTop& x) { x.DisagreeTournament(); });
    } else if (n == "Message_Block_Start") {
        On<GetRepost>(c, [](GetRepost& x) { x.ShowRepostPanel(); });
    } else if (n == "Dynamycs") {
        On<GetDynamics>(c, [](GetDynamics& x) { x.ShowDynamicPanel(); });
    } else if (n == "RepostPanel_PlayGame") {
        On<Repost>(c, [](Repost& x) { x.ShowRepostPanel(); });
    } else if (n == "Score Panel") {
        On<Buttons>(c, [](Buttons& x) { x.FullScoreClicked(); });
    } else if (OneOf(n, {"PanelLose_PlayGame", "ResultPanel_PlayGame", "QuestionBlock_Answer", "Ban_block_BanRiddle"})) {
        On<Buttons>(c, [](Buttons& x) { x.Close(); });
    } else if (n == "AnswerSettings_block") {
        On<Buttons>(c, [](Buttons& x) { x.AnswerSettingsPressed(); });
    } else if (n == "Settings Panel") {
        On<Buttons>(c, [](Buttons& x) { x.SettingsClick(); });
    } else if (n == "BugFixPanel") {
        On<Buttons>(c, [](Buttons& x) { x.CloseBugPanel(); });
    } else if (n == "TournamentProgress") {
        On<FinishTournament>(c, [](FinishTournament& x) { x.TournamentProgressClose(); });
    } else if (n == "TOURNAMENT_info") {
        On<FinishTournament>(c, [](FinishTournament& x) { x.DirectCloseScroll(); });
    } else if (n == "Friends") {
        On<FriendsController>(c, [](FriendsController& x) { x.ShowFriendPanel(); });
    } else if (n == "ShadowPanel") {
        On<Buttons>(c, [](Buttons& x) {
            if (x.ErrorDescrSwitchedON) x.CloseError();
        });
    }
}

void UISwipe::SwipeDown() {
    const std::string& n = name();
    if (loginmanager) {
        if (auto* m = loginmanager->GetComponent<bl_LoginManager>()) {
            if (n == "TIPPanel_LoginScene")
                m->CloseTip();
            else if (n == "Credits Panel")
                m->CreditsClose();
        }
    }
    engine::GameObject* c = Canvas();
    if (!c) return;
    if (n == "ErrorPanel") {
        On<Buttons>(c, [](Buttons& x) { x.CloseError(); });
    } else if (n == "SingleRepostPanel") {
        On<GetRepost>(c, [](GetRepost& x) { x.ShowSingleRepost(); });
    } else if (n == "SingleDynamicsPanel") {
        On<GetDynamics>(c, [](GetDynamics& x) { x.ShowSingleRepost(); });
    } else if (OneOf(n, {"TIPPanel_PlayGame", "HelpPointsPanel_PlayGame"})) {
        On<GameControl>(c, [](GameControl& x) { x.Help(); });
    } else if (n == "Score Panel") {
        On<Buttons>(c, [](Buttons& x) { x.FullScoreClicked(); });
    } else if (n == "TournamentProgress") {
        On<FinishTournament>(c, [](FinishTournament& x) { x.TournamentProgressClose(); });
    } else if (n == "TOURNAMENT_info") {
        On<FinishTournament>(c, [](FinishTournament& x) { x.DirectCloseScroll(); });
    } else if (n == "ShadowPanel") {
        On<Buttons>(c, [](Buttons& x) {
            if (x.ErrorDescrSwitchedON) x.CloseError();
        });
    } else if (n == "CopyRightInfo") {
        On<PartnerGiftsManager>(c, [](PartnerGiftsManager& x) { x.CloseCopyrightPanel(); });
    }
}
