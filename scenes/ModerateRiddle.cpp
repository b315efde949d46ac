// The moderation screen "Z_ModerateRiddle": the fetch button with the complaints filter,
// the panel of a fetched letter riddle or quiz with its corrections, and the approve
// and remove buttons at the top.
#include <functional>
#include <string>

#include "community/ModerateRiddle.h"
#include "community/ModerationLocalization.h"
#include "core/Buttons.h"
#include "core/DataHelper.h"
#include "core/SceneProfile.h"
#include "engine/anim/Animation.h"
#include "engine/runtime/Engine.h"
#include "engine/services/Services.h"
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

// The three server calls of the screen: fetch, approve and remove. They end up in
// GetModerateRiddlePHP_Url, ModerateRiddlePHP_Url and DeletePHP_Url in that order.
constexpr const char* kFetchPath = "/get_moderate_riddle.php";
constexpr const char* kApprovePath = "/moderate_riddle.php";
constexpr const char* kRemovePath = "/delete_moderate_riddle.php";

const Color kBlock{0.98f, 0.96f, 0.9f, 1};

// The buttons with translated captions are created with empty text, and this finds the label
// inside one so that it can be given to ModerationLocalization. Passing true also finds a label
// that is inactive.
Text* CaptionOf(engine::Button* b) { return b->gameObject()->GetComponentInChildren<Text>(true); }

// Created without text; the caller puts the label into one of the localization lists, which is
// where its wording comes from.
Text* Heading(GameObject* parent, const std::string& name, float x, float y, float w) {
    return Label(parent, name, "", x, y, w, 30, 19);
}

// One riddle panel's shared top row: topic and cost.
void TopRow(GameObject* panel, ModerationLocalization* captions, engine::Ref<engine::Dropdown>& topic,
            engine::Ref<InputField>& cost) {
    // Runs once for each panel. The caption fields are lists for that reason: each call appends
    // its own heading, so one translation reaches both panels. The dropdown and the cost input go
    // out through the reference parameters, since each panel has its own pair of fields.
    captions->Tematika_TEXT.push_back(Heading(panel, "Tematika_TEXT", -105, 270, 280));
    topic = MakeDropdown(panel, "TopicDropDown", {DataHelper::LR("ОБЩАЯ", "GENERAL")}, -105, 232, 290, 48);
    captions->COMPLEXITY.push_back(Heading(panel, "COMPLEXITY", 150, 270, 190));
    InputField* c = MakeInput(panel, "CostInput", "", 150, 232, 150, 48);
    // Limits typing to whole numbers, so the cost can't contain letters or a decimal point.
    c->contentType = InputField::ContentType::IntegerNumber;
    cost = c;
}

void BuildModerateRiddle() {
    const engine::Settings& config = engine::Application::Config();
    const auto LR = DataHelper::LR;

    CanvasOptions options;
    options.scorePanel = true;
    options.backButton = true;
    CanvasParts parts = BuildCanvas(options);
    GameObject* canvas = parts.canvas;

    auto* screen = canvas->AddComponent<ModerateRiddle>();
    auto* captions = canvas->AddComponent<ModerationLocalization>();
    engine::Ref<ModerateRiddle> self = screen;
    screen->GetModerateRiddlePHP_Url = config.ServerUrl(kFetchPath);
    screen->ModerateRiddlePHP_Url = config.ServerUrl(kApprovePath);
    screen->DeletePHP_Url = config.ServerUrl(kRemovePath);
    screen->ScorePanel = parts.scorePanel;
    screen->BackButton = parts.backButton;

    // Attaches the common check to a text field. The new text is dropped because CheckAnswerInput
    // takes no argument and has to look at the fields itself, so one handler fits the inputs of
    // both panels.
    auto changed = [self](InputField* input) {
        input->onValueChanged.AddListener([self](const std::string&) {
            if (self) self->CheckAnswerInput();
        });
    };

    // ---------------------------------------------------------------- no riddle yet
    engine::Button* fetch = MakeButton(canvas, "NewModerButton", "", 0, 20, 440, 90, [self] {
        if (self) self->GetUnmoderateRiddle();
    });
    Clips(fetch->gameObject(), {FadeClip("RiseObject", 0, 1), FadeClip("FadeObject", 1, 0)});
    screen->NewModerButton = fetch->gameObject();
    captions->CheckBUTTON.push_back(CaptionOf(fetch));

    engine::Button* filter = MakeButton(canvas, "OnlyBannedButton", LR("Только с жалобами", "Only with complaints"),
                                        20, -75, 300, 56, [self] {
                                            if (self) self->ToggleOnlyBannedBool();
                                        });
    // The tick is a child of the filter button but sits to the left of its edge, and it hides and
    // moves along with the button. The button is shifted 20 px to the right to make up for it:
    // tick and button together span x -170 to 170 and look centred.
    Text* mark = Label(filter->gameObject(), "OnlyBannedMark", "✓", -170, 0, 40, 48, 30, Color{0.1f, 0.6f, 0.2f, 1});
    mark->gameObject()->SetActive(false);
    screen->OnlyBannedMark = mark->gameObject();

    // The version on screen, over both panels.
    Text* version = Label(canvas, "RIDDLETEXT2_TEXT", "", 0, 300, 500, 30, 20);
    // Both fields point to the same label. It stands at y 300, just above the top edge of either
    // panel at 280, so it serves whichever panel is open.
    screen->RIDDLETEXT2_TEXT = version;
    screen->RIDDLETEXT_TEXT = version;
    captions->RIDDLETEXT_TEXT.push_back(version);

    // Both panels get clips with the same names, so the screen can play "ModerateLowerStart" or
    // "ModerateLowerEnd" without asking which kind of riddle is shown.
    auto lowerClips = [](GameObject* panel) {
        Clips(panel, {SlideFadeIn("ModerateLowerStart", {0, -300, 0}), SlideFadeOut("ModerateLowerEnd", {0, -300, 0})});
    };
    // Makes the language switch for one panel. It starts hidden and is returned as an object, so
    // the screen can show it when a riddle has a second version.
    auto altButton = [self](GameObject* panel, const std::string& name, float y, float h) {
        engine::Button* b = MakeButton(panel, name, "RU ⇄ EN", 0, y, 200, h, [self] {
            if (self) self->ChangeRiddleTranslation();
        });
        b->gameObject()->SetActive(false);
        return b->gameObject();
    };

    // ---------------------------------------------------------------- letter riddle
    GameObject* letter = Panel(canvas, "ModerationPanel", 0, -20, 520, 600, kBlock, "panel", false);
    lowerClips(letter);
    screen->ModerationPanel = letter;
    TopRow(letter, captions, screen->TopicDropDown, screen->CostInput);
    InputField* question = MakeInput(letter, "QuestionInput", "", 0, 100, 480, 200);
    question->lineType = InputField::LineType::MultiLine;
    changed(question);
    screen->QuestionInput = question;
    captions->RIDDLETEXTplaceholder_TEXT.push_back(question);
    captions->TIP_TEXT.push_back(Heading(letter, "TIP_TEXT", 0, -25, 460));
    InputField* tip = MakeInput(letter, "TipInput", "", 0, -62, 480, 48);
    changed(tip);
    screen->TipInput = tip;
    captions->TIPplaceholder_TEXT.push_back(tip);
    captions->ANSWER_TEXT.push_back(Heading(letter, "ANSWER_TEXT", 0, -112, 460));
    InputField* answer = MakeInput(letter, "AnswerInput", "", 0, -149, 480, 48);
    changed(answer);
    screen->AnswerInput = answer;
    captions->ANSWERplaceholder_TEXT.push_back(answer);
    screen->HaveAlterButton1 = altButton(letter, "HaveAlterButton1", -235, 56);

    // ---------------------------------------------------------------- quiz
    GameObject* quiz = Panel(canvas, "ModerationVictorinaPanel", 0, -20, 520, 600, kBlock, "panel", false);
    lowerClips(quiz);
    screen->ModerationVictorinaPanel = quiz;
    TopRow(quiz, captions, screen->TopicDropDown2, screen->CostInput2);
    // TopRow names its controls the same way on every call. Renaming the quiz's pair straight
    // afterwards keeps names unique in the scene, and since the search starts from the quiz panel,
    // the letter panel's controls are left alone.
    quiz->FindChild("TopicDropDown")->name = "TopicDropDown2";
    quiz->FindChild("CostInput")->name = "CostInput2";
    InputField* question2 = MakeInput(quiz, "QuestionInput2", "", 0, 132, 480, 120);
    question2->lineType = InputField::LineType::MultiLine;
    changed(question2);
    screen->QuestionInput2 = question2;
    captions->RIDDLETEXTplaceholder_TEXT.push_back(question2);
    captions->TIP_TEXT.push_back(Heading(quiz, "TIP2_TEXT", 0, 52, 460));
    InputField* tip2 = MakeInput(quiz, "TipInput2", "", 0, 17, 480, 44);
    changed(tip2);
    screen->TipInput2 = tip2;
    captions->TIPplaceholder_TEXT.push_back(tip2);
    captions->ANSWER_TEXT.push_back(Heading(quiz, "ANSWER2_TEXT", 0, -25, 460));
    // These arrays run in parallel: entry i of each belongs to answer i + 1. Reordering one
    // without the other would put a tick beside the wrong answer.
    engine::Ref<InputField>* answers[] = {&screen->AnswerInput1, &screen->AnswerInput2, &screen->AnswerInput3,
                                          &screen->AnswerInput4};
    ModerateRiddle::Obj* marks[] = {&screen->Correct1, &screen->Correct2, &screen->Correct3, &screen->Correct4};
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i + 1);
        // The rows stand at y -65, -113, -161 and -209. At 44 px high they leave 4 px between
        // them, and the last ends at -231, clear of the language button that begins at -244.
        const float y = -65 - 48.0f * static_cast<float>(i);
        InputField* a = MakeInput(quiz, "AnswerInput" + n, "", -35, y, 400, 44);
        changed(a);
        *answers[i] = a;
        captions->ANSWERplaceholder_TEXT.push_back(a);
        // The loop counts from 0 but ToggleCorrect counts answers from 1, hence i + 1. The index
        // is captured by value, as the loop is long over when the box is pressed.
        engine::Button* box = MakeButton(quiz, "Correct" + n + "Box", "", 210, y, 56, 44, [self, i] {
            if (self) self->ToggleCorrect(i + 1);
        });
        Text* m = Label(box->gameObject(), "Correct" + n, "✓", 0, 0, 44, 40, 28, Color{0.1f, 0.6f, 0.2f, 1});
        m->gameObject()->SetActive(false);
        *marks[i] = m->gameObject();
    }
    screen->HaveAlterButton2 = altButton(quiz, "HaveAlterButton2", -268, 48);

    // ---------------------------------------------------------------- approve and remove
    auto upper = [&](const char* name, float x, std::function<void()> press) {
        // The helper may take the canvas by reference because it runs during the build alone. The
        // press handler stays with the button after this function has returned, so it must own
        // what it captures, as the two below do with their copy of self.
        engine::Button* b = MakeButton(canvas, name, "", x, 350, 240, 60, std::move(press));
        // Hidden at first: there is nothing to approve or remove until a riddle has been fetched.
        b->gameObject()->SetActive(false);
        Clips(b->gameObject(), {SlideFadeIn("ModerateUpperStart", {0, 120, 0}, 0.4, true),
                                SlideFadeOut("ModerateUpperEnd", {0, 120, 0}, 0.4, true)});
        return b;
    };
    engine::Button* agree = upper("AgreeButton", -130, [self] {
        if (self) self->ModerateSelectedRiddle();
    });
    engine::Button* decline = upper("DeclineButton", 130, [self] {
        if (self) self->DeleteRiddle();
    });
    screen->AgreeButton = agree->gameObject();
    screen->DeclineButton = decline->gameObject();
    captions->ConfirmBUTTON.push_back(CaptionOf(agree));
    captions->Remove_TEXT.push_back(CaptionOf(decline));

    // The moderation lessons, aimed at the buttons above.
    BuildModerationLessons(canvas);
}

}  // namespace

// The scene and its profile are tied together by the name string, so both calls must use the same
// one. openedBy links the scene to the hub method that leads here.
void RegisterModerateRiddle() {
    engine::Scenes::Register("Z_ModerateRiddle", BuildModerateRiddle);
    RegisterSceneProfile("Z_ModerateRiddle", {.openedBy = &Buttons::ModerateRiddle});
}

}  // namespace scenes
