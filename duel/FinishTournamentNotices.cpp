// The notices of the main menu's entry checks: coins lost in a session that ended
// without the server's confirmation, and a result that the server settled while the
// player was away. They are shown in the hub's message panel in its empty-text form,
// one at a time.
#include <cstdint>
#include <string>
#include <utility>

#include "core/AvatarShow.h"
#include "core/Buttons.h"
#include "core/DataHelper.h"
#include "duel/FinishTournament.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"
#include "engine/ui/Wired.h"

namespace {

const auto LR = DataHelper::LR;

}  // namespace

void FinishTournament::DelayedDelta(int PrevScore, int NewScore, int AvatarID) {
    const int64_t lost = static_cast<int64_t>(PrevScore) - NewScore;
    // Nothing to tell: no notice object is switched on, so none is left over the next message.
    if (lost <= 0) return;
    Enqueue({LR("Ваш соперник выиграл!", "Your opponent won!"),
             LR("В этот раз фортуна на его стороне...", "This time fortune is on his side ..."),
             LR("Его выигрыш: ", "His winnings: ") + std::to_string(lost), AvatarID, 5});
}

void FinishTournament::DelayedDelta2(int NewScore, const std::string& curPlayerName, const std::string& riddleAnswer,
                                     int AvatarID, bool PVP) {
    Notice n;
    n.avatar = AvatarID;
    n.closeAfter = 10;
    if (NewScore < 0) {
        n.title = LR("Ваш соперник '" + curPlayerName + "' выиграл!", "Your opponent '" + curPlayerName + "' won!");
        n.body = PVP ? LR("Он успешно отгадал серию загадок!", "He successfully solved a series of riddles!")
                     : LR("Он отгадал загадку - '" + riddleAnswer + "'!", "He guessed the riddle - '" + riddleAnswer + "'!");
        n.amount = LR("Его выигрыш: ", "His winnings: ") + std::to_string(-static_cast<int64_t>(NewScore));
    } else {
        n.title = LR("'" + curPlayerName + "' Побеждён!", "'" + curPlayerName + "' has been defeated!");
        n.body = PVP ? LR("Вы успешно отгадали серию загадок!", "You have successfully solved a series of riddles!")
                     : LR("Выиграла ваша загадка - '" + riddleAnswer + "'!", "Your riddle '" + riddleAnswer + "' won!");
        n.amount = LR("Ваш выигрыш: ", "Your winnings: ") + std::to_string(NewScore);
    }
    Enqueue(std::move(n));
}

bool FinishTournament::PanelFree() const {
    if (scrollUp_ || shownNotice_ != 0 || fadesPending_ > 0) return false;
    const Buttons* hub = gameObject()->GetComponent<Buttons>();
    if (!hub) return true;
    if (hub->ErrorDescrSwitchedON) return false;
    // Still fading out after a close: a message raised now would be switched off with it.
    return !(hub->ErrorMessagePanel && hub->ErrorMessagePanel->activeSelf());
}

void FinishTournament::Enqueue(Notice n) {
    notices_.push_back(std::move(n));
    if (noticeRunning_) return;
    noticeRunning_ = true;
    StartRoutine(NoticeRoutine(), "Notices");
}

void FinishTournament::SwitchNoticeObjects(bool on) {
    engine::SwitchOn(CongratsText, on);
    engine::SwitchOn(CommonText, on);
    engine::SwitchOn(MoneyPointsText, on);
    engine::SwitchOn(LeoImage, on);
    engine::SwitchOn(AvatarImage, on);
    engine::SwitchOn(WinPointsText, false);
}

engine::Routine FinishTournament::NoticeRoutine() {
    while (!notices_.empty()) {
        // A notice waits for the message or scroll on screen: it never takes another's panel.
        while (!PanelFree()) co_await engine::Until([this] { return PanelFree(); });
        Notice n = std::move(notices_.front());
        notices_.pop_front();
        Buttons* hub = Hub();
        const int serial = ++noticeSerial_;
        shownNotice_ = serial;
        ThisIsCongrats = true;
        SwitchNoticeObjects(true);
        if (AvatarImage)
            if (auto* a = AvatarImage->GetComponent<AvatarShow>()) a->ShowSelectedAvatar(n.avatar);
        engine::Caption(CongratsText, n.title);
        engine::Caption(CommonText, n.body);
        engine::Caption(MoneyPointsText, n.amount);
        if (hub) hub->ShowError("", true);

        // The timed close closes this notice only: not a message that replaced it, and
        // nothing once the player has closed it.
        const double until = engine::Time::time() + n.closeAfter;
        co_await engine::Until([this, serial, until] { return shownNotice_ != serial || engine::Time::time() >= until; });
        if (shownNotice_ == serial) {
            if (hub && hub->ErrorDescrSwitchedON)
                hub->CloseError();
            else
                shownNotice_ = 0;
        }
    }
    noticeRunning_ = false;
}

void FinishTournament::Update() {
    // A message with text in the panel: the notice objects give way to it (a notice
    // shown there counts as replaced; its timed close is then not applied).
    const Buttons* hub = gameObject()->GetComponent<Buttons>();
    if (!hub || !hub->ErrorDescrSwitchedON || !hub->ErrorMessageText || hub->ErrorMessageText->text.empty()) return;
    const bool anyOn = (CongratsText && CongratsText->gameObject()->activeSelf()) ||
                       (CommonText && CommonText->gameObject()->activeSelf()) ||
                       (MoneyPointsText && MoneyPointsText->gameObject()->activeSelf()) ||
                       (LeoImage && LeoImage->activeSelf()) || (AvatarImage && AvatarImage->activeSelf());
    if (!anyOn && shownNotice_ == 0) return;
    SwitchNoticeObjects(false);
    shownNotice_ = 0;
}

void FinishTournament::FadeAll() {
    shownNotice_ = 0;
    ++fadesPending_;
    StartRoutine(FadeAllRoutine(noticeSerial_), "FadeAll");
}

engine::Routine FinishTournament::FadeAllRoutine(int serial) {
    co_await engine::Seconds(1);
    --fadesPending_;
    if (serial != noticeSerial_) co_return;  // a newer notice owns the objects now
    ThisIsCongrats = false;
    engine::SwitchOn(CongratsText, false);
    // The body line goes too: left on, it would show through the next message's text.
    engine::SwitchOn(CommonText, false);
    engine::SwitchOn(PlaceText, false);
    // The prize line belongs to the scroll as well; it stays while a scroll is up.
    if (!scrollUp_) engine::SwitchOn(WinPointsText, false);
    engine::SwitchOn(MoneyPointsText, false);
    engine::SwitchOn(LeoImage, false);
    engine::SwitchOn(AvatarImage, false);
}
