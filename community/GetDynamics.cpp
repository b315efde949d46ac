/*
 * Downloads the score-event feed as one text reply, keeps that text, and turns it into rows anew
 * when the feed panel opens. The menu's start asks for the download; the feed button asks again
 * only if that failed, and the panel then opens by itself once the reply is in. A press on a row
 * fills the single-entry panel and lets ShowSingleRepost choose between opening, keeping and
 * closing it. The SwitchedON flags change as a clip starts while the objects go off later, so the
 * flags tell what is open.
 */
#include "community/GetDynamics.h"

#include <cstdint>
#include <string>
#include <utility>

#include "community/DynamicInfo.h"
#include "community/FriendsController.h"
#include "core/Buttons.h"
#include "core/DataHelper.h"
#include "duel/StartGame.h"
#include "engine/runtime/Log.h"
#include "engine/text/Counted.h"
#include "engine/text/Text.h"
#include "engine/ui/Wired.h"
#include "engine/web/Web.h"
#include "tutorials/LearningMain.h"

namespace txt = engine::text;

namespace {

// After the leading count, event 0 takes fields 1 to 10 and event 2 fields 21 to 30. The offsets
// in FillDynamics depend on this number.
constexpr int kEventFields = 10;

}  // namespace

void GetDynamics::GetAllRepostsButton() {
    if (downloading_) return;
    downloading_ = true;
    StartRoutine(GetAllDyanmics(), "GetAllDyanmics");
}

engine::Routine GetDynamics::GetAllDyanmics() {
    engine::web::Fields fields{{"playerid", std::to_string(DataHelper::PlayerID)}};
    const engine::web::Reply reply = co_await engine::web::Post(PHP_GetDynamics, std::move(fields));
    downloading_ = false;
    // The wish to open is read after the wait, so a BlockClosing that came meanwhile has already
    // cleared it. It is reset on failure too, which keeps an old press from opening the panel
    // after a later download.
    const bool asked = openWhenLoaded_;
    openWhenLoaded_ = false;
    if (reply.isError) {
        engine::LogWarning("score-event feed: " + reply.error);
        downloadFailed_ = true;
        // The player pressed for it: say why nothing opens (the next press asks again).
        if (asked)
            if (auto* hub = gameObject()->GetComponent<Buttons>())
                hub->MakeAndCloseMessage(2, "Возникла ошибка при получении событий!\n Возможно вы не в сети!",
                                         "An error occurred while getting the events!\n Maybe you're not online!");
        co_return;
    }
    downloadFailed_ = false;
    dynamycsResult = reply.text;
    dynamicsLoaded = true;
    // ShowDynamicPanel is a toggle: without the flag test it would close a panel already open.
    // dynamicsLoaded has to be true by now, or the call would turn back at its first check.
    if (asked && !DynamicsPanelSwitchedON) ShowDynamicPanel();
}

// ---------------------------------------------------------------- the feed panel

void GetDynamics::CloseCommon() {
    Buttons::PlayClip(DynamicsPanel, "DynamicsEnd");
    FadeCommonPanelStop.SwitchOffLater(*this, {DynamicsPanel}, 1);
    DynamicsPanelSwitchedON = false;
}

void GetDynamics::CloseSingle(double delay) {
    Buttons::PlayClip(SingleRepostPanel, "SingleMessageEnd");
    FadeSinglePanelStop.SwitchOffLater(*this, {SingleRepostPanel}, delay);
    Buttons::PlayClip(SwitchButton, "RotateLevelEnd");
    SingleRepostPanelSwitchedON = false;
}

void GetDynamics::ShowDynamicPanel() {
    // A press while the first download is under way is dropped; only a press after a failure
    // starts a new one. Nothing here resets dynamicsLoaded, so after one success the text in hand
    // is used.
    if (!dynamicsLoaded && !dynamicsLoading) {
        // A download that failed is asked for again; the panel opens when it comes.
        if (downloadFailed_ && !downloading_) {
            openWhenLoaded_ = true;
            GetAllRepostsButton();
        }
        return;
    }
    engine::SwitchOn(DynamicsPanel, true);
    if (DynamicsPanelSwitchedON) {
        CloseCommon();
        if (SingleRepostPanelSwitchedON) CloseSingle(0.5);
        LearningMain::Pause = false;
    } else {
        // Without this, a panel reopened within the delay set by CloseCommon would be switched off
        // by the wait still running.
        FadeCommonPanelStop.Opened();
        if (auto* hub = gameObject()->GetComponent<Buttons>()) {
            if (hub->ScorePanelSwitchedFull) hub->FullScoreClicked();
            if (hub->AnswerSettingsPanelSwitchedON) hub->AnswerSettingsPressed();
        }
        if (auto* friends = gameObject()->GetComponent<FriendsController>()) {
            if (friends->CommentsPanelOpen) friends->CloseCommentsPanel();
            if (friends->FriendPanelSwitchedON) friends->CloseFriendPanel();
            if (friends->DuelPanelShowed) friends->CloseDuelPanel();
        }
        Buttons::PlayClip(DynamicsPanel, "DynamicsStart");
        DynamicsPanelSwitchedON = true;
        FillDynamics();
        LearningMain::Pause = true;
    }
    if (auto* lessons = gameObject()->GetComponent<LearningMain>()) lessons->NextLearning();
}

void GetDynamics::FillDynamics() {
    if (dynamicsLoading) return;
    dynamicsLoading = true;
    Top.clear();
    if (TableDynamic)
        for (engine::GameObject* child : TableDynamic->children()) engine::Destroy(child);

    const auto LR = DataHelper::LR;
    // Gives null when the template can't be made. The advertising and hint rows are then skipped
    // silently, while the main row logs the error and ends the list.
    auto add = [this](const std::string& name, engine::Color color) -> DynamicInfo* {
        engine::GameObject* obj = engine::Instantiate(DynamicPrefab, TableDynamic.get());
        if (!obj) return nullptr;
        obj->name = name;
        auto* row = obj->GetComponent<DynamicInfo>();
        if (!row) row = obj->AddComponent<DynamicInfo>();
        if (row->background) row->background->color = color;
        row->GetDynamicsObject = this;
        row->nameuser = name;
        return row;
    };
    // A short event or a non-number where a number belongs ends the list there: the
    // events before it stay, and the panel opens and builds again next time.
    try {
        const txt::ReplyFields r(dynamycsResult);
        const int n = txt::ListRows(r.Int(0), "score-event feed");
        for (int k = 0; k < n; ++k) {
            // An event's fields are all read before its first row is made, so one that breaks off
            // in the middle leaves no partial rows. Field base + 5 is not read. An event with ads
            // 5 and hints 2 gives three rows in this order: advertising, hints, main.
            const int base = 1 + kEventFields * k;
            std::string name = r.Str(base);
            const int id = r.Int(base + 1);
            const int change = r.Int(base + 2);
            const int ads = r.Int(base + 3);
            const int hints = r.Int(base + 4);
            const int rating = r.Int(base + 6);
            const std::string& message = r.Str(base + 7);
            const std::string& reason = r.Str(base + 8);
            const int type = r.Int(base + 9);
            // Id 41 without a name becomes "Guest 42"; the 64-bit sum keeps the largest int from
            // overflowing.
            if (name.empty()) name = "Guest " + std::to_string(static_cast<int64_t>(id) + 1);

            if (ads > 0)
                if (DynamicInfo* row = add(name + LR(" (Реклама)", " (Advertising)"), colorR)) {
                    row->cost = ads;
                    row->Type = type;
                    row->CreateDynamic();
                    Top.emplace_back(row);
                }
            if (hints > 0)
                if (DynamicInfo* row = add(name + LR(" (Подсказки)", " (Hints)"), colorR)) {
                    row->cost = hints;
                    row->CreateDynamic();
                    Top.emplace_back(row);
                }
            DynamicInfo* row = add(name, k % 2 == 0 ? colorA : colorD);
            if (!row) {
                engine::LogError("no feed row template \"" + DynamicPrefab.name + "\"");
                break;
            }
            row->Type = type;
            row->cost = change;
            row->rating = rating;
            row->content = message;
            row->reason = reason;
            row->CreateDynamic();
            Top.emplace_back(row);
        }
    } catch (const txt::ReplyError& e) {
        engine::LogWarning(std::string("score-event feed cut short: ") + e.what());
    }
    if (EmptyText) {
        EmptyText->text = LR("Событий пока нет", "No events yet");
        EmptyText->gameObject()->SetActive(Top.empty());
    }
    dynamicsLoading = false;
}

// ---------------------------------------------------------------- the single entry

void GetDynamics::RowPressed(DynamicInfo& row) {
    const std::string& text = !row.content.empty() ? row.content : row.reason;
    // A row without text can only close an open entry: curMessage still equals prevMessage from
    // the last press, so ShowSingleRepost goes on to its closing branch.
    if (text.empty()) {
        if (SingleRepostPanelSwitchedON) ShowSingleRepost();
        return;
    }
    curMessage = &row;
    const Obj stars[] = {RatingStar1, RatingStar2, RatingStar3, RatingStar4, RatingStar5};
    // A rating of 3 lights the first three stars; 0 puts out all five, including those left from
    // the entry before.
    for (int i = 0; i < 5; ++i) engine::SwitchOn(stars[i], row.rating > i);
    engine::Caption(RepostText, text);
    ShowSingleRepost();
    // Moved only after ShowSingleRepost has compared the two. Press row A and the panel opens;
    // press B and it differs from A, so only the text changes; press B again and both are equal,
    // so the panel closes.
    prevMessage = &row;
}

void GetDynamics::ShowSingleRepost() {
    if (!DynamicsPanelSwitchedON) return;
    // Another row's text replaces the one shown; the panel stays open.
    if (curMessage && curMessage != prevMessage && RepostText && !RepostText->text.empty() &&
        SingleRepostPanelSwitchedON)
        return;
    if (SingleRepostPanelSwitchedON) {
        CloseSingle(1);
    } else {
        FadeSinglePanelStop.Opened();
        engine::SwitchOn(SingleRepostPanel, true);
        Buttons::PlayClip(SingleRepostPanel, "SingleMessageStart");
        Buttons::PlayClip(SwitchButton, "RotateLevelStart");
        SingleRepostPanelSwitchedON = true;
    }
}

void GetDynamics::CloseDynamicPanel() {
    if (DynamicsPanelSwitchedON) CloseCommon();
    if (SingleRepostPanelSwitchedON) CloseSingle(0.5);
}

// ---------------------------------------------------------------- the hub

bool GetDynamics::CloseOpenPanels() {
    if (!DynamicsPanelSwitchedON && !SingleRepostPanelSwitchedON) return false;
    CloseDynamicPanel();
    return true;
}

void GetDynamics::BlockClosing() {
    openWhenLoaded_ = false;  // a feed still on its way stays closed
    if (DynamicsPanelSwitchedON) {
        Buttons::PlayClip(DynamicsPanel, "DynamicsEnd");
        DynamicsPanelSwitchedON = false;
    }
    if (SingleRepostPanelSwitchedON) {
        Buttons::PlayClip(SingleRepostPanel, "SingleMessageEnd");
        SingleRepostPanelSwitchedON = false;
    }
}

namespace {
// The main menu's start refreshes the feed.
const bool kMenuHook = StartGame::MenuChecked().Add([](engine::GameObject& menu) {
    // openWhenLoaded_ is not set here, so a failure at the menu's start is only logged and a
    // success opens nothing. A menu object without this component is passed over.
    if (auto* feed = menu.GetComponent<GetDynamics>()) feed->GetAllRepostsButton();
});
}  // namespace
