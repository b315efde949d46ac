// The duel screens: the lobby "Lobby", the duel "PVPRiddle" (room, chat, riddles, bot) and
// the results "PVPAFTERGAME"; the templates of the persistent "MultiplayerObject" and of
// the networked player object "PlayerObject".
#include <string>

#include "core/AvatarHandle.h"
#include "core/AvatarShow.h"
#include "core/Buttons.h"
#include "core/DataHelper.h"
#include "core/SceneProfile.h"
#include "duel/GameHandler.h"
#include "duel/HostJoinGame.h"
#include "duel/MultiplayerSession.h"
#include "duel/PvPController.h"
#include "duel/PvpGameEndController.h"
#include "duel/ServerHandler.h"
#include "engine/anim/Animation.h"
#include "engine/runtime/Engine.h"
#include "engine/services/Services.h"
#include "engine/ui/Ui.h"
#include "scenes/Canvas.h"
#include "scenes/Widgets.h"

namespace scenes {

namespace {

using engine::AnimationClip;
using engine::Color;
using engine::GameObject;
using engine::Text;
using engine::Vector3;

// The request paths of the duel screens, joined to the configured server.
constexpr const char* kReplicasPath = "/pvp_replicas.php";
constexpr const char* kFindPath = "/pvp_find.php";
constexpr const char* kCreatePath = "/pvp_create.php";
constexpr const char* kDeletePath = "/pvp_delete.php";
constexpr const char* kDisconnectPath = "/pvp_disconnect.php";
constexpr const char* kDeclineCheckPath = "/pvp_decline_check.php";
constexpr const char* kTechClosePath = "/pvp_tech_close.php";
constexpr const char* kClosePath = "/pvp_close.php";
constexpr const char* kUpdatePath = "/pvp_update.php";
constexpr const char* kUpdateBotPath = "/pvp_update_bot.php";
constexpr const char* kFindBotPath = "/pvp_find_bot.php";
constexpr const char* kAdsGiftPath = "/pvp_ads_gift.php";

const Color kBlock{0.98f, 0.96f, 0.9f, 0.97f};
// Default length of In, Out, SlideIn and SlideOut. Pop has its own default of 0.3, so a change
// here leaves the pops as they are.
constexpr double kClip = 0.35;

// Switches the object on at time 0, then fades and grows it over the whole length. That first key
// lets the clip bring back an object that was switched off, such as Friend_Wait_Cancel, without a
// separate SetActive call.
AnimationClip In(const std::string& name, double length = kClip) {
    AnimationClip c = AnimationClip::Make(name, length);
    c.AddActive(0, true);
    c.AddAlpha(0, static_cast<float>(length), 0, 1);
    c.AddScale(0, static_cast<float>(length), {0.6f, 0.6f, 1}, {1, 1, 1});
    return c;
}
// Fades only; the scale is left alone. With switchOff the object is deactivated at the very end of
// the fade. With false it stays active at alpha 0, as the common timer, the result scroll, the
// phrase buttons and the exit panel do, so code that tests whether the object is active still
// finds it on.
AnimationClip Out(const std::string& name, double length = kClip, bool switchOff = true) {
    AnimationClip c = AnimationClip::Make(name, length);
    c.AddAlpha(0, static_cast<float>(length), 1, 0);
    if (switchOff) c.AddActive(static_cast<float>(length), false);
    return c;
}
// Scales only and adds no activation key, unlike In and SlideIn. An object that starts switched
// off, such as a player timer, has to be activated by whoever plays the clip.
AnimationClip Pop(const std::string& name, double length = 0.3) {
    return AnimationClip::ScaleTo(name, length, {0.3f, 0.3f, 1}, {1, 1, 1});
}
// The end point is {0, 0, 0} even for the result buttons built at x -180, 0 and 180, so the
// vectors are offsets from the place where the object was laid out, not positions on the canvas.
AnimationClip SlideIn(const std::string& name, Vector3 from, double length = kClip) {
    AnimationClip c = AnimationClip::Slide(name, length, from, {0, 0, 0});
    c.AddActive(0, true);
    return c;
}
// The default for switchOff is the opposite of Out's: unless asked, the object is still active
// once it has slid away. The question block is the one caller here that passes true.
AnimationClip SlideOut(const std::string& name, Vector3 to, double length = kClip, bool switchOff = false) {
    AnimationClip c = AnimationClip::Slide(name, length, {0, 0, 0}, to);
    if (switchOff) c.AddActive(static_cast<float>(length), false);
    return c;
}

// A message over the screen that the pointer goes through: the player answers while it shows.
GameObject* PassThrough(GameObject* obj) {
    // Used for the chat bubbles, the result scroll and the start banner, none of which holds a
    // button. A panel with buttons, such as the chat or exit panel, must not go through here, or
    // its buttons would stop receiving presses.
    obj->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
    return obj;
}

// Looks on the object itself first, then among its children, inactive ones included, so it also
// finds the caption of a button that has been switched off. Gives null for a null object or when
// there is no text at all.
Text* TextOn(GameObject* obj) {
    if (!obj) return nullptr;
    if (auto* t = obj->GetComponent<Text>()) return t;
    return obj->GetComponentInChildren<Text>(true);
}

// A square picture that starts with the "avatar_1" sprite and carries an AvatarShow. It returns
// the object rather than the picture, because the controllers keep their avatars as GameObject
// references.
GameObject* Avatar(GameObject* parent, const std::string& name, float x, float y, float size) {
    GameObject* a = Picture(parent, name, "avatar_1", x, y, size, size)->gameObject();
    a->AddComponent<AvatarShow>();
    return a;
}

// The network manager of the duel scenes; the first one made stays for the run.
void BuildNetworkManager() {
    GameObject* o = engine::NewObject("NetworkManager");
    auto* nm = o->AddComponent<DisconnectTracker>();
    // These three strings are looked up by name: both scenes and the player template must be
    // registered under exactly these names, as RegisterDuel does. Renaming one there means
    // renaming it here.
    nm->onlineScene = "PVPRiddle";
    nm->offlineScene = "PVPAFTERGAME";
    nm->playerPrefab = engine::Template{"PlayerObject"};
}

// ---------------------------------------------------------------- templates

GameObject* BuildMultiplayerObject(GameObject* parent) {
    GameObject* o = engine::NewObject("MultiplayerObject", parent);
    auto* rec = o->AddComponent<MultiplayerSession>();
    // The address is filled in while the template is being built, so an object made from it
    // carries its address without the code that creates it having to set one.
    rec->PHP_Replicas_Url = engine::Application::Config().ServerUrl(kReplicasPath);
    return o;
}

// Template builder behind the network manager's playerPrefab. Both handlers sit on the same
// object, and the disconnect address belongs to the NetworkHandler.
GameObject* BuildPlayerObject(GameObject* parent) {
    GameObject* o = engine::NewObject("PlayerObject", parent);
    o->AddComponent<ServerHandler>();
    auto* disconnect = o->AddComponent<NetworkHandler>();
    disconnect->DisconnectOnlineMatch_URL = engine::Application::Config().ServerUrl(kDisconnectPath);
    return o;
}

// ---------------------------------------------------------------- "Lobby"

void BuildLobby() {
    // LR takes the Russian wording first and the English second; swapping the arguments would swap
    // the languages without any error.
    const auto LR = DataHelper::LR;
    const engine::Settings& config = engine::Application::Config();
    BuildNetworkManager();
    CanvasOptions options;
    options.backButton = true;
    CanvasParts parts = BuildCanvas(options);
    GameObject* canvas = parts.canvas;

    GameObject* panel = Panel(canvas, "LobbyPanel", 0, 120, 480, 260, kBlock);
    Label(panel, "LobbyTitle", LR("ДУЭЛЬ", "DUEL"), 0, 80, 440, 60, 36);
    Text* info = Label(panel, "LobbyText",
                       LR("Ищем вам соперника.\nДуэль из пяти загадок!", "Looking for an opponent.\nA duel of five riddles!"),
                       0, -30, 440, 120, 22);
    // The two languages give texts of different length, so the font size is fitted to the box
    // instead of being fixed.
    info->bestFit = true;

    // The addresses and the template are set after AddComponent returns, so nothing HostJoinGame
    // does inside that call may rely on them.
    auto* lobby = canvas->AddComponent<HostJoinGame>();
    lobby->FindOnlineMatch_URL = config.ServerUrl(kFindPath);
    lobby->CreateOnlineMatch_URL = config.ServerUrl(kCreatePath);
    lobby->DeleteOnlineMatch_URL = config.ServerUrl(kDeletePath);
    lobby->MultiplayerObjectPrefab = engine::Template{"MultiplayerObject"};
}

// ---------------------------------------------------------------- "PVPRiddle"

void BuildPlayers(GameObject* canvas, PvPController* play, GameHandler* room, const engine::Ref<GameHandler>& roomRef) {
    // The row at y 390 is mirrored around the centre. On the left the avatar spans x -260 to -190
    // and its clock -190 to -90; the stake panel takes -65 to 65. Widening one piece means moving
    // its neighbours.
    GameObject* me = Avatar(canvas, "Avatar1", -225, 390, 70);
    room->Avatar1 = me;
    // The opponent's avatar is a button, since pressing it calls MutePlayer, so the Avatar helper
    // can't be used and the sprite and AvatarShow are added by hand below. The handler copies
    // roomRef: the parameter refers to a local of BuildDuel, which is gone by the time of a press.
    engine::Button* other = MakeButton(canvas, "Avatar2", "", 225, 390, 70, 70, [roomRef] {
        if (roomRef) roomRef->MutePlayer();
    });
    GameObject* otherObj = other->gameObject();
    otherObj->GetComponent<engine::Image>()->sprite = "avatar_1";
    if (Text* t = TextOn(otherObj)) t->text = "";
    otherObj->AddComponent<AvatarShow>();
    // Both are fades between 1 and 0.35, not changes of hue. The second starts at the value where
    // the first ends, so playing them in turn gives no jump.
    AnimationClip grey = AnimationClip::Fade("TurnToGrey", 0.3, 1, 0.35f);
    AnimationClip colour = AnimationClip::Fade("TurnToColor", 0.3, 0.35f, 1);
    Clips(otherObj, {grey, colour});
    room->Avatar2 = otherObj;

    // The clock is kept as a GameObject and starts switched off. Its pop clip does not switch it
    // on, so showing it takes an activation as well as the clip.
    Text* t1 = Label(canvas, "Player1Timer", "", -140, 390, 100, 40, 24, Color{0.1f, 0.35f, 0.7f, 1});
    Clips(t1->gameObject(), {Pop("Player1TimerStart")});
    t1->gameObject()->SetActive(false);
    play->pTimer1 = t1->gameObject();
    Text* t2 = Label(canvas, "Player2Timer", "", 140, 390, 100, 40, 24, Color{0.7f, 0.2f, 0.1f, 1});
    Clips(t2->gameObject(), {Pop("Player2TimerStart")});
    t2->gameObject()->SetActive(false);
    play->pTimer2 = t2->gameObject();

    GameObject* stake = Panel(canvas, "StakePanel", 0, 390, 130, 50, Color{1, 0.92f, 0.6f, 0.95f}, "panel", false);
    Clips(stake, {In("StakePanelStart"), Out("StakePanelEnd")});
    Picture(stake, "StakeCoin", "coin", -40, 0, 28, 28);
    play->StakeText = Label(stake, "StakeText", "0", 15, 0, 90, 46, 26)->gameObject();
    play->StakePanel = stake;

    Text* timer = Label(canvas, "Timer", "", 0, 335, 160, 46, 30);
    Clips(timer->gameObject(), {Pop("CommonTimerStart"), Out("FadeTimer", kClip, false)});
    timer->gameObject()->SetActive(false);
    play->pTimer = timer->gameObject();
}

// Builds the two speech bubbles side by side. With a width of 255 at x -135 and 135 they span
// -262.5 to -7.5 and 7.5 to 262.5, which leaves a gap of 15 between them.
void BuildBubbles(GameObject* canvas, GameHandler* room) {
    auto bubble = [&](const char* name, float x, Color colour, const char* start, const char* end, const char* bigStart,
                      const char* bigEnd, engine::Ref<Text>& text) {
        GameObject* b = PassThrough(Panel(canvas, name, x, 268, 255, 76, colour, "panel", false));
        // Four clips for each bubble: the normal pair at the default length and the "Big" pair at
        // 0.45. The pairs differ only in name and length. The names are passed in whole because
        // the opponent's begin with "Opp", not with the object's name.
        Clips(b, {In(start), Out(end), In(bigStart, 0.45), Out(bigEnd, 0.45)});
        Text* l = Label(b, std::string(name) + "Text", "", 0, 0, 240, 70, 18);
        l->bestFit = true;
        // The parameter is a reference to the room's own field, so this assignment fills
        // MyMessageText or OpponentMessageText directly, while the bubble itself is returned.
        text = l;
        return b;
    };
    room->MyMessage = bubble("MyMessage", -135, Color{0.85f, 0.93f, 1, 0.98f}, "MyMessageStart", "MyMessageEnd",
                             "MyMessageBigStart", "MyMessageBigEnd", room->MyMessageText);
    room->OpponentMessage = bubble("OpponentMessage", 135, Color{1, 0.9f, 0.85f, 0.98f}, "OppMessageStart",
                                   "OppMessageEnd", "OppMessageBigStart", "OppMessageBigEnd", room->OpponentMessageText);
}

// Returns the block so that BuildLamps can hang the lamps under it. The block leaves by sliding
// 600 up and being switched off; StandartSliderDown switches it on again at time 0 and brings it
// back along the same way.
GameObject* BuildQuestionBlock(GameObject* canvas, PvPController* play) {
    GameObject* question = Panel(canvas, "QuestionBlock", 0, 128, 510, 200, Color{1, 1, 1, 0.95f}, "panel", false);
    Clips(question, {SlideIn("StandartSliderDown", {0, 600, 0}), SlideOut("StandartSliderUp", {0, 600, 0}, kClip, true)});
    Text* riddleText = Label(question, "RiddleText", "", 0, 0, 490, 186, 22);
    riddleText->bestFit = true;
    play->QuestionPanel = question;
    play->pTextOfRiddle = riddleText->gameObject();
    return question;
}

// Lamps are placed relative to the question block. At 60 apart, x runs -120, -60, 0, 60, 120. The
// block is 200 high, so its lower edge is at -100, and a lamp of 40 centred at -126 has its top at
// -106, 6 below that edge.
void BuildLamps(GameObject* question, PvPController* play) {
    // Pointers to the controller's five separate fields, in lamp order, so the loop can fill them
    // by index. Lamp1 is the leftmost.
    engine::Ref<GameObject>* lamps[5] = {&play->Lamp1, &play->Lamp2, &play->Lamp3, &play->Lamp4, &play->Lamp5};
    for (int i = 0; i < 5; ++i) {
        GameObject* lamp = Panel(question, "Lamp" + std::to_string(i + 1), -120.0f + 60.0f * i, -126, 40, 40,
                                 Color{0.75f, 0.75f, 0.75f, 1});
        // The clips below address this child by the name "Glow"; a rename here has to be made in
        // both of them.
        GameObject* glow = Panel(lamp, "Glow", 0, 0, 40, 40, Color{1, 0.8f, 0.1f, 1}, "panel", false);
        (void)glow;
        // LampStart swells from 0.6 to 1.15 and LampGlow settles from 1.15 to 1, so they join
        // smoothly when played in that order. Each switches the glow on at its start, and neither
        // switches it off.
        AnimationClip on = AnimationClip::ScaleTo("LampStart", 0.25, {0.6f, 0.6f, 1}, {1.15f, 1.15f, 1});
        on.AddActive(0, true, "Glow");
        AnimationClip shine = AnimationClip::ScaleTo("LampGlow", 0.3, {1.15f, 1.15f, 1}, {1, 1, 1});
        shine.AddActive(0, true, "Glow");
        Clips(lamp, {on, shine});
        *lamps[i] = lamp;
    }
}

// Lays out two boxes for letters, the answer above and the tiles to choose from below. Both are
// left empty here; the grids place whatever children are added later, so letters need no positions
// of their own.
void BuildLetterBoard(GameObject* canvas, PvPController* play) {
    GameObject* answerBox = Node(canvas, "Answer", 0, -62, 500, 100);
    auto* answerGrid = answerBox->AddComponent<engine::GridLayoutGroup>();
    // Sized to the box of 500 by 100. Eleven cells take 11 * 40 + 10 * 4 = 480, while a twelfth
    // would need 528. Two rows take 2 * 48 + 4 = 100, the full height.
    answerGrid->cellSize = {40, 48};
    answerGrid->spacing = {4, 4};
    answerGrid->childAlignment = engine::TextAnchor::MiddleCenter;
    play->pAnswer = answerBox;
    GameObject* tileBox = Node(canvas, "Variants", 0, -258, 520, 270);
    auto* tileGrid = tileBox->AddComponent<engine::GridLayoutGroup>();
    tileGrid->cellSize = {58, 60};
    tileGrid->spacing = {6, 6};
    tileGrid->childAlignment = engine::TextAnchor::MiddleCenter;
    // Six columns are forced, although the width of 520 has room for more: 6 * 58 + 5 * 6 = 378.
    // Four rows take 4 * 60 + 3 * 6 = 258 of the 270, so 24 tiles fit; a fifth row would run out
    // of the box.
    tileGrid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    tileGrid->constraintCount = 6;
    play->pVariants = tileBox;
}

// Builds the four-answer variant of the riddle. The panel spans y -390 to -10, the same area as
// the letter board's boxes, so showing both at once would put one over the other.
void BuildQuizPanel(GameObject* canvas, PvPController* play, const engine::Ref<PvPController>& playRef) {
    GameObject* quiz = Node(canvas, "VictorinaPanel", 0, -200, 520, 380, false);
    play->VictorinaPanel = quiz;
    engine::Ref<GameObject>* answers[4] = {&play->AnswerObject1, &play->AnswerObject2, &play->AnswerObject3,
                                           &play->AnswerObject4};
    engine::Ref<Text>* answerTexts[4] = {&play->Answer1, &play->Answer2, &play->Answer3, &play->Answer4};
    for (int k = 1; k <= 4; ++k) {
        // Answers are numbered from 1 in the object names and in VictorinaClicked, while the
        // arrays count from 0. The handler copies k, since the loop variable is gone when the
        // press comes. Rows are 84 apart: k = 1 gives y 96, k = 4 gives -156.
        engine::Button* b = MakeButton(quiz, "Answer" + std::to_string(k), "", 0, 180.0f - 84.0f * k, 480, 70,
                                       [playRef, k] {
                                           if (playRef) playRef->VictorinaClicked(k);
                                       });
        GameObject* o = b->gameObject();
        Clips(o, {In("RiseObject"), Out("FadeObject")});
        // Each answer is switched off on its own, apart from the panel. RiseObject switches on
        // just the answer it plays on, so activating the panel alone shows no answers.
        o->SetActive(false);
        *answers[k - 1] = o;
        *answerTexts[k - 1] = TextOn(o);
        if (Text* t = TextOn(o)) t->bestFit = true;
    }
}

// Three buttons in one row, 30 apart: chat from x -260 to -120, stop waiting from -90 to 90, exit
// from 120 to 260. Chat and stop waiting are handed to the room as objects; the exit button is
// reached through its handler alone.
void BuildBottomRow(GameObject* canvas, GameHandler* room, const engine::Ref<GameHandler>& roomRef) {
    const auto LR = DataHelper::LR;
    room->ChatButton = MakeButton(canvas, "ChatButton", LR("Чат", "Chat"), -190, -432, 140, 60, [roomRef] {
                           if (roomRef) roomRef->TurnMessagePanel();
                       })->gameObject();
    engine::Button* cancel = MakeButton(canvas, "Friend_Wait_Cancel", LR("Не ждать", "Stop waiting"), 0, -432, 180, 60,
                                        [roomRef] {
                                            if (roomRef) roomRef->CancelWait();
                                        });
    Clips(cancel->gameObject(), {In("RiseObject"), Out("FadeObject")});
    // Hidden until its RiseObject clip, which activates it, is played.
    cancel->gameObject()->SetActive(false);
    room->Friend_Wait_Cancel = cancel->gameObject();
    // Does not leave the duel by itself: it opens the exit panel, where "ExitYes" calls ImExit.
    MakeButton(canvas, "ExitButton", LR("Выход", "Exit"), 190, -432, 140, 60, [roomRef] {
        if (roomRef) roomRef->TurnExitPanel();
    });
}

void BuildResultScroll(GameObject* canvas, PvPController* play) {
    GameObject* scroll =
        PassThrough(Panel(canvas, "Scroll", 0, -150, 490, 250, Color{1, 0.97f, 0.85f, 0.99f}, "panel", false));
    // FadeObject leaves the scroll active at alpha 0 while it still lies over the letter board.
    // PassThrough is what keeps the invisible scroll from swallowing presses meant for the tiles.
    Clips(scroll, {In("RiseObject"), Out("FadeObject", kClip, false)});
    Text* scrollText = Label(scroll, "ScrollText", "", 0, 0, 460, 230, 22);
    scrollText->bestFit = true;
    play->Scroll = scroll;
    play->Scroll_Text = scrollText->gameObject();
}

// Announces the game type and the opponent's avatar and description. The texts start empty and are
// reached through the controller's fields.
void BuildStartBanner(GameObject* canvas, PvPController* play) {
    GameObject* banner = PassThrough(
        Panel(canvas, "RiddlerFromScroll", 0, -150, 470, 230, Color{0.93f, 0.97f, 1, 0.99f}, "panel", false));
    // Same clip names as on the result scroll, but slower, and here the fade ends by switching the
    // banner off. Clips belong to the object they are attached to, so equal names do not clash.
    Clips(banner, {In("RiseObject", 0.5), Out("FadeObject", 0.5)});
    play->RiddlerFromScroll = banner;
    play->GameTypeINFOScroll = Label(banner, "GameTypeINFOScroll", "", 0, 70, 440, 70, 24)->gameObject();
    play->YourOpponentAvatarScroll = Avatar(banner, "YourOpponentAvatarScroll", -150, -40, 90);
    Text* vs = Label(banner, "YourOpponentINFOScroll", "", 50, -40, 300, 90, 22);
    vs->bestFit = true;
    play->YourOpponentINFOScroll = vs->gameObject();
}

// Builds the panel of ready-made phrases: an avatar and a caption line at the top, eight phrase
// buttons in two columns, and a close button. The phrase texts are left empty, with the room
// holding references to the buttons and to their labels.
void BuildMessagePanel(GameObject* canvas, GameHandler* room, const engine::Ref<GameHandler>& roomRef) {
    const auto LR = DataHelper::LR;
    GameObject* chat = Panel(canvas, "MessagePanel", 0, -165, 510, 470, Color{0.97f, 0.97f, 1, 0.99f}, "panel", false);
    // Sliding out only moves the panel 600 down; it stays active there, since SlideOut is not
    // asked to switch it off.
    Clips(chat, {SlideIn("MessagePanelStart", {0, -600, 0}), SlideOut("MessagePanelEnd", {0, -600, 0})});
    room->MessagePanel = chat;
    room->MessAvatar = Avatar(chat, "MessAvatar", -195, 185, 70);
    Clips(room->MessAvatar.get(), {In("RiseObject")});
    room->SayToOpponent = Label(chat, "SayToOpponent", "", 45, 185, 380, 50, 22);
    engine::Ref<GameObject>* phrases[8] = {&room->MyMessage1, &room->MyMessage2, &room->MyMessage3, &room->MyMessage4,
                                           &room->MyMessage5, &room->MyMessage6, &room->MyMessage7, &room->MyMessage8};
    engine::Ref<Text>* phraseTexts[8] = {&room->MyMessageText1, &room->MyMessageText2, &room->MyMessageText3,
                                         &room->MyMessageText4, &room->MyMessageText5, &room->MyMessageText6,
                                         &room->MyMessageText7, &room->MyMessageText8};
    for (int n = 1; n <= 8; ++n) {
        // Odd numbers go left, even ones right. The row comes from integer division before the
        // cast, so both numbers of a pair share it: n = 5 and n = 6 give (n - 1) / 2 = 2 and y =
        // 100 - 164 = -64. Casting n first would give half rows.
        const float x = (n % 2 == 1) ? -122.0f : 122.0f;
        const float y = 100.0f - 82.0f * static_cast<float>((n - 1) / 2);
        // The phrase number, 1 to 8, is what MyMessageSend receives, so it has to stay in step
        // with the MyMessage fields, which are filled at index n - 1.
        engine::Button* b = MakeButton(chat, "MyMessage" + std::to_string(n), "", x, y, 236, 72, [roomRef, n] {
            if (roomRef) roomRef->MyMessageSend(n);
        });
        Clips(b->gameObject(), {In("RiseObject"), Out("FadeObject", kClip, false)});
        *phrases[n - 1] = b->gameObject();
        Text* t = TextOn(b->gameObject());
        t->fontSize = 17;
        t->bestFit = true;
        *phraseTexts[n - 1] = t;
    }
    MakeButton(chat, "MessageClose", LR("Закрыть", "Close"), 0, -200, 200, 50, [roomRef] {
        if (roomRef) roomRef->CloseMessagePanel();
    });
}

// The confirmation for leaving. The question is left empty and stored in ExitPanelText; Yes goes
// to ImExit and No to CloseExitPanel.
void BuildExitPanel(GameObject* canvas, GameHandler* room, const engine::Ref<GameHandler>& roomRef) {
    const auto LR = DataHelper::LR;
    GameObject* exit = Panel(canvas, "ExitPanel", 0, 0, 470, 270, Color{1, 0.95f, 0.93f, 0.99f}, "panel", false);
    // ExitPanelEnd only fades the panel and does not deactivate it.
    Clips(exit, {In("ExitPanelStart"), Out("ExitPanelEnd", kClip, false)});
    room->ExitPanel = exit;
    Text* exitText = Label(exit, "ExitPanelText", "", 0, 50, 440, 130, 22);
    exitText->bestFit = true;
    room->ExitPanelText = exitText;
    MakeButton(exit, "ExitYes", LR("Да", "Yes"), -100, -80, 170, 60, [roomRef] {
        if (roomRef) roomRef->ImExit();
    });
    MakeButton(exit, "ExitNo", LR("Нет", "No"), 100, -80, 170, 60, [roomRef] {
        if (roomRef) roomRef->CloseExitPanel();
    });
}

// Creates the two controllers, links them to each other, then builds the screen piece by piece,
// each builder filling the controllers' fields for what it made. No canvas option is set here, so
// unlike the lobby this scene asks for no back button.
void BuildDuel() {
    const engine::Settings& config = engine::Application::Config();
    BuildNetworkManager();
    CanvasOptions options;
    CanvasParts parts = BuildCanvas(options);
    GameObject* canvas = parts.canvas;
    Buttons* hub = parts.hub;

    // The play component first: the room's creation (a bot duel starts at once) finds it.
    auto* play = canvas->AddComponent<PvPController>();
    auto* room = canvas->AddComponent<GameHandler>();
    // From here the links are filled. Both AddComponent calls have already returned, so work done
    // inside them sees neither these fields nor the widgets built further down.
    play->pCanvas = canvas;
    play->ButtonsScript = hub;
    play->curGameHandler = room;
    // Templates are found by name, spaces included, so these must match the registered names
    // exactly.
    play->BlankLetter = engine::Template{"Blank letter"};
    play->AnswerLetter = engine::Template{"Answer letter"};
    play->VariantLetter = engine::Template{"Variant letter"};
    room->curPvpContoller = play;
    room->ButtonsScript = hub;
    room->DeclineCheck_URL = config.ServerUrl(kDeclineCheckPath);
    room->TechCloseOnlineMatch_URL = config.ServerUrl(kTechClosePath);
    room->CloseOnlineMatch_URL = config.ServerUrl(kClosePath);
    room->UpdateOnlineMatch_URL = config.ServerUrl(kUpdatePath);
    room->UpdateOnlineMatchAndStartBotGame_URL = config.ServerUrl(kUpdateBotPath);
    // One reference for each controller, passed to the builders and copied into every button
    // handler. A handler tests its copy before the call, so a press with no controller behind it
    // does nothing.
    engine::Ref<GameHandler> roomRef = room;
    engine::Ref<PvPController> playRef = play;

    // ---- the room caption
    Text* caption = Label(canvas, "RoomName", "", 0, 452, 520, 40, 14, Color::Gray);
    caption->bestFit = true;
    room->RoomName = caption->gameObject();

    // ---- the players, their clocks, the stake and the shared countdown
    BuildPlayers(canvas, play, room, roomRef);

    // ---- the bubbles
    BuildBubbles(canvas, room);

    // ---- the question
    GameObject* question = BuildQuestionBlock(canvas, play);

    // ---- the lamps, just below the question: they come and go with it
    BuildLamps(question, play);

    // ---- the letter board
    BuildLetterBoard(canvas, play);

    // ---- the quiz
    BuildQuizPanel(canvas, play, playRef);

    // ---- the bottom row: chat, stop waiting, leave
    BuildBottomRow(canvas, room, roomRef);

    // ---- overlays: the result scroll, the start banner, the phrase panel, the exit panel
    BuildResultScroll(canvas, play);
    // The chat and exit panels follow in this order because they overlap: chat covers y -400 to
    // 70, exit -135 to 135. As the last sibling, the exit question lies over an open chat.
    BuildStartBanner(canvas, play);
    BuildMessagePanel(canvas, room, roomRef);
    BuildExitPanel(canvas, room, roomRef);
}

// ---------------------------------------------------------------- "PVPAFTERGAME"

void BuildResults() {
    const auto LR = DataHelper::LR;
    const engine::Settings& config = engine::Application::Config();
    CanvasOptions options;
    options.scorePanel = true;
    options.settingsPanel = true;
    options.bugReport = true;
    CanvasParts parts = BuildCanvas(options);
    GameObject* canvas = parts.canvas;
    Buttons* hub = parts.hub;

    auto* end = canvas->AddComponent<PvpGameEndController>();
    // Copied into the button handlers below, which outlive this function.
    engine::Ref<PvpGameEndController> self = end;
    end->AdsGiftPHP_Url = config.ServerUrl(kAdsGiftPath);
    end->PHP_OnlineGameFindBOT = config.ServerUrl(kFindBotPath);
    // Unlike the two addresses above, this is read as a plain setting, by section and key, and is
    // not joined to the server.
    end->AdsUnitId = config.Get("ads", "interstitial_unit");
    // Depends on options.scorePanel being set above: that is what makes BuildCanvas build the
    // panel.
    end->ScorePanel = parts.scorePanel;
    end->ButtonsScript = hub;

    // Under the expanded score panel (down to 240 px above the centre), above the buttons.
    GameObject* results = Panel(canvas, "ResultPanel_PVP", 0, -52, 520, 560, Color{1, 1, 1, 1}, "panel", false);
    Clips(results, {SlideIn("WinLosePanelStart", {0, -900, 0}), SlideOut("WinLosePanelEnd", {0, -900, 0})});
    end->pResults = results;
    // The three outcome pictures share one place and start switched off, so the one for the actual
    // outcome has to be activated. A draw uses the "star" sprite.
    auto picture = [&](const char* name, const char* sprite) {
        GameObject* p = Picture(results, name, sprite, 0, 210, 100, 100)->gameObject();
        p->SetActive(false);
        return p;
    };
    end->WinImage = picture("WinImage", "win");
    end->LoseImage = picture("LoseImage", "lose");
    end->DrawImage = picture("DrawImage", "star");

    // Makes one outcome text and writes both the container and its label into the controller's
    // fields through the reference parameters. The clip is on the container, so the label grows
    // along with it. The three blocks share one place.
    auto block = [&](const char* name, engine::Ref<GameObject>& obj, engine::Ref<GameObject>& text) {
        GameObject* b = Node(results, name, 0, 85, 500, 140, false);
        Clips(b, {Pop("TextToBig")});
        Text* l = Label(b, std::string(name) + "Text", "", 0, 0, 500, 140, 22);
        l->bestFit = true;
        obj = b;
        text = l->gameObject();
    };
    block("WinResults", end->WinResults, end->WinResults_TEXT);
    block("LoseResults", end->LoseResults, end->LoseResults_TEXT);
    block("DrawResults", end->DrawResults, end->DrawResults_TEXT);

    // Gain and loss share the same spot and differ in colour, green against red. Both start
    // switched off, and showing both would print one over the other.
    Text* coinsWin = Label(results, "CoinsWinResult", "", 0, -15, 300, 56, 36, Color{0.1f, 0.55f, 0.1f, 1});
    Clips(coinsWin->gameObject(), {Pop("TextToBig2")});
    coinsWin->gameObject()->SetActive(false);
    end->CoinsWinResult_TEXT = coinsWin->gameObject();
    Text* coinsLose = Label(results, "CoinsLoseResult", "", 0, -15, 300, 56, 36, Color{0.7f, 0.1f, 0.1f, 1});
    Clips(coinsLose->gameObject(), {Pop("TextToBig2")});
    coinsLose->gameObject()->SetActive(false);
    end->CoinsLoseResult_TEXT = coinsLose->gameObject();

    // One progress line, returned through the two references. All four calls pass y -65, so the
    // lines are alternatives for a single row, not a list.
    auto progress = [&](const char* name, float y, engine::Ref<GameObject>& obj, engine::Ref<GameObject>& text) {
        GameObject* b = Node(results, name, 0, y, 480, 40, false);
        obj = b;
        text = Label(b, std::string(name) + "Text", "", 0, 0, 480, 40, 22, Color{0.2f, 0.3f, 0.7f, 1})->gameObject();
    };
    progress("ProgressLevel", -65, end->ProgressLevel, end->ProgressLevel_TEXT);
    progress("MidProgressLevel", -65, end->MidProgressLevel, end->MidProgressLevel_TEXT);
    progress("PerkProgress", -65, end->PerkProgress, end->PerkProgress_TEXT);
    progress("MidPerkProgress", -65, end->MidPerkProgress, end->MidPerkProgress_TEXT);

    // One advert offer: a button with a reward line under it. All three buttons call the same
    // ShowAdverisment without an argument, so the outcome has to be known to the controller and
    // cannot be told from the press.
    auto offer = [&](const char* name, const std::string& caption, engine::Ref<GameObject>& obj,
                     engine::Ref<GameObject>& reward) {
        engine::Button* b = MakeButton(results, name, caption, 0, -130, 400, 60, [self] {
            if (self) self->ShowAdverisment();
        });
        GameObject* o = b->gameObject();
        Clips(o, {Pop("TextToBig2"), AnimationClip::ScaleTo("TextToSmall", 0.3, {1, 1, 1}, {0.85f, 0.85f, 1})});
        o->SetActive(false);
        obj = o;
        // A child of the button, so it is hidden along with it, yet it has its own switch and must
        // be activated separately. The button's lower edge is at -30 and this line of 32 centred
        // at -46 starts right there.
        Text* r = Label(o, std::string(name) + "Reward", "", 0, -46, 400, 32, 22, Color{0.1f, 0.55f, 0.1f, 1});
        Clips(r->gameObject(), {Pop("TextToBig2")});
        r->gameObject()->SetActive(false);
        reward = r->gameObject();
    };
    offer("WinAdsVideo", LR("Увеличить выигрыш:", "Increase your gain:"), end->WinAdsVideo, end->WinAdsText);
    offer("LoseAdsVideo", LR("Снизить потери:", "Reduce losses:"), end->LoseAdsVideo, end->LoseAdsText);
    offer("DrawAdsVideo", LR("Получить бонус:", "Get a bonus:"), end->DrawAdsVideo, end->DrawAdsText);
    // Must follow the offer calls, which fill WinAdsVideo and LoseAdsVideo. Each button now holds
    // two texts; the search is meant to yield the caption, which MakeButton made before the reward
    // line was added.
    end->ADSWin_TEXT = TextOn(end->WinAdsVideo.get())->gameObject();
    end->ADSLose_TEXT = TextOn(end->LoseAdsVideo.get())->gameObject();

    GameObject* proverb = Node(results, "LatinProverb", 0, -228, 480, 50, false);
    AnimationClip pulse = AnimationClip::Make("Score", 0.6);
    // Grows to 1.08 in the first half and returns to 1 in the second. The halves meet at 0.3 with
    // equal scale, and the clip ends where it began, so it can be repeated without a jump.
    pulse.AddScale(0, 0.3f, {1, 1, 1}, {1.08f, 1.08f, 1}).AddScale(0.3f, 0.6f, {1.08f, 1.08f, 1}, {1, 1, 1});
    Clips(proverb, {Pop("TextToBig"), pulse});
    end->LatinProverb = proverb;
    Text* proverbText = Label(proverb, "LatinProverbText", "", 0, 0, 480, 50, 20, Color{0.4f, 0.3f, 0.1f, 1});
    proverbText->bestFit = true;
    end->LatinProverb_TEXT = proverbText->gameObject();

    // ---- the buttons
    auto button = [&](const char* name, const std::string& caption, float x, float w, std::function<void()> press,
                      std::vector<AnimationClip> clips) {
        engine::Button* b = MakeButton(canvas, name, caption, x, -420, w, 66, std::move(press));
        Clips(b->gameObject(), clips);
        return b->gameObject();
    };
    // Two pairs of clips with the same movement under different names. Each button of the row
    // slides its own way: this one left, the new duel button down, the friend button right.
    end->BackButton = button("BackButton", LR("Назад", "Back"), -180, 160,
                             [self] {
                                 if (self) self->Exit();
                             },
                             {SlideIn("BigBackStart", {-250, 0, 0}), SlideOut("BigBackEnd", {-250, 0, 0}),
                              SlideIn("BigBackMidStart", {-250, 0, 0}), SlideOut("BigBackMidEnd", {-250, 0, 0})});
    end->NewGameButton = button("NewGameButton", LR("Новая дуэль", "New duel"), 0, 180,
                                [self] {
                                    if (self) self->StartOnlineSession();
                                },
                                {SlideIn("BigNewGameStart", {0, -200, 0}), SlideOut("BigNewGameEnd", {0, -200, 0}),
                                 SlideIn("BigNewGame2Start", {0, -200, 0}), SlideOut("BigNewGame2End", {0, -200, 0})});
    end->FriendButton = button("FriendButton", LR("В друзья", "Add friend"), 180, 160,
                               [self] {
                                   if (self) self->MakeFrends();
                               },
                               {SlideIn("BanButtonStart", {250, 0, 0}), SlideOut("BanButtonEnd", {250, 0, 0})});
    // Starts hidden, unlike its two neighbours. BanButtonStart switches it on at time 0, so
    // playing that clip is enough to show it.
    end->FriendButton->SetActive(false);
}

}  // namespace

// "Lobby", "PVPRiddle", "PVPAFTERGAME" and the duel's two templates.
void RegisterDuel() {
    // Hands over the builder functions; nothing is built at this point. The names are the ones
    // used above in the engine::Template values and in the network manager's scene fields.
    engine::Templates::Register("MultiplayerObject", BuildMultiplayerObject);
    engine::Templates::Register("PlayerObject", BuildPlayerObject);
    engine::Scenes::Register("Lobby", BuildLobby);
    engine::Scenes::Register("PVPRiddle", BuildDuel);
    engine::Scenes::Register("PVPAFTERGAME", BuildResults);
    // Fields left out of the braces keep their defaults. Designated initialisers must follow the
    // order in which the profile declares its fields. openedBy is a pointer to a member function,
    // so it needs a Buttons object to be called on.
    RegisterSceneProfile("Lobby", {.hidesScore = true, .openedBy = &Buttons::Lobby});
    // The duel room is left by its exit panel only (its GameHandler takes the back key).
    RegisterSceneProfile("PVPRiddle", {.backKey = BackKey::ScreensOnly});
    RegisterSceneProfile("PVPAFTERGAME", {.role = HubRole::DuelResults});
}

}  // namespace scenes
