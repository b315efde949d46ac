// The hub's entry and exit clips, with the calls into the scene's other screens.
#include "community/BanRiddlesListLocalization.h"
#include "community/FriendsController.h"
#include "community/GetDynamics.h"
#include "community/GetRepost.h"
#include "community/LeaderBoardLocalization.h"
#include "community/ListLocalization.h"
#include "community/ModerateRiddle.h"
#include "community/MyRiddlesList.h"
#include "community/NewRiddle.h"
#include "community/PartnerGiftsManager.h"
#include "community/Repost.h"
#include "core/Buttons.h"
#include "core/DataHelper.h"
#include "duel/FinishTournament.h"
#include "duel/PvpGameEndController.h"
#include "engine/runtime/Engine.h"
#include "play/AchievementControl.h"
#include "play/GameControl.h"
#include "play/LevelUp.h"
#include "play/LevelUpLocalization.h"
#include "play/MainLocalization.h"
#include "play/MainOfflineLocalization.h"
#include "play/PlayOfflineLocalization.h"
#include "play/PlayOnlineLocalization.h"
#include "tutorials/Learning.h"
#include "tutorials/LearningGame.h"
#include "tutorials/LearningLevelUp.h"
#include "tutorials/LearningListOfRiddles.h"
#include "tutorials/LearningMain.h"
#include "tutorials/LearningTournament.h"

namespace {

template <class T>
T* Own(const engine::Component* c) {
    return c->gameObject()->GetComponent<T>();
}

// The caption component of the scene, on the scene's "Canvas".
template <class T>
void Captions(const Buttons::Obj& canvas) {
    if (!canvas) return;
    if (auto* c = canvas->GetComponent<T>()) c->UpdateLocalization();
}

bool IsPlayScene(const std::string& s) { return s == "PlayRiddle" || s == "PlayRiddleOffline"; }

}  // namespace

void Buttons::StartScene() {
    const std::string& scene = DataHelper::CurrentScene;
    if (scene != "LoginMain") StopGearAnimation();
    OpenScore();

    if (scene == "MainOffline") {
        PlayClip(QuestionBlock, "StandartSliderDown");
        PlayClip(BigButton, "SlideUp");
        PlayClip(HelpButton2, "HelpButtonStart");
        PlayClip(MusicButton, "MusicStart");
        PlayClip(BackButton, "BackStart");
        Captions<MainOfflineLocalization>(pCanvas);
    } else {
        if (AchievementPanel) {
            PlayClip(AchievementPanel, "LeaderboardStart");
            PlayClip(BackButton, "BigBackMidStart");
        }
        if (LeaderBoardPanel) Captions<LeaderBoardLocalization>(pCanvas);
        if (QuestionMark) {
            OpenMainScene();
            Captions<MainLocalization>(pCanvas);
        }
        if (scene == "NewRiddle")
            if (auto* n = Own<::NewRiddle>(this)) n->StartPanels();
        if (NewGameButton) {
            PlayClip(QuestionBlock, "StandartSliderDown");
            PlayClip(BackButton, "BackNewRiddleStart");
            PlayClip(NewGameButton, "BigButtonUp");
        }
        if (IsPlayScene(scene)) OpenPlayRiddleScene(1);
        if (LevelUpPanels) {
            PlayClip(LevelUpPanels->ScorePanel, "LevelScoreStart");
            LevelUpPanels->ScorePanelSwithcedON = true;
            PlayClip(LevelUpPanels->PanelLevelUp, "LevelUpSliderDown2");
            LevelUpPanels->BuyPanelSwithcedON = false;
            Captions<LevelUpLocalization>(pCanvas);
        }
        if (BanBlock) {
            PlayClip(BanBlock, "BigSliderDown");
            PlayClip(DropDown, "BanRightSlideStart");
            PlayClip(Info, "BanRightSlideStart2");
            PlayClip(BackButton, "BackNewRiddleStart");
            PlayClip(BanRiddleButton, "BanBottomSlideStart");
            Captions<BanRiddlesListLocalization>(pCanvas);
        }
        if (MyRiddlesPanel) {
            PlayClip(MyRiddlesPanel, "MyRiddlesStart");
            PlayClip(RepostButton, "LevelUpStart");
            PlayClip(HelpButton2, "HelpButtonStart");
            PlayClip(BackButton, "BackNewRiddleStart");
            if (auto* list = Own<MyRiddlesList>(this)) {
                PlayClip(list->LeaderBoardButton, "ListOfLeadersStart");
                PlayClip(list->RepostListButton, "ListOfRepostsStart");
            }
            Captions<ListLocalization>(pCanvas);
        }
    }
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
    const bool applies = program == 1 || (program == 2 && russian) || (program == 3 && !russian);
    if (applies && DataHelper::LevelOfPlayer >= DataHelper::LevelPartnerShow) {
        SetActive(RepostButton, true);
        PlayClip(RepostButton, "RightSlideButtonStart");
    } else {
        SetActive(RepostButton, false);
    }

    PlayClip(TournamentButton, "LeftSlideButton2Start");
    PlayClip(MyRiddlesButton, "PvPSettingsStart");
    PlayClip(AnswerSettingsButton, "AnswerSettingsStart");
    SceneTempClosed = false;
}

void Buttons::OpenPlayRiddleScene(int TypeOfOpen) {
    OpenScore();
    PlayClip(RiddleBlock, "StandartSliderDown");
    if (TypeOfOpen == 1) {
        if (DataHelper::CurrentScene == "PlayRiddle") Captions<PlayOnlineLocalization>(pCanvas);
        if (DataHelper::CurrentScene == "PlayRiddleOffline") Captions<PlayOfflineLocalization>(pCanvas);
    } else {
        if (auto* g = Own<GameControl>(this)) PlayClip(g->pResults, "WinLosePanelStart");
        PlayClip(NewRiddleButton, "BigNewGameStart");
        PlayClip(BackButton, "BigBackStart");
        PlayClip(RepostButton, "BanButtonStart");
    }
    SceneTempClosed = false;
}

void Buttons::CloseScene() {
    DataHelper::CloseStarted = true;
    CloseError();
    AvatarClose();
    LogOutClose();

    const std::string& leaving = DataHelper::PreviosScene;
    const bool lesson = Learning::LearningWindowShowed;

    if (leaving == "MainOffline") {
        PlayClip(ScorePanel, "ScorePanelEnd");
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
        return;
    }

    if (ScorePanel && !QuestionMark) CloseScore(1);
    if (BugFixPanelSwitchedON) CloseBugPanel();
    if (QuestionMark) CloseMainScene(1);
    if (AchievementPanel) {
        PlayClip(AchievementPanel, "LeaderboardEnd");
        PlayClip(BackButton, "BigBackMidEnd");
    }
    if (leaving == "Partners")
        if (auto* p = Own<PartnerGiftsManager>(this); p && p->PartnersPanelOn) p->PartnersClose();
    if (LeaderBoardPanel) {
        PlayClip(LeaderBoardPanel, "LeaderboardEnd");
        PlayClip(BackButton, "BackNewRiddleEnd");
        PlayClip(HelpButton2, "HelpButtonEnd");
        PlayClip(TournamentButton, "TournamentEnd");
        if (HelpPanelSwitchedON) {
            PlayClip(HelpPanel2, "RiddleTextUp");
            HelpPanelSwitchedON = false;
        }
        if (TournamentPanelSwitchedON) {
            PlayClip(TournamentPanel, "RiddleTextUp");
            TournamentPanelSwitchedON = false;
        }
        if (auto* a = Own<AchievementControl>(this)) a->AchieveClose();
        if (lesson)
            if (auto* l = Own<LearningTournament>(this)) l->EndLessonAndExit();
    }
    if (leaving == "NewRiddle" || leaving == "NewRiddle2")
        if (auto* n = Own<::NewRiddle>(this)) n->ClosePanels();
    if (NewGameButton) {
        PlayClip(QuestionBlock, "StandartSliderUp");
        PlayClip(BackButton, "BackNewRiddleEnd");
        PlayClip(NewGameButton, "BigButtonDown");
    }
    if (LevelUpPanels) {
        PlayClip(LevelUpPanels->PanelLevelUp, "LevelUpSliderUp2");
        if (LevelUpPanels->BuyPanelSwithcedON) {
            PlayClip(LevelUpPanels->BuyPanel, "BuyPanelDown2");
            LevelUpPanels->BuyPanelSwithcedON = false;
        }
        if (LevelUpPanels->ScorePanelSwithcedON) {
            PlayClip(LevelUpPanels->ScorePanel, "LevelScoreEnd");
            LevelUpPanels->ScorePanelSwithcedON = false;
            DataHelper::ScorePanelSwitchedON = false;
        }
        if (lesson)
            if (auto* l = Own<LearningLevelUp>(this)) l->EndLessonAndExit();
    }
    if (RiddleBlock && IsPlayScene(leaving)) ClosePlayRiddleScene(1);
    if (BanBlock) {
        PlayClip(BanBlock, "BigSliderUp");
        PlayClip(DropDown, "BanRightSlideEnd");
        PlayClip(Info, "BanRightSlideEnd2");
        PlayClip(BackButton, "BackNewRiddleEnd");
        PlayClip(BanRiddleButton, "BanBottomSlideEnd");
    }
    if (leaving == "Z_ModerateRiddle")
        if (auto* m = Own<::ModerateRiddle>(this)) m->ClosePanels();
    if (leaving == "PVPAFTERGAME") {
        auto* results = Own<PvpGameEndController>(this);
        if (!results) results = engine::FindObjectOfType<PvpGameEndController>();
        if (results) results->ClosePanels();
    }
    if (MyRiddlesPanel) {
        PlayClip(MyRiddlesPanel, "MyRiddlesEnd");
        auto* list = Own<MyRiddlesList>(this);
        if (list) {
            PlayClip(list->LeaderBoardButton, "ListOfLeadersEnd");
            PlayClip(list->RepostListButton, "ListOfRepostsEnd");
        }
        PlayClip(MyRiddlesResultPanel, list && list->MyRiddlesResultPanelSwitchedON ? "MyRiddlesResultLongEnd"
                                                                                    : "MyRiddlesResultMidEnd");
        if (auto* r = Own<GetRepost>(this)) {
            if (r->RepostPanelSwitchedON) {
                PlayClip(r->RepostPanel, "MessagesEnd");
                r->RepostPanelSwitchedON = false;
            }
            if (r->SingleRepostPanelSwitchedON) {
                PlayClip(r->SingleRepostPanel, "SingleMessageEnd");
                r->SingleRepostPanelSwitchedON = false;
            }
            if (r->HelpPanelSwitchedON) {
                PlayClip(r->HelpPanel, "RiddleTextUp");
                r->HelpPanelSwitchedON = false;
            }
        }
        PlayClip(RepostButton, "LevelUpEnd");
        PlayClip(HelpButton2, "HelpButtonEnd");
        PlayClip(BackButton, "BackNewRiddleEnd");
        if (lesson)
            if (auto* l = Own<LearningListOfRiddles>(this)) l->EndLessonAndExit();
    }
}

void Buttons::CloseMainScene(int TypeOfClose) {
    if (SceneTempClosed) return;
    CloseScore(TypeOfClose);
    PlayClip(QuestionBlock, "StandartSliderUp");
    PlayClip(BigButton, "RightSlideEnd");
    PlayClip(NewRiddleButton, "LeftSlideEnd");
    PlayClip(MusicButton, "LeftSlideButtonEnd");
    PlayClip(TournamentButton, "LeftSlideButton2End");
    PlayClip(RepostButton, "RightSlideButtonEnd");
    PlayClip(MyRiddlesButton, "PvPSettingsEnd");
    if (auto* d = Own<GetDynamics>(this)) {
        if (d->DynamicsPanelSwitchedON) {
            PlayClip(d->DynamicsPanel, "DynamicsEnd");
            d->DynamicsPanelSwitchedON = false;
        }
        if (d->SingleRepostPanelSwitchedON) {
            PlayClip(d->SingleRepostPanel, "SingleMessageEnd");
            d->SingleRepostPanelSwitchedON = false;
        }
    }
    if (AnswerSettingsPanelSwitchedON) {
        SaveUserSettings();
        PlayClip(AnswerSettingsButton, "AnswerSettingsEnd 1");
        PlayClip(AnswerSettingsPanel, "StandartSliderUp");
        AnswerSettingsPanelSwitchedON = false;
        // The lessons wait while the settings are open; they are closed now.
        LearningMain::SettingsPressed = false;
        LearningMain::Pause = false;
    } else {
        PlayClip(AnswerSettingsButton, "AnswerSettingsEnd");
    }
    if (auto* t = Own<FinishTournament>(this)) {
        t->FinishAnimation();
        t->TournamentProgressClose();
    }
    if (Learning::LearningWindowShowed)
        if (auto* l = Own<LearningMain>(this)) l->EndLessonAndExit();
    if (auto* f = Own<FriendsController>(this)) {
        if (f->FriendPanelSwitchedON) f->CloseFriendPanel();
        if (f->DuelPanelShowed) f->CloseDuelPanel();
        if (f->CommentsPanelOpen) f->CloseCommentsPanel();
    }
    SceneTempClosed = true;
}

void Buttons::ClosePlayRiddleScene(int TypeOfClose) {
    if (SceneTempClosed) return;
    CloseScore(TypeOfClose);
    PlayClip(RiddleBlock, "StandartSliderUp");
    const bool offline = DataHelper::OFFLINEGAME;
    if (auto* g = Own<GameControl>(this)) {
        PlayClip(g->pResults, "WinLosePanelEnd");
        if (g->GameFinished) {
            if (offline) {
                if (DataHelper::PreviosScene == "PlayRiddleOffline" && DataHelper::CurrentScene == "PlayRiddleOffline") {
                    PlayClip(ScorePanel, "ScorePanelEnd");
                    DataHelper::ScorePanelSwitchedON = false;
                }
                PlayClip(BackButton, "BigBackOfflineEnd");
                PlayClip(NewRiddleButton, "BigNewRiddleOfflineEnd");
            } else {
                PlayClip(NewRiddleButton, "BigNewGameEnd");
                PlayClip(BackButton, "BigBackEnd");
                PlayClip(RepostButton, "BanButtonEnd");
            }
        } else {
            g->FadeVariants();
            if (!offline) PlayClip(g->StakePanel, "StakePanelEnd");
        }
    }
    if (!offline) {
        if (auto* r = Own<Repost>(this); r && r->RepostPanelSwitchedON) {
            PlayClip(r->RepostPanel, "RepostEnd");
            r->RepostPanelSwitchedON = false;
        }
        SetActive(AchieveSlider, false);
    }
    if (auto* g = Own<GameControl>(this)) {
        if (g->HelpPanelSwitchedON) {
            PlayClip(g->ScorePanelLite, "ScorePanelLiteEnd");
            PlayClip(g->HelpPanel, "HelpPointsDown");
            g->HelpPanelSwitchedON = false;
        }
        if (g->TIPPanelSwitchedON) {
            PlayClip(g->TIPPanel, "HelpPointsDown");
            g->TIPPanelSwitchedON = false;
        }
    }
    if (Learning::LearningWindowShowed)
        if (auto* l = Own<LearningGame>(this)) l->EndLessonAndExit();
    SceneTempClosed = true;
}
