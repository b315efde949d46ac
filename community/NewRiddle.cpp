/*
 * Runs the two-step form in which the player writes a riddle or quiz, or changes an existing one,
 * in two language versions. Start() fills the form from the static EDIT_ fields when
 * RiddleIDFOREDIT is above 0, and otherwise prepares an empty one. The change handlers copy the
 * inputs into the fields of the version that ThisIsAlt selects, and ShowCurrentTranslation()
 * copies them back when the version changes. PutRiddleInQueue() checks the first version and then
 * starts SendRiddle(), with CoroutineStarted barring a second sending. DataHelper::CurrentScene
 * and PreviosScene tell which step is on screen, so help, closing and the way back depend on them.
 */
#include "community/NewRiddle.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "community/NewRiddleLocalization.h"
#include "core/AchievementData.h"
#include "core/Buttons.h"
#include "core/DataHelper.h"
#include "core/GameStatics.h"
#include "core/HubScreen.h"
#include "engine/runtime/Log.h"
#include "engine/text/Text.h"
#include "engine/ui/Wired.h"
#include "engine/web/Web.h"
#include "tutorials/Learning.h"
#include "tutorials/LearningNewRiddles.h"

namespace txt = engine::text;

// The hand-over values are static so that they outlive the component: they are set before the
// scene starts and read in Start(). An id of 0 or less means a new riddle, and the other values
// are then not loaded into the form.
int NewRiddle::RiddleIDFOREDIT = 0;
int NewRiddle::EDIT_Riddle_COST = 0;
int NewRiddle::EDIT_Riddle_MAXWINS = 0;
int NewRiddle::EDIT_Riddle_MAXLOSSES = 0;
std::string NewRiddle::EDIT_Riddle_QUESTION;
// The first answer of the first version has no number, while its counterpart in the second version
// is EDIT_Riddle_ANSWER1A. Both serve as the only answer of a riddle or as answer 1 of a quiz.
std::string NewRiddle::EDIT_Riddle_ANSWER;
std::string NewRiddle::EDIT_Riddle_ANSWER2;
std::string NewRiddle::EDIT_Riddle_ANSWER3;
std::string NewRiddle::EDIT_Riddle_ANSWER4;
std::string NewRiddle::EDIT_Riddle_QUESTIONA;
std::string NewRiddle::EDIT_Riddle_ANSWER1A;
std::string NewRiddle::EDIT_Riddle_ANSWER2A;
std::string NewRiddle::EDIT_Riddle_ANSWER3A;
std::string NewRiddle::EDIT_Riddle_ANSWER4A;
// From 1 to 4 for a quiz; 0 means that no answer is marked yet.
int NewRiddle::EDIT_Riddle_CORRECTANSWER = 0;
std::string NewRiddle::EDIT_Riddle_TIP;
std::string NewRiddle::EDIT_Riddle_TIPA;
std::string NewRiddle::EDIT_Riddle_TYPE;
std::string NewRiddle::EDIT_Riddle_TOPIC;
// The value 1 locks the text: the typing handlers return at once and leave the stored versions as
// they are.
int NewRiddle::EDIT_Riddle_MODERATED = 0;

// False for the first version, true for the second. Being static, it keeps its value across a
// scene change, so Start() sets it back.
bool NewRiddle::ThisIsAlt = false;

namespace {

using engine::GameObject;
using engine::InputField;

// Compared with TypeOfRiddle, which is converted to the Russian name first, so the test does not
// depend on the interface language.
const char* const kQuiz = "ВИКТОРИНА";

std::string LR(const std::string& rus, const std::string& eng) { return DataHelper::LR(rus, eng); }

void Play(GameObject* obj, const std::string& clip) { Buttons::PlayClip(obj, clip); }
void Play(const NewRiddle::Obj& obj, const std::string& clip) { Buttons::PlayClip(obj.get(), clip); }

// Writes to an input without running its change handler and skips an input that is not set. Code
// that fills several inputs relies on this, since the handlers read several inputs at once.
void Put(const engine::Ref<InputField>& input, const std::string& text) {
    if (input) input->SetTextWithoutNotify(text);
}
void Limit(const engine::Ref<InputField>& input, int limit) {
    if (input) input->characterLimit = limit;
}

// The lessons wait while a help panel covers the screen.
void SetLessonPause(bool on) { LearningNewRiddles::Pause = on; }

}  // namespace

// Empties the whole hand-over, so the next Start() opens a new riddle. A new EDIT_ field must be
// added here too, or its old value would survive into the next visit.
void NewRiddle::ClearHandOver() {
    RiddleIDFOREDIT = 0;
    EDIT_Riddle_COST = 0;
    EDIT_Riddle_MAXWINS = 0;
    EDIT_Riddle_MAXLOSSES = 0;
    EDIT_Riddle_CORRECTANSWER = 0;
    EDIT_Riddle_MODERATED = 0;
    for (std::string* s : {&EDIT_Riddle_QUESTION, &EDIT_Riddle_ANSWER, &EDIT_Riddle_ANSWER2, &EDIT_Riddle_ANSWER3,
                           &EDIT_Riddle_ANSWER4, &EDIT_Riddle_QUESTIONA, &EDIT_Riddle_ANSWER1A, &EDIT_Riddle_ANSWER2A,
                           &EDIT_Riddle_ANSWER3A, &EDIT_Riddle_ANSWER4A, &EDIT_Riddle_TIP, &EDIT_Riddle_TIPA,
                           &EDIT_Riddle_TYPE, &EDIT_Riddle_TOPIC})
        s->clear();
}

// Turns text into a number and never fails. A whole number that does not fit an int goes to the
// end of the range on its side, so "99999999999" gives INT_MAX and is later cut to 100 rather than
// read as 0. Text that is no number gives 0.
int NewRiddle::ReadCost(const std::string& text) {
    if (auto v = txt::ParseInt(text)) return *v;
    if (txt::RegexMatch(text, "-?[0-9]+")) return text[0] == '-' ? INT_MIN : INT_MAX;
    return 0;
}

bool NewRiddle::IsQuiz() const { return TypeOfRiddle == kQuiz; }

// The block that belongs to the current type, for both steps and for the translation. It may be
// null when the scene does not set it.
GameObject* NewRiddle::TypeBlock() const { return IsQuiz() ? VictorinaBlock.get() : RiddleAnswerBlock.get(); }

// ---------------------------------------------------------------- start and the cost

void NewRiddle::Start() {
    CoroutineStarted = false;
    UserName = DataHelper::PlayerName;
    UserID = DataHelper::PlayerID;
    // Must come before the hand-over is loaded, because ShowCurrentTranslation() picks the version
    // by this flag.
    ThisIsAlt = false;

    const std::string topics = DataHelper::ReturnStringTopic();
    // An empty topic list leaves the options of the scene in place.
    if (!topics.empty() && TopicDropDown) {
        TopicDropDown->ClearOptions();
        TopicDropDown->AddOptions(txt::Split(topics, ","));
        TopicDropDown->RefreshShownValue();
    }

    // The id alone decides between a new riddle and a change; EditMode then keeps that choice for
    // SendRiddle(), which picks the address and adds the id by it.
    if (RiddleIDFOREDIT <= 0) {
        EditMode = false;
        Limit(QuestionInput, MaxQuestionLenght);
        Limit(QuestionInput2, MaxQuestionLenght);
        for (auto* a : {&AnswerInput, &AnswerInput1, &AnswerInput2, &AnswerInput3, &AnswerInput4})
            Limit(*a, MaxAnwerLenght);
        Limit(TipInput, MaxtTipLenght);
        Limit(TipInput2, MaxtTipLenght);
        Put(CostInput, "100");
    } else {
        GetRiddleValuesFromSQLbyID(RiddleIDFOREDIT);
        EditMode = true;
        engine::Caption(AgreeText, LR("ИЗМЕНИТЬ", "MODIFY"));
    }
    // Comes after the hand-over, which may have moved the type dropdown to another option; the
    // type is read from the dropdown's caption.
    GetCurrentTypeOfRiddle();
    ShowMark();
}

// Holds the shown cost within 1 to 100 on every frame. An empty input counts as 0 and turns into
// "1", "250" turns into "100", and "007" turns into "7" because the text is compared with the
// plain number. The input is written only when the text differs.
void NewRiddle::Update() {
    if (!CostInput) return;
    const std::string& shown = CostInput->text();
    Cost = std::clamp(ReadCost(shown.empty() ? "0" : shown), 1, 100);
    const std::string value = std::to_string(Cost);
    if (shown != value) CostInput->SetTextWithoutNotify(value);
}

// Plays the entry clips of step 1 and refreshes the captions. SceneStarted() calls it only when
// the form opens on step 1.
void NewRiddle::StartPanels() {
    Play(QuestionBlock, "StandartSliderDown");
    Play(NextScreenButton, "BigButtonUp");
    Play(BackButton, "BackNewRiddleStart");
    Play(HelpButton, "HelpButtonStart");
    if (pCanvas)
        if (auto* captions = pCanvas->GetComponent<NewRiddleLocalization>()) captions->UpdateLocalization();
}

// Stores the Russian name of the type shown in the dropdown. IsQuiz() and TypeBlock() work from
// this stored name, so it has to be refreshed after the selection changes.
void NewRiddle::GetCurrentTypeOfRiddle() {
    TypeOfRiddle = DataHelper::ReturnRussianType(TypeDropDown ? TypeDropDown->caption : std::string());
}

// ---------------------------------------------------------------- the correct quiz answer

void NewRiddle::ToggleCorrect1() {
    CorrectAnswer = 1;
    ShowMark();
}
void NewRiddle::ToggleCorrect2() {
    CorrectAnswer = 2;
    ShowMark();
}
void NewRiddle::ToggleCorrect3() {
    CorrectAnswer = 3;
    ShowMark();
}
void NewRiddle::ToggleCorrect4() {
    CorrectAnswer = 4;
    ShowMark();
}

// Switches on the mark of the chosen answer and switches off the other three. With CorrectAnswer 3
// only index 2 matches; with 0 no mark is on.
void NewRiddle::ShowMark() {
    const Obj* marks[] = {&Correct1, &Correct2, &Correct3, &Correct4};
    for (int i = 0; i < 4; ++i) engine::SwitchOn(*marks[i], CorrectAnswer == i + 1);
}

// ---------------------------------------------------------------- the two steps

void NewRiddle::ToRiddleTextAgreeScene() {
    // The help button makes way for the button that changes the language version, which is offered
    // on step 2 only.
    Play(HelpButton, "HelpButtonEnd");
    Play(TurnAltButton, "HelpButtonStart");
    Play(QuestionBlock, "StandartSliderUp");
    Play(NextScreenButton, "BigButtonDown");

    // The block of the type; the other one may still be fading out from a visit with another type.
    GameObject* block = TypeBlock();
    GameObject* other = IsQuiz() ? RiddleAnswerBlock.get() : VictorinaBlock.get();
    engine::SwitchOn(other, false);
    engine::SwitchOn(block, true);
    Play(block, "RiddleTextDown");
    engine::SwitchOn(AgreeButton, true);
    Play(AgreeButton, "AgreeButtonStart");
    FadeNewRiddle2Stop.Opened();

    // The step 1 controls stay on until their exit clips have run. FromRiddleTextAgreeScene()
    // switches them on again and calls Opened() on the same fade.
    FadeNewRiddle1Stop.SwitchOffLater(*this, {QuestionBlock.get(), NextScreenButton.get()}, 1);

    // Must run before CurrentScene changes: HelpButton1Pressed() chooses the panel by that name,
    // and here it has to close the panel of step 1.
    if (HelpPanelSwitchedON) HelpButton1Pressed();

    // The names change last. From here on help, TakeWayBack() and TranslationRoutine() treat step
    // 2 as the open one.
    DataHelper::PreviosScene = "NewRiddle";
    DataHelper::CurrentScene = "NewRiddle2";
    if (auto* lesson = gameObject()->GetComponent<LearningNewRiddles>()) lesson->NextLearning();
}

void NewRiddle::FromRiddleTextAgreeScene() {
    // The exit clip goes to the block of the current type only, since the other one was switched
    // off on the way in.
    Play(TypeBlock(), "RiddleTextUp");
    Play(AgreeButton, "AgreeButtonEnd");

    engine::SwitchOn(QuestionBlock, true);
    engine::SwitchOn(NextScreenButton, true);
    FadeNewRiddle1Stop.Opened();
    Play(HelpButton, "HelpButtonStart");
    Play(TurnAltButton, "HelpButtonEnd");
    Play(QuestionBlock, "StandartSliderDown");
    Play(NextScreenButton, "BigButtonUp");

    // Both type blocks are listed, so the delayed switch-off does not depend on which type was
    // shown.
    FadeNewRiddle2Stop.SwitchOffLater(*this, {RiddleAnswerBlock.get(), VictorinaBlock.get(), AgreeButton.get()}, 1);

    if (HelpPanelSwitchedON) HelpButton2Pressed();

    DataHelper::PreviosScene = "NewRiddle2";
    DataHelper::CurrentScene = "NewRiddle";
    if (auto* lesson = gameObject()->GetComponent<LearningNewRiddles>()) lesson->NextLearning();
}

// ---------------------------------------------------------------- help panels

void NewRiddle::HelpButton1Pressed() {
    // One button handler serves both steps. HelpPanelSwitchedON is shared by the two panels, so an
    // open panel has to be closed before the step changes, or the flag would refer to the wrong
    // one.
    const bool step2 = DataHelper::CurrentScene == "NewRiddle2";
    if (HelpPanelSwitchedON) {
        // The lesson pause follows the panel: it is set on opening and lifted on closing.
        SetLessonPause(false);
        if (step2) {
            Play(HelpPanel2, "RiddleTextUp");
            FadeHelp2Stop.SwitchOffLater(*this, {HelpPanel2.get()}, 1);
        } else {
            Play(HelpPanel, "HelpSliderUp");
            FadeHelp1Stop.SwitchOffLater(*this, {HelpPanel.get()}, 1);
        }
        HelpPanelSwitchedON = false;
    } else {
        SetLessonPause(true);
        if (step2) {
            engine::SwitchOn(HelpPanel2, true);
            FadeHelp2Stop.Opened();
            Play(HelpPanel2, "RiddleTextDown");
            // The quiz and the riddle have their own help text on the same panel, and exactly one
            // of the two is switched on.
            engine::SwitchOn(HelpPanel2TEXT3, IsQuiz());
            engine::SwitchOn(HelpPanel2TEXT2, !IsQuiz());
        } else {
            engine::SwitchOn(HelpPanel, true);
            FadeHelp1Stop.Opened();
            Play(HelpPanel, "HelpSliderDown");
        }
        HelpPanelSwitchedON = true;
    }
    const std::string& scene = DataHelper::CurrentScene;
    if (scene == "NewRiddle" || scene == "NewRiddle2")
        if (auto* lesson = gameObject()->GetComponent<LearningNewRiddles>()) lesson->NextLearning();
}

// Works on the panel of step 2 whatever CurrentScene says, which suits FromRiddleTextAgreeScene(),
// where an open panel is closed on the way back.
void NewRiddle::HelpButton2Pressed() {
    if (HelpPanelSwitchedON) {
        SetLessonPause(false);
        Play(HelpPanel2, "RiddleTextUp");
        FadeHelp2Stop.SwitchOffLater(*this, {HelpPanel2.get()}, 1);
        HelpPanelSwitchedON = false;
    } else {
        SetLessonPause(true);
        engine::SwitchOn(HelpPanel2, true);
        FadeHelp2Stop.Opened();
        Play(HelpPanel2, "RiddleTextDown");
        HelpPanelSwitchedON = true;
    }
}

// ---------------------------------------------------------------- the second-language version

void NewRiddle::ChangeRiddleTranslation() {
    // The flag flips at once, but the inputs change in TranslationRoutine() one second later, when
    // the block has had time to slide out.
    ThisIsAlt = !ThisIsAlt;
    Play(TypeBlock(), "RiddleTextUp");
    StartRoutine(TranslationRoutine(), "ChangeRiddleTranslation");
}

engine::Routine NewRiddle::TranslationRoutine() {
    co_await engine::Seconds(1);
    ShowCurrentTranslation();
    // Back on step 1 meanwhile: the block is on its way out and stays so.
    if (DataHelper::CurrentScene == "NewRiddle2") Play(TypeBlock(), "RiddleTextDown");
}

// Fills the inputs and the heading from the version that ThisIsAlt selects. The inputs of both
// types are filled, so a riddle's question also stands in the quiz's question input and the other
// way round.
void NewRiddle::ShowCurrentTranslation() {
    const bool alt = ThisIsAlt;
    if (IsQuiz()) {
        if (RIDDLETEXT2_TEXT)
            RIDDLETEXT2_TEXT->text =
                alt ? LR("ТЕКСТ ВИКТОРИНЫ (ПО-АНГЛИЙСКИ)", "QUIZ TEXT (IN RUSSIAN)") : LR("ТЕКСТ ВИКТОРИНЫ", "QUIZ TEXT");
    } else if (RIDDLETEXT_TEXT) {
        RIDDLETEXT_TEXT->text =
            alt ? LR("ТЕКСТ ЗАГАДКИ (ПО-АНГЛИЙСКИ)", "RIDDLE TEXT (IN RUSSIAN)") : LR("ТЕКСТ ЗАГАДКИ", "RIDDLE TEXT");
    }
    // Set without the change handlers: they would copy half-updated inputs into the version.
    Put(QuestionInput, alt ? QuestionA : Question);
    Put(QuestionInput2, alt ? QuestionA : Question);
    Put(TipInput, alt ? TIPA : TIP);
    Put(TipInput2, alt ? TIPA : TIP);
    Put(AnswerInput, alt ? AnswerA : Answer);
    Put(AnswerInput1, alt ? Answer1A : Answer1);
    Put(AnswerInput2, alt ? Answer2A : Answer2);
    Put(AnswerInput3, alt ? Answer3A : Answer3);
    Put(AnswerInput4, alt ? Answer4A : Answer4);
}

// ---------------------------------------------------------------- typing

void NewRiddle::CheckQuestionAndTipInput() {
    // A moderated riddle keeps its stored question and hint, whatever the inputs report.
    if (EDIT_Riddle_MODERATED == 1) return;
    const bool quiz = IsQuiz();
    // The riddle and the quiz have separate question and hint inputs; the pair of the current type
    // is read and the other pair is ignored.
    const std::string question = engine::TextOf(quiz ? QuestionInput2 : QuestionInput);
    const std::string tip = engine::TextOf(quiz ? TipInput2 : TipInput);
    if (ThisIsAlt) {
        QuestionA = question;
        TIPA = tip;
    } else {
        Question = question;
        TIP = tip;
    }
}

// Cleans the input that changed, then copies all five answers of the current version in capitals.
// A null input skips the cleaning but not the copying.
void NewRiddle::CheckAnswerInput(InputField* input) {
    if (EDIT_Riddle_MODERATED == 1) return;
    if (input) {
        // The first version is written in the interface language, the second in the other one.
        const bool cyrillic = DataHelper::IsRussianFamily(DataHelper::CurLanguage) != ThisIsAlt;
        // The two flags are compared for inequality: in the Russian interface the first version is
        // Cyrillic (true != false), and in the English one the second is (false != true). Letters
        // of the other alphabet, digits and punctuation are dropped, spaces stay.
        const std::string filtered =
            txt::ToUpper(txt::RegexReplace(input->text(), cyrillic ? "[^а-яА-Я ]" : "[^a-zA-Z ]", ""));
        // Written back only when something changed, and without notification, so this handler does
        // not call itself.
        if (filtered != input->text()) input->SetTextWithoutNotify(filtered);
    }
    auto up = [](const engine::Ref<InputField>& i) { return txt::ToUpper(engine::TextOf(i)); };
    if (ThisIsAlt) {
        AnswerA = up(AnswerInput);
        Answer1A = up(AnswerInput1);
        Answer2A = up(AnswerInput2);
        Answer3A = up(AnswerInput3);
        Answer4A = up(AnswerInput4);
    } else {
        Answer = up(AnswerInput);
        Answer1 = up(AnswerInput1);
        Answer2 = up(AnswerInput2);
        Answer3 = up(AnswerInput3);
        Answer4 = up(AnswerInput4);
    }
}

// ---------------------------------------------------------------- sending

void NewRiddle::PutRiddleInQueue() {
    // While a riddle is on its way, another press does nothing; SendRiddle() sets the flag and
    // clears it if the riddle was not accepted.
    if (CoroutineStarted) return;
    Buttons* hub = pCanvas ? pCanvas->GetComponent<Buttons>() : gameObject()->GetComponent<Buttons>();
    auto show = [hub](const std::string& text) {
        if (hub) hub->ShowError(text, false);
    };

    // Topic and type are read again from the dropdowns and stored in Russian, so the server gets
    // the same names from every interface language.
    Topic = DataHelper::ReturnRussianTopic(TopicDropDown ? TopicDropDown->caption : std::string());
    TypeOfRiddle = DataHelper::ReturnRussianType(TypeDropDown ? TypeDropDown->caption : std::string());
    // Read straight from the input, not from the value of the last Update(). So "-5" becomes 1,
    // "250" becomes 100, and an empty input stays 0 and ends in the error list.
    Cost = ReadCost(engine::TextOf(CostInput));
    // The input keeps the cost within 1 to 100 from one frame to the next; a text typed in
    // this very frame is held to the same range (0, nothing typed, is refused below).
    if (Cost < 0) Cost = 1;
    if (Cost > 100) Cost = 100;
    const bool quiz = IsQuiz();

    // Without a configured speller the riddle goes unchecked, as a review does.
    if (DataHelper::StrongSpellCheck > 0 && DataHelper::HasSpeller()) {
        // Every check first; nothing changes when the service cannot be reached.
        const std::string noConnection = DataHelper::kNoConnection;
        // Raised by the first check that returns the no-connection text. The later checks then
        // skip the service, so a lost connection costs one failed call instead of up to six.
        bool offline = false;
        auto check = [&](const std::string& text) {
            if (offline) return text;
            std::string result = DataHelper::SpellCheck(text);
            if (result == noConnection) offline = true;
            return result;
        };
        // Answers are kept in capitals but checked in small letters, then raised again so that an
        // unchanged answer compares equal to its field. The no-connection text is returned as it
        // is.
        auto checkAnswer = [&](const std::string& answer) {
            const std::string result = check(txt::ToLower(answer));
            return offline ? result : txt::ToUpper(result);
        };
        const std::string question = check(Question);
        const std::string tip = check(TIP);
        std::string answers[4];
        std::string answer;
        if (quiz) {
            answers[0] = checkAnswer(Answer1);
            answers[1] = checkAnswer(Answer2);
            answers[2] = checkAnswer(Answer3);
            answers[3] = checkAnswer(Answer4);
        } else {
            answer = checkAnswer(Answer);
        }
        // Nothing has been written to the fields up to here, so leaving now keeps the player's
        // text as typed.
        if (offline) {
            show(LR("Возникла ошибка при добавлении загадки!\nВозможно вы не в сети!",
                    "There was a mistake when adding a riddle!\nMaybe you are not online!"));
            return;
        }

        // Inputs show the first version unless the second one is on screen.
        const bool shown = !ThisIsAlt;
        std::string questionMessage, tipMessage, answerMessage;
        // A difference between the checked text and the field counts as a mistake. The corrected
        // text replaces the field, and the input follows only while the first version is on
        // screen.
        if (question != Question) {
            Question = question;
            if (shown) Put(quiz ? QuestionInput2 : QuestionInput, Question);
            questionMessage = LR("В вопросе допущена ошибка!", "There is a mistake in the question!");
        }
        if (tip != TIP) {
            TIP = tip;
            if (shown) Put(quiz ? TipInput2 : TipInput, TIP);
            tipMessage = LR("В подсказке допущена ошибка!", "There is a mistake in the hint!");
        }
        if (quiz) {
            std::string* fields[] = {&Answer1, &Answer2, &Answer3, &Answer4};
            const engine::Ref<InputField>* inputs[] = {&AnswerInput1, &AnswerInput2, &AnswerInput3, &AnswerInput4};
            const std::pair<const char*, const char*> messages[] = {
                {"В первом ответе допущена ошибка!", "There is a mistake in the 1 answer!"},
                {"Во втором ответе допущена ошибка!", "There is a mistake in the 2 answer!"},
                {"В третьем ответе допущена ошибка!", "There is a mistake in the 3 answer!"},
                {"В четвертом ответе допущена ошибка!", "There is a mistake in the 4 answer!"},
            };
            for (int i = 0; i < 4; ++i) {
                if (answers[i] == *fields[i]) continue;
                *fields[i] = answers[i];
                if (shown) Put(*inputs[i], answers[i]);
                answerMessage = LR(messages[i].first, messages[i].second);  // the last one stays
            }
        } else if (answer != Answer) {
            Answer = answer;
            if (shown) Put(AnswerInput, Answer);
            answerMessage = LR("В ответе допущена ошибка!", "There is a mistake in the answer!");
        }

        const bool corrected = !questionMessage.empty() || !tipMessage.empty() || !answerMessage.empty();
        // From level 2 on, any correction stops the sending, so that the player sees the new text
        // and presses again. At level 1 the corrections are kept and the riddle goes on to the
        // checks below.
        if (corrected && DataHelper::StrongSpellCheck >= 2) {
            std::vector<std::string> lines;
            for (const std::string* m : {&questionMessage, &tipMessage, &answerMessage})
                if (!m->empty()) lines.push_back(*m);
            show(txt::Join(lines, "\n") + LR("\n Текст автоматически исправлен! \n Проверьте ещё и повторите!",
                                             "Text has been corrected!"));
            return;
        }
    }

    // Only the first version is required.
    std::vector<std::string> errors;
    // All failed checks are collected and shown together, one per line. The hint and the marked
    // answer are required for a quiz only.
    if (Question.empty()) errors.push_back(LR("Вы не указали вопрос!", "You did not specify a question!"));
    if (quiz) {
        if (TIP.empty()) errors.push_back(LR("Вы не указали подсказку!", "You did not specify a hint!"));
        if (CorrectAnswer == 0)
            errors.push_back(LR("Вы не определили какой ответ - правильный!",
                                "You have not determined which answer is correct!"));
        if (Answer1.empty()) errors.push_back(LR("Вы не ввели первый ответ!", "You did not enter the answer!"));
        if (Answer2.empty()) errors.push_back(LR("Вы не ввели второй ответ!", "You did not enter the answer!"));
        if (Answer3.empty()) errors.push_back(LR("Вы не ввели третий ответ!", "You did not enter the answer!"));
        if (Answer4.empty()) errors.push_back(LR("Вы не ввели четвертый ответ!", "You did not enter the answer!"));
    } else if (Answer.empty()) {
        errors.push_back(LR("Вы не ввели ответ!", "You did not enter the answer!"));
    }
    if (Cost == 0)
        errors.push_back(LR("Вы не указали стоимость загадки!", "You did not specify the cost of the riddle!"));
    if (!errors.empty()) {
        show(txt::Join(errors, "\n"));
        return;
    }
    StartRoutine(SendRiddle(), "SendRiddle");
}

engine::Routine NewRiddle::SendRiddle() {
    // Set before the first wait, so a second press during the request is turned away.
    CoroutineStarted = true;
    const bool quiz = IsQuiz();
    // The second version counts only when it is complete: its question and, for a quiz, all four
    // answers, or the single answer for a riddle. A quiz with a question and three answers in the
    // second language is sent with "0". A missing second hint does not matter.
    const bool haveAlter =
        !QuestionA.empty() &&
        (quiz ? !Answer1A.empty() && !Answer2A.empty() && !Answer3A.empty() && !Answer4A.empty() : !AnswerA.empty());

    engine::web::Fields fields;
    // Only a change carries the id; the rest of the fields are the same for both addresses.
    if (EditMode) fields.emplace_back("riddleid", std::to_string(RiddleIDFOREDIT));
    fields.emplace_back("name", UserName);
    fields.emplace_back("language", txt::ToUpper(DataHelper::CurLanguage));
    fields.emplace_back("question", Question);
    // A quiz and a riddle share this field: it carries Answer1 or Answer, and the same holds for
    // "answerA" below.
    fields.emplace_back("answer", quiz ? Answer1 : Answer);
    fields.emplace_back("answer2", Answer2);
    fields.emplace_back("answer3", Answer3);
    fields.emplace_back("answer4", Answer4);
    fields.emplace_back("questionA", QuestionA);
    fields.emplace_back("answerA", quiz ? Answer1A : AnswerA);
    fields.emplace_back("answer2A", Answer2A);
    fields.emplace_back("answer3A", Answer3A);
    fields.emplace_back("answer4A", Answer4A);
    fields.emplace_back("tipA", TIPA);
    fields.emplace_back("havealter", haveAlter ? "1" : "0");
    fields.emplace_back("correctanswer", std::to_string(CorrectAnswer));
    fields.emplace_back("topic", Topic);
    fields.emplace_back("tip", TIP);
    fields.emplace_back("cost", std::to_string(Cost));
    fields.emplace_back("playerid", std::to_string(UserID));
    fields.emplace_back("typeofriddle", TypeOfRiddle);
    fields.emplace_back("maxlosses", "0");
    fields.emplace_back("maxwins", "0");
    fields.emplace_back("moderated", AchievementData::Achieve_Znamenit ? "1" : "0");

    const engine::web::Reply reply = co_await engine::web::Post(EditMode ? EditPHP_Url : RegisterPHP_Url,
                                                                std::move(fields));
    // Looked up after the wait, so no pointer to the hub is held while the request runs.
    Buttons* hub = pCanvas ? pCanvas->GetComponent<Buttons>() : gameObject()->GetComponent<Buttons>();
    if (reply.isError) {
        if (hub)
            hub->ShowError(LR("Возникла ошибка при добавлении загадки!\nВозможно вы не в сети!",
                              "There was a mistake when adding a riddle!\nMaybe you are not online!"),
                           false);
        engine::LogError("the riddle could not be sent: " + reply.error);
        // Unlocks the form after a failed request; the texts are still in the fields, so the
        // player can send again.
        CoroutineStarted = false;
        co_return;
    }
    if (reply.text == "Done") {
        // Stays busy while the scene changes.
        if (hub) hub->ListOfRiddles();
        co_return;
    }
    // An answer other than "Done" leaves the form open and ready for another attempt.
    CoroutineStarted = false;
}

// ---------------------------------------------------------------- leaving and the language

void NewRiddle::ClosePanels() {
    if (!NextScreenButton) return;
    Play(BackButton, "BackNewRiddleEnd");
    // The step being left is in PreviosScene, not in CurrentScene: SceneClosing() runs after the
    // hub has moved the names on.
    if (DataHelper::PreviosScene == "NewRiddle2") {
        Play(AgreeButton, "AgreeButtonEnd");
        Play(TurnAltButton, "HelpButtonEnd");
        Play(TypeBlock(), "RiddleTextUp");
        if (HelpPanelSwitchedON) Play(HelpPanel2, "RiddleTextUp");
    } else {
        Play(HelpButton, "HelpButtonEnd");
        Play(QuestionBlock, "StandartSliderUp");
        Play(NextScreenButton, "BigButtonDown");
        if (HelpPanelSwitchedON) Play(HelpPanel, "HelpSliderUp");
    }
    // Cleared after the branches above, which still need it to decide whether an open help panel
    // gets its exit clip.
    HelpPanelSwitchedON = false;
    if (Learning::LearningWindowShowed)
        if (auto* lesson = gameObject()->GetComponent<LearningNewRiddles>()) lesson->EndLessonAndExit();
}

void NewRiddle::LanguageChange() {
    // The version in the new interface language comes first after the reload.
    const bool quiz = IsQuiz();
    // The two versions change places in the hand-over: the second goes into the first version's
    // fields and the first into the "A" fields. For a quiz answer 1 is taken from Answer1A and
    // Answer1, for a riddle from AnswerA and Answer.
    EDIT_Riddle_QUESTION = QuestionA;
    EDIT_Riddle_ANSWER = quiz ? Answer1A : AnswerA;
    EDIT_Riddle_ANSWER2 = Answer2A;
    EDIT_Riddle_ANSWER3 = Answer3A;
    EDIT_Riddle_ANSWER4 = Answer4A;
    EDIT_Riddle_TIP = TIPA;
    EDIT_Riddle_QUESTIONA = Question;
    EDIT_Riddle_ANSWER1A = quiz ? Answer1 : Answer;
    EDIT_Riddle_ANSWER2A = Answer2;
    EDIT_Riddle_ANSWER3A = Answer3;
    EDIT_Riddle_ANSWER4A = Answer4;
    EDIT_Riddle_TIPA = TIP;
    Buttons* hub = pCanvas ? pCanvas->GetComponent<Buttons>() : gameObject()->GetComponent<Buttons>();
    // Called last, when the hand-over already holds the swapped texts.
    if (hub) hub->LanguageChange();
}

// ---------------------------------------------------------------- the handed-over riddle

void NewRiddle::SetUsable(bool usable) {
    for (auto* i : {&QuestionInput, &AnswerInput, &TipInput, &QuestionInput2, &AnswerInput1, &AnswerInput2,
                    &AnswerInput3, &AnswerInput4, &CostInput})
        if (*i) (*i)->interactable = usable;
    for (auto* d : {&TypeDropDown, &TopicDropDown})
        if (*d) (*d)->interactable = usable;
    for (auto* b : {&Correct1Box, &Correct2Box, &Correct3Box, &Correct4Box})
        if (*b) (*b)->interactable = usable;
    if (usable && TipInput2) TipInput2->interactable = true;
}

void NewRiddle::GetRiddleValuesFromSQLbyID(int /*RiddleID*/) {
    // The values come from the static fields, not from a request, and the id is not used. The
    // questions are unescaped on the way in.
    Question = DataHelper::UnescapeQuestion(EDIT_Riddle_QUESTION);
    TIP = EDIT_Riddle_TIP;
    Answer = EDIT_Riddle_ANSWER;
    // Answer and Answer1 take the same value, so the right field is filled whether the riddle
    // turns out to be a quiz or not. AnswerA and Answer1A are treated alike.
    Answer1 = EDIT_Riddle_ANSWER;
    Answer2 = EDIT_Riddle_ANSWER2;
    Answer3 = EDIT_Riddle_ANSWER3;
    Answer4 = EDIT_Riddle_ANSWER4;

    QuestionA = DataHelper::UnescapeQuestion(EDIT_Riddle_QUESTIONA);
    TIPA = EDIT_Riddle_TIPA;
    AnswerA = EDIT_Riddle_ANSWER1A;
    Answer1A = EDIT_Riddle_ANSWER1A;
    Answer2A = EDIT_Riddle_ANSWER2A;
    Answer3A = EDIT_Riddle_ANSWER3A;
    Answer4A = EDIT_Riddle_ANSWER4A;

    // Runs after both versions are stored, since it copies them into the inputs.
    ShowCurrentTranslation();

    CorrectAnswer = EDIT_Riddle_CORRECTANSWER;
    Put(CostInput, std::to_string(EDIT_Riddle_COST));

    // A moderated riddle can no longer be changed.
    SetUsable(EDIT_Riddle_MODERATED != 1);

    // The first option that names the handed-over topic and type becomes the selection.
    auto select = [](const engine::Ref<engine::Dropdown>& control, auto matches) {
        // The selection changes without the dropdown's handler, and the caption is refreshed
        // because the type and topic are later read from it. When no option matches, the selection
        // stays as it was.
        if (!control) return;
        const auto& options = control->options;
        for (size_t i = 0; i < options.size(); ++i) {
            if (!matches(options[i].text)) continue;
            control->SetValueWithoutNotify(static_cast<int>(i));
            control->RefreshShownValue();
            return;
        }
    };
    // The topic arrives in Russian: an option is taken back to its Russian name to compare
    // (in the English interface the topic's own name would match no option).
    select(TopicDropDown,
           [](const std::string& option) { return DataHelper::ReturnRussianTopic(option) == EDIT_Riddle_TOPIC; });
    // The type goes the other way from the topic: the handed-over name is put into the interface
    // language once and compared with the options as they are shown.
    const std::string type = DataHelper::CurLanguage == "English" ? DataHelper::ReturnEnglishType(EDIT_Riddle_TYPE)
                                                                  : DataHelper::ReturnRussianType(EDIT_Riddle_TYPE);
    select(TypeDropDown, [&type](const std::string& option) { return option == type; });
}

// ---------------------------------------------------------------- the hub

namespace {
bool OnStep(const std::string& scene) { return scene == "NewRiddle" || scene == "NewRiddle2"; }
}  // namespace

// Closes an open help panel of either step and returns true; false means that there was nothing to
// close. HelpButton1Pressed() acts as a toggle, so it is called only while the flag is up.
bool NewRiddle::CloseOpenPanels() {
    if (!OnStep(DataHelper::CurrentScene) || !HelpPanelSwitchedON) return false;
    HelpButton1Pressed();
    return true;
}

void NewRiddle::SceneStarted() {
    if (DataHelper::CurrentScene == "NewRiddle") StartPanels();
}

// The scene names have moved on by now, so the form recognises its own exit by PreviosScene.
void NewRiddle::SceneClosing() {
    if (OnStep(DataHelper::PreviosScene)) ClosePanels();
}

// On step 2 the way back leads to step 1 inside the form, and true reports that the step was
// taken. On step 1 it returns false and changes nothing.
bool NewRiddle::TakeWayBack() {
    if (DataHelper::CurrentScene != "NewRiddle2") return false;
    FromRiddleTextAgreeScene();
    return true;
}

namespace {
// The constant exists for its initialiser, which registers the reset at program start. The reset
// covers the hand-over and the version flag.
const bool kStaticsReset = game::AddStaticsReset([] {
    NewRiddle::ClearHandOver();
    NewRiddle::ThisIsAlt = false;
});
}  // namespace

namespace {
// When the statistics are reset, a riddle waiting to be edited is dropped, so the next Start()
// opens a new one.
const bool kResetHook = OnGameEvent(GameEvent::StatsReset, [] { NewRiddle::ClearHandOver(); });
}  // namespace
