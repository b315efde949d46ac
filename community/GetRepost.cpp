/*
 * Runs three panels that open and close by clips: the list of received reviews, the single review
 * and help. Opening the list starts a fresh download whose reply replaces the rows.
 * ShowRepostPanel and ShowHelp each close the other's panel before opening their own, so through
 * them the list and help are not open together. Both raise LearningListOfRiddles::Pause on
 * opening, lower it on closing, and call NextLearning after the change.
 */
#include "community/GetRepost.h"

#include <string>
#include <utility>
#include <vector>

#include "community/MessageInfo.h"
#include "community/MyRiddlesList.h"
#include "core/Buttons.h"
#include "core/DataHelper.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"
#include "engine/text/Counted.h"
#include "engine/text/Text.h"
#include "engine/ui/Wired.h"
#include "engine/web/Web.h"
#include "tutorials/LearningListOfRiddles.h"

namespace {

// Pieces of one review in the reply: name, stars, text, riddle.
constexpr int kReviewFields = 4;

// Plays a panel's closing clip and switches the panel off after `delay`, unless it was
// opened again meanwhile.
void CloseLater(GetRepost& owner, const engine::Ref<engine::GameObject>& panel, const char* clip, bool& switchedOn,
                PanelFade& fade, double delay) {
    Buttons::PlayClip(panel, clip);
    // The flag falls at once while the object stays on until the delay is over, so a press during
    // the clip finds the panel closed and opens it again. It comes by reference: panel, flag and
    // fade must belong to the same panel.
    switchedOn = false;
    fade.SwitchOffLater(owner, {panel}, delay);
}

}  // namespace

// ---------------------------------------------------------------- the list panel

void GetRepost::ShowRepostPanel() {
    if (HelpPanelSwitchedON) {
        CloseLater(*this, HelpPanel, "RiddleTextUp", HelpPanelSwitchedON, FadeHelpPanelStop, 1);
    }
    if (auto* list = gameObject()->GetComponent<MyRiddlesList>()) list->CloseMyRiddleResult();

    if (RepostPanelSwitchedON) {
        LearningListOfRiddles::Pause = false;
        CloseLater(*this, RepostPanel, "MessagesEnd", RepostPanelSwitchedON, FadeRepostPanelStop,
                   0.9);
        if (SingleRepostPanelSwitchedON) {
            CloseLater(*this, SingleRepostPanel, "SingleMessageEnd", SingleRepostPanelSwitchedON,
                       FadeSingleRepostPanelStop, 0.9);
        }
    } else {
        LearningListOfRiddles::Pause = true;
        // Without this, a switch-off still waiting from a close less than 0.9 ago would hide the
        // list just reopened.
        FadeRepostPanelStop.Opened();
        engine::SwitchOn(RepostPanel, true);
        if (auto* hub = gameObject()->GetComponent<Buttons>(); hub && hub->ScorePanelSwitchedFull) {
            Buttons::PlayClip(hub->HelpPanelSwitchButton, "RotateLevelEnd");
            Buttons::PlayClip(hub->ScorePanel, "ScorePanelLowEnd");
            hub->ScorePanelSwitchedFull = false;
        }
        Buttons::PlayClip(RepostPanel, "MessagesStart");
        RepostPanelSwitchedON = true;
        StartRoutine(GetAllReposts(), "GetAllReposts");
    }
    if (auto* lessons = gameObject()->GetComponent<LearningListOfRiddles>()) lessons->NextLearning();
}

void GetRepost::GetAllRepostsButton() { StartRoutine(GetAllReposts(), "GetAllReposts"); }

engine::Routine GetRepost::GetAllReposts() {
    engine::web::Fields fields{{"playerid", std::to_string(DataHelper::PlayerID)}};
    const engine::web::Reply reply = co_await engine::web::Post(PHP_GetRepost, std::move(fields));
    // A failed request leaves before the table is touched, so the rows of the last good download
    // remain.
    if (reply.isError) {
        engine::LogWarning("the received reviews could not be had: " + reply.error);
        co_return;
    }

    if (TableMessage) {
        // The children are copied before the first is destroyed, so the loop does not walk a list
        // that destroying may change.
        const std::vector<engine::GameObject*> rows(TableMessage->children().begin(), TableMessage->children().end());
        for (engine::GameObject* row : rows) engine::Destroy(row);
    }
    // The rows these two pointed at are being destroyed; a later press must not be compared with
    // one of them.
    curMessage = nullptr;
    prevMessage = nullptr;

    // A short reply or a non-number ends the reading there; the rows made stay.
    const engine::text::ReplyFields r(reply.text);
    const int count = engine::text::ListRows(r.Int(0), "reviews");
    for (int k = 0; k < count; ++k) {
        // Field 0 is the count, so review 0 takes fields 1 to 4 and review 2 fields 9 to 12. All
        // four are read before the row is made: a review cut short leaves no half-filled row.
        const int base = 1 + kReviewFields * k;
        const std::string& name = r.Str(base);
        const int stars = r.Int(base + 1);
        const std::string& content = r.Str(base + 2);
        const std::string& riddle = r.Str(base + 3);

        engine::GameObject* row = engine::Instantiate(MessagePrefab, TableMessage.get());
        // The same template serves all rows, so the reading stops at the first that can't be made.
        if (!row) {
            engine::LogError("no review row template \"" + MessagePrefab.name + "\"");
            co_return;
        }
        row->name = name;
        if (auto* image = row->GetComponent<engine::Image>()) image->color = k % 2 == 0 ? colorA : colorD;
        auto* info = row->GetComponent<MessageInfo>();
        if (!info) info = row->AddComponent<MessageInfo>();
        info->rank = stars;
        info->nameuser = name;
        info->content = content;
        info->riddle = riddle;
        info->GetRepostObject = this;
        info->CreateMessage();
    }
}

// ---------------------------------------------------------------- one review

void GetRepost::MessagePressed(MessageInfo* row) {
    if (!row) return;
    curMessage = row;
    if (auto* text = RepostText ? RepostText->GetComponent<engine::Text>() : nullptr) text->text = row->content;
    ShowSingleRepost();
    prevMessage = row;
}

void GetRepost::ShowSingleRepost() {
    if (curMessage.get() != prevMessage.get()) return;
    if (SingleRepostPanelSwitchedON) {
        CloseMessage();
        return;
    }
    FadeSingleRepostPanelStop.Opened();
    engine::SwitchOn(SingleRepostPanel, true);
    Buttons::PlayClip(SingleRepostPanel, "SingleMessageStart");
    if (SwitchButton) Buttons::PlayClip(SwitchButton, "RotateLevelStart");
    SingleRepostPanelSwitchedON = true;
}

void GetRepost::CloseMessage() {
    CloseLater(*this, SingleRepostPanel, "SingleMessageEnd", SingleRepostPanelSwitchedON, FadeSingleRepostPanelStop,
               0.9);
    if (SwitchButton) Buttons::PlayClip(SwitchButton, "RotateLevelEnd");
}

// ---------------------------------------------------------------- help

void GetRepost::ShowHelp() {
    // ShowRepostPanel is a toggle, hence the test. It closes the single review as well, so the
    // next line finds work only when a review is open without its list. It also lowers Pause,
    // which is why help raises it afterwards.
    if (RepostPanelSwitchedON) ShowRepostPanel();
    if (SingleRepostPanelSwitchedON) ShowSingleRepost();
    if (!HelpPanelSwitchedON) {
        LearningListOfRiddles::Pause = true;
        FadeHelpPanelStop.Opened();
        engine::SwitchOn(HelpPanel, true);
        Buttons::PlayClip(HelpPanel, "RiddleTextDown");
        HelpPanelSwitchedON = true;
    } else {
        LearningListOfRiddles::Pause = false;
        CloseLater(*this, HelpPanel, "RiddleTextUp", HelpPanelSwitchedON, FadeHelpPanelStop, 1);
    }
    if (auto* lessons = gameObject()->GetComponent<LearningListOfRiddles>()) lessons->NextLearning();
}

// ---------------------------------------------------------------- the hub

bool GetRepost::CloseOpenPanels() {
    // Closed as by their buttons, switched off after the clip: a panel gone from sight
    // takes no clicks meant for the list under it.
    bool closed = false;
    // CloseLater is called directly: ShowRepostPanel would also close the riddle result and call
    // NextLearning.
    if (RepostPanelSwitchedON) {
        CloseLater(*this, RepostPanel, "MessagesEnd", RepostPanelSwitchedON, FadeRepostPanelStop, 0.9);
        closed = true;
    }
    if (SingleRepostPanelSwitchedON) {
        CloseLater(*this, SingleRepostPanel, "SingleMessageEnd", SingleRepostPanelSwitchedON,
                   FadeSingleRepostPanelStop, 0.9);
        closed = true;
    }
    if (HelpPanelSwitchedON) {
        CloseLater(*this, HelpPanel, "RiddleTextUp", HelpPanelSwitchedON, FadeHelpPanelStop, 1);
        closed = true;
    }
    // The lessons waited for these panels: closed by the back key, they go on as after the buttons.
    if (closed) LearningListOfRiddles::Pause = false;
    // False means nothing was open; Pause was then left as it stood, so a pause set elsewhere is
    // not lifted.
    return closed;
}
