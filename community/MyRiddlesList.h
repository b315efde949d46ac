#pragma once
// My riddles, the scene "ListOfRiddles": the player's riddles in five slots (as many
// open as the slot perk allows), the statistics of the selected one, its change or
// deletion, and the way to write a new riddle in an empty slot.
#include <string>

#include "core/HubScreen.h"
#include "core/PanelFade.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Ui.h"

class MyRiddle;

class MyRiddlesList : public engine::Component, public IHubScreen {
public:
    using Obj = engine::Ref<engine::GameObject>;
    template <class T>
    using Ref = engine::Ref<T>;

    // ---- scene data
    std::string PHP_Url;         // the list
    std::string PHP_DELETE_Url;  // deletion
    Obj pCanvas;
    Obj EditButton, DeleteButton;
    Obj MyRiddlesPanel;
    Obj MyRiddlesResultPanel;  // the statistics of the selected slot
    Ref<engine::Text> RiddleModerationStatement_TEXT, RiddleWinStatement_TEXT, RiddleLoseStatement_TEXT,
        RiddleBanStatement_TEXT;
    Ref<MyRiddle> FIRST_RIDDLE, SECOND_RIDDLE, THIRD_RIDDLE, FOURTH_RIDDLE, FIFTH_RIDDLE;
    // Their entry and exit clips run with the hub's.
    Obj LeaderBoardButton;
    Obj RepostListButton;

    // ---- state
    int PlayerID = 0;
    Ref<MyRiddle> CURRENT_RIDDLE;  // the selected slot (none: null)
    Ref<MyRiddle> PREVIOS_RIDDLE;  // the slot selected before
    ENGINE_REQUIRED(pCanvas, EditButton, DeleteButton, MyRiddlesPanel, MyRiddlesResultPanel, FIRST_RIDDLE,
                    SECOND_RIDDLE, THIRD_RIDDLE, FOURTH_RIDDLE, FIFTH_RIDDLE, LeaderBoardButton, RepostListButton)
    bool MyRiddlesResultPanelSwitchedON = false;  // read by the hub
    PanelFade FadeMyRiddlePanelStop;  // the statistics go off after their closing clip

    void Start() override;

    // ---- operations
    void GetMyRiddles();
    void FillRiddlesOnForm(MyRiddle* slot, int id, const std::string& question, const std::string& answer,
                           const std::string& answer2, const std::string& answer3, const std::string& answer4,
                           const std::string& questionA, const std::string& answerA, const std::string& answerA2,
                           const std::string& answerA3, const std::string& answerA4, int correctAnswer, int cost,
                           int maxLosses, int maxWins, const std::string& topic, int banPoints, const std::string& tip,
                           const std::string& tipA, const std::string& type, int closed, int moderated, int losses,
                           int wins);
    void FIRST_BUTTON_PRESSED();
    void SECOND_BUTTON_PRESSED();
    void THIRD_BUTTON_PRESSED();
    void FOURTH_RIDDLE_PRESSED();
    void FIFTH_RIDDLE_PRESSED();
    void BUTTON_PRESSED(MyRiddle* slot);
    void UpdateRiddleStatement(MyRiddle* slot);
    void EditRiddle();
    void DeleteRiddle();
    void ClearRiddle(MyRiddle* slot);
    void CloseMyRiddleResult();

    // Slot 1 to 5 (null for another number or a slot that is not set).
    MyRiddle* Slot(int number) const;

    // ---- IHubScreen: the two list buttons' entry and exit clips, and the statistics' exit.
    void SceneStarted() override;
    void SceneClosing() override;

private:
    engine::Routine GettingRiddleProcess();
    engine::Routine DeleteRiddleProcess(int riddleId);
    void SwitchResultPanelOffLater();
};
