// The riddle-writing screen "NewRiddle": step 1 (type, topic, cost) and step 2 (the
// texts of a letter riddle or of a quiz), the help panels and the confirm button.
// Step 2 is a state of this scene ("NewRiddle2"), not a scene of its own.
#include <functional>
#include <string>

#include "community/NewRiddle.h"
#include "community/NewRiddleLocalization.h"
#include "core/Buttons.h"
#include "core/DataHelper.h"
#include "core/SceneProfile.h"
#include "scenes/Swipes.h"
#include "engine/anim/Animation.h"
#include "engine/runtime/Engine.h"
#include "engine/services/Services.h"
#include "engine/text/Text.h"
#include "engine/ui/Ui.h"
#include "scenes/Canvas.h"
#include "scenes/GameScenes.h"
#include "scenes/LessonWindow.h"
#include "scenes/Widgets.h"

namespace scenes {

namespace {

using engine::AnimationClip;
using engine::Color;
using engine::GameObject;
using engine::InputField;
using engine::Text;

// A new riddle and a changed one go to different addresses; the screen gets both and picks one
// when it sends.
constexpr const char* kNewRiddlePath = "/new_riddle.php";
constexpr const char* kEditRiddlePath = "/edit_riddle.php";

const Color kBlock{0.98f, 0.96f, 0.9f, 0.97f};
// Fully opaque, unlike kBlock, so the blocks under a help sheet don't show through its small text.
const Color kSheet{1, 1, 1, 1};

// Slides a control from an offset to the place it was built at while it fades in. The track ends
// at zero, so `from` is a distance and not a canvas position: {0, 300, 0} starts 300 px above.
// Unless `activates` is set, the clip leaves an inactive object inactive, and it must be switched
// on before playing.
AnimationClip In(const std::string& name, engine::Vector3 from, bool activates = false, double length = 0.4) {
    AnimationClip c = AnimationClip::Make(name, length);
    if (activates) c.AddActive(0, true);
    c.AddPosition(0, static_cast<float>(length), from, {});
    c.AddAlpha(0, static_cast<float>(length), 0, 1);
    return c;
}
// Mirror of In: starts at the built place and ends at the offset, faded out. Deactivation comes at
// the very end of the clip, since at time 0 it would hide the whole movement.
AnimationClip Out(const std::string& name, engine::Vector3 to, bool deactivates = false, double length = 0.4) {
    AnimationClip c = AnimationClip::Make(name, length);
    c.AddPosition(0, static_cast<float>(length), {}, to);
    c.AddAlpha(0, static_cast<float>(length), 1, 0);
    if (deactivates) c.AddActive(static_cast<float>(length), false);
    return c;
}

// Buttons here are made with an empty caption; this fetches the label inside so that the
// localization can fill it, and finds it even when it is inactive.
Text* CaptionOf(engine::Button* b) { return b->gameObject()->GetComponentInChildren<Text>(true); }

// Centred heading with empty text, filled through the captions component. The two block headings
// pass 400 instead of 460: they then end at x 200, exactly where the small "?" at 225 with its
// width of 50 begins.
Text* Heading(GameObject* parent, const std::string& name, float y, float w = 460) {
    return Label(parent, name, "", 0, y, w, 34, 22);
}

// How the blocks of step 2 hand their inputs and their small "?" to the screen.
using TextCheck = std::function<void(InputField*)>;
using BlockHelp = std::function<void(GameObject*, float)>;

// Step 1, visible from the start. `self` arrives by reference, but the handlers capture a copy of
// it, so they don't depend on the caller's variable after the build.
void BuildQuestionBlock(GameObject* canvas, NewRiddle* screen, NewRiddleLocalization* captions,
                        const engine::Ref<NewRiddle>& self) {
    GameObject* step1 = Panel(canvas, "QuestionBlock", 0, 90, 500, 390, kBlock);
    Clips(step1, {In("StandartSliderDown", {0, 300, 0}), Out("StandartSliderUp", {0, 300, 0})});
    screen->QuestionBlock = step1;

    captions->Type_TEXT = Heading(step1, "Type_TEXT", 150);
    // The riddle types come as one comma-separated string and each piece becomes an option. A type
    // name that contained a comma would turn into two options and shift the index of those after
    // it.
    engine::Dropdown* type =
        MakeDropdown(step1, "TypeDropDown", engine::text::Split(DataHelper::ReturnStringType(""), ","), 0, 105, 420,
                     56);
    // The new index is ignored; GetCurrentTypeOfRiddle takes no argument and reads the selection
    // itself. The dropdown is also given to the captions component below, so that its options can
    // be translated.
    type->onValueChanged.AddListener([self](int) {
        if (self) self->GetCurrentTypeOfRiddle();
    });
    screen->TypeDropDown = type;
    captions->TypeDropDown = type;

    captions->Tematika_TEXT = Heading(step1, "Tematika_TEXT", 40);
    // The server's topic list replaces these at start.
    screen->TopicDropDown = MakeDropdown(step1, "TopicDropDown", {DataHelper::LR("ОБЩАЯ", "GENERAL")}, 0, -5, 420, 56);

    captions->Difficult_TEXT = Heading(step1, "Difficult_TEXT", -70);
    InputField* cost = MakeInput(step1, "CostInput", "", 0, -115, 200, 56);
    // Whole numbers alone can be typed as the cost.
    cost->contentType = InputField::ContentType::IntegerNumber;
    screen->CostInput = cost;

    // Low enough to leave the lessons' pause bar room under the block.
    engine::Button* next = MakeButton(canvas, "NextScreenButton", "", 0, -290, 420, 76, [self] {
        if (self) self->ToRiddleTextAgreeScene();
    });
    Clips(next->gameObject(), {In("BigButtonUp", {0, -200, 0}), Out("BigButtonDown", {0, -200, 0})});
    screen->NextScreenButton = next->gameObject();
    captions->ToTextBUTTON = CaptionOf(next);
}

// Step 2 for a letter riddle. Question and tip are watched by onText and the answer by onAnswer,
// because the two kinds of text have different checks. The heading goes to both the screen and the
// captions, as either may write it.
void BuildRiddleAnswerBlock(GameObject* canvas, NewRiddle* screen, NewRiddleLocalization* captions,
                            const TextCheck& onText, const TextCheck& onAnswer, const BlockHelp& blockHelp) {
    GameObject* letter = Panel(canvas, "RiddleAnswerBlock", 0, 60, 520, 600, kBlock, "panel", false);
    Clips(letter, {In("RiddleTextDown", {0, 400, 0}), Out("RiddleTextUp", {0, 400, 0})});
    screen->RiddleAnswerBlock = letter;
    Text* letterCaption = Heading(letter, "RIDDLETEXT_TEXT", 265, 400);
    screen->RIDDLETEXT_TEXT = letterCaption;
    captions->RIDDLETEXT_TEXT = letterCaption;
    // The height is the same as the heading's above, which puts the "?" on one line with it; move
    // them together.
    blockHelp(letter, 265);
    InputField* question = MakeInput(letter, "QuestionInput", "", 0, 150, 480, 180);
    question->lineType = InputField::LineType::MultiLine;
    onText(question);
    screen->QuestionInput = question;
    captions->RIDDLETEXTplaceholder_TEXT = question;
    captions->TIP_TEXT = Heading(letter, "TIP_TEXT", 35);
    InputField* tip = MakeInput(letter, "TipInput", "", 0, -10, 480, 56);
    onText(tip);
    screen->TipInput = tip;
    captions->TIPplaceholder_TEXT = tip;
    captions->ANSWER_TEXT = Heading(letter, "ANSWER_TEXT", -85);
    InputField* answer = MakeInput(letter, "AnswerInput", "", 0, -130, 480, 56);
    onAnswer(answer);
    screen->AnswerInput = answer;
    captions->ANSWERplaceholder_TEXT = answer;
}

// Step 2 for a quiz, standing in the same place as the letter block, so just one of the two may be
// shown at a time. It uses the same clip names too, which lets the screen play one name for either
// block.
void BuildVictorinaBlock(GameObject* canvas, NewRiddle* screen, NewRiddleLocalization* captions,
                         const engine::Ref<NewRiddle>& self, const TextCheck& onText, const TextCheck& onAnswer,
                         const BlockHelp& blockHelp) {
    GameObject* quiz = Panel(canvas, "VictorinaBlock", 0, 60, 520, 620, kBlock, "panel", false);
    Clips(quiz, {In("RiddleTextDown", {0, 400, 0}), Out("RiddleTextUp", {0, 400, 0})});
    screen->VictorinaBlock = quiz;
    Text* quizCaption = Heading(quiz, "RIDDLETEXT2_TEXT", 280, 400);
    screen->RIDDLETEXT2_TEXT = quizCaption;
    captions->RIDDLETEXT2_TEXT = quizCaption;
    blockHelp(quiz, 280);
    InputField* question2 = MakeInput(quiz, "QuestionInput2", "", 0, 190, 480, 130);
    question2->lineType = InputField::LineType::MultiLine;
    onText(question2);
    screen->QuestionInput2 = question2;
    captions->RIDDLETEXT2placeholder_TEXT = question2;
    captions->TIP2_TEXT = Heading(quiz, "TIP2_TEXT", 105);
    InputField* tip2 = MakeInput(quiz, "TipInput2", "", 0, 65, 480, 52);
    onText(tip2);
    screen->TipInput2 = tip2;
    captions->TIP2placeholder_TEXT = tip2;
    captions->ANSWER2_TEXT = Heading(quiz, "ANSWER2_TEXT", 15);

    // The five arrays below run in parallel, entry i of each belonging to answer i + 1. A fifth
    // answer would need an entry in every one of them as well as a higher loop bound, and a change
    // of order must be made in all of them.
    engine::Ref<InputField>* answers[] = {&screen->AnswerInput1, &screen->AnswerInput2, &screen->AnswerInput3,
                                          &screen->AnswerInput4};
    engine::Ref<InputField>* placeholders[] = {&captions->ANSWER1placeholder_TEXT, &captions->ANSWER2placeholder_TEXT,
                                               &captions->ANSWER3placeholder_TEXT, &captions->ANSWER4placeholder_TEXT};
    NewRiddle::Obj* marks[] = {&screen->Correct1, &screen->Correct2, &screen->Correct3, &screen->Correct4};
    engine::Ref<engine::Button>* boxes[] = {&screen->Correct1Box, &screen->Correct2Box, &screen->Correct3Box,
                                            &screen->Correct4Box};
    // NewRiddle has a separate method without arguments for each box, so the loop picks the right
    // one through a pointer to member.
    void (NewRiddle::*toggles[])() = {&NewRiddle::ToggleCorrect1, &NewRiddle::ToggleCorrect2,
                                      &NewRiddle::ToggleCorrect3, &NewRiddle::ToggleCorrect4};
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i + 1);
        // Rows stand at y -35, -97, -159 and -221, 62 px apart with inputs 52 px high. The last
        // ends at -247, inside the block's lower edge at -310.
        const float y = -35 - 62.0f * static_cast<float>(i);
        InputField* a = MakeInput(quiz, "AnswerInput" + n, "", -35, y, 400, 52);
        onAnswer(a);
        *answers[i] = a;
        *placeholders[i] = a;
        // Copied out of the array because the handler runs long after this function and its local
        // arrays are gone; the lambda keeps the pointer itself.
        auto toggle = toggles[i];
        engine::Button* box = MakeButton(quiz, "Correct" + n + "Box", "", 210, y, 56, 52, [self, toggle] {
            if (self) ((*self).*toggle)();
        });
        *boxes[i] = box;
        Text* mark = Label(box->gameObject(), "Correct" + n, "✓", 0, 0, 48, 48, 30, Color{0.1f, 0.6f, 0.2f, 1});
        // No answer is marked as correct at first; the tick is a child of its box and is shown or
        // hidden by itself.
        mark->gameObject()->SetActive(false);
        *marks[i] = mark->gameObject();
    }
}

// Hidden during step 1, where the Next button occupies nearly the same place. Its top edge at y
// -287 stays below both step 2 blocks, the lower of which ends at -250.
void BuildAgreeButton(GameObject* canvas, NewRiddle* screen, NewRiddleLocalization* captions,
                      const engine::Ref<NewRiddle>& self) {
    engine::Button* agree = MakeButton(canvas, "AgreeButton", "", 0, -325, 420, 76, [self] {
        if (self) self->PutRiddleInQueue();
    });
    agree->gameObject()->SetActive(false);
    Clips(agree->gameObject(), {In("AgreeButtonStart", {0, -200, 0}), Out("AgreeButtonEnd", {0, -200, 0})});
    screen->AgreeButton = agree->gameObject();
    Text* agreeText = CaptionOf(agree);
    // The label gets its own name in place of the generic one MakeButton gave it. Screen and
    // captions then hold the same label, so whichever writes last decides the wording.
    agreeText->gameObject()->name = "AgreeText";
    screen->AgreeText = agreeText;  // the confirm caption, "ИЗМЕНИТЬ" when a riddle is changed
    captions->ConfirmBUTTON = agreeText;
}

// The row is measured up from the canvas's lower edge: its centre is 60 px above, so buttons 76 px
// high keep 22 px free beneath them at any canvas height. Help spans x 172 to 248 and the language
// switch of the riddle 130 to 250, so they overlap and have to take turns; the switch starts
// hidden.
void BuildBottomRow(GameObject* canvas, NewRiddle* screen, const engine::Ref<NewRiddle>& self) {
    const float rowY = -kCanvasHeight / 2 + 60;
    engine::Button* help = MakeButton(canvas, "HelpButton", "?", 210, rowY, 76, 76, [self] {
        if (self) self->HelpButton1Pressed();
    });
    // Here the clips do the switching on and off themselves, through the last argument, so playing
    // them is enough to swap the help button and the RU/EN button. Both buttons use the same clip
    // names.
    Clips(help->gameObject(), {In("HelpButtonStart", {0, -120, 0}, true), Out("HelpButtonEnd", {0, -120, 0}, true)});
    screen->HelpButton = help->gameObject();

    engine::Button* alt = MakeButton(canvas, "TurnAltButton", "RU ⇄ EN", 190, rowY, 120, 76, [self] {
        if (self) self->ChangeRiddleTranslation();
    });
    alt->gameObject()->SetActive(false);
    Clips(alt->gameObject(), {In("HelpButtonStart", {0, -120, 0}, true), Out("HelpButtonEnd", {0, -120, 0}, true)});
    screen->TurnAltButton = alt->gameObject();

    // Changes the language of the interface, unlike the RU/EN button, which changes the version of
    // the riddle. The caption names the other language, the one a press leads to.
    MakeButton(canvas, "LanguageButton", DataHelper::LR("English", "Русский"), 20, rowY, 150, 76, [self] {
        if (self) self->LanguageChange();
    });
}

void BuildHelpBlock1(GameObject* canvas, NewRiddle* screen, NewRiddleLocalization* captions) {
    GameObject* help1 = Panel(canvas, "HelpBlock1_NewRiddle", 0, 9, 520, 762, kSheet, "panel", false);
    // The swipe calls the same method as the help button, so HelpButton1Pressed has to handle an
    // open sheet as well as a closed one.
    OnSwipe(help1, screen, &NewRiddle::HelpButton1Pressed);
    Clips(help1, {In("HelpSliderDown", {0, 500, 0}), Out("HelpSliderUp", {0, 500, 0})});
    screen->HelpPanel = help1;
    Text* help1Text = Label(help1, "Help1_TEXT", "", 0, 0, 490, 740, 15);
    help1Text->alignment = engine::TextAnchor::UpperLeft;
    captions->Help1_TEXT = help1Text;
}

// One sheet with two texts laid over each other, so one of them must be hidden whenever the sheet
// is open. The screen keeps the text objects in order to switch them, while the captions component
// keeps the labels in order to fill them.
void BuildHelpBlock2(GameObject* canvas, NewRiddle* screen, NewRiddleLocalization* captions,
                     const engine::Ref<NewRiddle>& self) {
    GameObject* help2 = Panel(canvas, "HelpBlock2_NewRiddle", 0, 9, 520, 762, kSheet, "panel", false);
    OnSwipe(help2, screen, &NewRiddle::HelpButton2Pressed);
    // It covers the blocks' small "?" that opened it: a tap on it closes it.
    help2->AddComponent<engine::Button>()->onClick.AddListener([self] {
        if (self) self->HelpButton2Pressed();
    });
    // The names match the step 2 blocks' clips, but the sheet travels 500 px instead of 400.
    Clips(help2, {In("RiddleTextDown", {0, 500, 0}), Out("RiddleTextUp", {0, 500, 0})});
    screen->HelpPanel2 = help2;
    Text* help2Text = Label(help2, "HelpPanel2TEXT2", "", 0, 0, 490, 740, 16);
    Text* help3Text = Label(help2, "HelpPanel2TEXT3", "", 0, 0, 490, 740, 16);
    for (Text* t : {help2Text, help3Text}) t->alignment = engine::TextAnchor::UpperLeft;
    screen->HelpPanel2TEXT2 = help2Text->gameObject();
    screen->HelpPanel2TEXT3 = help3Text->gameObject();
    captions->Help2_TEXT = help2Text;
    captions->Help3_TEXT = help3Text;
}

// The screen and captions components must exist before any block is built, as each builder stores
// its controls in them. After that, the order decides what covers what, which is why the help
// sheets come after the blocks and buttons.
void BuildNewRiddle() {
    const engine::Settings& config = engine::Application::Config();

    CanvasOptions options;
    options.scorePanel = true;
    options.backButton = true;
    CanvasParts parts = BuildCanvas(options);
    GameObject* canvas = parts.canvas;

    auto* screen = canvas->AddComponent<NewRiddle>();
    auto* captions = canvas->AddComponent<NewRiddleLocalization>();
    engine::Ref<NewRiddle> self = screen;
    screen->pCanvas = canvas;
    screen->RegisterPHP_Url = config.ServerUrl(kNewRiddlePath);
    screen->EditPHP_Url = config.ServerUrl(kEditRiddlePath);
    screen->BackButton = parts.backButton;  // the hub's back: step 2 to step 1, step 1 to My riddles

    // Handler for question and tip fields. The typed text is not passed on, so
    // CheckQuestionAndTipInput has to read the fields itself.
    auto onText = [self](InputField* input) {
        input->onValueChanged.AddListener([self](const std::string&) {
            if (self) self->CheckQuestionAndTipInput();
        });
    };
    // Handler for answer fields. Four quiz answers and the letter answer share one check, so the
    // handler remembers its own input in `me` and passes it along to tell CheckAnswerInput which
    // field was edited.
    auto onAnswer = [self](InputField* input) {
        engine::Ref<InputField> me = input;
        input->onValueChanged.AddListener([self, me](const std::string&) {
            if (self) self->CheckAnswerInput(me.get());
        });
    };

    // ---------------------------------------------------------------- step 1
    BuildQuestionBlock(canvas, screen, captions, self);

    // ---------------------------------------------------------------- step 2: letter riddle and secret
    // A small "?" in each block opens the help of step 2 (the big help button is step 1's).
    auto blockHelp = [self](GameObject* block, float y) {
        // Calls the same method as the big help button, so the choice between the two sheets is
        // made inside HelpButton1Pressed and not by the button.
        MakeButton(block, "HelpStep2Button", "?", 225, y, 50, 44, [self] {
            if (self) self->HelpButton1Pressed();
        });
    };

    BuildRiddleAnswerBlock(canvas, screen, captions, onText, onAnswer, blockHelp);

    // ---------------------------------------------------------------- step 2: quiz
    BuildVictorinaBlock(canvas, screen, captions, self, onText, onAnswer, blockHelp);

    // ---------------------------------------------------------------- confirm
    BuildAgreeButton(canvas, screen, captions, self);

    // ---------------------------------------------------------------- the bottom row
    BuildBottomRow(canvas, screen, self);

    // ---------------------------------------------------------------- help panels
    // The help panels cover the steps' blocks and their confirm button whole, down to the
    // bottom row.
    BuildHelpBlock1(canvas, screen, captions);
    // Must come after the blocks: the sheet has to lie over the "?" that opened it, and it takes
    // the closing tap in that button's place.
    BuildHelpBlock2(canvas, screen, captions, self);

    // The writing lessons, aimed at the controls above.
    BuildNewRiddleLessons(canvas);
}

}  // namespace

// "NewRiddle" gets a builder and a profile, "NewRiddle2" a profile alone, because step 2 is shown
// by the scene already built. Its reloadAs names the scene that can actually be loaded, so a
// reload during step 2 ends up in step 1.
void RegisterNewRiddle() {
    engine::Scenes::Register("NewRiddle", BuildNewRiddle);
    RegisterSceneProfile("NewRiddle", {.showsScore = true, .wayBack = "ListOfRiddles", .openedBy = &Buttons::NewRiddle});
    // Step 2 goes back to step 1 itself (IHubScreen::TakeWayBack); a language toggle there starts again.
    RegisterSceneProfile("NewRiddle2", {.reloadAs = "NewRiddle"});
}

}  // namespace scenes
