// The hub's message panel and loading indicator.
#include "core/Buttons.h"
#include "core/DataHelper.h"
#include "core/HubScreen.h"
#include "engine/ui/Wired.h"

namespace {

// The login scene's network search (the "c" of its last word is the Latin letter).
const char* const kNetworkSearch = "Идёт поиск cети...";

// One later line of the loading indicator, in both languages. The delay is in seconds from the
// moment the follow-ups are started, which is after the indicator's own delay: with a start delay
// of 1, the 4-second line comes about 5 seconds after StartGearAnimation.
struct FollowUp {
    double delay;
    const char* rus;
    const char* eng;
};
// The delays are not added up. The routines start together, so the second line appears at 10
// seconds, not at 14.
const FollowUp kFollowUps[] = {
    {4, "Обновление игровых данных...", "Updating game data..."},
    {10, "Загрузка новых загадок...", "Loading new riddles..."},
    {20, "Загрузка игровых событий...", "Loading game events..."},
    {25, "Загрузка профиля игрока...", "Loading Player profile..."},
    {28, "Применение профиля игрока...", "Applying Player Profile ..."},
};

}  // namespace

// EmptyB lets the panel open even when there is no text object to write to.
void Buttons::ShowError(const std::string& ErrorString, bool EmptyB) {
    if (!ErrorMessageText && !EmptyB) return;
    // The caption is set before the test for an open panel, so a new message replaces the text of
    // one already showing without replaying the clips.
    engine::Caption(ErrorMessageText, ErrorString);
    if (ErrorDescrSwitchedON || !ErrorMessagePanel) return;
    engine::SwitchOn(ShadowPanel, true);
    PlayClip(ShadowPanel, "ShadowStart");
    engine::SwitchOn(ErrorMessagePanel, true);
    PlayClip(ErrorMessagePanel, "RiseObject");
    ErrorDescrSwitchedON = true;
}

void Buttons::MakeAndCloseMessage(float sec, const std::string& RusString, const std::string& EngString) {
    StartRoutine(MessageRoutine(sec, DataHelper::LR(RusString, EngString)), "MakeAndCloseMessage");
}

// The text is taken by value because the routine outlives the call that started it; a reference
// could point to a string that is gone by the time it runs.
engine::Routine Buttons::MessageRoutine(float sec, std::string text) {
    ShowError(text, false);
    co_await engine::Seconds(sec);
    CloseError();
}

void Buttons::CloseError() {
    if (!ErrorDescrSwitchedON) return;
    // Not cancelled by a message shown meanwhile.
    StartRoutine(ErrorSwitchOff(), "ErrorSwitchOff");
    PlayClip(ShadowPanel, "ShadowEnd");
    PlayClip(ErrorMessagePanel, "FadeObject");
    ErrorDescrSwitchedON = false;
    // Reached just when a message was really open, since the test at the top returns otherwise.
    for (auto* s : HubScreens()) s->MessageClosed();
}

engine::Routine Buttons::ErrorSwitchOff() {
    // Gives the closing clips a second to play before their objects are switched off.
    co_await engine::Seconds(1);
    engine::SwitchOn(ErrorMessagePanel, false);
    engine::SwitchOn(ShadowPanel, false);
}

void Buttons::StartGearAnimation(const std::string& TextMessage, float delay) {
    if (!BigGear) return;
    // Cleared at the call, not after the delay. A StopGearAnimation that comes during the wait
    // therefore still counts when GearRoutine checks the flag.
    StopAnimation = false;
    StartRoutine(GearRoutine(TextMessage, delay), "GearAnimation");
}

engine::Routine Buttons::GearRoutine(std::string text, float delay) {
    co_await engine::Seconds(delay);
    if (!BigGear || StopAnimation) co_return;
    for (auto* gear : {&BigGear, &MidGear, &LittleGear}) {
        engine::SwitchOn(*gear, true);
        PlayClip(*gear, "BigGearStart");
    }
    engine::SwitchOn(TextMessageObject, true);
    PlayClip(TextMessageObject, "FastAlphaStart");
    StartRoutine(GearRotate(), "GearRotate");

    // An exact match with the constant is needed. Any other text is shown as passed, untranslated
    // and with no follow-ups.
    if (text == kNetworkSearch) {
        text = DataHelper::LR(kNetworkSearch, "Network search in progress...");
        // Each follow-up's language is chosen now; a stop does not cancel them.
        for (const auto& f : kFollowUps) {
            struct Local {
                // The hub, delay and line are parameters, so they are kept in the routine's own
                // frame and do not depend on the loop variable.
                static engine::Routine Run(Buttons* hub, double delay, std::string line) {
                    co_await engine::Seconds(delay);
                    engine::Caption(hub->TextMessageObject, line);
                    HubShown::SlowStart = true;
                }
            };
            StartRoutine(Local::Run(this, f.delay, DataHelper::LR(f.rus, f.eng)), "GearFollowUp");
        }
    }
    engine::Caption(TextMessageObject, text);
}

engine::Routine Buttons::GearRotate() {
    co_await engine::Seconds(0.4);
    // The indicator may have been stopped during the wait; its gears must not start turning then.
    if (StopAnimation) co_return;
    PlayClip(BigGear, "Rotate");
    PlayClip(MidGear, "RotationBackwards");
    PlayClip(LittleGear, "Rotate");
}

void Buttons::StopGearAnimation() {
    if (!BigGear) return;
    // Switching the objects off is not enough: the flag also ends a GearRoutine or GearRotate that
    // is still waiting.
    StopAnimation = true;
    engine::SwitchOn(BigGear, false);
    engine::SwitchOn(MidGear, false);
    engine::SwitchOn(LittleGear, false);
    engine::SwitchOn(TextMessageObject, false);
}
