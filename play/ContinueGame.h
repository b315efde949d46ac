#pragma once
// The exit check and the riddle search on "Canvas" of the main menu and the play
// screen: the check settles a game left unconfirmed, the search fills the current
// riddle and opens "PlayRiddle". Offline, a riddle comes from the shipped bank.
#include <string>

#include "core/HubScreen.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class Buttons;

class ContinueGame : public engine::Component, public IHubScreen {
public:
    // A search is running; no new search starts while it is set.
    static bool CoroutineStarted;
    // An exit check is out (this one's or the main menu's entry check): a second one waits
    // for its reply rather than settle the same session twice.
    static bool ExitCheckInFlight;

    std::string FindRiddle_URL;  // the search (scene data)
    std::string PHP_CheckExit;   // the exit check (scene data)
    engine::Ref<Buttons> ButtonsScript;  // the hub on the same object, taken at start
    bool StopClosing = false;   // the delayed closing of the screen is cancelled
    bool ClosingBegins = false; // the screen has closed behind the loading indicator

    void Start() override;

    // The exit check when due, then the search; nothing while a search runs.
    void GetRiddleFromQueue();
    // The offline main menu's play button: a riddle of the shipped bank.
    void GetOffLineRiddle();

private:
    Buttons* Hub();
    engine::Routine CheckExitAndSearch();
    engine::Routine FindRiddle();
    void DelayedClosing();
    void EndSearch();
    // Stores the riddle of a hit; false for a miss, a damaged reply or an empty question.
    bool ReadRiddle(const std::string& reply);

    // ---- IHubScreen: the offline play button picks a riddle from the bank; on the play
    // screen the language toggle waits for the riddle request and then asks again.
    bool StartRiddle(bool offline) override;
    bool ReloadInLanguage(bool toggle) override;
};
