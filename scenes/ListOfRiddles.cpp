// My riddles, the scene "ListOfRiddles": five riddle slots, the statistics of the
// selected one with its change and delete buttons, the received-reviews and help
// panels, and the buttons to the leaderboard, the reviews and the level-up screen.
#include <functional>
#include <string>
#include <utility>

#include "community/GetRepost.h"
#include "community/ListLocalization.h"
#include "community/MessageInfo.h"
#include "community/MyRiddle.h"
#include "community/MyRiddlesList.h"
#include "core/Buttons.h"
#include "core/DataHelper.h"
#include "core/SceneProfile.h"
#include "scenes/Swipes.h"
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
using engine::Text;

// These are paths only; BuildListOfRiddles passes each through config.ServerUrl, so the server is
// chosen by the settings.
constexpr const char* kListPath = "/my_riddles.php";
constexpr const char* kDeletePath = "/delete_riddle.php";
constexpr const char* kRepostsPath = "/get_reposts.php";
// One constant serves as the template's key, the reference in MessagePrefab and the row object's
// name. Registration and lookup have to agree on it, or no row can be made.
constexpr const char* kReviewRow = "RepostMessage";

// The slot panel lets a little of the background through, while the panels that open over other
// controls use the opaque sheet below, so nothing shows behind their text.
const Color kBlock{0.98f, 0.96f, 0.9f, 0.97f};
const Color kSheet{1, 1, 1, 1};

AnimationClip In(const std::string& name, engine::Vector3 from, double length = 0.4) {
    return SlideFadeIn(name, from, length);
}
AnimationClip Out(const std::string& name, engine::Vector3 to, double length = 0.4) {
    return SlideFadeOut(name, to, length);
}
// The selected slot's picture pulses.
AnimationClip Blink() {
    AnimationClip c = AnimationClip::Make("Blink", 1.0, AnimationClip::Loop);
    // Alpha goes from 1 to 0.35 and back within one second, so the loop closes without a jump and
    // the picture stays faintly visible at its lowest point.
    c.AddAlpha(0, 0.5f, 1, 0.35f).AddAlpha(0.5f, 1.0f, 0.35f, 1);
    return c;
}

// A button into a screen that this build of the game does not have yet is greyed out.
engine::Button* Into(engine::Button* b, const char* scene) {
    // The check is made once, while the button is being built, so a scene registered later does
    // not enable it. The same button is returned so that the call can wrap MakeButton.
    b->interactable = engine::Scenes::Has(scene);
    return b;
}

// The string is the key by which HubClipNames finds the clip names, so it must be a name known
// there. The object is returned so that the call can stand inside an assignment.
GameObject* WithClips(GameObject* obj, const char* field) {
    HubClips(obj, HubClipNames(field));
    return obj;
}

// One slot: the open picture, the closed picture with its lock, and the caption on top.
MyRiddle* Slot(GameObject* parent, const char* name, int number, float y, std::function<void()> press) {
    // The root holds the button and a fully transparent image; what the player sees are its
    // children. The open and closed looks can therefore be swapped without touching the tap area
    // or its handler.
    GameObject* o = Node(parent, name, 0, y, 460, 66);
    o->AddComponent<engine::Image>()->color = Color::Clear;
    o->AddComponent<engine::Button>()->onClick.AddListener(std::move(press));
    auto* slot = o->AddComponent<MyRiddle>();
    slot->RiddleInROW = number;

    // Only the open picture blinks. The caption is its sibling, not its child, so the riddle's
    // name keeps its full strength while the picture fades.
    GameObject* open = Panel(o, "MAIN_IMAGE", 0, 0, 460, 66, Color{0.85f, 0.92f, 1, 1});
    Clips(open, {Blink()});
    GameObject* closed = Panel(o, "LOCKED_IMAGE", 0, 0, 460, 66, Color{0.75f, 0.75f, 0.75f, 1}, "panel", false);
    Text* lock = Label(o, "LOCK_IMAGE", "✕ " + DataHelper::LR("закрыто", "locked"), -150, 0, 150, 50, 20, Color::Gray);
    lock->gameObject()->SetActive(false);
    // Made last, so it draws over both pictures and needs no change when they swap.
    Text* caption = Label(o, "TEXT", "", 0, 0, 380, 56, 24);
    slot->MAIN_IMAGE = open;
    slot->LOCKED_IMAGE = closed;
    slot->LOCK_IMAGE = lock->gameObject();
    slot->TEXT = caption->gameObject();
    return slot;
}

// A caption and its value on one line of the statistics panel.
Text* StatLine(GameObject* panel, const char* caption, const char* value, float y, engine::Ref<Text>& captionRef,
               engine::Ref<Text>& valueRef) {
    // The parameters "caption" and "value" are object names, not texts: both labels start empty.
    // The two references are outputs, filled with the new labels, so one call wires the caption to
    // the localization and the value to the list. The caption box ends at 0 and the value box
    // starts at 10, which leaves a gap of 10 between them.
    Text* c = Label(panel, caption, "", -110, y, 220, 32, 20);
    c->alignment = engine::TextAnchor::MiddleRight;
    Text* v = Label(panel, value, "", 110, y, 200, 32, 20);
    v->alignment = engine::TextAnchor::MiddleLeft;
    captionRef = c;
    valueRef = v;
    return v;
}

void BuildListOfRiddles() {
    const engine::Settings& config = engine::Application::Config();
    const auto LR = DataHelper::LR;

    CanvasOptions options;
    options.scorePanel = true;
    options.backButton = true;
    CanvasParts parts = BuildCanvas(options);
    GameObject* canvas = parts.canvas;
    Buttons* hub = parts.hub;

    auto* list = canvas->AddComponent<MyRiddlesList>();
    auto* captions = canvas->AddComponent<ListLocalization>();
    auto* reviews = canvas->AddComponent<GetRepost>();
    // Handlers below capture these Refs by value and test them before each call, so a tap that
    // comes after the component is gone does nothing. The hub is captured as a plain pointer
    // instead.
    engine::Ref<MyRiddlesList> self = list;
    engine::Ref<GetRepost> repost = reviews;
    list->pCanvas = canvas;
    list->PHP_Url = config.ServerUrl(kListPath);
    list->PHP_DELETE_Url = config.ServerUrl(kDeletePath);

    // ---------------------------------------------------------------- the slots
    GameObject* panel = Panel(canvas, "MyRiddlesPanel", 0, 170, 500, 440, kBlock);
    WithClips(panel, "MyRiddlesPanel");
    list->MyRiddlesPanel = panel;
    hub->MyRiddlesPanel = panel;
    captions->MYRIDDLES_TEXT = Label(panel, "MYRIDDLES_TEXT", "", 0, 190, 440, 44, 28);

    // Turns a method of the list into a tap handler. The inner lambda copies both the Ref and the
    // method pointer, because it outlives this builder.
    auto press = [self](void (MyRiddlesList::*op)()) {
        return [self, op] {
            if (self) ((*self).*op)();
        };
    };
    // The slots are 74 apart and 66 high, which leaves 8 between them; the fifth ends at -176 - 33
    // = -209, just inside the panel's edge at -220. Number, field and handler must stay in step in
    // each line.
    list->FIRST_RIDDLE = Slot(panel, "FIRST_RIDDLE", 1, 120, press(&MyRiddlesList::FIRST_BUTTON_PRESSED));
    list->SECOND_RIDDLE = Slot(panel, "SECOND_RIDDLE", 2, 46, press(&MyRiddlesList::SECOND_BUTTON_PRESSED));
    list->THIRD_RIDDLE = Slot(panel, "THIRD_RIDDLE", 3, -28, press(&MyRiddlesList::THIRD_BUTTON_PRESSED));
    list->FOURTH_RIDDLE = Slot(panel, "FOURTH_RIDDLE", 4, -102, press(&MyRiddlesList::FOURTH_RIDDLE_PRESSED));
    list->FIFTH_RIDDLE = Slot(panel, "FIFTH_RIDDLE", 5, -176, press(&MyRiddlesList::FIFTH_RIDDLE_PRESSED));

    // ---------------------------------------------------------------- the statistics of the selected slot
    GameObject* result = Panel(canvas, "MyRiddlesResultPanel", 0, -170, 500, 230, kSheet, "panel", false);
    // There is one way in and three ways out. Two of these move by 150 and the long one by 300,
    // all in the same 0.4 seconds, so the long one runs twice as fast.
    Clips(result, {In("MyRiddlesResultStart", {0, -150, 0}), Out("MyRiddlesResultEnd", {0, -150, 0}),
                   Out("MyRiddlesResultLongEnd", {0, -300, 0}), Out("MyRiddlesResultMidEnd", {0, -150, 0})});
    list->MyRiddlesResultPanel = result;
    hub->MyRiddlesResultPanel = result;
    // The rows are 35 apart and 32 high. The last ends at -36 and the buttons begin at -47, so a
    // fifth row needs a taller panel.
    StatLine(result, "ModerationTEXT", "RiddleModerationStatement_TEXT", 85, captions->ModerationTEXT,
             list->RiddleModerationStatement_TEXT);
    StatLine(result, "WinsTEXT", "RiddleWinStatement_TEXT", 50, captions->WinsTEXT, list->RiddleWinStatement_TEXT);
    StatLine(result, "LossesTEXT", "RiddleLoseStatement_TEXT", 15, captions->LossesTEXT,
             list->RiddleLoseStatement_TEXT);
    StatLine(result, "BansTEXT", "RiddleBanStatement_TEXT", -20, captions->BansTEXT, list->RiddleBanStatement_TEXT);
    engine::Button* edit = MakeButton(result, "EditButton", LR("РЕДАКТОР", "EDITOR"), -120, -75, 220, 56,
                                      press(&MyRiddlesList::EditRiddle));
    engine::Button* remove = MakeButton(result, "DeleteButton", LR("УДАЛИТЬ", "DELETE"), 120, -75, 220, 56,
                                        press(&MyRiddlesList::DeleteRiddle));
    list->EditButton = edit->gameObject();
    list->DeleteButton = remove->gameObject();

    // ---------------------------------------------------------------- the row of buttons
    engine::Button* leaders = Into(MakeButton(canvas, "LeaderBoardButton", LR("Рейтинг", "Leaders"), -170, -330, 160,
                                              64, [hub] { hub->LeaderBoard(); }),
                                   "LeaderBoard");
    list->LeaderBoardButton = WithClips(leaders->gameObject(), "LeaderBoardButton");
    engine::Button* messages = MakeButton(canvas, "RepostListButton", LR("Отзывы", "Reviews"), 0, -330, 160, 64,
                                          [repost] {
                                              if (repost) repost->ShowRepostPanel();
                                          });
    list->RepostListButton = WithClips(messages->gameObject(), "RepostListButton");
    // More slots come with the player's level.
    engine::Button* levelUp = Into(MakeButton(canvas, "RepostButton", LR("Уровень", "Level"), 170, -330, 160, 64,
                                              [hub] { hub->LevelUp(); }),
                                   "LevelUp");
    hub->RepostButton = WithClips(levelUp->gameObject(), "RepostButton");

    // Measured from the bottom edge, not the centre: the button's middle is 60 above the edge, and
    // with half its height of 38 it stays 22 clear.
    const float rowY = -kCanvasHeight / 2 + 60;
    engine::Button* help = MakeButton(canvas, "HelpButton2", "?", 210, rowY, 76, 76, [repost] {
        if (repost) repost->ShowHelp();
    });
    hub->HelpButton2 = WithClips(help->gameObject(), "HelpButton2");

    // ---------------------------------------------------------------- received reviews
    GameObject* reviewsPanel = Panel(canvas, "Message_Block_Start", 0, 40, 520, 680, kSheet, "panel", false);
    OnSwipe(reviewsPanel, reviews, &GetRepost::ShowRepostPanel);
    Clips(reviewsPanel, {In("MessagesStart", {0, 500, 0}), Out("MessagesEnd", {0, 500, 0})});
    reviews->RepostPanel = reviewsPanel;
    // The three headings share the column centres -170, 0 and 170 with the labels in ReviewRow;
    // move them together or the headings no longer stand over their columns.
    captions->SENDER_TEXT = Label(reviewsPanel, "SENDER_TEXT", "", -170, 310, 160, 34, 18);
    captions->RIDDLE_TEXT = Label(reviewsPanel, "RIDDLE_TEXT", "", 0, 310, 160, 34, 18);
    captions->RIDDLEANSWER_TEXT = Label(reviewsPanel, "RIDDLEANSWER_TEXT", "", 170, 310, 160, 34, 18);
    // Where the first row comes, which covers it once the reviews are in.
    captions->SEEK_TEXT = Label(reviewsPanel, "SEEK_TEXT", "", 0, 205, 460, 70, 18, Color::Gray);
    Text* error = Label(reviewsPanel, "ERROR_TEXT", "", 0, 210, 460, 34, 18, Color::Red);
    error->gameObject()->SetActive(false);
    captions->ERROR_TEXT = error;
    // MakeScroll hands back the content object through this pointer, and the grid and the rows go
    // into that object, not into the scroll area itself.
    GameObject* table = nullptr;
    MakeScroll(reviewsPanel, "TableMessage", 0, -40, 500, 560, &table);
    auto* rows = table->AddComponent<engine::GridLayoutGroup>();
    // The cell has the size of a ReviewRow, and a single fixed column turns the grid into a list.
    // Ten reviews take 10 * 70 + 9 * 2 = 718 in height, more than the 560 of the view, so they
    // scroll.
    rows->cellSize = {490, 70};
    rows->spacing = {0, 2};
    rows->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    rows->constraintCount = 1;
    rows->childAlignment = engine::TextAnchor::UpperCenter;
    reviews->TableMessage = table;
    reviews->MessagePrefab = engine::Template{kReviewRow};
    reviews->PHP_GetRepost = config.ServerUrl(kRepostsPath);

    GameObject* single = Panel(canvas, "SingleRepostPanel", 0, 0, 480, 320, kSheet, "panel", false);
    // The swipe goes down because the panel also leaves downwards. It is made after the list of
    // reviews, so it draws over it.
    OnSwipe(single, reviews, &GetRepost::ShowSingleRepost, SwipeWay::Down);
    Clips(single, {In("SingleMessageStart", {0, -300, 0}), Out("SingleMessageEnd", {0, -300, 0})});
    reviews->SingleRepostPanel = single;
    Text* reviewText = Label(single, "MESSAGE_TEXT", "", 0, 0, 450, 300, 20);
    captions->MESSAGE_TEXT = reviewText;
    reviews->RepostText = reviewText->gameObject();
    engine::Button* closeReview = MakeButton(single, "SwitchButton", "✕", 210, 130, 50, 50, [repost] {
        if (repost) repost->CloseMessage();
    });
    // In spite of their names, these clips change alpha, between 0.6 and 1, and do not turn the
    // button; it stays visible in both states.
    Clips(closeReview->gameObject(), {FadeClip("RotateLevelStart", 0.6f, 1, 0.3), FadeClip("RotateLevelEnd", 1, 0.6f, 0.3)});
    reviews->SwitchButton = closeReview->gameObject();

    // Clear of the row of buttons below it (its top 298 px below the centre).
    GameObject* helpPanel = Panel(canvas, "HelpBlock_ListOfRiddles", 0, 43, 520, 674, kSheet, "panel", false);
    OnSwipe(helpPanel, reviews, &GetRepost::ShowHelp);
    Clips(helpPanel, {In("RiddleTextDown", {0, 500, 0}), Out("RiddleTextUp", {0, 500, 0})});
    reviews->HelpPanel = helpPanel;
    Text* helpText = Label(helpPanel, "HELP_TEXT", "", 0, 0, 490, 660, 17);
    helpText->alignment = engine::TextAnchor::UpperLeft;
    captions->HELP_TEXT = helpText;

    // The list lessons, aimed at the slots and buttons above.
    BuildListLessons(canvas);
}

// One received review: the reviewer, the stars, the riddle and the start of the text; a tap selects it.
GameObject* ReviewRow(GameObject* parent) {
    GameObject* row = Node(parent, kReviewRow, 0, 0, 490, 70);
    row->AddComponent<engine::Image>();
    auto* info = row->AddComponent<MessageInfo>();
    engine::Ref<MessageInfo> self = info;
    // The row captures itself through a Ref, since it may be removed while the table is refilled;
    // a late tap then finds the Ref empty and does nothing.
    row->AddComponent<engine::Button>()->onClick.AddListener([self] {
        if (self) self->Pressed();
    });
    info->m_name = Label(row, "m_name", "", -170, 12, 150, 30, 18);
    info->m_rank = Label(row, "m_rank", "", -170, -18, 150, 26, 18, Color{0.85f, 0.6f, 0, 1});
    info->m_riddle = Label(row, "m_riddle", "", 0, 0, 160, 60, 16);
    info->m_content = Label(row, "m_content", "", 170, 0, 160, 60, 16);
    return row;
}

}  // namespace

// The row template and the scene are registered together, because the scene refers to the row by
// its key alone. Neither builder runs here.
void RegisterListOfRiddles() {
    engine::Templates::Register(kReviewRow, [](GameObject* parent) { return ReviewRow(parent); });
    engine::Scenes::Register("ListOfRiddles", BuildListOfRiddles);
    RegisterSceneProfile("ListOfRiddles", {.showsScore = true, .openedBy = &Buttons::ListOfRiddles});
}

}  // namespace scenes
