// The hub's entry and exit clips; the scene's other screens add theirs through IHubScreen.
#include "core/Buttons.h"
#include "core/DataHelper.h"
#include "core/HubScreen.h"
#include "core/SceneProfile.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Wired.h"

// Entry half of the hub; CloseScene is the exit half. The same code runs for several scenes: the
// profile's role picks the branch, and the presence of a wired object such as AchievementPanel or
// BanBlock decides which blocks get their clips. Three things come in a fixed order: the hub's
// clips, then SceneStarted on the screens, then Relabel, so captions are set after a screen has
// done its own start work.
void Buttons::StartScene() {
    // The profile of the scene named now (a screen may rename the scene as it goes).
    auto profile = []() -> const SceneProfile& { return SceneProfileOf(DataHelper::CurrentScene); };
    if (!profile().keepsIndicator) StopGearAnimation();
    OpenScore();

    if (profile().role == HubRole::OfflineMenu) {
        PlayClip(QuestionBlock, "StandartSliderDown");
        PlayClip(BigButton, "SlideUp");
        PlayClip(HelpButton2, "HelpButtonStart");
        PlayClip(MusicButton, "MusicStart");
        PlayClip(BackButton, "BackStart");
    } else {
        if (AchievementPanel) {
            PlayClip(AchievementPanel, "LeaderboardStart");
            PlayClip(BackButton, "BigBackMidStart");
        }
        // OpenMainScene calls OpenScore again. The second call plays nothing, because the first
        // has either set ScorePanelSwitchedON or been refused by the profile.
        if (QuestionMark) OpenMainScene();
        if (NewGameButton) {
            PlayClip(QuestionBlock, "StandartSliderDown");
            PlayClip(BackButton, "BackNewRiddleStart");
            PlayClip(NewGameButton, "BigButtonUp");
        }
        // 1 means the scene is just starting, so the results part of OpenPlayRiddleScene is
        // skipped.
        if (profile().playScene) OpenPlayRiddleScene(1);
        if (BanBlock) {
            PlayClip(BanBlock, "BigSliderDown");
            PlayClip(DropDown, "BanRightSlideStart");
            PlayClip(Info, "BanRightSlideStart2");
            PlayClip(BackButton, "BackNewRiddleStart");
            PlayClip(BanRiddleButton, "BanBottomSlideStart");
        }
        if (MyRiddlesPanel) {
            PlayClip(MyRiddlesPanel, "MyRiddlesStart");
            PlayClip(RepostButton, "LevelUpStart");
            PlayClip(HelpButton2, "HelpButtonStart");
            PlayClip(BackButton, "BackNewRiddleStart");
        }
    }
    // The screens' own entry clips, then every caption of the scene.
    const std::vector<IHubScreen*> screens = HubScreens();
    // The role is looked up again here, after the hub's clips. Screens of an offline menu get no
    // SceneStarted, but they are still relabelled below.
    if (profile().role != HubRole::OfflineMenu)
        for (auto* s : screens) s->SceneStarted();
    for (auto* s : screens) s->Relabel();
    // Ends the closing state that CloseScene set. It comes last, so screens called above still see
    // the old value.
    DataHelper::CloseStarted = false;
}

void Buttons::OpenMainScene() {
    OpenScore();
    PlayClip(QuestionBlock, "StandartSliderDown");
    PlayClip(BigButton, "RightSlide");
    PlayClip(NewRiddleButton, "LeftSlide");
    PlayClip(MusicButton, "LeftSlideButtonStart");

    const bool russian = DataHelper::IsRussianFamily(DataHelper::CurLanguage);
    const int program = DataHelper::PartnersProgramm;
    // Program 1 applies to everyone, 2 to the Russian family and 3 to the other languages. With
    // program 3 and a Russian interface the three tests are all false and the button is switched
    // off; a program of 0 matches none of them in any language.
    const bool applies = program == 1 || (program == 2 && russian) || (program == 3 && !russian);
    if (applies && DataHelper::LevelOfPlayer >= DataHelper::LevelPartnerShow) {
        // The object is switched on before its clip is started, the order the panels of the hub
        // follow too.
        engine::SwitchOn(RepostButton, true);
        PlayClip(RepostButton, "RightSlideButtonStart");
    } else {
        engine::SwitchOn(RepostButton, false);
    }

    PlayClip(TournamentButton, "LeftSlideButton2Start");
    PlayClip(MyRiddlesButton, "PvPSettingsStart");
    PlayClip(AnswerSettingsButton, "AnswerSettingsStart");
    // Arms the closing again: CloseMainScene and CloseScore return at once while this flag is
    // true.
    SceneTempClosed = false;
}

// TypeOfOpen 1 is the scene's start and plays just the score and riddle block clips. Any other
// value also opens the results: the screens are told first, then the three buttons come in.
void Buttons::OpenPlayRiddleScene(int TypeOfOpen) {
    OpenScore();
    PlayClip(RiddleBlock, "StandartSliderDown");
    if (TypeOfOpen != 1) {  // the results (at the scene's start the captions follow in StartScene)
        for (auto* s : HubScreens()) s->ResultsOpening();
        PlayClip(NewRiddleButton, "BigNewGameStart");
        PlayClip(BackButton, "BigBackStart");
        PlayClip(RepostButton, "BanButtonStart");
    }
    SceneTempClosed = false;
}

// Raises CloseStarted, closes the overlays, and then plays the exit clips of whatever blocks the
// scene has. The overlay calls need no test here, since each returns when its own panel is not
// open. The screens are told last.
void Buttons::CloseScene() {
    DataHelper::CloseStarted = true;
    CloseError();
    AvatarClose();
    LogOutClose();

    // The profile of the scene being left, as named now.
    auto leaving = []() -> const SceneProfile& { return SceneProfileOf(DataHelper::PreviosScene); };

    if (leaving().role == HubRole::OfflineMenu) {
        PlayClip(ScorePanel, "ScorePanelEnd");
        // Without this, OpenScore in the next scene would take the panel as still on screen and
        // not play its start clip.
        DataHelper::ScorePanelSwitchedON = false;
        if (QuestionBlock) {
            PlayClip(QuestionBlock, "StandartSliderUp");
            PlayClip(BigButton, "SlideDown");
            PlayClip(HelpButton2, "HelpButtonEnd");
            PlayClip(MusicButton, "MusicEnd");
            PlayClip(BackButton, "BackEnd");
        }
        if (HelpPanelSwitchedON) {
            PlayClip(HelpPanel2, "RiddleTextUp");
            HelpPanelSwitchedON = false;
        }
        // An offline menu ends here, so its screens get no SceneClosing, just as StartScene gives
        // them no SceneStarted.
        return;
    }

    // With QuestionMark present the score is left to CloseMainScene, which calls CloseScore
    // itself. The 1 lets the scene's profile decide whether the panel goes; 2 would force it out.
    if (ScorePanel && !QuestionMark) CloseScore(1);
    if (BugFixPanelSwitchedON) CloseBugPanel();
    if (QuestionMark) CloseMainScene(1);
    if (AchievementPanel) {
        PlayClip(AchievementPanel, "LeaderboardEnd");
        PlayClip(BackButton, "BigBackMidEnd");
    }
    if (LeaderBoardPanel) {
        PlayClip(LeaderBoardPanel, "LeaderboardEnd");
        PlayClip(BackButton, "BackNewRiddleEnd");
        PlayClip(HelpButton2, "HelpButtonEnd");
        PlayClip(TournamentButton, "TournamentEnd");
        // The help and tournament flags are shared with HelpButtonPressed and StartTournament.
        // Clearing them with the clip keeps the next press from being taken as a closing one.
        if (HelpPanelSwitchedON) {
            PlayClip(HelpPanel2, "RiddleTextUp");
            HelpPanelSwitchedON = false;
        }
        if (TournamentPanelSwitchedON) {
            PlayClip(TournamentPanel, "RiddleTextUp");
            TournamentPanelSwitchedON = false;
        }
    }
    if (NewGameButton) {
        PlayClip(QuestionBlock, "StandartSliderUp");
        PlayClip(BackButton, "BackNewRiddleEnd");
        PlayClip(NewGameButton, "BigButtonDown");
    }
    // A riddle block alone is not enough: the scene being left must also be marked as a play scene
    // in its profile.
    if (RiddleBlock && leaving().playScene) ClosePlayRiddleScene(1);
    if (BanBlock) {
        PlayClip(BanBlock, "BigSliderUp");
        PlayClip(DropDown, "BanRightSlideEnd");
        PlayClip(Info, "BanRightSlideEnd2");
        PlayClip(BackButton, "BackNewRiddleEnd");
        PlayClip(BanRiddleButton, "BanBottomSlideEnd");
    }
    if (MyRiddlesPanel) {
        PlayClip(MyRiddlesPanel, "MyRiddlesEnd");
        PlayClip(RepostButton, "LevelUpEnd");
        PlayClip(HelpButton2, "HelpButtonEnd");
        PlayClip(BackButton, "BackNewRiddleEnd");
    }
    // Then the scene's screens close what of theirs is still open, in the hub's order.
    for (auto* s : HubScreens()) s->SceneClosing();
}

// Runs once per opening: SceneTempClosed turns a second call away until OpenMainScene or
// OpenPlayRiddleScene clears it. TypeOfClose is passed straight to CloseScore.
void Buttons::CloseMainScene(int TypeOfClose) {
    if (SceneTempClosed) return;
    // Must come before SceneTempClosed is set below, because CloseScore does nothing once that
    // flag is true.
    CloseScore(TypeOfClose);
    PlayClip(QuestionBlock, "StandartSliderUp");
    PlayClip(BigButton, "RightSlideEnd");
    PlayClip(NewRiddleButton, "LeftSlideEnd");
    PlayClip(MusicButton, "LeftSlideButtonEnd");
    PlayClip(TournamentButton, "LeftSlideButton2End");
    PlayClip(RepostButton, "RightSlideButtonEnd");
    PlayClip(MyRiddlesButton, "PvPSettingsEnd");
    if (AnswerSettingsPanelSwitchedON) {
        // Leaving with the settings open counts as closing them, so the choices are saved here as
        // they are in AnswerSettingsPressed. The button also gets a different exit clip from the
        // one used when the panel is shut.
        SaveUserSettings();
        PlayClip(AnswerSettingsButton, "AnswerSettingsEnd 1");
        PlayClip(AnswerSettingsPanel, "StandartSliderUp");
        AnswerSettingsPanelSwitchedON = false;
        // The lessons wait while the settings are open; they are closed now.
        for (auto* s : HubScreens()) s->SearchSettingsShown(false);
    } else {
        PlayClip(AnswerSettingsButton, "AnswerSettingsEnd");
    }
    for (auto* s : HubScreens()) s->BlockClosing();
    SceneTempClosed = true;
}

// Shares SceneTempClosed with CloseMainScene, so whichever of the two runs first blocks the other
// until a block is opened again. As there, the score has to close before the flag is set.
void Buttons::ClosePlayRiddleScene(int TypeOfClose) {
    if (SceneTempClosed) return;
    CloseScore(TypeOfClose);
    PlayClip(RiddleBlock, "StandartSliderUp");
    if (!DataHelper::OFFLINEGAME) engine::SwitchOn(AchieveSlider, false);
    // The game's results or variants, its hint panels, the review panel and the lesson.
    for (auto* s : HubScreens()) s->BlockClosing();
    SceneTempClosed = true;
}
