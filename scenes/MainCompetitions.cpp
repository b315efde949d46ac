// The main menu's entry checks and monthly competitions (see MainCompetitions.h).
#include "scenes/MainCompetitions.h"

#include <functional>
#include <string>
#include <vector>

#include "core/AvatarShow.h"
#include "core/Buttons.h"
#include "core/DataHelper.h"
#include "scenes/Swipes.h"
#include "duel/FinishTournament.h"
#include "duel/StartGame.h"
#include "engine/runtime/Engine.h"
#include "engine/services/Services.h"
#include "engine/ui/Ui.h"
#include "scenes/Widgets.h"

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Text;

// Fully opaque (alpha 1), so the menu behind the scroll and the progress panel does not show
// through their text.
const Color kSheet{1, 1, 1, 1};
const Color kBlock{0.96f, 0.94f, 0.88f, 1};
const Color kDark{0.2f, 0.23f, 0.27f, 1};

std::string Lr(const char* ru, const char* en) { return DataHelper::LR(ru, en); }

// Switches off the label's whole object and hands the same pointer back, so the call can wrap
// Label inside an assignment. Setting the text later is not enough to show such a label; its
// object has to be activated too.
Text* Hidden(Text* t) {
    t->gameObject()->SetActive(false);
    return t;
}

// The notice objects, laid out inside the hub's message panel (470 x 320, its OK
// button at the bottom): title, the other player's avatar and the coin, the body
// between them, the amount.
void BuildNotice(GameObject* panel, FinishTournament* ft) {
    // The labels and the coin start switched off because they share the panel with the hub's
    // messages; left on, the coin would sit over an ordinary message. Showing a notice means
    // turning on the parts it needs.
    ft->CongratsText = Hidden(Label(panel, "CongratsText", "", 0, 118, 440, 50, 24));
    ft->CongratsText->bestFit = true;
    ft->CongratsText->maxFontSize = 24;
    // The body text is 240 wide around x 0, so it runs from -120 to 120. The avatar ends at -128
    // and the coin begins at 135, so a wider text would soon run into them.
    GameObject* avatar = Node(panel, "AvatarImage", -170, 40, 84, 84, false);
    avatar->AddComponent<engine::Image>()->sprite = "avatar_1";
    avatar->AddComponent<AvatarShow>();
    ft->AvatarImage = avatar;
    GameObject* leo = Picture(panel, "LeoImage", "coin", 170, 40, 70, 70)->gameObject();
    leo->SetActive(false);
    ft->LeoImage = leo;
    ft->CommonText = Hidden(Label(panel, "CommonText", "", 0, 40, 240, 100, 20));
    ft->CommonText->bestFit = true;
    ft->CommonText->maxFontSize = 20;
    // The amount and PlaceText below have the same position and size, so a notice can show one of
    // them at a time.
    ft->MoneyPointsText = Hidden(Label(panel, "MoneyPointsText", "", 0, -45, 440, 50, 26, kDark));
    ft->PlaceText = Hidden(Label(panel, "PlaceText", "", 0, -45, 440, 50, 22));
}

// The scroll of results, rules and the update offer, over the menu from under the score
// panel down to the row of small buttons (it covers the friends' and administrators' rows whole).
void BuildScroll(GameObject* canvas, FinishTournament* ft) {
    // Centred at y 40 and 650 high, the sheet runs from 365 down to -285. The small buttons of the
    // main menu start at -293, so they stay uncovered by 8 units.
    GameObject* scroll = Panel(canvas, "TOURNAMENT_info", 0, 40, 500, 650, kSheet, "panel", false);
    OnSwipe(scroll, ft, &FinishTournament::DirectCloseScroll, SwipeWay::Both);
    HubClips(scroll, {"RiseObject", "FadeObject"});
    ft->ScrollImage = scroll;
    ft->TournamentType = Label(scroll, "TournamentType", "", 0, 260, 460, 80, 26);
    // The three pictures share one spot, and nothing here switches any of them off. The one that
    // suits the competition has to be chosen when the scroll is filled.
    ft->TournamentType1Image = Picture(scroll, "TournamentType1Image", "star", 0, 160, 80, 80)->gameObject();
    ft->TournamentType2Image = Picture(scroll, "TournamentType2Image", "win", 0, 160, 80, 80)->gameObject();
    ft->TournamentType3Image = Picture(scroll, "TournamentType3Image", "coin", 0, 160, 80, 80)->gameObject();
    // PlaceMIDDLE, the three place lines, DescriptionMIDDLE and UpdateDescription overlap in the
    // middle of the sheet. They serve different contents of the same scroll, so those not in use
    // must be hidden or left empty.
    ft->PlaceMIDDLE = Label(scroll, "PlaceMIDDLE", "", 0, 10, 460, 220, 22);
    ft->PlaceMIDDLE->bestFit = true;
    ft->PlaceMIDDLE->maxFontSize = 22;
    ft->Place1Text = Label(scroll, "Place1Text", "", 0, 80, 440, 44, 24);
    ft->Place2Text = Label(scroll, "Place2Text", "", 0, 35, 440, 44, 24);
    ft->Place3Text = Label(scroll, "Place3Text", "", 0, -10, 440, 44, 24);
    ft->PlaceMYText = Label(scroll, "PlaceMYText", "", 0, -90, 460, 60, 22);
    ft->WinPointsText = Label(scroll, "WinPointsText", "", 0, -170, 460, 50, 26, kDark);
    ft->DescriptionMIDDLE = Label(scroll, "DescriptionMIDDLE", "", 0, -50, 460, 400, 20);
    ft->DescriptionMIDDLE->bestFit = true;
    ft->DescriptionMIDDLE->maxFontSize = 20;

    Text* update = Label(scroll, "UpdateDescription", "", 0, 60, 460, 320, 20);
    update->bestFit = true;
    update->maxFontSize = 20;
    ft->UpdateDescription = update;
    // The question and both buttons hang on the text's own object, so switching that object on or
    // off takes the whole update offer with it. Their positions count from the text at y 60: the
    // buttons at -265 land at -205 on the sheet.
    GameObject* u = update->gameObject();
    ft->BottomQuestion = Label(u, "BottomQuestion", "", 0, -205, 460, 44, 22);
    // The handlers hold ft as a plain pointer, so the component has to stay on the canvas for as
    // long as these buttons can be pressed.
    MakeButton(u, "UpdateAgree", Lr("Обновить", "Update"), -110, -265, 190, 60, [ft] { ft->UpdateAgree(); });
    MakeButton(u, "UpdateDecline", Lr("Позже", "Later"), 110, -265, 190, 60, [ft] { ft->UpdateDecline(); });
}

// The progress panel: one block per competition, its text, its day count and its rules button.
void BuildProgress(GameObject* canvas, FinishTournament* ft) {
    GameObject* panel = Panel(canvas, "TournamentProgress", 0, 40, 500, 650, kSheet, "panel", false);
    OnSwipe(panel, ft, &FinishTournament::TournamentProgressClose, SwipeWay::Both);
    HubClips(panel, HubClipNames("HelpPanel2"));  // "RiddleTextDown", "RiddleTextUp"
    ft->TournamentProgressPanel = panel;
    struct Row {
        const char* name;
        float y;
        int rules;
        engine::Ref<GameObject>* text;
        engine::Ref<GameObject>* days;
    };
    // Each row pairs a block with the two FinishTournament fields it fills, passed by address so
    // the loop can assign them. The numbers 1 to 3 go to ShowDescription; the update button uses
    // 4, so a new competition needs another number.
    const Row rows[] = {
        {"Tour", 210, 1, &ft->TournamentProgressTour, &ft->TournamentProgressTourDays},
        {"PVP", 0, 2, &ft->TournamentProgressPVP, &ft->TournamentProgressPVPDays},
        {"RIDDLE", -210, 3, &ft->TournamentProgressRIDDLE, &ft->TournamentProgressRIDDLEDays},
    };
    for (const Row& r : rows) {
        // The id is spliced into the object names: "Tour" gives "TournamentProgressTourBlock",
        // "TournamentProgressTour", "TournamentProgressTourDays" and "RulesTourButton".
        const std::string id = r.name;
        GameObject* block = Panel(panel, "TournamentProgress" + id + "Block", 0, r.y, 480, 200, kBlock);
        // The text spans -230 to 80 and the day count 85 to 235, so the two columns keep a gap of
        // 5 inside the 480 wide block.
        Text* text = Label(block, "TournamentProgress" + id, "", -75, 0, 310, 188, 18);
        text->alignment = engine::TextAnchor::MiddleLeft;
        text->bestFit = true;
        text->maxFontSize = 18;
        *r.text = text->gameObject();
        Text* days = Label(block, "TournamentProgress" + id + "Days", "", 160, 35, 150, 80, 18, kDark);
        days->bestFit = true;
        days->maxFontSize = 18;
        *r.days = days->gameObject();
        // Copied to a local and captured by value, because the press comes long after the loop and
        // its rows array are gone.
        const int type = r.rules;
        MakeButton(block, "Rules" + id + "Button", "?", 160, -50, 64, 64, [ft, type] { ft->ShowDescription(type); });
    }
}

// Builds one button of the crowded row, with a caption that shrinks to fit, and returns its object
// for a FinishTournament field. Two states are separate here: interactable says whether a press
// works, while the object's active state says whether the button is seen at all.
GameObject* SmallButton(GameObject* canvas, const std::string& name, const std::string& caption, float x, float y,
                        float w, float h, std::function<void()> press, const std::vector<std::string>& clips,
                        bool interactable = true) {
    engine::Button* b = MakeButton(canvas, name, caption, x, y, w, h, std::move(press));
    b->interactable = interactable;
    if (auto* t = b->gameObject()->GetComponentInChildren<Text>(true)) {
        t->fontSize = 16;
        t->bestFit = true;
        t->maxFontSize = 16;
    }
    HubClips(b->gameObject(), clips);
    b->gameObject()->SetActive(false);  // the competitions' start shows what the player's role allows
    return b->gameObject();
}

}  // namespace

// Both menus get StartGame and FinishTournament on the canvas and the notice inside the message
// panel. Offline, the play button is then rewired and the rest skipped; online, the buttons, the
// progress panel and the scroll follow. The hub must already be built, since its message panel and
// the canvas are used straight away.
void BuildMainCompetitions(const CanvasParts& parts, bool online) {
    const engine::Settings& config = engine::Application::Config();
    GameObject* canvas = parts.canvas;
    Buttons* hub = parts.hub;

    auto* start = canvas->AddComponent<StartGame>();
    start->PHP_CheckExit = config.ServerUrl("/check_exit.php");
    start->PHP_CheckWinLose = config.ServerUrl("/check_win_lose.php");
    start->PlayerInfo = engine::Template{"PlayerInfo"};
    start->Score = parts.scoreText;

    auto* ft = canvas->AddComponent<FinishTournament>();
    ft->PHP_CheckTournament = config.ServerUrl("/check_tournament.php");
    ft->PHP_TournamentProgress_Url = config.ServerUrl("/tournament_progress.php");
    ft->PHP_FinishTournament_Url = config.ServerUrl("/finish_tournament.php");
    ft->PHP_FinishTournamentPVP_Url = config.ServerUrl("/finish_tournament_pvp.php");
    ft->PHP_FinishTournamentRiddles_Url = config.ServerUrl("/finish_tournament_riddles.php");
    ft->PHP_BotMoney_Url = config.ServerUrl("/bot_money.php");
    ft->SecretKey = DataHelper::ConfiguredRequestKey();
    ft->StorePageUrl = config.Get("links", "store_page");
    // Without a message panel the notice is skipped and its fields in ft are not assigned here.
    if (hub->ErrorMessagePanel) BuildNotice(hub->ErrorMessagePanel.get(), ft);

    if (!online) {
        if (GameObject* play = canvas->FindChild("BigButton"))
            if (auto* b = play->GetComponent<engine::Button>()) {
                // The old listeners go first; otherwise one press would run the button's earlier
                // action as well as GetRiddle.
                b->onClick.RemoveAllListeners();
                b->onClick.AddListener([start] { start->GetRiddle(); });
            }
        // Offline the administrators' buttons, the update button, the scroll and the progress
        // panel are never made, so the fields for them stay unassigned by this function.
        return;
    }

    // One row between the friends' row and the question block: the administrators' five
    // buttons, then moderation. The update offer sits in the bottom row, beside the music.
    const float rowY = 259, w = 80, h = 44, step = 84, x0 = -210;
    const std::vector<std::string> lesser = {"LesserStart", "LesserEnd"};
    // Six buttons 80 wide at steps of 84 fill x from -250 to 250 with gaps of 4. Vertically the
    // row covers 237 to 281, which leaves 7 units to the question block (top 230) and 7 to the
    // friends' buttons (bottom 288).
    ft->finishtournamentbutton = SmallButton(canvas, "FinishTournamentButton", Lr("Турнир", "Tourn."), x0, rowY, w, h,
                                             [ft] { ft->FTournament(); }, lesser);
    ft->finishpvptournamentbutton = SmallButton(canvas, "FinishPVPTournamentButton", "PvP", x0 + step, rowY, w, h,
                                                [ft] { ft->FTournamentPVP(); }, lesser);
    ft->finishriddletournamentbutton = SmallButton(canvas, "FinishRiddleTournamentButton", Lr("Загадки", "Riddles"),
                                                   x0 + 2 * step, rowY, w, h, [ft] { ft->FTournamentRiddles(); }, lesser);
    // Opens a scene, so it is greyed out when that scene is not registered, even if the player's
    // role makes the button visible.
    ft->addnewriddlebutton = SmallButton(canvas, "AddNewRiddleButton", Lr("+Загадка", "+Riddle"), x0 + 3 * step, rowY,
                                         w, h, [hub] { hub->AddNewRiddle(); }, lesser, engine::Scenes::Has("Z_AddRiddle"));
    ft->botmoneybutton = SmallButton(canvas, "BotMoneyButton", Lr("Боты", "Bots"), x0 + 4 * step, rowY, w, h,
                                     [ft] { ft->ChangeMoney(); }, lesser);
    ft->moderateriddlebutton =
        SmallButton(canvas, "ModerateRiddleButton", Lr("Модерация", "Moderation"), x0 + 5 * step, rowY, w, h,
                    [hub] { hub->ModerateRiddle(); }, {"ModerationButtonStart", "ModerationButtonEnd"},
                    engine::Scenes::Has("Z_ModerateRiddle"));

    // The button is split between two components: StartGame holds the reference through which it
    // can be shown, while a press asks FinishTournament for description 4.
    engine::Button* update = MakeButton(canvas, "UpdateButton", Lr("Обновление!", "Update!"), 42, -420, 140, 76,
                                        [ft] { ft->ShowDescription(4); });
    if (auto* t = update->gameObject()->GetComponentInChildren<Text>(true)) t->fontSize = 18;
    update->gameObject()->SetActive(false);
    start->UpdateButton = update->gameObject();

    BuildProgress(canvas, ft);
    BuildScroll(canvas, ft);
    // Bottom left, beside the music switch.
    MakeButton(canvas, "TournamentProgressButton", Lr("Турниры", "Contests"), -190, -420, 150, 76,
               [ft] { ft->TournamentProgressClick(); });
}

}  // namespace scenes
