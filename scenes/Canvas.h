#pragma once
// The shared "Canvas" of every scene: the root object "Canvas" with the hub
// `Buttons`, and whichever of the hub's shared objects the scene has.
//
//   void BuildMain() {
//       scenes::CanvasOptions o;
//       o.scorePanel = o.settingsPanel = o.avatarPanel = o.logOutPanel = true;
//       o.searchSettings = o.musicSwitch = o.bugReport = true;
//       auto c = scenes::BuildCanvas(o);
//       // the scene's own objects go under c.canvas, its screen components on c.canvas too;
//       // then set the hub's scene references it has: c.hub->QuestionBlock = ..., with
//       // their clips (scenes::HubClips(obj, {"StandartSliderDown", "StandartSliderUp"})).
//   }
//
// Every option is off unless said otherwise: "a scene sets only those it has".
// What each option builds (object names are the ones the game finds; every panel
// is built inactive and carries the clips the hub plays on it):
//   messagePanel (on)   "ShadowPanel" (full screen shade, swipe closes the message) and
//                       "ErrorPanel" with its text "ErrorText"; hub ErrorMessagePanel,
//                       ErrorMessageText, ShadowPanel. Both carry UISwipe.
//   loadingIndicator (on) "BigGear", "MidGear", "LittleGear" and the text line "GearText";
//                       hub BigGear, MidGear, LittleGear, TextMessageObject.
//   scorePanel          "Score Panel" at the top (UISwipe) with the score counter and level
//                       bar (scenes/ScorePanelParts.h: "ScoreText", "UnSpentButton" = LevelUp),
//                       the expand arrow "ScoreArrow" (FullScoreClicked), and the parts of the
//                       expanded form: "LevelProgressBar" (with "PlayerNameText" and
//                       "PlayerLevelText"), the settings gear "ScoreSettingsButton", the row
//                       "PlayerName" with "RateButton" (RateApp) and, with bugReport,
//                       "BugButton" (OpenCloseBugPanel), and the own avatar "AvatarObject"
//                       (AvatarShow; press = AvatarClick). hub ScorePanel,
//                       HelpPanelSwitchButton, LevelProgressBar, ScoreSettingsButton,
//                       PlayerNameObject, AvatarObject. Result: scorePanel, scoreText.
//   radioPanel          (with scorePanel) ScorePanelGUI on the score panel, its "RadioButton",
//                       and the panel "RadioPanel" with "Radiostations_TEXT" and the rows'
//                       container "RadioContent".
//   settingsPanel       "Settings Panel" (UISwipe) below the score panel, with its gears
//                       "BigSettingsGear", "LittleSettingsGear", the language drop-down
//                       "LanguageDrop" ("Русский", "English"), "PrivacyButton", "SocialButton",
//                       and (when logOutPanel)
//                       "LogOutButton". Needs scorePanel. hub SettingsPanel, BigSettingsGear,
//                       LittleSettingsGear, LanguageDrop.
//   avatarPanel         "AvatarPanel" with AvatarHandle (UpdateAvatar_URL, MyAvatar = the
//                       score panel's "AvatarObject") and the 24 buttons "Avatar1".."Avatar24".
//   logOutPanel         "LogOutPanel" with "LogOutYes" (LogOut) and "LogOutNo" (LogOutClose);
//                       the change-of-login screen may add its controls (result logOutPanel).
//   helpPanel           "HelpPanel" with "HelpText" = helpText; hub HelpPanel2. With
//                       helpButton also the button "HelpButton2" (HelpButtonPressed).
//   searchSettings      "AnswerSettingsButton" (AnswerSettingsPressed) and the panel
//                       "AnswerSettings_block" (UISwipe) that the search fills with its
//                       controls (result answerSettingsPanel). hub AnswerSettingsPanel/Button.
//   competitionPanel    "TournamentPanel" with "TournamentText" (result); hub TournamentPanel.
//   bugReport           "BugFixPanel" (UISwipe) with the title "BugMainText", the input
//                       "BugMessage" with its placeholder "BugPlaceHolder", "BugSendButton"
//                       (BugReport) and "BugCloseButton"; hub BugFixPanel, BugMessage,
//                       BugPlaceHolder, BugMainText, PHP_BugReport.
//   musicSwitch         "MusicButton" (Music) with the icons "m_on" and "m_off"; hub
//                       MusicButton, m_on, m_off.
//   backButton          "BackButton" at the bottom left (press = backAction, default Close);
//                       hub BackButton.
// Always: hub pCanvas = the canvas; PHP_BugReport and PHP_NewFriend joined to the server
// base ("/bug_report.php", "/new_friend.php"); the outside pages from [links] rate_app,
// privacy_policy and social_network of the settings file. The hub's objects live in
// "HubOverlay", which stays above the scene's own objects. The click sound
// "ClickAudio" and "RadioPlayer" are the start-up's persistent objects, not made here.
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Ui.h"

class Buttons;

namespace scenes {

struct CanvasOptions {
    bool messagePanel = true;
    bool loadingIndicator = true;
    bool scorePanel = false;
    bool settingsPanel = false;
    bool avatarPanel = false;
    bool logOutPanel = false;
    bool helpPanel = false;
    bool helpButton = false;
    std::string helpText;
    bool searchSettings = false;
    bool competitionPanel = false;
    bool bugReport = false;
    bool musicSwitch = false;
    bool backButton = false;
    bool radioPanel = false;
    // What the back button does; default: the hub's Close().
    std::function<void(Buttons&)> backAction;
};

struct CanvasParts {
    engine::GameObject* canvas = nullptr;
    Buttons* hub = nullptr;
    engine::GameObject* scorePanel = nullptr;
    engine::Text* scoreText = nullptr;
    engine::GameObject* settingsPanel = nullptr;
    engine::GameObject* avatarPanel = nullptr;
    engine::GameObject* logOutPanel = nullptr;
    engine::GameObject* helpPanel = nullptr;
    engine::GameObject* answerSettingsPanel = nullptr;
    engine::GameObject* tournamentPanel = nullptr;
    engine::Text* tournamentText = nullptr;
    engine::GameObject* bugPanel = nullptr;
    engine::GameObject* musicButton = nullptr;
    engine::GameObject* backButton = nullptr;
};

// Builds "Canvas" with the hub and the chosen parts. Call it first in a scene builder.
CanvasParts BuildCanvas(const CanvasOptions& options);

// Adds clips with these names to an object (its Animation component), each a short
// slide or fade guessed from the name: "...Start", "...Down", "Rise..." come in; "...End",
// "...Up", "Fade..." go out; "Rotate..." turn. For the hub's scene references that a scene
// builder makes itself (QuestionBlock, BigButton, ...).
engine::Animation* HubClips(engine::GameObject* obj, const std::vector<std::string>& names);

// Every clip the hub may play on each of its scene references, by field name
// (e.g. "BackButton" -> {"BackStart", "BackEnd", "BigBackMidStart", ...}).
const std::vector<std::string>& HubClipNames(const std::string& field);

}  // namespace scenes
