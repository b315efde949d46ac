// The hub's scene start, scene changes, back key and lesson forwarding.
#include "core/Buttons.h"

#include "core/DataHelper.h"
#include "core/HubScreen.h"
#include "core/SceneProfile.h"
#include "core/ScorePanelGUI.h"
#include "engine/anim/Animation.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"
#include "engine/services/Services.h"
#include "engine/ui/Wired.h"

using engine::GameObject;

// ---------------------------------------------------------------- helpers

void Buttons::PlayClip(GameObject* obj, const std::string& clip) {
    if (!obj) return;
    if (auto* a = obj->GetComponent<engine::Animation>())
        a->Play(clip);
    else
        engine::LogWarning("\"" + obj->name + "\" has no clips to play \"" + clip + "\"");
}

// ---------------------------------------------------------------- scene start and back key

void Buttons::Start() {
    AudioClick = engine::Find("ClickAudio");
    RadioPlayer = engine::Find("RadioPlayer");
    if (ScorePanel) curScorePanelGUI = ScorePanel->GetComponent<ScorePanelGUI>();

    // Only the exact text "yes" turns the music on here. PlayClick tests for "no" instead, so any
    // third value leaves the music off but the clicks audible.
    if (DataHelper::MusicOn == "yes") {
        engine::SwitchOn(m_on, true);
        engine::SwitchOn(m_off, false);
        PlayMusic();
    } else {
        engine::SwitchOn(m_on, false);
        engine::SwitchOn(m_off, true);
        OffMusic();
    }

    // The list is touched only when the language is Russian; otherwise it keeps the value the
    // scene gave it. The value is set without notification, so that showing the current language
    // does not count as the player choosing one.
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
    // One press does one thing: if it closed a panel, the scene stays and only the next press can
    // leave it.
    if (ClosePanels()) return;
    switch (SceneProfileOf(DataHelper::CurrentScene).backKey) {
        case BackKey::Exit:
            Exit();
            break;
        case BackKey::LogOut:
            LogOut();
            break;
        case BackKey::WayBack:
        case BackKey::ScreensOnly:
            for (auto* s : HubScreens())
                if (s->TakeBackKey()) return;
            // The duel room has no way back without its exit panel.
            if (SceneProfileOf(DataHelper::CurrentScene).backKey == BackKey::WayBack) Close();
            break;
    }
}

// There is no early return, so one press closes everything that is open. With a message and the
// avatar panel both open, the first press closes both and returns true, and the second reaches the
// scene's own back action in Update.
bool Buttons::ClosePanels() {
    bool closed = false;
    // The hub's shared panels first, then every screen in the hub's order.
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
    const std::vector<IHubScreen*> screens = HubScreens();
    // The call stands first in the test so that every screen is asked. Joining the results with
    // "closed ||" would skip the screens after the first that closed something. The hub's own
    // CloseOpenPanels is reached through this list too.
    for (auto* s : screens)
        if (s->CloseOpenPanels()) closed = true;
    // A play scene without its game (only the hub answers): the press counts as handled.
    if (SceneProfileOf(DataHelper::CurrentScene).playScene && screens.size() <= 1) closed = true;
    return closed;
}

// A panel is closed only when it is open and the scene's profile lets the back key close it. One
// that the profile leaves out stays open and does not count, so the press can go on to leave the
// scene.
bool Buttons::CloseOpenPanels() {
    bool closed = false;
    const SceneProfile& profile = SceneProfileOf(DataHelper::CurrentScene);
    // Closed as by their buttons: switched off after the clip, so that the panel gone
    // from sight takes no clicks meant for the buttons under it.
    if (profile.backClosesCompetition && TournamentPanelSwitchedON) {
        StartTournament();
        closed = true;
    }
    if (profile.backClosesHelp && HelpPanelSwitchedON) {
        HelpButtonPressed();
        closed = true;
    }
    if (profile.backClosesSearchSettings && AnswerSettingsPanelSwitchedON) {
        AnswerSettingsPressed();
        closed = true;
    }
    return closed;
}

void Buttons::NextLessonBySceneId() {
    for (auto* s : HubScreens()) s->NextLesson();
}

// ---------------------------------------------------------------- scene changes

void Buttons::PlayClick() {
    if (DataHelper::MusicOn == "no") return;
    GameObject* click = AudioClick ? AudioClick.get() : engine::Find("ClickAudio");
    if (!click) return;
    if (auto* src = click->GetComponent<engine::AudioSource>()) src->Play();
}

// CurrentScene changes at once, although the old scene stays on screen for another second. Asking
// for the scene already current loads nothing, unless it is a play scene, which may restart, or
// the language has changed.
void Buttons::LoadNewScene(const std::string& newSceneName, bool newLanguage) {
    toSceneName = newSceneName;
    DataHelper::PreviosScene = DataHelper::CurrentScene;
    DataHelper::CurrentScene = newSceneName;
    if (DataHelper::PreviosScene != DataHelper::CurrentScene || SceneProfileOf(DataHelper::PreviosScene).playScene ||
        newLanguage)
        StartRoutine(DelayedLoad(), "DelayedLoad");
}

// CurrentScene already names the scene to come, so the one being closed is PreviosScene. The
// target is read from toSceneName after the wait, so a LoadNewScene call made meanwhile redirects
// this load as well.
engine::Routine Buttons::DelayedLoad() {
    CloseScene();
    co_await engine::Seconds(1);
    engine::LoadScene(toSceneName);
}

// Unlike in DelayedLoad, CurrentScene still names the scene being closed.
engine::Routine Buttons::DelayedExit() {
    CloseScene();
    co_await engine::Seconds(1);
    engine::Application::Quit();
}

void Buttons::MainScene(bool newLanguage, bool DirectEnter) {
    const std::string menu = SceneWithRole(HubRole::Menu);
    // The direct way skips the click, the exit clips, the wait and the same-scene test;
    // newLanguage has no effect on it.
    if (DirectEnter) {
        DataHelper::PreviosScene = DataHelper::CurrentScene;
        DataHelper::CurrentScene = menu;
        engine::LoadScene(menu);
        return;
    }
    PlayClick();
    LoadNewScene(menu, newLanguage);
}

// The first rule that fits decides: the offline menu in an offline game, then the profile's fixed
// way back, then a screen that takes the step itself, and last the main menu.
void Buttons::Close() {
    PlayClick();
    const std::string& wayBack = SceneProfileOf(DataHelper::CurrentScene).wayBack;
    if (DataHelper::OFFLINEGAME) {
        LoadNewScene(SceneWithRole(HubRole::OfflineMenu), false);
    } else if (!wayBack.empty()) {
        LoadNewScene(wayBack, false);
    } else if (!TakenWayBack()) {
        LoadNewScene(SceneWithRole(HubRole::Menu), false);
    }
}

bool Buttons::TakenWayBack() {
    for (auto* s : HubScreens())
        if (s->TakeWayBack()) return true;
    return false;
}

void Buttons::CloseNewGameButton() {
    // The riddle-writing's second step goes back to its first without the click.
    if (TakenWayBack()) return;
    // Close may ask the screens a second time, so a screen that declines in TakeWayBack must be
    // able to decline twice.
    Close();
}

void Buttons::OpenSceneOf(HubOp op) {
    PlayClick();
    LoadNewScene(SceneOpenedBy(op), false);
}

// Each opens the scene whose profile names the operation (`SceneProfile::openedBy`).
#define HUB_WAY(op) \
    void Buttons::op() { OpenSceneOf(&Buttons::op); }
// HUB_WAY(Lobby) defines Buttons::Lobby(), which passes its own member pointer as the key to the
// profile. A new way needs its declaration in the class, a line here and a profile that names it.
HUB_WAY(NewRiddle)
HUB_WAY(ListOfRiddles)
HUB_WAY(AnswerRiddle)
HUB_WAY(AddNewRiddle)
HUB_WAY(ModerateRiddle)
HUB_WAY(HowTo)
HUB_WAY(LevelUp)
HUB_WAY(Lobby)
HUB_WAY(BanRiddle)
HUB_WAY(LeaderBoard)
#undef HUB_WAY

void Buttons::Partners() {
    if (DataHelper::PartnersProgramm == 0) return;
    OpenSceneOf(&Buttons::Partners);
}

// The flags are set before the scene change starts. An online guest gets GuestRegistration set; in
// an offline game it keeps its earlier value.
void Buttons::LogOut() {
    DataHelper::AutoLogin = false;
    if (DataHelper::GuestLog && !DataHelper::OFFLINEGAME) DataHelper::GuestRegistration = true;
    OpenSceneOf(&Buttons::LogOut);
}

// Loads at once, without exit clips, and leaves CurrentScene and PreviosScene as they were.
void Buttons::AfterPVP(bool PClick) {
    if (PClick) PlayClick();
    engine::LoadScene(SceneWithRole(HubRole::DuelResults));
}

void Buttons::Exit() {
    PlayClick();
    StartRoutine(DelayedExit(), "DelayedExit");
}

void Buttons::PlayRiddle() {
    PlayClick();
    StartRiddleSearch(false);
}

// The first screen that accepts ends the search; if none does, nothing happens.
void Buttons::StartRiddleSearch(bool offline) {
    for (auto* s : HubScreens())
        if (s->StartRiddle(offline)) return;
}

void Buttons::PlayOffLineRiddle() {
    PlayClick();
    // The last riddle's data and stake are cleared before the search, so that the screen starting
    // the offline riddle finds none of them left over.
    DataHelper::RiddleID = 0;
    DataHelper::RiddleLevel = 0;
    DataHelper::CurStake = 0;
    DataHelper::RiddleCategory.clear();
    DataHelper::RiddleTip.clear();
    DataHelper::RiddleText.clear();
    DataHelper::RiddleAnswer.clear();
    // The offline start picks a riddle from the bank; it must never reach the online search.
    StartRiddleSearch(true);
}
