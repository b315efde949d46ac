#pragma once
// The entry controller of the main menu, on "Canvas" of "Main" and "MainOffline": it
// makes sure the persistent player object is there, shows the offline score or fetches
// the boosters, and at each start settles what was left open (an unfinished session,
// results settled while the player was away), shows waiting messages, refreshes the
// server-counted achievements, asks once per run for the competition results and
// refreshes the score-event feed. Offline it also starts a riddle of the shipped bank.
#include <string>

#include "core/GameSignal.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Ui.h"

class bl_SaveInfo;
class MultiplayerSession;

class StartGame : public engine::Component {
public:
    std::string PHP_CheckExit;          // the unfinished-session check (scene data)
    std::string PHP_CheckWinLose;       // the results-while-away check (scene data)
    std::string PHP_OnlineGameFindBOT;  // not used
    engine::Template PlayerInfo;        // the persistent player object, made when missing
    engine::Ref<bl_SaveInfo> m_SaveInfo;
    engine::Ref<engine::Text> Score;    // the menu's score line
    engine::Ref<engine::GameObject> UpdateButton;  // announces a new version
    engine::Ref<MultiplayerSession> curMultiplayerSession;
    ENGINE_REQUIRED(Score)

    void Awake() override;  // the scene's creation
    void Start() override;

    // The offline menu's play button.
    void GetRiddle();

    // The menu's start checks are done, last of all (the score-event feed refreshes);
    // the menu's object is passed.
    static GameSignal<engine::GameObject&>& MenuChecked();

private:
    engine::Routine CheckExit();
    engine::Routine CheckExitThenPayOwed();
    engine::Routine CheckWinLose();
    void ShowScore();
};
