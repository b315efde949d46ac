// The administrators' riddle tool "Z_AddRiddle": topic and language, the texts of a
// letter riddle, the cost bounds and the level, and the confirm button.
#include <string>

#include "community/AddRiddle.h"
#include "community/AddRiddleLocalization.h"
#include "core/Buttons.h"
#include "core/DataHelper.h"
#include "core/SceneProfile.h"
#include "engine/runtime/Engine.h"
#include "engine/services/Services.h"
#include "engine/ui/Ui.h"
#include "scenes/Canvas.h"
#include "scenes/GameScenes.h"
#include "scenes/Widgets.h"

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::InputField;
using engine::Text;

// Lays out the riddle form and registers it as a scene. Two components on the canvas share the
// widgets: AddRiddle gets the inputs and dropdowns to read, and AddRiddleLocalization gets the
// headings, placeholders and captions. Text that neither component is given is set here through
// LR. The confirm button hands control to AddRiddle::PutRiddleInQueue.
constexpr const char* kAddRiddlePath = "/add_riddle.php";

const Color kBlock{0.98f, 0.96f, 0.9f, 0.97f};

// Creates the heading empty. The caller either sets its text at once, as for language and cost, or
// passes it to the localization component.
Text* Heading(GameObject* parent, const std::string& name, float x, float y, float w = 460) {
    return Label(parent, name, "", x, y, w, 32, 20);
}

void BuildAddRiddle() {
    const auto LR = DataHelper::LR;
    CanvasOptions options;
    options.backButton = true;
    CanvasParts parts = BuildCanvas(options);
    GameObject* canvas = parts.canvas;

    auto* tool = canvas->AddComponent<AddRiddle>();
    auto* captions = canvas->AddComponent<AddRiddleLocalization>();
    engine::Ref<AddRiddle> self = tool;
    // Only the path is fixed here; the server part of the address comes from the application's
    // configuration.
    tool->addRiddlePHP_Url = engine::Application::Config().ServerUrl(kAddRiddlePath);

    GameObject* block = Panel(canvas, "AddRiddleBlock", 0, 70, 520, 740, kBlock);

    // Topic and language side by side.
    captions->TEMATIKA_TEXT = Heading(block, "TEMATIKA_TEXT", -120, 335, 240);
    Heading(block, "Language_TEXT", 130, 335, 220)->text = LR("ЯЗЫК", "LANGUAGE");
    // The server's topic list replaces the one option at start.
    engine::Dropdown* topic = MakeDropdown(block, "TopicDropDown", {LR("ОБЫЧНАЯ", "COMMON")}, -120, 290, 250, 52);
    tool->TopicDropDown = topic;
    // Both components hold this same dropdown, so a change to its options by one is seen by the
    // other.
    captions->FIRSTTEMATIKABUTTON = topic;
    // Its caption is posted as it is shown.
    tool->LanguageDropDown = MakeDropdown(block, "LanguageDropDown", {"RUSSIAN", "ENGLISH"}, 130, 290, 220, 52);

    captions->RIDDLETEXT_TEXT = Heading(block, "RIDDLETEXT_TEXT", 0, 235);
    InputField* question = MakeInput(block, "QuestionInput", "", 0, 140, 480, 160);
    // Of the three text inputs, only the question is set to accept several lines.
    question->lineType = InputField::LineType::MultiLine;
    tool->QuestionInput = question;
    captions->RIDDLETEXTplaceholder_TEXT = question;

    captions->TIP_TEXT = Heading(block, "TIP_TEXT", 0, 40);
    InputField* tip = MakeInput(block, "TipInput", "", 0, 0, 480, 52);
    tool->TipInput = tip;
    captions->TIPplaceholder_TEXT = tip;

    captions->ANSWER_TEXT = Heading(block, "ANSWER_TEXT", 0, -60);
    InputField* answer = MakeInput(block, "AnswerInput", "", 0, -100, 480, 52);
    tool->AnswerInput = answer;
    captions->ANSWERplaceholder_TEXT = answer;

    // Cost bounds and level in one row.
    Heading(block, "Cost_TEXT", 0, -165)->text = LR("СЛОЖНОСТЬ", "COMPLEXITY");
    // The row is packed tightly: the label covers x from -244 to -180, the minimum -178 to -92, TO
    // -90 to -34, the maximum -33 to 53, LEVEL 58 to 168 and its input 173 to 237. Widening one
    // item means moving its neighbours.
    Text* from = Label(block, "FROM_TEXT", LR("ОТ", "FROM"), -212, -215, 64, 52, 18);
    captions->FROM_TEXT = from;
    InputField* costMin = MakeInput(block, "CostMin", "", -135, -215, 86, 52);
    costMin->contentType = InputField::ContentType::IntegerNumber;
    tool->CostMin = costMin;
    Text* to = Label(block, "TO_TEXT", LR("ДО", "TO"), -62, -215, 56, 52, 18);
    captions->TO_TEXT = to;
    InputField* costMax = MakeInput(block, "CostMax", "", 10, -215, 86, 52);
    costMax->contentType = InputField::ContentType::IntegerNumber;
    tool->CostMax = costMax;
    Label(block, "Lvl_TEXT", LR("УРОВЕНЬ", "LEVEL"), 113, -215, 110, 52, 18);
    InputField* level = MakeInput(block, "Lvl", "", 205, -215, 64, 52);
    level->contentType = InputField::ContentType::IntegerNumber;
    tool->Lvl = level;

    // The callback captures a Ref and tests it, so a tap does nothing when the Ref is empty.
    engine::Button* confirm = MakeButton(block, "ConfirmButton", "", 0, -305, 320, 70, [self] {
        if (self) self->PutRiddleInQueue();
    });
    // This must follow MakeButton, since the caption is a child of the button it creates.
    captions->ConfirmBUTTON = confirm->gameObject()->GetComponentInChildren<Text>(true);
}

}  // namespace

void RegisterAddRiddle() {
    // Registering only stores the builder under the scene's name; the profile below must use the
    // same spelling to belong to it.
    engine::Scenes::Register("Z_AddRiddle", BuildAddRiddle);
    RegisterSceneProfile("Z_AddRiddle", {.openedBy = &Buttons::AddNewRiddle});
}

}  // namespace scenes
