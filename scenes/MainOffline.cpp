// The offline main menu "MainOffline": the hub with the score, settings and help
// panels, and the button that starts a riddle of the shipped bank.
#include "core/Buttons.h"
#include "core/DataHelper.h"
#include "core/SceneProfile.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Ui.h"
#include "play/ContinueGame.h"
#include "play/MainOfflineLocalization.h"
#include "scenes/Canvas.h"
#include "scenes/GameScenes.h"
#include "scenes/MainCompetitions.h"
#include "scenes/Widgets.h"

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Text;

void BuildMainOffline() {
    CanvasOptions options;
    options.scorePanel = true;
    options.settingsPanel = true;
    options.helpPanel = true;
    options.helpButton = true;
    options.musicSwitch = true;
    options.backButton = true;
    // Back leaves offline play for the login scene, as the back key does.
    options.backAction = [](Buttons& hub) { hub.LogOut(); };
    CanvasParts parts = BuildCanvas(options);
    GameObject* canvas = parts.canvas;
    Buttons* hub = parts.hub;

    auto* captions = canvas->AddComponent<MainOfflineLocalization>();
    canvas->AddComponent<ContinueGame>();  // the offline start picks from the bank
    if (parts.helpPanel)
        if (GameObject* help = parts.helpPanel->FindChild("HelpText")) captions->HELP_TEXT = help->GetComponent<Text>();

    // Below the score panel's expanded form (down to 240 px above the centre).
    GameObject* question = Panel(canvas, "QuestionBlock", 0, 90, 500, 260, Color{0.98f, 0.96f, 0.9f, 0.97f});
    HubClips(question, HubClipNames("QuestionBlock"));
    hub->QuestionBlock = question;
    Label(question, "TitleText", "VARDELO", 0, 75, 440, 60, 40);
    Label(question, "OfflineText", DataHelper::LR("Оффлайн режим", "Offline mode"), 0, 20, 440, 50, 26);
    Label(question, "OfflineScoreHint",
          DataHelper::LR("Загадки без ограничения времени", "Riddles with no time limit"), 0, -60, 440, 50, 20,
          Color::Gray);

    // Clear of the settings panel's bottom edge, which opens down to 80 px below the centre.
    engine::Button* play = MakeButton(canvas, "BigButton", "", 0, -150, 420, 90, [hub] { hub->PlayOffLineRiddle(); });
    HubClips(play->gameObject(), HubClipNames("BigButton"));
    hub->BigButton = play->gameObject();
    Text* caption = play->gameObject()->GetComponentInChildren<Text>(true);
    caption->fontSize = 30;
    captions->NewRiddleBUTTON = caption;

    BuildMainCompetitions(parts, false);
}

}  // namespace

void RegisterMainOffline() {
    engine::Scenes::Register("MainOffline", BuildMainOffline);
    RegisterSceneProfile("MainOffline",
                         {.role = HubRole::OfflineMenu, .showsScore = true, .backKey = BackKey::LogOut, .backClosesHelp = true});
}

}  // namespace scenes
