#pragma once
// The moderation screen of the scene "Z_ModerateRiddle", on its "Canvas" beside the
// hub: one unmoderated riddle at a time is fetched, corrected, and approved (which
// pays the moderator) or removed. Both count towards the achievement Defender.
#include <string>

#include "core/HubScreen.h"
#include "core/PanelFade.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Ui.h"
#include "tutorials/LessonScreen.h"

class ModerateRiddle : public engine::Component, public IHubScreen {
public:
    using Obj = engine::Ref<engine::GameObject>;
    template <class T>
    using Ref = engine::Ref<T>;

    // A fetched riddle's moderation panel is shown (read by the lessons).
    inline static bool& QuestionShowed = LessonShown::ModerationQuestion;
    // The last Defender progress sent (the decisions counted so far, answered or not).
    inline static int DefenderCountSent = 0;

    // ---- scene data
    std::string GetModerateRiddlePHP_Url;  // fetch
    std::string ModerateRiddlePHP_Url;     // approve
    std::string DeletePHP_Url;             // remove
    Obj ScorePanel;                        // carries the score counter
    // Letter riddle (and secret).
    Obj ModerationPanel;
    Ref<engine::InputField> CostInput, QuestionInput, AnswerInput, TipInput;
    Ref<engine::Dropdown> TopicDropDown;
    Obj HaveAlterButton1;
    // Quiz.
    Obj ModerationVictorinaPanel;
    Ref<engine::InputField> CostInput2, QuestionInput2, TipInput2, AnswerInput1, AnswerInput2, AnswerInput3,
        AnswerInput4;
    Ref<engine::Dropdown> TopicDropDown2;
    Obj Correct1, Correct2, Correct3, Correct4;
    Obj HaveAlterButton2;
    Ref<engine::Text> RIDDLETEXT2_TEXT, RIDDLETEXT_TEXT;  // the version on screen
    Obj OnlyBannedMark;
    Obj NewModerButton, AgreeButton, DeclineButton, BackButton;
    ENGINE_REQUIRED(ScorePanel, ModerationPanel, CostInput, QuestionInput, AnswerInput, TipInput, TopicDropDown,
                    HaveAlterButton1, ModerationVictorinaPanel, CostInput2, QuestionInput2, TipInput2, AnswerInput1,
                    AnswerInput2, AnswerInput3, AnswerInput4, TopicDropDown2, Correct1, Correct2, Correct3, Correct4,
                    HaveAlterButton2, RIDDLETEXT2_TEXT, RIDDLETEXT_TEXT, OnlyBannedMark, NewModerButton, AgreeButton,
                    DeclineButton, BackButton)

    // ---- the riddle on screen
    int QuestionID = 0;  // 0: none
    std::string TypeOfRiddle, RiddleLanguage, Topic;
    int Cost = 0;
    std::string Question, Answer, Answer1, Answer2, Answer3, Answer4, TIP;
    std::string QuestionA, AnswerA, Answer1A, Answer2A, Answer3A, Answer4A, TIPA;
    int CorrectAnswer = 0;
    int HaveAlter = 0;  // 1: a second-language version exists

    bool ThisIsAlt = false;       // the second-language version is on screen
    bool OnlyBannedBool = false;  // fetch only riddles with complaints (the server's filter)
    PanelFade FadeModerationPanelStop;  // the two panels' switch-off

    // ---- requests under way: a second press sends nothing meanwhile, nor the other decision
    bool FetchInFlight = false;
    bool ApproveInFlight = false;
    bool RemoveInFlight = false;

    void Start() override;
    void Update() override;  // the letter answer is upper-cased as typed

    void ShowUpperPanel();
    void ToggleOnlyBannedBool();
    void GetUnmoderateRiddle();
    void ToggleCorrect(int n);
    void ShowMark();
    void ShowModerationPanel();
    void ChangeRiddleTranslation();
    void ShowCurrentTranslation();
    void CheckAnswerInput();
    void ModerateSelectedRiddle();
    void DeleteRiddle();
    void ClosePanels();
    // IHubScreen: leaving the scene closes the panels.
    void SceneClosing() override;

    // The moderator's pay for an approval: 50 once Defender is done, else 20.
    static int ApprovalPay();

private:
    bool IsQuiz() const;
    bool DecisionInFlight() const;  // the riddle's approval or removal is out
    engine::GameObject* TypePanel() const;
    void ShowMessage(const std::string& rus, const std::string& eng);
    void Notice(const std::string& rus, const std::string& eng);
    void CountForDefender();
    engine::Routine GettingUnModerateRiddleProcess();
    engine::Routine ModeratingRiddleProcess();
    engine::Routine DeleteRiddleProcess();
    void PayWhenSaved(int amount);
    engine::Routine ShowAgainLater();

    bool topicMatched_ = true;  // the fetched topic is one of the options

};
