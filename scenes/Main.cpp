// The online main menu "Main": the hub with its panels, the play, riddle-writing and
// duel buttons, the riddle-search filters and the radio panel's row template.
#include <string>
#include <utility>

#include "accounts/changeLogin.h"
#include "core/Buttons.h"
#include "core/DataHelper.h"
#include "core/RadioInfo.h"
#include "core/SceneProfile.h"
#include "engine/runtime/Engine.h"
#include "engine/services/Services.h"
#include "engine/ui/Ui.h"
#include "play/ContinueGame.h"
#include "play/FindNewRiddle.h"
#include "play/MainLocalization.h"
#include "scenes/Canvas.h"
#include "scenes/GameScenes.h"
#include "scenes/LessonWindow.h"
#include "scenes/MainCompetitions.h"
#include "scenes/Widgets.h"

namespace scenes {

void BuildMainFriends(engine::GameObject* canvas);  // scenes/MainFriends.cpp

namespace {

using engine::Color;
using engine::GameObject;
using engine::Text;

// The request paths of the main menu, joined to the configured server.
constexpr const char* kFindRiddlePath = "/find_riddle.php";
constexpr const char* kCheckExitPath = "/check_exit.php";

const Color kBlock{0.98f, 0.96f, 0.9f, 0.97f};

Text* CaptionOf(engine::Button* b) { return b->gameObject()->GetComponentInChildren<Text>(true); }

// A button into a screen that this build of the game does not have yet is greyed out.
engine::Button* Into(engine::Button* b, const char* scene) {
    b->interactable = engine::Scenes::Has(scene);
    return b;
}

GameObject* WithClips(GameObject* obj, const char* field) {
    HubClips(obj, HubClipNames(field));
    return obj;
}

// One row of the radio panel: the station's name, the song playing, play and pause.
GameObject* RadioRow(GameObject* parent) {
    GameObject* row = Panel(parent, "RadioInfo", 0, 0, 460, 70, Color::White);
    auto* info = row->AddComponent<RadioInfo>();
    engine::Ref<RadioInfo> self = info;
    info->Station_txt = Label(row, "Station_txt", "", -50, 13, 330, 34, 22);
    info->Song_txt = Label(row, "Song_txt", "", -50, -17, 330, 28, 16, Color::Gray);
    engine::Button* play = MakeButton(row, "PlayIcon", "▶", 190, 0, 60, 60, [self] {
        if (self) self->PlaySong();
    });
    engine::Button* pause = MakeButton(row, "PauseIcon", "❚❚", 190, 0, 60, 60, [self] {
        if (self) self->PauseSong();
    });
    pause->gameObject()->SetActive(false);
    info->PlayIcon = play->gameObject();
    info->PauseIcon = pause->gameObject();
    return row;
}

// The filter controls inside the hub's search-settings panel.
void BuildSearchSettings(GameObject* panel, Buttons* hub, FindNewRiddle* filters, MainLocalization* captions) {
    auto row = [&](const char* labelName, float y, const char* dropName) {
        Text* label = Label(panel, labelName, "", -150, y, 170, 50, 22);
        engine::Dropdown* drop = MakeDropdown(panel, dropName, {}, 85, y, 290, 56);
        return std::pair{label, drop};
    };
    auto [typeLabel, type] = row("Type_TEXT", 190, "TypeDropDown");
    auto [languageLabel, language] = row("Language_TEXT", 115, "LanguageDropDown");
    auto [topicLabel, topic] = row("Tematika_TEXT", 40, "TopicDropDown");
    Label(panel, "PVP_TEXT", DataHelper::LR("ДУЭЛЬ", "DUEL"), -150, -35, 170, 50, 22);
    engine::Dropdown* pvp = MakeDropdown(panel, "PVPDropDown", {}, 85, -35, 290, 56);

    Text* difficult = Label(panel, "Difficult_TEXT", "", 0, -100, 440, 44, 22);
    Text* from = Label(panel, "From_TEXT", "", -195, -165, 70, 50, 22);
    engine::InputField* min = MakeInput(panel, "CostMinInput", "1", -95, -165, 120, 56, 3);
    Text* to = Label(panel, "To_TEXT", "", 30, -165, 70, 50, 22);
    engine::InputField* max = MakeInput(panel, "CostMaxInput", "100", 130, -165, 120, 56, 3);
    for (engine::InputField* f : {min, max}) {
        f->contentType = engine::InputField::ContentType::IntegerNumber;
        f->onValueChanged.AddListener([filters](const std::string&) { filters->ScoreUpdate(); });
    }
    MakeButton(panel, "AnswerSettingsOk", "OK", 0, -250, 200, 64, [hub] { hub->AnswerSettingsPressed(); });

    filters->TypeDropDown = type;
    filters->LanguageDropDown = language;
    filters->TopicDropDown = topic;
    filters->PVPTypeDropDown = pvp;
    filters->CostMinInput = min;
    filters->CostMaxInput = max;

    captions->Type_TEXT = typeLabel;
    captions->Language_TEXT = languageLabel;
    captions->Tematika_TEXT = topicLabel;
    captions->Difficult_TEXT = difficult;
    captions->From_TEXT = from;
    captions->To_TEXT = to;
    captions->TypeDropDown = type;
    captions->LanguageDropDown = language;
    captions->PVPDropDown = pvp;
}

void BuildMain() {
    const engine::Settings& config = engine::Application::Config();
    const auto LR = DataHelper::LR;

    CanvasOptions options;
    options.scorePanel = true;
    options.settingsPanel = true;
    options.avatarPanel = true;
    options.logOutPanel = true;
    options.searchSettings = true;
    options.bugReport = true;
    options.musicSwitch = true;
    options.radioPanel = true;
    CanvasParts parts = BuildCanvas(options);
    GameObject* canvas = parts.canvas;
    Buttons* hub = parts.hub;

    // The screen's components sit beside the hub; the captions fill the filters'
    // options when the hub starts, and the filters restore the stored choice after.
    auto* captions = canvas->AddComponent<MainLocalization>();
    auto* filters = canvas->AddComponent<FindNewRiddle>();
    auto* search = canvas->AddComponent<ContinueGame>();
    search->FindRiddle_URL = config.ServerUrl(kFindRiddlePath);
    search->PHP_CheckExit = config.ServerUrl(kCheckExitPath);

    // ---- the question block
    GameObject* question = WithClips(Panel(canvas, "QuestionBlock", 0, 120, 500, 220, kBlock), "QuestionBlock");
    hub->QuestionBlock = question;
    Label(question, "TitleText", "VARDELO", 0, 72, 440, 56, 40);
    hub->QuestionMark = Label(question, "QuestionMark", "?", 0, 18, 64, 56, 44)->gameObject();
    Label(question, "WelcomeText",
          LR("Отгадывайте загадки других игроков и загадывайте свои!", "Guess other players' riddles and make your own!"),
          0, -60, 460, 80, 20);

    // ---- the big buttons
    engine::Button* solve = MakeButton(canvas, "BigButton", "", 0, -50, 420, 90, [hub] { hub->PlayRiddle(); });
    hub->BigButton = WithClips(solve->gameObject(), "BigButton");
    captions->SolveRiddleBUTTON = CaptionOf(solve);
    CaptionOf(solve)->fontSize = 30;

    engine::Button* write =
        Into(MakeButton(canvas, "NewRiddleButton", "", 0, -150, 420, 76, [hub] { hub->NewRiddle(); }), "NewRiddle");
    hub->NewRiddleButton = WithClips(write->gameObject(), "NewRiddleButton");
    captions->NewRiddleBUTTON = CaptionOf(write);

    // A duel without a friend, with the filters of the search settings. It rides on the
    // make-a-riddle button, so it leaves and comes back with it (a search's gears and line
    // take the middle of the emptied menu, with nothing left standing below them).
    Into(MakeButton(write->gameObject(), "DuelButton", LR("ДУЭЛЬ", "DUEL"), 0, -90, 420, 70,
                    [filters] { filters->StartOnlineSession(0); }),
         "Lobby");

    // ---- the row of small buttons
    engine::Button* leaders = Into(MakeButton(canvas, "TournamentButton", LR("Рейтинг", "Leaders"), -170, -325, 160, 64,
                                              [hub] { hub->LeaderBoard(); }),
                                   "LeaderBoard");
    hub->TournamentButton = WithClips(leaders->gameObject(), "TournamentButton");
    engine::Button* mine = Into(MakeButton(canvas, "MyRiddlesButton", LR("Мои загадки", "My riddles"), 0, -325, 160, 64,
                                           [hub] { hub->ListOfRiddles(); }),
                                "ListOfRiddles");
    hub->MyRiddlesButton = WithClips(mine->gameObject(), "MyRiddlesButton");
    engine::Button* partners = Into(
        MakeButton(canvas, "RepostButton", LR("Партнёры", "Partners"), 170, -325, 160, 64, [hub] { hub->Partners(); }),
        "Partners");
    hub->RepostButton = WithClips(partners->gameObject(), "RepostButton");

    // ---- the list of riddlers (filled by the duel and friends screens)
    GameObject* competitors = Panel(canvas, "CompetitorPanel", 0, 40, 500, 400, kBlock, "panel", false);
    captions->Competitor_TEXT = Label(competitors, "Competitor_TEXT", "", 0, 170, 440, 44, 24);
    captions->Retrieving_players_TEXT = Label(competitors, "Retrieving_players_TEXT", "", 0, 0, 440, 44, 20);
    captions->Error_TEXT = Label(competitors, "Error_TEXT", "", 0, -60, 440, 44, 20, Color::Red);

    // A tip over the menu (shown by the screens that use it).
    GameObject* tipPanel = Panel(canvas, "TipPanel", 0, 40, 480, 200, kBlock, "panel", false);
    captions->TIP_TEXT = Label(tipPanel, "TIP_TEXT", "", 0, 0, 440, 180, 20);

    BuildSearchSettings(parts.answerSettingsPanel, hub, filters, captions);
    BuildMainFriends(canvas);

    // The change of login sits in the log-out panel; the login it updates is the name
    // shown in the score panel's level bar.
    if (GameObject* block = engine::Instantiate(engine::Template{"ChangeLoginBlock"}, parts.logOutPanel))
        if (auto* change = block->GetComponent<changeLogin>())
            if (GameObject* name = parts.scorePanel->FindChild("LevelProgressBar/PlayerNameText"))
                change->loginmain_TEXT = name->GetComponent<Text>();

    BuildMainCompetitions(parts, true);

    // The menu's lessons, on the canvas beside the hub (last: they point at the controls above).
    BuildMainLessons(parts);
}

}  // namespace

void RegisterMainOffline();  // scenes/MainOffline.cpp

// "Main", "MainOffline" and the radio panel's row.
void RegisterMain() {
    engine::Templates::Register("RadioInfo", RadioRow);
    engine::Scenes::Register("Main", BuildMain);
    RegisterSceneProfile("Main", {.role = HubRole::Menu,
                                  .showsScore = true,
                                  .backKey = BackKey::LogOut,
                                  .backClosesSearchSettings = true,
                                  .settingsStepLesson = true});
    RegisterMainOffline();
}

}  // namespace scenes
