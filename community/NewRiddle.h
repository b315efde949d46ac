#pragma once
// The riddle-writing screen of the scene "NewRiddle", on its "Canvas" beside the hub.
// Two steps served by one component, told apart by DataHelper::CurrentScene:
//   "NewRiddle"  - type, topic and cost;
//   "NewRiddle2" - question, hint and answer (or the four quiz answers), optionally
//                  also in the other language.
// Confirming spell-checks the texts, validates them and posts the riddle, as a new
// one or as the change of a riddle handed over by My riddles (the static fields).
#include <initializer_list>
#include <string>
#include <vector>

#include "core/HubScreen.h"
#include "core/PanelFade.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Ui.h"
#include "tutorials/LessonScreen.h"

class NewRiddle : public engine::Component, public IHubScreen, public ILessonScreen {
public:
    using Obj = engine::Ref<engine::GameObject>;
    template <class T>
    using Ref = engine::Ref<T>;

    // ---- the riddle to change, handed over by My riddles (id 0: a new riddle)
    static int RiddleIDFOREDIT;
    static int EDIT_Riddle_COST;
    static int EDIT_Riddle_MAXWINS;
    static int EDIT_Riddle_MAXLOSSES;
    static std::string EDIT_Riddle_QUESTION;
    static std::string EDIT_Riddle_ANSWER;
    static std::string EDIT_Riddle_ANSWER2;
    static std::string EDIT_Riddle_ANSWER3;
    static std::string EDIT_Riddle_ANSWER4;
    static std::string EDIT_Riddle_QUESTIONA;
    static std::string EDIT_Riddle_ANSWER1A;
    static std::string EDIT_Riddle_ANSWER2A;
    static std::string EDIT_Riddle_ANSWER3A;
    static std::string EDIT_Riddle_ANSWER4A;
    static int EDIT_Riddle_CORRECTANSWER;
    static std::string EDIT_Riddle_TIP;
    static std::string EDIT_Riddle_TIPA;
    static std::string EDIT_Riddle_TYPE;
    static std::string EDIT_Riddle_TOPIC;
    static int EDIT_Riddle_MODERATED;
    // Empties the hand-over (a new riddle).
    static void ClearHandOver();

    // The second-language version is on screen. Cleared when this screen or My riddles starts.
    static bool ThisIsAlt;

    // ---- scene data
    std::string RegisterPHP_Url;  // a new riddle
    std::string EditPHP_Url;      // the change of a riddle
    Obj pCanvas;                  // the hub's object
    Ref<engine::InputField> CostInput;
    Ref<engine::Dropdown> TopicDropDown, TypeDropDown;
    // Letter riddle (and secret).
    Ref<engine::InputField> QuestionInput, TipInput, AnswerInput;
    // Quiz.
    Ref<engine::InputField> QuestionInput2, TipInput2, AnswerInput1, AnswerInput2, AnswerInput3, AnswerInput4;
    Obj Correct1, Correct2, Correct3, Correct4;  // the marks of the correct quiz answer
    Ref<engine::Button> Correct1Box, Correct2Box, Correct3Box, Correct4Box;
    Obj QuestionBlock, NextScreenButton;    // step 1
    Obj RiddleAnswerBlock, VictorinaBlock;  // step 2: letter riddle and secret; quiz
    Obj AgreeButton;
    Ref<engine::Text> AgreeText;  // the confirm button's caption
    Obj BackButton, HelpButton;
    Obj HelpPanel;   // step 1
    Obj HelpPanel2;  // step 2, with one text per kind of riddle
    Obj HelpPanel2TEXT2, HelpPanel2TEXT3;
    Obj TurnAltButton;
    Ref<engine::Text> RIDDLETEXT_TEXT, RIDDLETEXT2_TEXT;  // the question captions of the two blocks
    ENGINE_REQUIRED(pCanvas, CostInput, TopicDropDown, TypeDropDown, QuestionInput, TipInput, AnswerInput,
                    QuestionInput2, TipInput2, AnswerInput1, AnswerInput2, AnswerInput3, AnswerInput4, Correct1,
                    Correct2, Correct3, Correct4, Correct1Box, Correct2Box, Correct3Box, Correct4Box, QuestionBlock,
                    NextScreenButton, RiddleAnswerBlock, VictorinaBlock, AgreeButton, AgreeText, BackButton,
                    HelpButton, HelpPanel, HelpPanel2, HelpPanel2TEXT2, HelpPanel2TEXT3, TurnAltButton,
                    RIDDLETEXT_TEXT, RIDDLETEXT2_TEXT)

    // ---- limits for a new riddle
    int MaxQuestionLenght = 500;
    int MaxAnwerLenght = 30;
    int MaxtTipLenght = 30;

    // ---- the working copy of the riddle
    int UserID = 0;
    std::string UserName;
    int Cost = 0;
    std::string Topic;
    std::string TypeOfRiddle;
    bool WritingQuiz() const override { return TypeOfRiddle == "ВИКТОРИНА"; }
    int CorrectAnswer = 0;  // 0: none marked, else 1 to 4
    std::string Question, TIP, Answer, Answer1, Answer2, Answer3, Answer4;
    std::string QuestionA, TIPA, AnswerA, Answer1A, Answer2A, Answer3A, Answer4A;

    // ---- state
    bool EditMode = false;
    bool CoroutineStarted = false;     // a write request is under way
    bool HelpPanelSwitchedON = false;  // read by the hub
    PanelFade FadeHelp1Stop, FadeHelp2Stop;             // the two help panels
    PanelFade FadeNewRiddle1Stop, FadeNewRiddle2Stop;   // the blocks of the two steps

    // ---- lifecycle
    void Start() override;
    void Update() override;  // keeps the cost between 1 and 100

    // ---- operations
    void StartPanels();
    void GetCurrentTypeOfRiddle();
    void ToggleCorrect1();
    void ToggleCorrect2();
    void ToggleCorrect3();
    void ToggleCorrect4();
    void ShowMark();
    void ToRiddleTextAgreeScene();
    void FromRiddleTextAgreeScene();
    void HelpButton1Pressed();
    void HelpButton2Pressed();
    void ChangeRiddleTranslation();
    void ShowCurrentTranslation();
    void CheckQuestionAndTipInput();
    void CheckAnswerInput(engine::InputField* input);
    void PutRiddleInQueue();
    void ClosePanels();

    // ---- IHubScreen: the help panel on the back key, the start panels, the exit's
    // ClosePanels, and the way back from the second step to the first.
    bool CloseOpenPanels() override;
    void SceneStarted() override;
    void SceneClosing() override;
    bool TakeWayBack() override;
    void LanguageChange();
    // Loads the handed-over riddle into the screen; the argument is not used.
    void GetRiddleValuesFromSQLbyID(int RiddleID);

    // The cost text as a whole number: empty or unreadable is 0, digits beyond the
    // range count as the nearest end of it.
    static int ReadCost(const std::string& text);

private:
    bool IsQuiz() const;
    engine::GameObject* TypeBlock() const;
    void SetUsable(bool usable);
    engine::Routine TranslationRoutine();
    engine::Routine SendRiddle();
};
