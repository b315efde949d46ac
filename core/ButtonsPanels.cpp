// The hub's shared panels: score, settings, avatar, log-out, help, search settings
// and competition info.
#include "community/GetDynamics.h"
#include "core/AvatarShow.h"
#include "core/Buttons.h"
#include "core/DataHelper.h"
#include "core/ScorePanelGUI.h"
#include "engine/store/Prefs.h"
#include "play/FindNewRiddle.h"
#include "tutorials/Learning.h"
#include "tutorials/LearningMain.h"

namespace {

bool ShowsScore(const std::string& s) {
    return s == "Main" || s == "MainOffline" || s == "NewRiddle" || s == "AnswerRiddle" || s == "LeaderBoard" ||
           s == "ListOfRiddles";
}

bool HidesScore(const std::string& s) {
    return s == "PlayRiddle" || s == "LoginMain" || s == "LevelUp" || s == "Lobby" || s == "Partners";
}

}  // namespace

void Buttons::OpenScore() {
    if (!ShowsScore(DataHelper::CurrentScene)) return;
    if (DataHelper::ScorePanelSwitchedON) return;  // stayed on screen from the scene before
    DataHelper::ScorePanelSwitchedON = true;
    PlayClip(ScorePanel, "ScorePanelStart");
}

void Buttons::CloseScore(int TypeOfClose) {
    if (SceneTempClosed) return;
    if (HidesScore(DataHelper::CurrentScene) || TypeOfClose == 2) {
        PlayClip(HelpPanelSwitchButton, "RotateLevelEnd");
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

void Buttons::SwitchOffExpandedParts() {
    for (auto* part : {&LevelProgressBar, &ScoreSettingsButton, &PlayerNameObject, &AvatarObject})
        SwitchOffLater(*part, 0.5);
}

void Buttons::CollapseScore() {
    PlayClip(HelpPanelSwitchButton, "RotateLevelEnd");
    PlayClip(ScorePanel, "ScorePanelLowEnd");
    SwitchOffExpandedParts();
    ScorePanelSwitchedFull = false;
}

void Buttons::FullScoreClicked() {
    if (!ScorePanel) return;
    DataHelper::ScorePanelSwitchedON = true;
    Learning::SettingsPanelOn = false;
    if (curScorePanelGUI) curScorePanelGUI->CloseRadioPanel();

    if (ScorePanelSwitchedFull) {
        CollapseScore();
        Learning::FullScoreOn = false;
        if (SettingsPanelSwitchedON) {
            PlayClip(BigSettingsGear, "RotationBigEnd");
            PlayClip(LittleSettingsGear, "RotationSmallEnd");
            PlayClip(SettingsPanel, "SettingsEnd");
            SwitchOffLater(SettingsPanel, 0.5);
            SettingsPanelSwitchedON = false;
        }
        AvatarClose();
    } else {
        for (auto* part : {&LevelProgressBar, &ScoreSettingsButton, &PlayerNameObject, &AvatarObject})
            SetActive(*part, true);
        PlayClip(HelpPanelSwitchButton, "RotateLevelStart");
        PlayClip(ScorePanel, "ScorePanelLowStart");
        ScorePanelSwitchedFull = true;
        if (AvatarObject)
            if (auto* show = AvatarObject->GetComponent<AvatarShow>()) show->ShowMyAvatar();
        Learning::FullScoreOn = true;
    }
    NextLessonBySceneId();
}

void Buttons::SettingsClick() {
    if (!ScorePanel) return;
    if (SettingsPanelSwitchedON) {
        PlayClip(BigSettingsGear, "RotationBigEnd");
        PlayClip(LittleSettingsGear, "RotationSmallEnd");
        PlayClip(SettingsPanel, "SettingsEnd");
        FadeSettingsStop = false;
        SettingsPanelSwitchedON = false;
        SwitchOffLater(SettingsPanel, 0.5, &FadeSettingsStop);
        Learning::SettingsPanelOn = false;
    } else {
        FadeSettingsStop = true;
        SetActive(SettingsPanel, true);
        PlayClip(BigSettingsGear, "RotationBigStart");
        PlayClip(LittleSettingsGear, "RotationSmallStart");
        PlayClip(SettingsPanel, "SettingsStart");
        SettingsPanelSwitchedON = true;
        Learning::SettingsPanelOn = true;
        AvatarClose();
    }
    if (DataHelper::CurrentScene == "Main") NextLessonBySceneId();
}

void Buttons::AvatarClick() {
    if (AvatarPanelON) {
        AvatarClose();
        return;
    }
    FullScoreClicked();
    if (SettingsPanelSwitchedON) SettingsClick();
    if (LogOutPanelON) LogOutClose();
    FadeAvatarStop = true;
    SetActive(AvatarPanel, true);
    PlayClip(AvatarPanel, "AvatarStart");
    AvatarPanelON = true;
}

void Buttons::AvatarClose() {
    if (!AvatarPanelON) return;
    PlayClip(AvatarPanel, "AvatarEnd");
    AvatarPanelON = false;
    FadeAvatarStop = false;
    SwitchOffLater(AvatarPanel, 1.2, &FadeAvatarStop);
}

void Buttons::LogOutClick() {
    if (LogOutPanelON) {
        LogOutClose();
        return;
    }
    if (SettingsPanelSwitchedON) SettingsClick();
    if (AvatarPanelON) AvatarClose();
    LogOutStop = true;
    SetActive(LogOutPanel, true);
    PlayClip(LogOutPanel, DataHelper::GuestLog ? "ChangeLoginPanelStartLong" : "ChangeLoginPanelStart");
    LogOutPanelON = true;
}

void Buttons::LogOutClose() {
    if (!LogOutPanelON) return;
    PlayClip(LogOutPanel, DataHelper::GuestLog ? "ChangeLoginPanelEndLong" : "ChangeLoginPanelEnd");
    LogOutPanelON = false;
    LogOutStop = false;
    SwitchOffLater(LogOutPanel, 1, &LogOutStop);
}

void Buttons::HelpButtonPressed() {
    if (HelpPanelSwitchedON) {
        PlayClip(HelpPanel2, "RiddleTextUp");
        HelpPanelSwitchedON = false;
        SwitchOffLater(HelpPanel2, 1);
    } else {
        SetActive(HelpPanel2, true);
        PlayClip(HelpPanel2, "RiddleTextDown");
        HelpPanelSwitchedON = true;
    }
}

void Buttons::AnswerSettingsPressed() {
    if (!AnswerSettingsPanelSwitchedON) {
        FadeAnswerStop = true;
        SetActive(AnswerSettingsPanel, true);
        if (ScorePanelSwitchedFull) CollapseScore();
        if (auto* feed = gameObject()->GetComponent<GetDynamics>()) feed->CloseDynamicPanel();
        PlayClip(AnswerSettingsButton, "AnswerButtonPressedStart");
        PlayClip(AnswerSettingsPanel, "StandartSliderDown");
        AnswerSettingsPanelSwitchedON = true;
        LearningMain::SettingsPressed = true;
        LearningMain::Pause = true;
        if (auto* lessons = gameObject()->GetComponent<LearningMain>()) lessons->NextLearning();
    } else {
        SaveUserSettings();
        PlayClip(AnswerSettingsButton, "AnswerButtonPressedEnd");
        PlayClip(AnswerSettingsPanel, "StandartSliderUp");
        AnswerSettingsPanelSwitchedON = false;
        FadeAnswerStop = false;
        SwitchOffLater(AnswerSettingsPanel, 1, &FadeAnswerStop);
        LearningMain::SettingsPressed = false;
        LearningMain::Pause = false;
    }
}

void Buttons::SaveUserSettings() {
    auto* search = gameObject()->GetComponent<FindNewRiddle>();
    if (!search) return;
    // Each stored value also becomes the search's loaded one, so that changing a
    // filter back to where it started is stored as well.
    if (search->TopicDropDown && search->TopicDropDown->caption != search->SavedTopic) {
        search->SavedTopic = search->TopicDropDown->caption;
        engine::Prefs::SetString("TopicDropDownAnswer", search->SavedTopic);
    }
    if (search->TypeDropDown && search->TypeDropDown->caption != search->SavedType) {
        search->SavedType = search->TypeDropDown->caption;
        engine::Prefs::SetString("TypeDropDownAnswer", search->SavedType);
    }
    if (search->LanguageDropDown && search->LanguageDropDown->value() != search->SavedLanguage) {
        search->SavedLanguage = search->LanguageDropDown->value();
        engine::Prefs::SetInt("LanguageDropDownAnswerInt", search->SavedLanguage);
    }
    if (search->PVPTypeDropDown && search->PVPTypeDropDown->value() != search->SavedPVP) {
        search->SavedPVP = search->PVPTypeDropDown->value();
        engine::Prefs::SetInt("PVPDropDownAnswer", search->SavedPVP);
    }
    if (search->CostMinInput && search->CostMinInput->text() != search->SavedMin) {
        search->SavedMin = search->CostMinInput->text();
        engine::Prefs::SetString("MinCostAnswer", search->SavedMin);
    }
    if (search->CostMaxInput && search->CostMaxInput->text() != search->SavedMax) {
        search->SavedMax = search->CostMaxInput->text();
        engine::Prefs::SetString("MaxCostAnswer", search->SavedMax);
    }
}

void Buttons::StartTournament() {
    if (!TournamentPanel) return;
    if (TournamentPanelSwitchedON) {
        PlayClip(TournamentPanel, "RiddleTextUp");
        TournamentPanelSwitchedON = false;
        FadeTournamentStop = false;
        SwitchOffLater(TournamentPanel, 1.1, &FadeTournamentStop);
    } else {
        FadeTournamentStop = true;
        SetActive(TournamentPanel, true);
        PlayClip(TournamentPanel, "RiddleTextDown");
        TournamentPanelSwitchedON = true;
    }
}
