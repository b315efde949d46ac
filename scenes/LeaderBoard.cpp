// The leaderboard "LeaderBoard": the table of the top players with the player's own row,
// the tournament button with the hub's tournament panel (rules, sign-up, decline), the
// button that scrolls to the own row, and the achievements panel.
#include <string>

#include "community/GetTop.h"
#include "community/LeaderBoardLocalization.h"
#include "community/bl_TopUserInfo.h"
#include "core/Buttons.h"
#include "core/DataHelper.h"
#include "core/SceneProfile.h"
#include "scenes/Swipes.h"
#include "engine/anim/Animation.h"
#include "engine/runtime/Engine.h"
#include "engine/services/Services.h"
#include "engine/ui/Ui.h"
#include "play/AchievementControl.h"
#include "scenes/AchievementsPanel.h"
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

constexpr const char* kTopPath = "/top.php";
constexpr const char* kTopUserPath = "/top_user.php";
constexpr const char* kStartTournamentPath = "/start_tournament.php";
// One name in three uses: the key BuildRow is registered under, the row object's name and the
// value handed to GetTop::RowTemplate. The registered key and RowTemplate must stay equal, so
// change the name only here.
constexpr const char* kRowTemplate = "TopUserRow";

// The row size is shared by BuildRow, the heading and the grid's cell size, so the heading stays
// in line with the rows. A new width also needs new columns, which are laid out for 500.
constexpr float kRowWidth = 500;
constexpr float kRowHeight = 40;

const Color kBlock{0.98f, 0.96f, 0.9f, 0.97f};

// The columns of a row and of the heading: x and width.
struct Column {
    // x is the middle of the column, measured from the middle of the row.
    float x, w;
};
// The columns meet edge to edge inside the row's -250 to 250. The place column spans -248 to -208,
// the name -208 to -28, the wins -28 to 22. Widening one means shifting its neighbours too.
constexpr Column kPlace{-228, 40}, kName{-118, 180}, kWins{-3, 50}, kLosses{47, 50}, kScore{107, 70}, kRating{170, 56},
    kBadge{226, 44};

// Used by both the heading and the rows, so a column's place is set once. Best fit is capped at
// the given size, so a long value shrinks to its column and a short one does not grow.
Text* Cell(GameObject* row, const char* name, Column c, int size = 16) {
    Text* t = Label(row, name, "", c.x, 0, c.w, kRowHeight, size);
    t->bestFit = true;
    t->maxFontSize = size;
    return t;
}

// Builds a blank row: the cells have empty text and are handed to bl_TopUserInfo, through which
// they can be filled. The position is zero because the grid of the table places the rows.
GameObject* BuildRow(GameObject* parent) {
    GameObject* row = Panel(parent, kRowTemplate, 0, 0, kRowWidth, kRowHeight, Color{0.97f, 0.93f, 0.8f, 1});
    auto* info = row->AddComponent<bl_TopUserInfo>();
    info->m_number = Cell(row, "m_number", kPlace);
    Text* name = Cell(row, "m_name", kName);
    name->alignment = engine::TextAnchor::MiddleLeft;
    info->m_name = name;
    info->m_wins = Cell(row, "m_wins", kWins);
    info->m_losses = Cell(row, "m_losses", kLosses);
    info->m_score = Cell(row, "m_score", kScore);
    info->m_rating = Cell(row, "m_rating", kRating);
    // A participant of this month's tournament is marked with a plus.
    Text* badge = Label(row, "znak", "+", kBadge.x, 0, kBadge.w, kRowHeight, 24, Color{0.1f, 0.55f, 0.1f, 1});
    // The badge starts hidden, and znak holds its object rather than its text, so the whole mark
    // can be switched on for one row.
    badge->gameObject()->SetActive(false);
    info->znak = badge->gameObject();
    info->background = row->GetComponent<engine::Image>();
    return row;
}

AnimationClip In(const std::string& name, engine::Vector3 from, double length = 0.4) {
    return SlideFadeIn(name, from, length, true);
}
AnimationClip Out(const std::string& name, engine::Vector3 to, double length = 0.4, bool switchOff = false) {
    return SlideFadeOut(name, to, length, switchOff);
}

// The canvas comes first because it supplies the hub and the optional panels. The controls follow,
// and the lessons come last because they find their targets by object name.
void BuildLeaderBoard() {
    const engine::Settings& config = engine::Application::Config();
    const auto LR = DataHelper::LR;

    CanvasOptions options;
    options.scorePanel = true;
    options.backButton = true;
    options.helpPanel = true;
    options.helpButton = true;
    options.competitionPanel = true;
    options.helpText =
        LR("В таблице - сто самых успешных игроков: место, имя, победы, поражения, монеты и рейтинг. Ваша строка "
           "отмечена, а кнопка \"Моё место\" прокручивает таблицу к ней.\n\nПлюсом отмечены участники турнира этого "
           "месяца.",
           "The table holds the hundred most successful players: place, name, wins, losses, coins and rating. Your "
           "row is marked, and the \"My place\" button scrolls the table to it.\n\nA plus marks the participants of "
           "this month's tournament.");
    CanvasParts parts = BuildCanvas(options);
    GameObject* canvas = parts.canvas;
    Buttons* hub = parts.hub;

    auto* top = canvas->AddComponent<GetTop>();
    auto* captions = canvas->AddComponent<LeaderBoardLocalization>();
    // The click handlers below capture this reference and test it before calling GetTop, so a
    // click does nothing once it is empty.
    engine::Ref<GetTop> self = top;
    top->pCanvas = canvas;
    top->PHP_GetTop_Url = config.ServerUrl(kTopPath);
    top->PHP_GetTopUser_Url = config.ServerUrl(kTopUserPath);
    top->PHP_StartTournament_Url = config.ServerUrl(kStartTournamentPath);
    top->RowTemplate = kRowTemplate;
    top->BackButton = parts.backButton;
    // GetTop knows two help buttons: this one, taken from the hub, and the "?" button made below
    // for HelpButton.
    top->HelpButton2 = hub->HelpButton2;

    // ---------------------------------------------------------------- the table
    GameObject* board = Panel(canvas, "LeaderBoardPanel", 0, 70, 520, 600, kBlock);
    HubClips(board, {"LeaderboardStart"});
    Clips(board, {AnimationClip::Slide("LeaderboardEnd", 0.4, {0, 0, 0}, {0, -900, 0})});
    top->LeaderBoardPanel = board;
    // GetTop and the hub both hold this panel, as they do the tournament button. Replace either
    // object in both places.
    hub->LeaderBoardPanel = board;

    // The heading lies outside the scroll, so it stays put while the rows move. It spans y 250 to
    // 290 in the panel, and the scroll begins at -25 + 265 = 240.
    GameObject* heading = Node(board, "TableHeading", 0, 270, kRowWidth, kRowHeight);
    Cell(heading, "PlaceHeading", kPlace)->text = "#";
    Text* player = Cell(heading, "Player_TEXT", kName);
    player->alignment = engine::TextAnchor::MiddleLeft;
    captions->Player_TEXT = player;
    Cell(heading, "WinsHeading", kWins)->text = LR("Поб.", "Wins");
    Cell(heading, "LossesHeading", kLosses)->text = LR("Пор.", "Loss");
    Cell(heading, "ScoreHeading", kScore)->text = LR("Монеты", "Coins");
    Cell(heading, "RatingHeading", kRating)->text = LR("Рейт.", "Rating");
    Cell(heading, "BadgeHeading", kBadge, 12)->text = "+";

    // Shown behind the table until the rows come: where the first row comes, which covers it.
    captions->Leaders_TEXT =
        Label(board, "Leaders_TEXT", "", 0, 240 - kRowHeight / 2, 460, kRowHeight, 20, Color::Gray);

    GameObject* content = nullptr;
    // Made after Leaders_TEXT so that the rows are drawn over that text.
    MakeScroll(board, "TableScroll", 0, -25, kRowWidth + 10, 530, &content);
    // BuildLeaderboardLessons looks for this name to aim an arrow. If it is not found, ArrowClip
    // makes an invisible arrow and reports nothing.
    content->name = "TableRanking";
    auto* grid = content->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = {kRowWidth, kRowHeight};
    // With the gap, rows follow at a step of 42, so the tenth row starts 9 * 42 = 378 below the
    // first.
    grid->spacing = {0, 2};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 1;
    grid->childAlignment = engine::TextAnchor::UpperCenter;
    top->TableRanking = content;
    top->ScrollContent = content;

    // ---------------------------------------------------------------- the tournament
    engine::Button* tournament =
        MakeButton(canvas, "TournamentButton", "", -130, -290, 220, 70, [hub] { hub->StartTournament(); });
    // The button has no caption of its own: two labels share its middle, the sign and the agreed
    // text, and only the sign is visible at first.
    GameObject* tournamentObj = tournament->gameObject();
    HubClips(tournamentObj, {"TournamentStart", "TournamentEnd"});
    top->TournamentButton = tournamentObj;
    hub->TournamentButton = tournamentObj;
    Text* sign = Label(tournamentObj, "TournamentSign", "", 0, 0, 200, 60, 24);
    captions->Tournament_TEXT = sign;
    // The zero offset makes this a fade in place. The sign is switched off at the end, leaving the
    // spot to the agreed text.
    Clips(sign->gameObject(), {Out("TextEnd", {0, 0, 0}, 0.4, true)});
    top->TournamentSign = sign->gameObject();
    Text* agreed = Label(tournamentObj, "TournamentAgreed", "", 0, 0, 200, 60, 24, Color{0.1f, 0.5f, 0.1f, 1});
    captions->Competitor_TEXT = agreed;
    Clips(agreed->gameObject(), {In("TextStart", {0, 0, 0})});
    agreed->gameObject()->SetActive(false);
    top->TournamentAgreed = agreed->gameObject();

    engine::Button* rules =
        MakeButton(canvas, "HelpButton", "?", 10, -290, 64, 64, [hub] { hub->HelpButtonPressed(); });
    top->HelpButton = rules->gameObject();

    engine::Button* mine = MakeButton(canvas, "UserPosition", LR("Моё место", "My place"), 160, -290, 180, 70, [self] {
        if (self) self->Search();
    });
    (void)mine;

    // The hub's tournament panel: the rules with the sign-up and the decline.
    if (parts.tournamentText) {
        parts.tournamentText->fontSize = 17;
        parts.tournamentText->bestFit = true;
        parts.tournamentText->maxFontSize = 17;
        parts.tournamentText->alignment = engine::TextAnchor::UpperLeft;
        // In the panel the text spans y 300 down to -180, exactly where the 70 high row of answers
        // at -215 begins. Making the text taller would run it under the buttons.
        parts.tournamentText->transform().localPosition = {0, 60, 0};
        parts.tournamentText->transform().size = {460, 480};
        captions->TournamentHint_TEXT = parts.tournamentText;
    }
    if (parts.tournamentPanel) {
        GameObject* agree = Node(parts.tournamentPanel, "TournamentAgree", 0, -215, 460, 70);
        // A swipe over the row of answers counts as a refusal, the same as the "Not now" button.
        OnSwipe(agree, top, &GetTop::DisagreeTournament);
        MakeButton(agree, "AgreeTournamentButton", LR("Участвовать", "Take part"), -115, 0, 210, 60, [self] {
            if (self) self->AgreeTournament();
        });
        MakeButton(agree, "DisagreeTournamentButton", LR("Не сейчас", "Not now"), 115, 0, 210, 60, [self] {
            if (self) self->DisagreeTournament();
        });
    }

    // ---------------------------------------------------------------- achievements
    AchievementsPanelParts achievements = BuildAchievementsPanel(canvas);
    // The handler copies this reference, since the achievements struct is local and gone by the
    // time of a click.
    engine::Ref<AchievementControl> control = achievements.control;
    // The button is made after the achievements panel and would be drawn over it, hence the
    // reordering below. The lessons find it by the name "AchievementButton".
    engine::Button* open =
        // In the bottom row, between the back and help buttons.
        MakeButton(canvas, "AchievementButton", LR("Достижения", "Achievements"), 20, -420, 240, 64, [control] {
            if (control) control->AchieveOpen();
        });
    (void)open;
    // The panel, once open, covers the button.
    if (achievements.panel) achievements.panel->SetAsLastSibling();

    // The leaderboard's lessons, aimed at the controls above.
    BuildLeaderboardLessons(canvas);
}

}  // namespace

void RegisterLeaderBoard() {
    engine::Templates::Register(kRowTemplate, BuildRow);
    engine::Scenes::Register("LeaderBoard", BuildLeaderBoard);
    // The profile goes under the same name as the scene. Its flags go with the score, competition
    // and help panels requested in BuildLeaderBoard, so change them together. The designated
    // fields must keep the order of their declaration.
    RegisterSceneProfile("LeaderBoard", {.showsScore = true,
                                         .backClosesCompetition = true,
                                         .backClosesHelp = true,
                                         .openedBy = &Buttons::LeaderBoard});
}

}  // namespace scenes
