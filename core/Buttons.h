#pragma once
// The screen hub. One sits on the object "Canvas" of every scene: it owns the
// scene's entry and exit clips, the scene changes, the back key, the message
// panel and the loading indicator, the shared panels (score, settings, avatar,
// log-out, help, search settings, competition info), the language and music
// switches, the bug report and the friendship request.
//
// Object references are scene data: a scene sets only those it has, and every
// operation skips what is not set. What the hub decides by the scene it reads from
// the scene's profile (core/SceneProfile.h), never from the scene's name.
#include <string>

#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "core/HubScreen.h"
#include "core/PanelFade.h"
#include "core/SceneProfile.h"
#include "engine/ui/Ui.h"

class ScorePanelGUI;

// The other screens answer the hub through IHubScreen (core/HubScreen.h); the hub
// itself answers for its scene panels (the help, competition and search settings).
class Buttons : public engine::Component, public IHubScreen {
public:
    template <class T>
    using Ref = engine::Ref<T>;
    using Obj = engine::Ref<engine::GameObject>;

    // ------------------------------------------------------------ navigation
    std::string toSceneName;     // the scene the pending delayed load opens
    Obj AudioClick;              // persistent "ClickAudio", found at start
    Obj RadioPlayer;             // persistent "RadioPlayer", found at start
    Ref<ScorePanelGUI> curScorePanelGUI;  // the radio panel of ScorePanel, taken at start

    Obj ScorePanel;       // the score panel
    Obj HelpPanel2;       // the scene's help panel
    Obj TournamentPanel;  // the competition info panel (the leader board's)
    Obj pCanvas;          // the scene's "Canvas" (carries the caption component)
    Obj pLogin;           // the login scene's manager object (bl_LoginManager)
    ENGINE_REQUIRED(pCanvas)

    // ------------------------------------------------------------ message panel and loading indicator
    Obj ErrorMessagePanel;
    Ref<engine::Text> ErrorMessageText;
    Obj ShadowPanel;
    bool ErrorDescrSwitchedON = false;  // a message is shown
    Obj BigGear, MidGear, LittleGear;
    Obj TextMessageObject;  // the indicator's text line (carries a Text)
    bool StopAnimation = false;

    // ------------------------------------------------------------ panels
    bool ScorePanelSwitchedFull = false;  // the score panel is expanded
    Obj HelpPanelSwitchButton;            // the score panel's expand arrow
    Obj LevelProgressBar, ScoreSettingsButton, PlayerNameObject, AvatarObject;
    Obj SettingsPanel, BigSettingsGear, LittleSettingsGear;
    bool SettingsPanelSwitchedON = false;
    PanelFade FadeSettingsStop;
    Obj AvatarPanel;
    bool AvatarPanelON = false;
    PanelFade FadeAvatarStop;
    Obj LogOutPanel;
    bool LogOutPanelON = false;
    PanelFade LogOutStop;
    bool HelpPanelSwitchedON = false;
    PanelFade FadeHelpStop;
    Obj AnswerSettingsPanel, AnswerSettingsButton;
    bool AnswerSettingsPanelSwitchedON = false;
    PanelFade FadeAnswerStop;
    bool TournamentPanelSwitchedON = false;
    PanelFade FadeTournamentStop;

    // ------------------------------------------------------------ language, music, bug report, friendship
    Ref<engine::Dropdown> LanguageDrop;  // options "Русский" and "English"
    Obj m_on, m_off;                     // music switch icons
    Obj BugFixPanel;
    bool BugFixPanelSwitchedON = false;
    PanelFade FadeBugStop;
    Ref<engine::InputField> BugMessage;  // the typed report
    Ref<engine::Text> BugPlaceHolder;    // the input's placeholder text
    Ref<engine::Text> BugMainText;       // the panel's title
    std::string PHP_BugReport;           // request addresses (scene data)
    std::string PHP_NewFriend;
    bool RequestSending = false;  // a friendship request is under way
    std::string m_atlas = "sprites";  // the scene's sprite atlas
    // Outside pages opened by the menu (scene data, from the settings file).
    std::string RateAppUrl;
    std::string PrivacyPolicyUrl;
    std::string SocialNetworkUrl;

    // ------------------------------------------------------------ entry and exit clips
    Obj QuestionBlock, BigButton, NewRiddleButton, MusicButton, TournamentButton, MyRiddlesButton;
    Obj RepostButton, HelpButton2, BackButton;
    Obj QuestionMark;  // set only on the online main menu
    Obj AchievementPanel, LeaderBoardPanel, NewGameButton, RiddleBlock;
    Obj BanBlock, DropDown, Info, BanRiddleButton;
    Obj MyRiddlesPanel, MyRiddlesResultPanel;
    Obj AchieveSlider;  // the play screen's achievement slider
    bool SceneTempClosed = false;

    // ------------------------------------------------------------ lifecycle
    void Start() override;   // the scene start
    void Update() override;  // the back key

    // ------------------------------------------------------------ scene changes
    void MainScene(bool newLanguage, bool DirectEnter);
    void Close();
    void CloseNewGameButton();
    void NewRiddle();
    void ListOfRiddles();
    void AnswerRiddle();
    void AddNewRiddle();
    void ModerateRiddle();
    void Partners();
    void HowTo();
    void LevelUp();
    void Lobby();
    void BanRiddle();
    void LeaderBoard();
    void LogOut();
    void AfterPVP(bool PClick);
    void Exit();
    void PlayRiddle();
    void PlayOffLineRiddle();

    // The one animated scene change: exit clips, 1 s, then the load.
    void LoadNewScene(const std::string& newSceneName, bool newLanguage);
    void PlayClick();
    // Closes every open panel of the scene; says whether anything was closed.
    bool ClosePanels();
    void NextLessonBySceneId();

    // ------------------------------------------------------------ the hub's scene panels (IHubScreen)
    int HubOrder() const override { return kHub; }
    bool CloseOpenPanels() override;

    // ------------------------------------------------------------ message panel and loading indicator
    void ShowError(const std::string& ErrorString, bool EmptyB);
    void MakeAndCloseMessage(float sec, const std::string& RusString, const std::string& EngString);
    void CloseError();
    void StartGearAnimation(const std::string& TextMessage, float delay);
    void StopGearAnimation();

    // ------------------------------------------------------------ panels
    void OpenScore();
    void CloseScore(int TypeOfClose);
    void FullScoreClicked();
    void SettingsClick();
    void AvatarClick();
    void AvatarClose();
    void LogOutClick();
    void LogOutClose();
    void HelpButtonPressed();
    void AnswerSettingsPressed();
    void SaveUserSettings();
    void StartTournament();

    // ------------------------------------------------------------ language, music, bug report, friendship
    void LanguageChanged();
    void LanguageChange();
    void Music();
    void PlayMusic();
    void OffMusic();
    void OpenCloseBugPanel();
    void CloseBugPanel();
    void BugReport();
    void SendFriendshipRequest(int player2, int sendrequest);
    void RateApp();
    void PrivacyPolicy();
    void SocialNetwork();
    // The sprite named Prefix + SpriteID in the scene's atlas.
    std::string GetSpriteFromAtlas(const std::string& Prefix, const std::string& SpriteID) const;

    // ------------------------------------------------------------ entry and exit clips
    void StartScene();
    void OpenMainScene();
    void OpenPlayRiddleScene(int TypeOfOpen);
    void CloseScene();
    void CloseMainScene(int TypeOfClose);
    void ClosePlayRiddleScene(int TypeOfClose);

    // Plays a clip by name on an object when it is set (its Animation component); an object
    // without clips is logged as a warning.
    static void PlayClip(engine::GameObject* obj, const std::string& clip);
    static void PlayClip(const Obj& obj, const std::string& clip) { PlayClip(obj.get(), clip); }

private:
    // Click sound, then the scene whose profile the operation opens.
    void OpenSceneOf(HubOp op);
    engine::Routine DelayedLoad();
    engine::Routine DelayedExit();
    engine::Routine MessageRoutine(float sec, std::string text);
    engine::Routine ErrorSwitchOff();
    engine::Routine GearRoutine(std::string text, float delay);
    engine::Routine GearRotate();
    engine::Routine BugReportRequest(std::string text);
    engine::Routine FriendshipRequest(int player2, int sendrequest);
    // The screens' way back and riddle start (IHubScreen), asked in the hub's order.
    bool TakenWayBack();
    void StartRiddleSearch(bool offline);
    bool ReloadedInLanguage(bool toggle);
    // Switches to the other language and stores the choice.
    void SwitchLanguage();
    void CollapseScore();
    // The expanded score panel's level bar, gear, name and avatar go 0.5 s after it collapses.
    void SwitchOffExpandedParts();
};
