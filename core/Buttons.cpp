// The hub's scene start, scene changes, back key and lesson forwarding.
#include "core/Buttons.h"

#include "accounts/bl_LoginManager.h"
#include "community/FriendsController.h"
#include "community/GetDynamics.h"
#include "community/GetRepost.h"
#include "community/NewRiddle.h"
#include "community/PartnerGiftsManager.h"
#include "core/DataHelper.h"
#include "core/ScorePanelGUI.h"
#include "duel/FinishTournament.h"
#include "duel/GameHandler.h"
#include "engine/anim/Animation.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"
#include "engine/services/Services.h"
#include "play/AchievementControl.h"
#include "play/ContinueGame.h"
#include "play/FindNewRiddle.h"
#include "play/GameControl.h"
#include "play/LevelUp.h"
#include "tutorials/Learning.h"
#include "tutorials/LearningGame.h"
#include "tutorials/LearningLevelUp.h"
#include "tutorials/LearningListOfRiddles.h"
#include "tutorials/LearningMain.h"
#include "tutorials/LearningNewRiddles.h"
#include "tutorials/LearningPartners.h"
#include "tutorials/LearningTournament.h"

using engine::GameObject;

namespace {

bool IsPlayScene(const std::string& s) { return s == "PlayRiddle" || s == "PlayRiddleOffline"; }

template <class T>
T* Own(const engine::Component* c) {
    return c->gameObject()->GetComponent<T>();
}

}  // namespace

// ---------------------------------------------------------------- helpers

void Buttons::PlayClip(GameObject* obj, const std::string& clip) {
    if (!obj) return;
    if (auto* a = obj->GetComponent<engine::Animation>())
        a->Play(clip);
    else
        engine::LogWarning("\"" + obj->name + "\" has no clips to play \"" + clip + "\"");
}

void Buttons::SetActive(const Obj& obj, bool on) {
    if (obj) obj->SetActive(on);
}

void Buttons::SwitchOffLater(const Obj& obj, double delay, const bool* guard) {
    if (!obj) return;
    struct Local {
        static engine::Routine Run(Obj o, double d, const bool* g) {
            co_await engine::Seconds(d);
            if (g && *g) co_return;  // reopened meanwhile
            if (o) o->SetActive(false);
        }
    };
    StartRoutine(Local::Run(obj, delay, guard), "SwitchOff" + std::to_string(++offSerial_));
}

// ---------------------------------------------------------------- scene start and back key

void Buttons::Start() {
    AudioClick = engine::Find("ClickAudio");
    RadioPlayer = engine::Find("RadioPlayer");
    LevelUpPanels = Own<::LevelUp>(this);
    if (ScorePanel) curScorePanelGUI = ScorePanel->GetComponent<ScorePanelGUI>();

    if (DataHelper::MusicOn == "yes") {
        SetActive(m_on, true);
        SetActive(m_off, false);
        PlayMusic();
    } else {
        SetActive(m_on, false);
        SetActive(m_off, true);
        OffMusic();
    }

    if (LanguageDrop) {
        auto& opts = LanguageDrop->options;
        for (size_t i = 0; i < opts.size(); ++i) {
            if (opts[i].text != "Русский") continue;
            if (DataHelper::CurLanguage == "Russian") {
                LanguageDrop->SetValueWithoutNotify(static_cast<int>(i));
                LanguageDrop->RefreshShownValue();
            }
            break;
        }
    }

    StartScene();
}

void Buttons::Update() {
    if (!engine::Input::GetKeyDown(engine::Key::Escape)) return;
    if (DataHelper::CloseStarted) return;
    if (ClosePanels()) return;
    const std::string& scene = DataHelper::CurrentScene;
    if (scene == "LoginMain") {
        Exit();
    } else if (scene == "Main" || scene == "MainOffline") {
        LogOut();
    } else if (scene == "PVPRiddle") {
        if (auto* room = engine::FindObjectOfType<GameHandler>()) room->TurnExitPanel();
    } else {
        Close();
    }
}

bool Buttons::ClosePanels() {
    bool closed = false;
    const std::string& scene = DataHelper::CurrentScene;
    const bool lesson = Learning::LearningWindowShowed;

    if (ErrorDescrSwitchedON) {
        CloseError();
        closed = true;
    }
    if (ScorePanelSwitchedFull) {
        FullScoreClicked();
        closed = true;
    }
    if (AvatarPanelON) {
        AvatarClose();
        closed = true;
    }
    if (LogOutPanelON) {
        LogOutClose();
        closed = true;
    }
    if (BugFixPanelSwitchedON) {
        CloseBugPanel();
        closed = true;
    }
    if (curScorePanelGUI && curScorePanelGUI->RadioPanelOn) {
        curScorePanelGUI->CloseRadioPanel();
        closed = true;
    }

    if (scene == "MainOffline") {
        if (HelpPanelSwitchedON) {
            HelpButtonPressed();
            closed = true;
        }
    } else if (scene == "Partners") {
        if (auto* p = Own<PartnerGiftsManager>(this)) {
            if (p->SettingsPanelOn) {
                p->SettingsClick(0);
                closed = true;
            }
            if (p->CopyrightScroll_ON) {
                p->CloseCopyrightPanel();
                closed = true;
            }
        }
    } else if (scene == "LeaderBoard") {
        if (TournamentPanelSwitchedON) {
            PlayClip(TournamentPanel, "RiddleTextUp");
            TournamentPanelSwitchedON = false;
            closed = true;
        }
        if (HelpPanelSwitchedON) {
            PlayClip(HelpPanel2, "RiddleTextUp");
            HelpPanelSwitchedON = false;
            closed = true;
        }
        if (auto* a = Own<AchievementControl>(this); a && a->AchievePanelOn) {
            a->AchieveClose();
            closed = true;
        }
        if (lesson)
            if (auto* l = Own<LearningTournament>(this)) {
                l->EndLessonAndExit();
                closed = true;
            }
    } else if (scene == "LoginMain") {
        if (pLogin)
            if (auto* m = pLogin->GetComponent<bl_LoginManager>()) {
                const std::string page = m->curScene;
                if (page == "Register" || page == "Reenter" || page == "Forget") {
                    m->BackToLogin();
                    closed = true;
                }
            }
    } else if (scene == "Main") {
        if (auto* d = Own<GetDynamics>(this); d && (d->DynamicsPanelSwitchedON || d->SingleRepostPanelSwitchedON)) {
            d->CloseDynamicPanel();
            closed = true;
        }
        if (AnswerSettingsPanelSwitchedON) {
            AnswerSettingsPressed();
            closed = true;
        }
        if (lesson)
            if (auto* l = Own<LearningMain>(this)) {
                l->EndLessonAndExit();
                closed = true;
            }
        if (auto* t = Own<FinishTournament>(this); t && t->TournamentProgresON) {
            t->TournamentProgressClose();
            closed = true;
        }
        if (auto* f = Own<FriendsController>(this)) {
            if (f->FriendPanelSwitchedON) {
                f->CloseFriendPanel();
                closed = true;
            }
            if (f->DuelPanelShowed) {
                f->AvoidDuel();
                closed = true;
            }
            if (f->CommentsPanelOpen) {
                f->CloseCommentsPanel();
                closed = true;
            }
        }
    } else if (scene == "NewRiddle" || scene == "NewRiddle2") {
        if (auto* n = Own<::NewRiddle>(this); n && n->HelpPanelSwitchedON) {
            n->HelpButton1Pressed();
            closed = true;
        }
        if (lesson)
            if (auto* l = Own<LearningNewRiddles>(this)) {
                l->EndLessonAndExit();
                closed = true;
            }
    } else if (IsPlayScene(scene)) {
        if (auto* g = Own<GameControl>(this)) {
            if (g->HelpPanelSwitchedON) {
                PlayClip(g->ScorePanelLite, "ScorePanelLiteEnd");
                PlayClip(g->HelpPanel, "HelpPointsDown");
                g->HelpPanelSwitchedON = false;
                closed = true;
            }
            if (g->TIPPanelSwitchedON) {
                PlayClip(g->TIPPanel, "HelpPointsDown");
                g->TIPPanelSwitchedON = false;
                closed = true;
            }
        } else {
            closed = true;  // a play scene without its game: the press counts as handled
        }
        if (lesson && !DataHelper::OFFLINEGAME)
            if (auto* l = Own<LearningGame>(this)) {
                l->EndLessonAndExit();
                closed = true;
            }
    } else if (scene == "LevelUp") {
        if (lesson)
            if (auto* l = Own<LearningLevelUp>(this)) {
                l->EndLessonAndExit();
                closed = true;
            }
    } else if (scene == "ListOfRiddles") {
        if (auto* r = Own<GetRepost>(this)) {
            if (r->RepostPanelSwitchedON) {
                PlayClip(r->RepostPanel, "MessagesEnd");
                r->RepostPanelSwitchedON = false;
                closed = true;
            }
            if (r->SingleRepostPanelSwitchedON) {
                PlayClip(r->SingleRepostPanel, "SingleMessageEnd");
                r->SingleRepostPanelSwitchedON = false;
                closed = true;
            }
            if (r->HelpPanelSwitchedON) {
                PlayClip(r->HelpPanel, "RiddleTextUp");
                r->HelpPanelSwitchedON = false;
                closed = true;
            }
        }
        if (lesson)
            if (auto* l = Own<LearningListOfRiddles>(this)) {
                l->EndLessonAndExit();
                closed = true;
            }
    }
    return closed;
}

void Buttons::NextLessonBySceneId() {
    const std::string& s = DataHelper::CurrentScene;
    auto next = [this]<class T>(T*) {
        if (auto* l = Own<T>(this)) l->NextLearning();
    };
    if (s == "Main")
        next(static_cast<LearningMain*>(nullptr));
    else if (s == "LeaderBoard")
        next(static_cast<LearningTournament*>(nullptr));
    else if (s == "ListOfRiddles")
        next(static_cast<LearningListOfRiddles*>(nullptr));
    else if (s == "NewRiddle")
        next(static_cast<LearningNewRiddles*>(nullptr));
    else if (s == "PlayRiddle")
        next(static_cast<LearningGame*>(nullptr));
    else if (s == "LevelUp")
        next(static_cast<LearningLevelUp*>(nullptr));
    else if (s == "Partners")
        next(static_cast<LearningPartners*>(nullptr));
}

// ---------------------------------------------------------------- scene changes

void Buttons::PlayClick() {
    if (DataHelper::MusicOn == "no") return;
    GameObject* click = AudioClick ? AudioClick.get() : engine::Find("ClickAudio");
    if (!click) return;
    if (auto* src = click->GetComponent<engine::AudioSource>()) src->Play();
}

void Buttons::LoadNewScene(const std::string& newSceneName, bool newLanguage) {
    toSceneName = newSceneName;
    DataHelper::PreviosScene = DataHelper::CurrentScene;
    DataHelper::CurrentScene = newSceneName;
    if (DataHelper::PreviosScene != DataHelper::CurrentScene || IsPlayScene(DataHelper::PreviosScene) || newLanguage)
        StartRoutine(DelayedLoad(), "DelayedLoad");
}

engine::Routine Buttons::DelayedLoad() {
    CloseScene();
    co_await engine::Seconds(1);
    engine::LoadScene(toSceneName);
}

engine::Routine Buttons::DelayedExit() {
    CloseScene();
    co_await engine::Seconds(1);
    engine::Application::Quit();
}

void Buttons::MainScene(bool newLanguage, bool DirectEnter) {
    if (DirectEnter) {
        DataHelper::PreviosScene = DataHelper::CurrentScene;
        DataHelper::CurrentScene = "Main";
        engine::LoadScene("Main");
        return;
    }
    PlayClick();
    LoadNewScene("Main", newLanguage);
}

void Buttons::Close() {
    PlayClick();
    if (DataHelper::OFFLINEGAME) {
        LoadNewScene("MainOffline", false);
    } else if (DataHelper::CurrentScene == "NewRiddle") {
        LoadNewScene("ListOfRiddles", false);
    } else if (DataHelper::CurrentScene == "NewRiddle2") {
        if (auto* n = Own<::NewRiddle>(this)) n->FromRiddleTextAgreeScene();
    } else {
        LoadNewScene("Main", false);
    }
}

void Buttons::CloseNewGameButton() {
    if (DataHelper::CurrentScene == "NewRiddle2") {
        if (auto* n = Own<::NewRiddle>(this)) n->FromRiddleTextAgreeScene();
        return;
    }
    Close();
}

#define HUB_SCENE(op, scene) \
    void Buttons::op() {     \
        PlayClick();         \
        LoadNewScene(scene, false); \
    }
HUB_SCENE(NewRiddle, "NewRiddle")
HUB_SCENE(ListOfRiddles, "ListOfRiddles")
HUB_SCENE(AnswerRiddle, "AnswerRiddle")
HUB_SCENE(AddNewRiddle, "Z_AddRiddle")
HUB_SCENE(ModerateRiddle, "Z_ModerateRiddle")
HUB_SCENE(HowTo, "HowTo")
HUB_SCENE(LevelUp, "LevelUp")
HUB_SCENE(Lobby, "Lobby")
HUB_SCENE(BanRiddle, "BanRiddle")
HUB_SCENE(LeaderBoard, "LeaderBoard")
#undef HUB_SCENE

void Buttons::Partners() {
    if (DataHelper::PartnersProgramm == 0) return;
    PlayClick();
    LoadNewScene("Partners", false);
}

void Buttons::LogOut() {
    DataHelper::AutoLogin = false;
    if (DataHelper::GuestLog && !DataHelper::OFFLINEGAME) DataHelper::GuestRegistration = true;
    PlayClick();
    LoadNewScene("LoginMain", false);
}

void Buttons::AfterPVP(bool PClick) {
    if (PClick) PlayClick();
    engine::LoadScene("PVPAFTERGAME");
}

void Buttons::Exit() {
    PlayClick();
    StartRoutine(DelayedExit(), "DelayedExit");
}

void Buttons::PlayRiddle() {
    PlayClick();
    if (auto* f = Own<FindNewRiddle>(this)) f->GetRiddleFromQueue();
}

void Buttons::PlayOffLineRiddle() {
    PlayClick();
    DataHelper::RiddleID = 0;
    DataHelper::RiddleLevel = 0;
    DataHelper::CurStake = 0;
    DataHelper::RiddleCategory.clear();
    DataHelper::RiddleTip.clear();
    DataHelper::RiddleText.clear();
    DataHelper::RiddleAnswer.clear();
    // The offline start picks a riddle from the bank; it must never reach the online search.
    GameObject* owner = pCanvas ? pCanvas.get() : gameObject();
    if (auto* c = owner->GetComponent<ContinueGame>()) c->GetOffLineRiddle();
}
