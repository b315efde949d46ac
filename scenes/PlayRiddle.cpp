// The play screens: "PlayRiddle" (online) and "PlayRiddleOffline", with the riddle
// game on "Canvas" beside the hub, and the three templates of the letter board.
#include <string>

#include "community/NativeShareSC.h"
#include "community/Repost.h"
#include "core/AvatarShow.h"
#include "core/Buttons.h"
#include "core/DataHelper.h"
#include "core/SceneProfile.h"
#include "core/UISwipe.h"
#include "scenes/Swipes.h"
#include "engine/anim/Animation.h"
#include "engine/runtime/Engine.h"
#include "engine/services/Services.h"
#include "engine/ui/Ui.h"
#include "play/ContinueGame.h"
#include "play/GameControl.h"
#include "play/LetterAnswer.h"
#include "play/LetterVariant.h"
#include "play/PlayOfflineLocalization.h"
#include "play/PlayOnlineLocalization.h"
#include "scenes/AchieveNotice.h"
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
using engine::Vector3;

// The request paths of the play screen, joined to the configured server.
constexpr const char* kSolvePath = "/solve_riddle.php";
// The server paths are spread over three components: GameControl gets the solving and gift
// addresses, ContinueGame the search and exit ones, and Repost the review one, which is used in
// the online screen alone.
constexpr const char* kAdsGiftPath = "/ads_gift.php";
constexpr const char* kFindRiddlePath = "/find_riddle.php";
constexpr const char* kCheckExitPath = "/check_exit.php";
constexpr const char* kRepostPath = "/make_repost.php";

// ---------------------------------------------------------------- clips

constexpr double kClip = 0.35;

// Comes in: fades in from nothing, growing to its size.
AnimationClip In(const std::string& name, double length = kClip) {
    // Alpha and scale run over the same length, so the object is fully visible just as it reaches
    // full size. The clip doesn't switch the object on; whoever plays it has to do that.
    AnimationClip c = AnimationClip::Make(name, length);
    c.AddAlpha(0, static_cast<float>(length), 0, 1);
    c.AddScale(0, static_cast<float>(length), {0.6f, 0.6f, 1}, {1, 1, 1});
    return c;
}
// Goes out: fades away and is switched off at the end, so it takes no more presses.
AnimationClip Out(const std::string& name, double length = kClip) {
    AnimationClip c = AnimationClip::Make(name, length);
    c.AddAlpha(0, static_cast<float>(length), 1, 0);
    // Placed at the very end of the clip, since an earlier switch-off would cut the fade short.
    // The object must be made active again before it can come back.
    c.AddActive(static_cast<float>(length), false);
    return c;
}
// Slides in from an offset to its place, or out of it.
AnimationClip SlideIn(const std::string& name, Vector3 from, double length = kClip) {
    // The offset is relative to the object's own place: {0, -700, 0} brings it up from 700 units
    // below, and the clip ends with no offset.
    return AnimationClip::Slide(name, length, from, {0, 0, 0});
}
// With switchOff the object is inactive once it has left; without it the object stays active at
// its offset. The hints panel and the hint text panel ask for the switch-off, while the other
// panels and buttons here just slide away.
AnimationClip SlideOut(const std::string& name, Vector3 to, bool switchOff, double length = kClip) {
    AnimationClip c = AnimationClip::Slide(name, length, {0, 0, 0}, to);
    if (switchOff) c.AddActive(static_cast<float>(length), false);
    return c;
}
// Grows from small to its size: a text that pops up.
AnimationClip Pop(const std::string& name, double length = 0.3) {
    // Changes the scale alone, from 30% to full, so the text is opaque from the first frame.
    return AnimationClip::ScaleTo(name, length, {0.3f, 0.3f, 1}, {1, 1, 1});
}

// ---------------------------------------------------------------- small builders

Text* TextOn(GameObject* obj) {
    // Looks for a Text on the object itself before searching its children, so it works both for a
    // plain label and for a button with a caption. A null object gives null, which lets callers
    // pass a field that was never filled.
    if (!obj) return nullptr;
    if (auto* t = obj->GetComponent<Text>()) return t;
    return obj->GetComponentInChildren<Text>(true);
}

// Returns the button's object, not its caption, and the game's CostOf fields store that. TextOn
// gets the caption back from it when the localization is wired up. Rows are placed 65 apart, which
// leaves 7 between buttons 58 high.
GameObject* HintButton(GameObject* panel, const std::string& name, const std::string& caption, float y,
                       std::function<void()> onClick) {
    engine::Button* b = MakeButton(panel, name, caption, 0, y, 460, 58, std::move(onClick));
    if (Text* t = TextOn(b->gameObject())) t->fontSize = 20;
    return b->gameObject();
}

// A panel whose swipe runs `op` of `screen`.
template <class T>
GameObject* WithSwipe(GameObject* obj, T* screen, void (T::*op)(), SwipeWay way = SwipeWay::Up) {
    // Hands the panel back so that building it and adding the swipe fit in one expression.
    OnSwipe(obj, screen, op, way);
    return obj;
}

// ---------------------------------------------------------------- templates

// The review panel (online only): stars, the text to the author, send and add-friend; and
// the banner that names the author for a few seconds when the screen opens.
Repost* BuildReviewPanel(GameObject* canvas) {
    const auto LR = DataHelper::LR;
    auto* review = canvas->AddComponent<Repost>();
    // Captured by the buttons below and tested at each press, so an empty reference makes the
    // press do nothing.
    engine::Ref<Repost> self = review;
    review->PHP_MakeRepost = engine::Application::Config().ServerUrl(kRepostPath);

    // In the strip above the stake and the timer, clear of the question the player reads meanwhile.
    GameObject* banner = Panel(canvas, "RiddlerFromPanel", 0, 447, 460, 60, Color{1, 0.97f, 0.85f, 1}, "panel", false);
    // The banner has one clip, half a second long, which brings it in; there is no clip here for
    // leaving.
    Clips(banner, {In("FromStartAndEnd", 0.5)});
    review->RiddlerFromPanel = banner;
    GameObject* avatar = Picture(banner, "OpponentAvatar", "avatar_1", -190, 0, 52, 52)->gameObject();
    // The component sits on the picture object itself, which is also what the review component
    // keeps as its avatar.
    avatar->AddComponent<AvatarShow>();
    review->OpponentAvatar = avatar;
    // "A riddle from:" over the author's name ("Player!" until the name is known).
    Label(banner, "RiddleRecieved_TEXT", "", 30, 15, 360, 22, 15, Color::Gray);
    // Both banner texts start empty. The author's name is kept as an object here, and its Text is
    // taken from it later for the localization.
    review->RiddlerFromText = Label(banner, "RiddlerFromText", "", 30, -11, 360, 32, 22)->gameObject();

    // Opens at the game's end, under the expanded score panel (down to 240 px above the
    // centre) and above the review button.
    GameObject* panel = WithSwipe(Panel(canvas, "RepostPanel_PlayGame", 0, -17, 520, 510, Color{1, 1, 1, 1}, "panel", false), review, &Repost::ShowRepostPanel);
    // The end clip doesn't switch the panel off, so it stays active 700 units below its place. At
    // rest the panel covers y from -272 to 238, which just fits between the score panel and the
    // review button.
    Clips(panel, {SlideIn("RepostStart", {0, -700, 0}), SlideOut("RepostEnd", {0, -700, 0}, false)});
    review->RepostPanel = panel;
    Label(panel, "MakeRepost_TEXT", "", 0, 230, 480, 40, 24);
    Text* heading = Label(panel, "RepostRecipient", "", 0, 194, 480, 32, 20, Color::Gray);
    // Lets a long name shrink to fit the single line.
    heading->bestFit = true;
    review->RepostRecipient = heading->gameObject();
    Label(panel, "Rating_TEXT", "", 0, 162, 480, 28, 18, Color::Gray);
    // The error text lies exactly over the rating caption and starts hidden; the two are meant to
    // take turns.
    Label(panel, "Error_TEXT", "", 0, 162, 480, 28, 18, Color::Red)->gameObject()->SetActive(false);

    using Press = void (Repost::*)();
    // Repost has a separate method for each star, so the presses are kept as member pointers. This
    // table and the one below are read with the same index, and their order must match.
    const Press stars[] = {&Repost::Rating1Pressed, &Repost::Rating2Pressed, &Repost::Rating3Pressed,
                           &Repost::Rating4Pressed, &Repost::Rating5Pressed};
    engine::Ref<GameObject>* starRefs[] = {&review->RatingStar1, &review->RatingStar2, &review->RatingStar3,
                                           &review->RatingStar4, &review->RatingStar5};
    // The stars are centred on the panel: x is -160 + 80i, giving -160, -80, 0, 80 and 160. At 64
    // wide they stand 16 apart.
    for (int i = 0; i < 5; ++i) {
        // Copied so the listener can capture it by value; the tables are locals and are gone by
        // the time a star is pressed.
        const Press press = stars[i];
        engine::Button* star = MakeButton(panel, "RatingStar" + std::to_string(i + 1), "★", -160.0f + 80.0f * i, 112, 64,
                                          64, [self, press] {
                                              if (self) ((*self).*press)();
                                          });
        // The starting colour is read from the component, so the stars are drawn in its full
        // colour before the player has chosen a rating.
        star->gameObject()->GetComponent<engine::Image>()->color = review->FullColor;
        *starRefs[i] = star->gameObject();
    }

    review->RepostText = MakeInput(panel, "RepostText", LR("Введите текст вашего отзыва", "Enter your feedback here"),
                                   0, -10, 480, 150, 500)
                             ->gameObject();
    review->RepostButton = MakeButton(panel, "SendRepostButton", LR("Отправить", "Send"), -120, -150, 220, 64, [self] {
                               if (self) self->MakeRepost();
                           })->gameObject();
    review->FriendButton = MakeButton(panel, "FriendButton", LR("В друзья", "Add friend"), 120, -150, 220, 64, [self] {
                               if (self) self->MakeFrends();
                           })->gameObject();
    // Closing calls the same method as opening: ShowRepostPanel is also run by the review button
    // and by the swipe, so it has to tell from the panel's state which way to go.
    MakeButton(panel, "RepostCloseButton", LR("Закрыть", "Close"), 0, -222, 200, 54, [self] {
        if (self) self->ShowRepostPanel();
    });
    // Beside the close button: share the riddle with friends, complain about it.
    MakeButton(panel, "ShareButton", LR("Поделиться", "Share"), -185, -222, 130, 54, [canvas] {
        if (auto* share = canvas->GetComponent<NativeShareSC>()) share->ShareRiddle();
    });
    MakeButton(panel, "BanButton", LR("Бан", "Ban"), 185, -222, 130, 54, [canvas] {
        if (auto* hub = canvas->GetComponent<Buttons>()) hub->BanRiddle();
    });
    // Returned so BuildPlayScreen can reach the panel's captions for the localization.
    return review;
}

// Builds both kinds of answer slot. A blank one gets no picture but has the same size, so it still
// fills a cell of the answer grid and keeps the letters on either side apart.
GameObject* LetterSlot(GameObject* parent, const char* name, bool blank) {
    GameObject* o = Node(parent, name, 0, 0, 40, 48);
    if (!blank) {
        auto* img = o->AddComponent<engine::Image>();
        img->sprite = "slot";
        img->color = Color{0.93f, 0.95f, 1, 1};
    }
    auto* slot = o->AddComponent<LetterAnswer>();
    // The flag tells the slot component which kind it is, since the object alone differs just by
    // its picture.
    slot->isBlank = blank;
    Label(o, "Text", "", 0, 0, 40, 48, 28);
    // Slots and tiles carry the same two clip names, so the game can play either one the same way.
    Clips(o, {In("RiseVariant"), Out("FadeVariant")});
    return o;
}

// The names must match the three templates BuildPlayScreen gives to GameControl. They are
// registered once and serve both the online and the offline screen.
void RegisterLetterTemplates() {
    engine::Templates::Register("Answer letter", [](GameObject* parent) { return LetterSlot(parent, "Answer letter", false); });
    engine::Templates::Register("Blank letter", [](GameObject* parent) { return LetterSlot(parent, "Blank letter", true); });
    engine::Templates::Register("Variant letter", [](GameObject* parent) {
        GameObject* o = Node(parent, "Variant letter", 0, 0, 60, 62);
        auto* img = o->AddComponent<engine::Image>();
        img->sprite = "tile";
        img->color = Color{1, 0.97f, 0.88f, 1};
        o->AddComponent<LetterVariant>();
        Label(o, "Text", "", 0, 0, 60, 62, 30);
        Clips(o, {In("RiseVariant"), Out("FadeVariant")});
        return o;
    });
}

// Builds the stake and, mirrored on the other side of the centre, the countdown. BuildPlayScreen
// calls this for the online game alone, so offline the game's stake and timer fields stay unset.
void BuildStakePanel(GameObject* canvas, GameControl* game) {
    GameObject* stake = Panel(canvas, "StakePanel", -170, 385, 170, 60, Color{1, 0.92f, 0.6f, 0.95f});
    Clips(stake, {In("StakePanelStart"), Out("StakePanelEnd")});
    game->StakePanel = stake;
    Picture(stake, "StakeCoin", "coin", -55, 0, 30, 30);
    Text* stakeText = Label(stake, "StakeText", "0", 18, 0, 120, 56, 28);
    game->Stake_TEXT = stakeText->gameObject();

    Text* timer = Label(canvas, "Timer", "", 170, 385, 170, 60, 30);
    // The timer's fade changes alpha and nothing else, so the object remains active afterwards;
    // the stake panel beside it is switched off by its end clip.
    Clips(timer->gameObject(), {AnimationClip::Fade("FadeTimer", kClip, 1, 0)});
    game->pTimer = timer->gameObject();
}

// The block covers y from 135 to 345, between the stake row, which ends at 355, and the answer
// slots, which begin at 132. The game and the hub both keep a reference to it, so both must be
// set.
void BuildQuestionBlock(GameObject* canvas, GameControl* game, Buttons* hub) {
    GameObject* question = Panel(canvas, "QuestionBlock", 0, 240, 510, 210, Color{1, 1, 1, 0.95f});
    Clips(question, {SlideIn("StandartSliderDown", {0, 600, 0}), SlideOut("StandartSliderUp", {0, 600, 0}, false)});
    Text* riddleText = Label(question, "RiddleText", "", 0, 0, 490, 196, 22);
    // A long riddle shrinks to stay within the 490 by 196 box.
    riddleText->bestFit = true;
    game->QuestionPanel = question;
    game->pTextOfRiddle = riddleText->gameObject();
    hub->RiddleBlock = question;
}

void BuildLetterBoard(GameObject* canvas, GameControl* game) {
    // Room for two rows of slots (long answers wrap after twelve), clear of the screen's edges.
    GameObject* answerBox = Node(canvas, "Answer", 0, 82, 500, 100);
    auto* answerGrid = answerBox->AddComponent<engine::GridLayoutGroup>();
    // The cell equals the size of a slot from LetterSlot. Two rows with the spacing take 48 + 4 +
    // 48 = 100 units, exactly the height of the box, so taller slots need a taller box.
    answerGrid->cellSize = {40, 48};
    answerGrid->spacing = {4, 4};
    answerGrid->childAlignment = engine::TextAnchor::MiddleCenter;
    game->pAnswer = answerBox;

    GameObject* tileBox = Node(canvas, "Variants", 0, -150, 520, 290);
    auto* tileGrid = tileBox->AddComponent<engine::GridLayoutGroup>();
    tileGrid->cellSize = {58, 62};
    tileGrid->spacing = {6, 6};
    tileGrid->childAlignment = engine::TextAnchor::MiddleCenter;
    // Six columns take 6 x 58 + 5 x 6 = 378 of the 520 units of width. In height four rows need 4
    // x 62 + 3 x 6 = 266 of the 290 available, so 24 tiles fit and a fifth row would stick out.
    tileGrid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    tileGrid->constraintCount = 6;
    game->pVariants = tileBox;
}

// The quiz uses the area of the letter tiles and starts off. Its buttons are switched off one by
// one as well, so turning on the panel alone shows no answers.
void BuildQuizPanel(GameObject* canvas, GameControl* game) {
    GameObject* quiz = Node(canvas, "VictorinaPanel", 0, -120, 520, 380, false);
    game->VictorinaPanel = quiz;
    // The game has four separate fields rather than an array; these tables of pointers let the
    // loop fill them by index.
    GameControl::ObjRef* objects[4] = {&game->AnswerObject1, &game->AnswerObject2, &game->AnswerObject3,
                                       &game->AnswerObject4};
    engine::Ref<Text>* captions[4] = {&game->Answer1, &game->Answer2, &game->Answer3, &game->Answer4};
    // Counts from 1 because k is also the number in the button's name and the answer number passed
    // to VictorinaClicked; the tables are therefore read at k - 1. The rows go down by 90: y is
    // 90, 0, -90 and -180.
    for (int k = 1; k <= 4; ++k) {
        engine::Button* b = MakeButton(quiz, "Answer" + std::to_string(k), "", 0, 180.0f - 90.0f * k, 480, 74,
                                       [game, k] { game->VictorinaClicked(k); });
        GameObject* o = b->gameObject();
        Clips(o, {In("RiseObject"), Out("FadeObject")});
        o->SetActive(false);
        *objects[k - 1] = o;
        *captions[k - 1] = TextOn(o);
    }
}

// The coins line is built in both modes. Its Text is returned because the localization component
// needs it, while the game keeps the panel and the text object.
Text* BuildScorePanelLite(GameObject* canvas, GameControl* game) {
    GameObject* lite = Panel(canvas, "ScorePanelLite", 0, 20, 320, 52, Color{1, 0.92f, 0.6f, 0.95f}, "panel", false);
    Clips(lite, {In("ScorePanelLiteStart"), Out("ScorePanelLiteEnd")});
    Text* liteText = Label(lite, "ScorePanelLiteText", "", 0, 0, 310, 48, 22);
    game->ScorePanelLite = lite;
    game->ScorePanelLite_TEXT = liteText->gameObject();
    // The caller keeps this for CurScore_TEXT in either localization component.
    return liteText;
}

GameObject* BuildHintsPanel(GameObject* canvas, GameControl* game, NativeShareSC* share, bool online) {
    // The hints share four places: opening a letter and removing an option are both at y = 125,
    // and the hint text and removing wrong letters are both at 60. One button of each pair has to
    // be hidden before the panel is usable.
    const auto LR = DataHelper::LR;
    // Over the tiles, between the coins line and the bottom row of buttons.
    GameObject* help = WithSwipe(Panel(canvas, "HelpPointsPanel_PlayGame", 0, -185, 524, 360, Color{0.95f, 0.97f, 1, 1},
                                       "panel", false), game, &GameControl::Help, SwipeWay::Down);
    // The end clip switches the panel off, so its buttons take no presses while it is down. The
    // hint text panel uses the same clip names but moves from above, so the game can drive both by
    // name.
    Clips(help, {SlideIn("HelpPointsUp", {0, -500, 0}), SlideOut("HelpPointsDown", {0, -500, 0}, true)});
    game->HelpPanel = help;
    // The price is part of the caption, and the field holds the whole button, so the game can
    // change the text or hide the option through the same reference.
    game->CostOfOpenLetter_TEXT =
        HintButton(help, "OpenLetterButton", LR("Открыть букву: 50", "Open the letter: 50"), 125, [game] { game->UseOpenLetter(); });
    // Offline there is no quiz and so no option to remove; the button isn't built and its field
    // stays unset.
    if (online)
        game->CostOfRemoveWrongVariant_TEXT = HintButton(help, "RemoveVariantButton", LR("Убрать вариант: ", "Remove option: "),
                                                         125, [game] { game->UseRemoveVariant(); });
    game->CostOfTipShow_TEXT =
        HintButton(help, "ShowTipButton", LR("Показать подсказку: 100", "Show a hint: 100"), 60, [game] { game->UseOpenTIP(); });
    game->CostOfRemoveWrongLetter_TEXT =
        HintButton(help, "RemoveWrongLetterButton", LR("Убрать лишние буквы: 100", "Remove wrong letters: 100"), 60,
                   [game] { game->RemoveWrongLetters(); });
    // Has a row to itself, so it doesn't depend on which of the paired buttons above are shown.
    game->CostOfOpenWord_TEXT =
        HintButton(help, "OpenWordButton", LR("Открыть слово: 100", "Open word: 100"), -5, [game] { game->UseOpenWord(); });
    // Asking friends goes through the share sheet, which calls HelpSent when it is done.
    GameObject* askFriends = HintButton(help, "AskFriendsButton", LR("Спросить у друзей:", "Ask friends:"), -70,
                                        [share = engine::Ref<NativeShareSC>(share)] {
                                            // The share component is held by reference and tested,
                                            // unlike the game pointer the other hints capture
                                            // directly.
                                            if (share) share->HelpShareRiddle();
                                        });
    // Help is the one entry point for the panel: the hint button, this button, the swipe and the
    // hint text panel all call it, so it must work out from the current state what to open or
    // close.
    MakeButton(help, "HelpCloseButton", LR("Закрыть", "Close"), 0, -140, 200, 54, [game] { game->Help(); });
    // The game has no field for this button, so it is returned for the localization to find its
    // caption.
    return askFriends;
}

// Covers the question block exactly, with the same centre and size; moving or resizing one means
// doing the same to the other.
Text* BuildTipPanel(GameObject* canvas, GameControl* game) {
    // Over the question, opaque: the riddle's text must not show through the hint's.
    GameObject* tip = WithSwipe(Panel(canvas, "TIPPanel_PlayGame", 0, 240, 510, 210, Color{1, 0.98f, 0.85f, 1}, "panel", false), game, &GameControl::Help, SwipeWay::Down);
    Clips(tip, {SlideIn("HelpPointsUp", {0, 300, 0}), SlideOut("HelpPointsDown", {0, 300, 0}, true)});
    // Makes the whole panel a button, so a tap anywhere on it does the same as the swipe.
    tip->AddComponent<engine::Button>()->onClick.AddListener([game] { game->Help(); });
    Text* tipText = Label(tip, "TipText", "", 0, 0, 490, 196, 22);
    tipText->bestFit = true;
    game->TIPPanel = tip;
    game->TIP_TEXT = tipText->gameObject();
    return tipText;
}

void BuildNewRiddleButton(GameObject* canvas, GameControl* game, Buttons* hub, ContinueGame* search, bool online) {
    const auto LR = DataHelper::LR;
    // The mode is fixed when the screen is built and captured by value: online the press asks the
    // queue for a riddle, offline it takes the offline path. The search component must already
    // exist, as its pointer is captured here.
    engine::Button* newRiddle = MakeButton(canvas, "NewRiddleButton", LR("Новая загадка", "New riddle"), 0, -420, 220, 70,
                                           [search, online] {
                                               if (online)
                                                   search->GetRiddleFromQueue();
                                               else
                                                   search->GetOffLineRiddle();
                                           });
    GameObject* newRiddleObj = newRiddle->gameObject();
    // Both the online and the offline clip names are put on the button whatever the mode, with the
    // same motion, so code that plays either pair finds it.
    Clips(newRiddleObj, {SlideIn("BigNewGameStart", {0, -200, 0}), SlideOut("BigNewGameEnd", {0, -200, 0}, false),
                         SlideIn("BigNewRiddleOfflineStart", {0, -200, 0}),
                         SlideOut("BigNewRiddleOfflineEnd", {0, -200, 0}, false)});
    newRiddleObj->SetActive(false);
    // The game and the hub both keep the button, and either may show or hide it.
    game->NewRiddleButton = newRiddleObj;
    hub->NewRiddleButton = newRiddleObj;
}

void BuildRepostButton(GameObject* canvas, GameControl* game, Buttons* hub) {
    const auto LR = DataHelper::LR;
    // The review component is looked up when the button is pressed, not now, because
    // BuildPlayScreen adds it only after this button is built. If there is none, the press does
    // nothing.
    engine::Button* repost = MakeButton(canvas, "RepostButton", LR("Отзыв", "Review"), 190, -340, 150, 60,
                                        [canvas] {
                                            if (auto* r = canvas->GetComponent<Repost>()) r->ShowRepostPanel();
                                        });
    GameObject* repostObj = repost->gameObject();
    // Comes in from 250 units to the right, the side of the screen where the button stands.
    Clips(repostObj, {SlideIn("BanButtonStart", {250, 0, 0}), SlideOut("BanButtonEnd", {250, 0, 0}, false)});
    repostObj->SetActive(false);
    game->RepostButton = repostObj;
    hub->RepostButton = repostObj;
}

void BuildResultPanel(GameObject* canvas, GameControl* game, Buttons* hub, bool online) {
    const auto LR = DataHelper::LR;
    // Online the panel holds the results' many lines and the game's end opens the score
    // panel expanded (down to 240 px above the centre), so the panel stays under it and
    // above the review button (-310); offline only the picture and the coins.
    const float resultsY = online ? -32.0f : 60.0f, resultsH = online ? 534.0f : 400.0f;
    // Offsets are from the panel's centre. Online the panel covers y from -299 to 235 on the
    // screen and the picture moves up to leave room for the text rows; offline it covers -140 to
    // 260 and the larger picture sits just above the coins.
    const float pictureY = online ? 210.0f : 80.0f, pictureSize = online ? 100.0f : 130.0f;
    const float coinsY = online ? 40.0f : -70.0f;
    GameObject* results = WithSwipe(
        Panel(canvas, "ResultPanel_PlayGame", 0, resultsY, 520, resultsH, Color{1, 1, 1, 1}, "panel", false), hub,
        &Buttons::Close);
    // The panel stays active after sliding out, 900 units below its place.
    Clips(results, {SlideIn("WinLosePanelStart", {0, -900, 0}), SlideOut("WinLosePanelEnd", {0, -900, 0}, false)});
    game->pResults = results;

    // The win and lose pictures share one place. Both start off, and the game turns on the one
    // that fits the result.
    game->WinImage = Picture(results, "WinImage", "win", 0, pictureY, pictureSize, pictureSize)->gameObject();
    game->LoseImage = Picture(results, "LoseImage", "lose", 0, pictureY, pictureSize, pictureSize)->gameObject();
    game->WinImage->SetActive(false);
    game->LoseImage->SetActive(false);

    // The winning and losing coin texts also lie on top of each other, and both start empty; they
    // differ in colour, green for a gain and red for a loss.
    Text* coinsWin = Label(results, "CoinsWinResult", "", 0, coinsY, 480, 60, 36, Color{0.1f, 0.55f, 0.1f, 1});
    Clips(coinsWin->gameObject(), {Pop("TextToBig2")});
    game->CoinsWinResult_TEXT = coinsWin->gameObject();
    Text* coinsLose = Label(results, "CoinsLoseResult", "", 0, coinsY, 480, 60, 36, Color{0.7f, 0.1f, 0.1f, 1});
    Clips(coinsLose->gameObject(), {Pop("TextToBig2")});
    game->CoinsLoseResult_TEXT = coinsLose->gameObject();

    // Everything in this block fills fields that stay unset offline, so code shared by both modes
    // has to test them before use.
    if (online) {
        GameObject* winBlock = Node(results, "WinResults", 0, 115, 500, 90, false);
        Clips(winBlock, {Pop("TextToBig")});
        game->WinResults = winBlock;
        game->WinResults_TEXT = Label(winBlock, "WinResultsText", "", 0, 0, 500, 90, 24)->gameObject();

        // The win and lose blocks occupy the same rectangle and start off. The lose block gets its
        // own swipe, which calls the same Close as the panel around it.
        GameObject* loseBlock = WithSwipe(Node(results, "PanelLose_PlayGame", 0, 115, 500, 90, false), hub, &Buttons::Close);
        Clips(loseBlock, {Pop("TextToBig")});
        game->LoseResults = loseBlock;
        game->LoseResults_TEXT = Label(loseBlock, "LoseResultsText", "", 0, 0, 500, 90, 22)->gameObject();
        game->LoseResults_money = Picture(results, "LoseMoney", "coin", -150, coinsY, 44, 44)->gameObject();

        // Takes the game's fields by reference, so one call builds a row and fills both its block
        // and its text. The rows start off.
        auto progress = [&](const char* name, float y, GameControl::ObjRef& block, GameControl::ObjRef& text) {
            GameObject* b = Node(results, name, 0, y, 480, 44, false);
            block = b;
            text = Label(b, std::string(name) + "Text", "", 0, 0, 480, 44, 24, Color{0.2f, 0.3f, 0.7f, 1})->gameObject();
        };
        // Level and perk rows share places in pairs: the two main ones are at y = -10 and the two
        // middle ones at 30. Showing a level row together with its perk twin would print one over
        // the other.
        progress("ProgressLevel", -10, game->ProgressLevel, game->ProgressLevel_TEXT);
        progress("MidProgressLevel", 30, game->MidProgressLevel, game->MidProgressLevel_TEXT);
        progress("PerkProgress", -10, game->PerkProgress, game->PerkProgress_TEXT);
        progress("MidPerkProgress", 30, game->MidPerkProgress, game->MidPerkProgress_TEXT);

        GameObject* correct = Node(results, "CorrectAnswer", 0, -70, 480, 50, false);
        Clips(correct, {Pop("TextToBig2")});
        game->CorrectAnswer = correct;
        game->CorrectAnswer_TEXT = Label(correct, "CorrectAnswerText", "", 0, 0, 480, 50, 24)->gameObject();

        GameObject* proverb = Node(results, "LatinProverb", 0, -130, 480, 50);
        // The pulse grows by 8% in the first 0.3 seconds and shrinks back in the next 0.3. It ends
        // at the size it began with, so it can be played again without a jump.
        AnimationClip pulse = AnimationClip::Make("Score", 0.6);
        pulse.AddScale(0, 0.3f, {1, 1, 1}, {1.08f, 1.08f, 1}).AddScale(0.3f, 0.6f, {1.08f, 1.08f, 1}, {1, 1, 1});
        Clips(proverb, {Pop("TextToBig"), pulse});
        game->LatinProverb = proverb;
        Text* proverbText = Label(proverb, "LatinProverbText", "", 0, 0, 480, 50, 22, Color{0.4f, 0.3f, 0.1f, 1});
        game->LatinProverb_TEXT = proverbText->gameObject();

        auto offer = [&](const char* name, const std::string& caption, GameControl::ObjRef& button,
                         GameControl::ObjRef& reward) {
            // Both offers stand in the same place and call the same method with no argument, so
            // the game has to know by itself whether it was a win or a loss.
            engine::Button* b = MakeButton(results, name, caption, 0, -190, 420, 64, [game] { game->ShowAdverisment(); });
            GameObject* o = b->gameObject();
            Clips(o, {Pop("TextToBig2"), AnimationClip::ScaleTo("TextToSmall", 0.3, {1, 1, 1}, {0.8f, 0.8f, 1})});
            o->SetActive(false);
            button = o;
            // The reward is a child of the button, so it shows only while the button is active
            // too. It hangs 48 units below the button's centre, which keeps it just inside the
            // bottom of the panel.
            Text* r = Label(o, std::string(name) + "Reward", "", 0, -48, 420, 34, 22, Color{0.1f, 0.55f, 0.1f, 1});
            Clips(r->gameObject(), {Pop("TextToBig2")});
            r->gameObject()->SetActive(false);
            reward = r->gameObject();
        };
        offer("WinAdsVideo", LR("Увеличить выигрыш:", "Increase your gain:"), game->WinAdsVideo, game->WinAdsText);
        offer("LoseAdsVideo", LR("Снизить потери:", "Reduce losses:"), game->LoseAdsVideo, game->LoseAdsText);
    }
}

// ---------------------------------------------------------------- the screen

void BuildPlayScreen(bool online) {
    const auto LR = DataHelper::LR;
    const engine::Settings& config = engine::Application::Config();

    CanvasOptions options;
    options.scorePanel = true;
    options.settingsPanel = true;
    options.bugReport = true;
    options.backButton = true;
    // The score panel and the back button may come back null, which is why both are tested further
    // down before being wired.
    CanvasParts parts = BuildCanvas(options);
    GameObject* canvas = parts.canvas;
    Buttons* hub = parts.hub;

    // The components are added before any part of the screen is built: the builders write into the
    // game's fields, and their listeners capture the pointers.
    auto* game = canvas->AddComponent<GameControl>();
    auto* share = canvas->AddComponent<NativeShareSC>();
    share->m_texture = "star";
    game->pCanvas = canvas;
    game->SolvingPHP_Url = config.ServerUrl(kSolvePath);
    game->AdsGiftPHP_Url = config.ServerUrl(kAdsGiftPath);
    game->AdsUnitId = config.Get("ads", "interstitial_unit");
    // These are names, not objects; the templates themselves come from RegisterLetterTemplates.
    game->BlankLetter = engine::Template{"Blank letter"};
    game->AnswerLetter = engine::Template{"Answer letter"};
    game->VariantLetter = engine::Template{"Variant letter"};

    auto* search = canvas->AddComponent<ContinueGame>();
    search->FindRiddle_URL = config.ServerUrl(kFindRiddlePath);
    search->PHP_CheckExit = config.ServerUrl(kCheckExitPath);

    // The score panel shows again when the game ends.
    if (parts.scorePanel) {
        game->ScorePanel = parts.scorePanel;
        // The end clip leaves the panel active, so it is switched off separately below for the
        // start of the game.
        Clips(parts.scorePanel, {SlideIn("ScorePanelStart", {0, 160, 0}), SlideOut("ScorePanelEnd", {0, 160, 0}, false)});
        parts.scorePanel->SetActive(false);
    }
    if (parts.backButton) {
        game->BackButton = parts.backButton;
        // As with the new riddle button, both sets of names are present in either mode and move
        // the same way, in from the left.
        Clips(parts.backButton, {SlideIn("BigBackStart", {-200, 0, 0}), SlideOut("BigBackEnd", {-200, 0, 0}, false),
                                 SlideIn("BigBackOfflineStart", {-200, 0, 0}),
                                 SlideOut("BigBackOfflineEnd", {-200, 0, 0}, false)});
    }

    // ---- stake and countdown
    if (online) BuildStakePanel(canvas, game);

    // ---- the question
    BuildQuestionBlock(canvas, game, hub);

    // ---- the letter board
    BuildLetterBoard(canvas, game);

    // ---- the quiz
    if (online) BuildQuizPanel(canvas, game);

    // ---- the hint button, the coins and the hint panels
    game->HintsButton =
        MakeButton(canvas, "HelpButton", LR("Подсказки", "Hints"), 190, -420, 150, 70, [game] { game->Help(); })
            ->gameObject();

    // The texts returned here and below are kept until the end, where one of the two localization
    // components receives them.
    Text* liteText = BuildScorePanelLite(canvas, game);
    GameObject* askFriends = BuildHintsPanel(canvas, game, share, online);
    Text* tipText = BuildTipPanel(canvas, game);

    // ---- after the game: new riddle, review
    BuildNewRiddleButton(canvas, game, hub, search, online);

    // Built online alone, like the review panel its press opens.
    if (online) BuildRepostButton(canvas, game, hub);

    // ---- the results
    BuildResultPanel(canvas, game, hub, online);

    if (online) {
        Repost* review = BuildReviewPanel(canvas);

        BuildAchieveNotice(canvas, 300);

        auto* captions = canvas->AddComponent<PlayOnlineLocalization>();
        // The captions are found by the names BuildReviewPanel gave them, so renaming one there
        // means renaming it here as well.
        captions->MakeRepost_TEXT = review->RepostPanel ? review->RepostPanel->FindChild("MakeRepost_TEXT")->GetComponent<Text>() : nullptr;
        if (GameObject* input = review->RepostText.get()) captions->MakeRepostPlaceholder_TEXT = input->GetComponent<engine::InputField>();
        if (review->RepostPanel) {
            captions->Rating_TEXT = review->RepostPanel->FindChild("Rating_TEXT")->GetComponent<Text>();
            captions->Error_TEXT = review->RepostPanel->FindChild("Error_TEXT")->GetComponent<Text>();
        }
        if (review->RiddlerFromPanel) {
            captions->RiddleRecieved_TEXT = review->RiddlerFromPanel->FindChild("RiddleRecieved_TEXT")->GetComponent<Text>();
            captions->RecievedPlayer_TEXT = TextOn(review->RiddlerFromText.get());
        }
        captions->HINT_TEXT = tipText;
        captions->CurScore_TEXT = liteText;
        // The CostOf fields hold buttons, so TextOn goes down to the caption inside each. This has
        // to come after BuildHintsPanel has filled them.
        captions->OPENLETTER_TEXT = TextOn(game->CostOfOpenLetter_TEXT.get());
        captions->REMOVEWRONGLETTER_TEXT = TextOn(game->CostOfRemoveWrongLetter_TEXT.get());
        captions->SHOWHINT_TEXT = TextOn(game->CostOfTipShow_TEXT.get());
        captions->OPENWORD_TEXT = TextOn(game->CostOfOpenWord_TEXT.get());
        captions->ASKFRIENDS_TEXT = TextOn(askFriends);
        // Set by BuildResultPanel in its online part, which has already run at this point.
        captions->ADSWin_TEXT = TextOn(game->WinAdsVideo.get());
        captions->ADSLose_TEXT = TextOn(game->LoseAdsVideo.get());

        // The riddle-play lessons (online only), over the whole screen.
        BuildPlayLessons(parts);
    } else {
        // The offline component receives the subset that exists in this mode: no review, author
        // banner or video offers.
        auto* captions = canvas->AddComponent<PlayOfflineLocalization>();
        captions->HINT_TEXT = tipText;
        captions->CurScore_TEXT = liteText;
        captions->OPENLETTER_TEXT = TextOn(game->CostOfOpenLetter_TEXT.get());
        captions->REMOVEWRONGLETTER_TEXT = TextOn(game->CostOfRemoveWrongLetter_TEXT.get());
        captions->SHOWHINT_TEXT = TextOn(game->CostOfTipShow_TEXT.get());
        captions->OPENWORD_TEXT = TextOn(game->CostOfOpenWord_TEXT.get());
        captions->ASKFRIENDS_TEXT = TextOn(askFriends);
    }
}

}  // namespace

// Registers the letter templates along with both scenes, so it must run before either scene is
// opened. One builder serves the two scene names, and its flag decides which parts are made.
void RegisterPlayRiddle() {
    RegisterLetterTemplates();
    engine::Scenes::Register("PlayRiddle", [] { BuildPlayScreen(true); });
    engine::Scenes::Register("PlayRiddleOffline", [] { BuildPlayScreen(false); });
    // The offline play screen leaves the score panel as it is.
    RegisterSceneProfile("PlayRiddle", {.hidesScore = true, .playScene = true});
    RegisterSceneProfile("PlayRiddleOffline", {.playScene = true});
}

}  // namespace scenes
