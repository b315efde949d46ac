// The hub's shared panels: score, settings, avatar, log-out, help, search settings
// and competition info.
#include "core/AvatarShow.h"
#include "core/Buttons.h"
#include "core/DataHelper.h"
#include "core/HubScreen.h"
#include "core/SceneProfile.h"
#include "core/ScorePanelGUI.h"
#include "engine/ui/Wired.h"

// Can be called repeatedly for one scene, as StartScene and OpenMainScene do: the start clip plays
// just when the flag goes from false to true. A scene whose profile does not show the score leaves
// the flag untouched.
void Buttons::OpenScore() {
    if (!SceneProfileOf(DataHelper::CurrentScene).showsScore) return;
    if (DataHelper::ScorePanelSwitchedON) return;  // stayed on screen from the scene before
    DataHelper::ScorePanelSwitchedON = true;
    PlayClip(ScorePanel, "ScorePanelStart");
}

// Either hides the score panel, or collapses it if it is expanded, or leaves it as it is; an open
// settings panel is closed in each case. For example, type 1 in a scene without hidesScore and
// with the panel expanded ends in CollapseScore, and ScorePanelSwitchedON stays true, so the next
// OpenScore does not play the start clip. Type 2 hides the panel whatever the profile says.
void Buttons::CloseScore(int TypeOfClose) {
    if (SceneTempClosed) return;
    if (SceneProfileOf(DataHelper::CurrentScene).hidesScore || TypeOfClose == 2) {
        PlayClip(HelpPanelSwitchButton, "RotateLevelEnd");
        // An expanded panel has its own exit clip, and its extra parts must be switched off as
        // well.
        if (ScorePanelSwitchedFull) {
            PlayClip(ScorePanel, "ScorePanelLowLongEnd");
            SwitchOffExpandedParts();
            ScorePanelSwitchedFull = false;
        } else {
            PlayClip(ScorePanel, "ScorePanelEnd");
        }
        DataHelper::ScorePanelSwitchedON = false;
    } else if (ScorePanelSwitchedFull) {
        // The radio panel opens over the score panel this way, within the scene: the
        // expanded parts go as they do when the panel collapses by its arrow.
        CollapseScore();
    }
    if (SettingsPanelSwitchedON) {
        PlayClip(BigSettingsGear, "RotationBigEnd");
        PlayClip(LittleSettingsGear, "RotationSmallEnd");
        PlayClip(SettingsPanel, "SettingsEnd");
        SettingsPanelSwitchedON = false;
    }
}

// The four parts are the ones FullScoreClicked switches on when it expands the panel. A part added
// to one list belongs in the other too.
void Buttons::SwitchOffExpandedParts() {
    PanelFade::SwitchOffAlways(*this, {LevelProgressBar, ScoreSettingsButton, PlayerNameObject, AvatarObject}, 0.5);
}

// Brings the panel back to its small form without hiding it, so DataHelper::ScorePanelSwitchedON
// is not touched. HubShown::FullScore is left to FullScoreClicked.
void Buttons::CollapseScore() {
    PlayClip(HelpPanelSwitchButton, "RotateLevelEnd");
    PlayClip(ScorePanel, "ScorePanelLowEnd");
    SwitchOffExpandedParts();
    ScorePanelSwitchedFull = false;
}

// Toggles between the small and the expanded panel; ScorePanelSwitchedFull tells which way to go.
// Both ways close the radio panel and end with NextLessonBySceneId. RateApp, AvatarClick and
// OpenCloseBugPanel call it too, so they flip the panel as well.
void Buttons::FullScoreClicked() {
    if (!ScorePanel) return;
    DataHelper::ScorePanelSwitchedON = true;
    HubShown::SettingsPanel = false;
    if (curScorePanelGUI) curScorePanelGUI->CloseRadioPanel();

    if (ScorePanelSwitchedFull) {
        CollapseScore();
        HubShown::FullScore = false;
        if (SettingsPanelSwitchedON) {
            PlayClip(BigSettingsGear, "RotationBigEnd");
            PlayClip(LittleSettingsGear, "RotationSmallEnd");
            PlayClip(SettingsPanel, "SettingsEnd");
            FadeSettingsStop.SwitchOffLater(*this, {SettingsPanel}, 0.5);
            SettingsPanelSwitchedON = false;
        }
        // The avatar panel goes with the expanded score panel. It is already closed if
        // AvatarPanelON is false.
        AvatarClose();
    } else {
        // The parts are switched on before the expanding clip starts, so that they are there to be
        // seen while it plays.
        for (auto* part : {&LevelProgressBar, &ScoreSettingsButton, &PlayerNameObject, &AvatarObject})
            engine::SwitchOn(*part, true);
        PlayClip(HelpPanelSwitchButton, "RotateLevelStart");
        PlayClip(ScorePanel, "ScorePanelLowStart");
        ScorePanelSwitchedFull = true;
        if (AvatarObject)
            if (auto* show = AvatarObject->GetComponent<AvatarShow>()) show->ShowMyAvatar();
        HubShown::FullScore = true;
    }
    NextLessonBySceneId();
}

// A toggle: callers that just want the settings closed must test SettingsPanelSwitchedON first, or
// this call would open them.
void Buttons::SettingsClick() {
    if (!ScorePanel) return;
    if (SettingsPanelSwitchedON) {
        PlayClip(BigSettingsGear, "RotationBigEnd");
        PlayClip(LittleSettingsGear, "RotationSmallEnd");
        PlayClip(SettingsPanel, "SettingsEnd");
        SettingsPanelSwitchedON = false;
        FadeSettingsStop.SwitchOffLater(*this, {SettingsPanel}, 0.5);
        HubShown::SettingsPanel = false;
    } else {
        FadeSettingsStop.Opened();
        engine::SwitchOn(SettingsPanel, true);
        PlayClip(BigSettingsGear, "RotationBigStart");
        PlayClip(LittleSettingsGear, "RotationSmallStart");
        PlayClip(SettingsPanel, "SettingsStart");
        SettingsPanelSwitchedON = true;
        HubShown::SettingsPanel = true;
        // Uses AvatarClose and not AvatarClick, which would toggle the score panel and could call
        // back into this method.
        AvatarClose();
    }
    if (SceneProfileOf(DataHelper::CurrentScene).settingsStepLesson) NextLessonBySceneId();
}

void Buttons::AvatarClick() {
    if (AvatarPanelON) {
        AvatarClose();
        return;
    }
    // AvatarPanelON is still false at this point, so the AvatarClose inside FullScoreClicked has
    // no effect. Setting the flag earlier would make a collapsing click close the panel being
    // opened.
    FullScoreClicked();
    // If the call above collapsed the score panel, it has closed the settings too and this test
    // fails.
    if (SettingsPanelSwitchedON) SettingsClick();
    if (LogOutPanelON) LogOutClose();
    FadeAvatarStop.Opened();
    engine::SwitchOn(AvatarPanel, true);
    PlayClip(AvatarPanel, "AvatarStart");
    AvatarPanelON = true;
}

void Buttons::AvatarClose() {
    if (!AvatarPanelON) return;
    PlayClip(AvatarPanel, "AvatarEnd");
    AvatarPanelON = false;
    // The switch-off is left for later because doing it here would hide the panel before its
    // closing clip is seen.
    FadeAvatarStop.SwitchOffLater(*this, {AvatarPanel}, 1.2);
}

void Buttons::LogOutClick() {
    if (LogOutPanelON) {
        LogOutClose();
        return;
    }
    if (SettingsPanelSwitchedON) SettingsClick();
    if (AvatarPanelON) AvatarClose();
    LogOutStop.Opened();
    engine::SwitchOn(LogOutPanel, true);
    // LogOutClose picks its clip from GuestLog as well, so the value has to stay the same while
    // the panel is open for the long or short pair to match.
    PlayClip(LogOutPanel, DataHelper::GuestLog ? "ChangeLoginPanelStartLong" : "ChangeLoginPanelStart");
    LogOutPanelON = true;
}

void Buttons::LogOutClose() {
    if (!LogOutPanelON) return;
    PlayClip(LogOutPanel, DataHelper::GuestLog ? "ChangeLoginPanelEndLong" : "ChangeLoginPanelEnd");
    LogOutPanelON = false;
    LogOutStop.SwitchOffLater(*this, {LogOutPanel}, 1);
}

// HelpPanelSwitchedON is also cleared by CloseScene, which closes this panel along with the scene.
void Buttons::HelpButtonPressed() {
    if (HelpPanelSwitchedON) {
        PlayClip(HelpPanel2, "RiddleTextUp");
        HelpPanelSwitchedON = false;
        FadeHelpStop.SwitchOffLater(*this, {HelpPanel2}, 1);
    } else {
        FadeHelpStop.Opened();
        engine::SwitchOn(HelpPanel2, true);
        PlayClip(HelpPanel2, "RiddleTextDown");
        HelpPanelSwitchedON = true;
    }
}

// The settings are saved on closing, not on opening or at each change. CloseMainScene does the
// same if the scene is left with the panel open.
void Buttons::AnswerSettingsPressed() {
    if (!AnswerSettingsPanelSwitchedON) {
        FadeAnswerStop.Opened();
        engine::SwitchOn(AnswerSettingsPanel, true);
        // The expanded score panel is reduced first, before the settings slide down.
        if (ScorePanelSwitchedFull) CollapseScore();
        PlayClip(AnswerSettingsButton, "AnswerButtonPressedStart");
        PlayClip(AnswerSettingsPanel, "StandartSliderDown");
        AnswerSettingsPanelSwitchedON = true;
        // The feed closes under the settings; the main menu's lessons go on.
        for (auto* s : HubScreens()) s->SearchSettingsShown(true);
    } else {
        SaveUserSettings();
        PlayClip(AnswerSettingsButton, "AnswerButtonPressedEnd");
        PlayClip(AnswerSettingsPanel, "StandartSliderUp");
        AnswerSettingsPanelSwitchedON = false;
        FadeAnswerStop.SwitchOffLater(*this, {AnswerSettingsPanel}, 1);
        for (auto* s : HubScreens()) s->SearchSettingsShown(false);
    }
}

void Buttons::SaveUserSettings() {
    // The hub holds no search settings of its own here; each screen saves what belongs to it.
    for (auto* s : HubScreens()) s->SaveSearchSettings();
}

void Buttons::StartTournament() {
    if (!TournamentPanel) return;
    if (TournamentPanelSwitchedON) {
        PlayClip(TournamentPanel, "RiddleTextUp");
        TournamentPanelSwitchedON = false;
        FadeTournamentStop.SwitchOffLater(*this, {TournamentPanel}, 1.1);
    } else {
        // As with the other panels, the fade is told of the opening before the object is switched
        // on.
        FadeTournamentStop.Opened();
        engine::SwitchOn(TournamentPanel, true);
        PlayClip(TournamentPanel, "RiddleTextDown");
        TournamentPanelSwitchedON = true;
    }
}
