// The screen hub on a small test scene built with the shared canvas: the back key,
// scene changes, messages, the loading indicator, the language switch, the bug
// report, the friendship request, swipes and the entry and exit clips.
#include <functional>
#include <string>
#include <vector>

#include "accounts/bl_Login.h"
#include "core/Buttons.h"
#include "core/UISwipe.h"
#include "engine/anim/Animation.h"
#include "engine/services/Services.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Ui.h"
#include "play/ContinueGame.h"
#include "scenes/Canvas.h"
#include "scenes/GameScenes.h"
#include "scenes/Widgets.h"
#include "tests/core/CoreTest.h"

namespace {

using engine::Key;
using engine::Prefs::GetInt;
using engine::Prefs::GetString;

// The engine knows the test scene by this name, while DataHelper::CurrentScene holds whatever name
// a test gives to Open(). The hub goes by the latter, so one builder can pose as many scenes.
const char* const kTestScene = "HubTestScene";

// What the next build of the test scene makes.
scenes::CanvasOptions gOptions;
// Runs at the end of each build and lets a test hang more objects or components on the canvas. It
// stays set for later builds until the fixture clears it.
std::function<void(scenes::CanvasParts&)> gExtra;
// Shows whether the scene was really built again, which its name alone cannot tell when it reloads
// itself.
int gBuilds = 0;

// Reads the globals anew at each build, so a reload started by the hub gets the same options and
// extras as the first load.
void BuildTestScene() {
    ++gBuilds;
    scenes::CanvasParts parts = scenes::BuildCanvas(gOptions);
    if (gExtra) gExtra(parts);
}

// Game scenes the hub may load that no issue has built yet: an empty canvas stands in.
void RegisterStandIns() {
    // Has() leaves the real scenes in place, which works because the fixture calls RegisterAll()
    // first. A new scene name that the hub can load belongs in this list if no builder is
    // registered for it.
    for (const char* name : {"Main", "MainOffline", "LoginMain", "NewRiddle", "ListOfRiddles", "LevelUp",
                             "LeaderBoard", "PlayRiddle", "PlayRiddleOffline", "Partners", "PVPAFTERGAME"})
        if (!engine::Scenes::Has(name))
            engine::Scenes::Register(name, [] { scenes::BuildCanvas(scenes::CanvasOptions{}); });
}

// Builds a canvas with chosen parts, lets the hub believe it is on a named scene, and reads the
// result from the hub's flags, the active objects, the animation log and the fake server.
class HubTest : public vtest::CoreTest {
protected:
    HubTest() {
        scenes::RegisterAll();
        RegisterStandIns();
        engine::Scenes::Register(kTestScene, BuildTestScene);
        config().Set("server", "base", "http://game.test");
        // The options, the extra builder and the counter are globals that would otherwise carry
        // over from the test before.
        gOptions = scenes::CanvasOptions{};
        gExtra = nullptr;
        gBuilds = 0;
        bl_Login::LongStart = false;
    }

    // Builds the test scene as the scene `asScene` and runs its start.
    Buttons& Open(const std::string& asScene, const scenes::CanvasOptions& o) {
        gOptions = o;
        // Has to be set before the load, so that the hub starts up with the posed scene name.
        DataHelper::CurrentScene = asScene;
        LoadScene(kTestScene);
        Frame();
        // The hub belongs to the scene just built. After a further scene load this reference is
        // stale, and Hub() has to be asked again.
        return *Hub();
    }
    // Gives null when there is no canvas or the canvas has no hub, so it can be called at any
    // point of a scene change.
    Buttons* Hub() {
        auto* canvas = engine::Find("Canvas");
        return canvas ? canvas->GetComponent<Buttons>() : nullptr;
    }
    void PressBack() {
        eng().QueueKey(Key::Escape);
        Frame();
    }
    // Find passes over switched-off objects, so a hidden panel counts as not there even though the
    // hub still holds it.
    bool Active(const std::string& name) { return engine::Find(name) != nullptr; }
    // The two markers keep an object that is hidden or absent apart from one without a text, so a
    // failed comparison says which it was.
    std::string TextOf(const std::string& name) {
        auto* o = engine::Find(name);
        if (!o) return "<missing>";
        auto* t = o->GetComponentInChildren<engine::Text>();
        return t ? t->text : "<no text>";
    }
    // Counts over the whole log, which runs on across scene loads until ClearAnimationLog(). That
    // is how a test can show that a second scene did not replay a clip.
    int Plays(const std::string& object, const std::string& clip) {
        int n = 0;
        for (const auto& p : eng().animationLog())
            if (p.object == object && p.clip == clip) ++n;
        return n;
    }
    // Keeps the order of play, so back() is the latest clip on the object.
    std::vector<std::string> ClipsOn(const std::string& object) {
        std::vector<std::string> out;
        for (const auto& p : eng().animationLog())
            if (p.object == object) out.push_back(p.clip);
        return out;
    }
    // The message panel and the loading indicator are not set here, as they are on by default; a
    // test that wants neither switches them off.
    static scenes::CanvasOptions AllPanels() {
        scenes::CanvasOptions o;
        o.scorePanel = o.settingsPanel = o.avatarPanel = o.logOutPanel = o.helpPanel = o.helpButton = true;
        o.searchSettings = o.competitionPanel = o.bugReport = o.musicSwitch = o.backButton = true;
        return o;
    }
};

// ---------------------------------------------------------------- back key

TEST_F(HubTest, BackKeyClosesEveryOpenPanelAtOnceThenNavigates) {
    Buttons& hub = Open("AnswerRiddle", AllPanels());
    hub.ShowError("Первое сообщение", false);
    hub.LogOutClick();
    hub.FullScoreClicked();
    ASSERT_TRUE(hub.ErrorDescrSwitchedON && hub.LogOutPanelON && hub.ScorePanelSwitchedFull);
    // Taken before the press, so that the later counts show how many loads this press caused.
    const int loads = eng().sceneLoads();

    PressBack();
    EXPECT_FALSE(hub.ErrorDescrSwitchedON);
    EXPECT_FALSE(hub.LogOutPanelON);
    EXPECT_FALSE(hub.ScorePanelSwitchedFull);
    EXPECT_EQ(DataHelper::CurrentScene, "AnswerRiddle");
    // Scene changes load after one second, so waiting 1.5 s would bring out a load wrongly started
    // by the first press.
    Advance(1.5);
    EXPECT_EQ(eng().sceneLoads(), loads) << "closing panels changes no scene";
    EXPECT_FALSE(Active("ErrorPanel"));
    EXPECT_FALSE(Active("LogOutPanel"));
    EXPECT_FALSE(Active("LevelProgressBar"));

    PressBack();  // nothing open now: the way back
    EXPECT_EQ(DataHelper::CurrentScene, "Main");
    EXPECT_EQ(DataHelper::PreviosScene, "AnswerRiddle");
    Advance(1.1);
    EXPECT_EQ(eng().sceneName(), "Main");
    EXPECT_EQ(eng().sceneLoads(), loads + 1);
}

// Each row poses as a scene with nothing open and presses back once. An empty load name means that
// the press must change no scene, whether it does nothing or asks to quit.
TEST_F(HubTest, BackKeyNavigatesBySceneWhenNothingIsOpen) {
    struct Case {
        const char* scene;
        bool guest;
        const char* loads;  // "" = no load
        bool quits;
        bool guestRegistration;
    };
    const Case cases[] = {
        {"Main", false, "LoginMain", false, false},
        {"MainOffline", true, "LoginMain", false, false},  // offline: a guest stays a guest
        {"Main", true, "LoginMain", false, true},
        {"PVPRiddle", false, "", false, false},  // no duel room on the scene: nothing
        {"LeaderBoard", false, "Main", false, false},
        {"LoginMain", false, "", true, false},  // last: the quit stays requested
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        vtest::ResetGameState();
        DataHelper::GuestLog = c.guest;
        DataHelper::AutoLogin = true;
        // Offline play is derived from the scene name, so of these rows it is on for MainOffline
        // alone.
        DataHelper::OFFLINEGAME = std::string(c.scene) == "MainOffline";
        Buttons& hub = Open(c.scene, scenes::CanvasOptions{});
        const int loads = eng().sceneLoads();
        PressBack();
        Advance(0.9);  // within the exit
        // At 0.9 s the exit has begun but the load is not yet due. CloseStarted is expected for a
        // load or a quit: true for LeaderBoard, false for PVPRiddle, which does neither.
        EXPECT_EQ(DataHelper::CloseStarted, *c.loads != '\0' || c.quits);
        if (*c.loads) {
            EXPECT_EQ(hub.toSceneName, c.loads);
            EXPECT_EQ(DataHelper::CurrentScene, c.loads);
        }
        // The login scene itself is not built here: its own tests cover it.
        if (std::string(c.loads) != "LoginMain") Advance(0.2);
        if (*c.loads && std::string(c.loads) != "LoginMain") {
            EXPECT_EQ(eng().sceneName(), c.loads);
            EXPECT_EQ(eng().sceneLoads(), loads + 1);
        } else if (!*c.loads) {
            EXPECT_EQ(eng().sceneLoads(), loads);
        }
        EXPECT_EQ(eng().quitRequested(), c.quits);
        // AutoLogin was set to true above, so finding it false shows that the way back to the
        // login scene cleared it.
        if (std::string(c.loads) == "LoginMain") {
            EXPECT_FALSE(DataHelper::AutoLogin);
        }
        // Registration is offered to a guest leaving the online menu; the guest on MainOffline and
        // the signed-in player do not get it.
        EXPECT_EQ(DataHelper::GuestRegistration, c.guestRegistration);
    }
}

// The exit takes a second: at 0.4 s the back key must be ignored, and 0.7 s later, at 1.1 s,
// LevelUp is up after a single load.
TEST_F(HubTest, BackPressDuringASceneExitDoesNothing) {
    Buttons& hub = Open("LeaderBoard", AllPanels());
    const int loads = eng().sceneLoads();
    hub.LevelUp();
    Advance(0.4);
    EXPECT_TRUE(DataHelper::CloseStarted);
    hub.ShowError("Во время выхода", false);
    PressBack();
    EXPECT_TRUE(hub.ErrorDescrSwitchedON) << "the back key is ignored while the scene closes";
    EXPECT_EQ(DataHelper::CurrentScene, "LevelUp");
    Advance(0.7);
    EXPECT_EQ(eng().sceneName(), "LevelUp");
    EXPECT_EQ(eng().sceneLoads(), loads + 1);
    Frame();  // the new scene's hub starts
    EXPECT_FALSE(DataHelper::CloseStarted);
}

// ---------------------------------------------------------------- scene changes

TEST_F(HubTest, TwoSceneChangesWithinASecondBothLoadTheNameGivenLast) {
    // A delayed load reads toSceneName when it falls due, not when it was asked for. LeaderBoard
    // is asked for at 0 s and LevelUp at 0.5 s, so the load due at 1 s already opens LevelUp.
    Buttons& hub = Open("Main", AllPanels());
    const int loads = eng().sceneLoads();
    hub.LeaderBoard();
    Advance(0.5);
    hub.LevelUp();
    EXPECT_EQ(hub.toSceneName, "LevelUp");
    // CurrentScene moves at the request and not at the load, so LeaderBoard counts as the previous
    // scene although it was not shown.
    EXPECT_EQ(DataHelper::PreviosScene, "LeaderBoard");
    Advance(0.55);  // the first delayed load falls due
    EXPECT_EQ(eng().sceneName(), "LevelUp");
    EXPECT_EQ(eng().sceneLoads(), loads + 1);
    // Passes the moment at 1.5 s when the second delayed load is due; LevelUp must still be the
    // scene afterwards.
    Advance(1);
    EXPECT_EQ(eng().sceneName(), "LevelUp");
}

// A change to the same scene still records PreviosScene but loads nothing. The play screen is the
// exception: it is loaded again under its own name.
TEST_F(HubTest, ChangeToTheSameSceneLoadsNothingExceptOnThePlayScreen) {
    Buttons& hub = Open("AnswerRiddle", AllPanels());
    int loads = eng().sceneLoads();
    hub.LoadNewScene("AnswerRiddle", false);
    EXPECT_EQ(DataHelper::PreviosScene, "AnswerRiddle");
    Advance(1.5);
    EXPECT_EQ(eng().sceneLoads(), loads);

    Buttons& play = Open("PlayRiddle", scenes::CanvasOptions{});
    // Taken again because opening the second scene added a load of its own.
    loads = eng().sceneLoads();
    play.LoadNewScene("PlayRiddle", false);
    Advance(1.1);
    EXPECT_EQ(eng().sceneLoads(), loads + 1);
    EXPECT_EQ(eng().sceneName(), "PlayRiddle");
}

TEST_F(HubTest, PartnersIsSilentWithoutTheProgramAndCloseGoesOfflineInOfflinePlay) {
    Buttons& hub = Open("LeaderBoard", AllPanels());
    // With 0 the button returns before touching the scene name, so neither CurrentScene nor
    // CloseStarted moves.
    DataHelper::PartnersProgramm = 0;
    hub.Partners();
    EXPECT_EQ(DataHelper::CurrentScene, "LeaderBoard");
    EXPECT_FALSE(DataHelper::CloseStarted);

    // The flag is read when Close() runs, so it can be switched on after the scene has started.
    DataHelper::OFFLINEGAME = true;
    hub.Close();
    EXPECT_EQ(DataHelper::CurrentScene, "MainOffline");
    Advance(1.1);
    EXPECT_EQ(eng().sceneName(), "MainOffline");
}

TEST_F(HubTest, OfflinePlayButtonStartsAnOfflineRiddleAndNeverTheOnlineSearch) {
    gExtra = [](scenes::CanvasParts& p) {
        // The online search is put on the canvas with working addresses on purpose: if the offline
        // button started it, a request would show in the counts below.
        auto* search = p.canvas->AddComponent<ContinueGame>();
        search->FindRiddle_URL = engine::Application::Config().ServerUrl("/find_riddle.php");
        search->PHP_CheckExit = engine::Application::Config().ServerUrl("/check_exit.php");
    };
    DataHelper::OFFLINEGAME = true;
    DataHelper::InitializeRiddles();
    Buttons& hub = Open("MainOffline", AllPanels());
    // A leftover online riddle id, which must be back at 0 once the offline riddle has been
    // chosen.
    DataHelper::RiddleID = 15;
    DataHelper::CurStake = 40;
    hub.PlayOffLineRiddle();
    EXPECT_EQ(DataHelper::RiddleType, "OFFLINE");
    EXPECT_EQ(DataHelper::RiddleID, 0);
    EXPECT_FALSE(DataHelper::RiddleText.empty()) << "a riddle of the shipped bank";
    EXPECT_EQ(DataHelper::CurrentScene, "PlayRiddleOffline");
    Advance(1.5);
    EXPECT_EQ(server().Count("/find_riddle.php"), 0);
    EXPECT_EQ(server().Count("/check_exit.php"), 0);
}

// ---------------------------------------------------------------- message panel

TEST_F(HubTest, TimedMessageClosesItselfAndAStandingOneStays) {
    DataHelper::CurLanguage = "English";
    Buttons& hub = Open("Main", AllPanels());
    // Takes the seconds, then the Russian and the English text; the current language picks the one
    // shown.
    hub.MakeAndCloseMessage(2, "Привет", "Hello");
    EXPECT_TRUE(Active("ErrorPanel"));
    EXPECT_TRUE(Active("ShadowPanel"));
    EXPECT_EQ(TextOf("ErrorText"), "Hello");
    // At 1.9 s the message stands, at 2.1 s its flag is down and the fade has played, and about a
    // second later the panel and its shade are switched off.
    Advance(1.9);
    EXPECT_TRUE(hub.ErrorDescrSwitchedON);
    Advance(0.2);
    EXPECT_FALSE(hub.ErrorDescrSwitchedON);
    EXPECT_EQ(Plays("ErrorPanel", "FadeObject"), 1);
    Advance(1.0);
    EXPECT_FALSE(Active("ErrorPanel"));
    EXPECT_FALSE(Active("ShadowPanel"));

    // Shown by ShowError alone, the message has no timer, and 30 s later it is still there.
    hub.ShowError("Stays", false);
    Advance(30);
    EXPECT_TRUE(hub.ErrorDescrSwitchedON);
    EXPECT_TRUE(Active("ErrorPanel"));
    hub.ShowError("Replaced", false);
    EXPECT_EQ(TextOf("ErrorText"), "Replaced");
    // The two plays belong to "Hello" and "Stays". "Replaced" came while the panel was already up,
    // so it changed the text alone.
    EXPECT_EQ(Plays("ErrorPanel", "RiseObject"), 2) << "a second message replays no entry clip";
}

// The timer belongs to the panel and not to a message: set at 0 s for 1.5 s, it closes the second
// message, which was shown at 0.5 s. The check falls at 1.6 s.
TEST_F(HubTest, TimedCloseClosesWhateverMessageIsShownThen) {
    Buttons& hub = Open("Main", AllPanels());
    hub.MakeAndCloseMessage(1.5, "Первое", "First");
    Advance(0.5);
    hub.ShowError("Второе", false);
    Advance(1.1);
    EXPECT_FALSE(hub.ErrorDescrSwitchedON);

    // A message shown within the second after a close is switched off with it.
    hub.ShowError("Третье", false);
    EXPECT_TRUE(hub.ErrorDescrSwitchedON);
    Advance(1.0);
    EXPECT_FALSE(Active("ErrorPanel"));
    // The flag and the panel part ways here: the earlier close switched the object off, while the
    // later ShowError had raised the flag again.
    EXPECT_TRUE(hub.ErrorDescrSwitchedON);
    PressBack();  // the back key resets it
    EXPECT_FALSE(hub.ErrorDescrSwitchedON);
}

// The hub must cope with a scene that has neither panel nor indicator. The 2 s wait also lets the
// timed close at 1 s and the indicator's start run with nothing to act on.
TEST_F(HubTest, SceneWithoutMessagePanelShowsNothing) {
    scenes::CanvasOptions o;
    o.messagePanel = false;
    o.loadingIndicator = false;
    Buttons& hub = Open("Main", o);
    hub.ShowError("x", false);
    hub.MakeAndCloseMessage(1, "x", "x");
    hub.StartGearAnimation("x", 0);
    Advance(2);
    EXPECT_FALSE(hub.ErrorDescrSwitchedON);
    EXPECT_FALSE(log().ContainsError());
}

// ---------------------------------------------------------------- loading indicator

TEST_F(HubTest, NetworkSearchIndicatorShowsItsFollowUpTexts) {
    DataHelper::CurLanguage = "English";
    Buttons& hub = Open("LoginMain", AllPanels());
    // The follow-up texts hang on this exact string, in which the first letter of the third word
    // is a Latin c. Typing it anew with a Cyrillic letter would switch them off, as the next test
    // shows.
    hub.StartGearAnimation("Идёт поиск cети...", 0.2f);
    EXPECT_FALSE(Active("BigGear"));
    Advance(0.25);
    EXPECT_TRUE(Active("BigGear"));
    EXPECT_EQ(TextOf("GearText"), "Network search in progress...");
    // By 0.65 s the entry is over and the wheels turn, but no follow-up text has come, so
    // LongStart is still false.
    Advance(0.4);
    EXPECT_EQ(Plays("BigGear", "Rotate"), 1);
    EXPECT_EQ(Plays("MidGear", "RotationBackwards"), 1);
    EXPECT_FALSE(bl_Login::LongStart);

    DataHelper::CurLanguage = "Russian";  // the follow-ups' language was chosen when it came up
    struct Step {
        double at;
        const char* text;
    };
    // The times count from the StartGearAnimation call. The clock below starts at 0.65, the 0.25
    // and 0.4 s already spent, so the first step advances 3.6 s.
    const Step steps[] = {{4.25, "Updating game data..."},
                          {10.25, "Loading new riddles..."},
                          {20.25, "Loading game events..."},
                          {25.25, "Loading Player profile..."},
                          {28.25, "Applying Player Profile ..."}};
    double now = 0.65;
    for (const auto& s : steps) {
        Advance(s.at - now);
        now = s.at;
        if (s.at > 5 && Active("BigGear")) hub.StopGearAnimation();  // a stop does not cancel them
        // Read through the hub's own reference, since after the stop the text object is switched
        // off and Find no longer returns it.
        auto* line = hub.TextMessageObject->GetComponent<engine::Text>();
        EXPECT_EQ(line->text, s.text) << "at " << s.at;
        EXPECT_TRUE(bl_Login::LongStart);
    }
    // The later texts were written to the hidden line without bringing it back on screen.
    EXPECT_FALSE(Active("GearText"));
}

TEST_F(HubTest, IndicatorTextsThatAreNotTheNetworkSearchGetNoFollowUps) {
    Buttons& hub = Open("Main", AllPanels());
    hub.StartGearAnimation("Идёт поиск сети...", 0);  // Cyrillic "с"
    // Longer than the last follow-up of the network search, seen at 28.25 s in the test above, so
    // none of them can still be on its way.
    Advance(30);
    EXPECT_EQ(TextOf("GearText"), "Идёт поиск сети...");
    EXPECT_FALSE(bl_Login::LongStart);
}

// The indicator is due after 1 s and stopped at 0.5 s. The clip count shows that it did not flash
// up in between, which the check at the end alone would not tell.
TEST_F(HubTest, IndicatorStoppedBeforeItsDelayNeverShows) {
    Buttons& hub = Open("Main", AllPanels());
    hub.StartGearAnimation("Идёт поиск подходящих загадок...", 1);
    Advance(0.5);
    hub.StopGearAnimation();
    Advance(2);
    EXPECT_FALSE(Active("BigGear"));
    EXPECT_EQ(Plays("BigGear", "BigGearStart"), 0);
}

// ---------------------------------------------------------------- panels

TEST_F(HubTest, PanelsReopenedBeforeTheirSwitchOffStayOnAndTheExpandedScoreDoesNot) {
    Buttons& hub = Open("Main", AllPanels());
    hub.AvatarClick();  // toggles the score panel (expanded now) and opens the choice
    ASSERT_TRUE(hub.AvatarPanelON);
    // The close starts a delayed switch-off; the click 0.5 s later reopens the panel, and that
    // must cancel the pending one. Two seconds on, the panel would be gone if it did not.
    hub.AvatarClose();
    Advance(0.5);
    hub.AvatarClick();
    Advance(2);
    EXPECT_TRUE(Active("AvatarPanel")) << "reopened within its delay";

    // The same call opens and closes in turn: open, close, and open again half a second into the
    // delay.
    hub.StartTournament();
    hub.StartTournament();
    Advance(0.5);
    hub.StartTournament();
    Advance(2);
    EXPECT_TRUE(Active("TournamentPanel"));

    hub.FullScoreClicked();  // expand
    hub.FullScoreClicked();  // collapse
    Advance(0.2);
    hub.FullScoreClicked();  // expand again within 0.5 s
    Advance(0.5);
    EXPECT_TRUE(hub.ScorePanelSwitchedFull);
    EXPECT_FALSE(Active("LevelProgressBar")) << "the collapse's switch-off has no guard";
}

// The score panel is shared by the menus. Moving from one to another must neither slide it out nor
// slide it in again, so over both scenes the log holds one start clip and no end clip.
TEST_F(HubTest, LeavingTheMenuForAnotherMenuKeepsTheShortScorePanel) {
    Buttons& hub = Open("Main", AllPanels());
    EXPECT_TRUE(DataHelper::ScorePanelSwitchedON);
    EXPECT_EQ(Plays("Score Panel", "ScorePanelStart"), 1);
    hub.NewRiddle();
    Advance(1.1);
    // Lets the new scene's hub start, as a second entry clip would be played there.
    Frame();
    EXPECT_TRUE(DataHelper::ScorePanelSwitchedON);
    EXPECT_EQ(Plays("Score Panel", "ScorePanelStart"), 1) << "no second entry clip";
    EXPECT_EQ(Plays("Score Panel", "ScorePanelEnd"), 0);
}

TEST_F(HubTest, SearchSettingsAreStoredOnlyWhenChanged) {
    // The search's controls live in the panel; without the search component nothing is stored.
    Buttons& hub = Open("Main", AllPanels());
    // The button works as a toggle: the first press opens the block, the second closes it and
    // would be the moment to store the settings.
    hub.AnswerSettingsPressed();
    EXPECT_TRUE(Active("AnswerSettings_block"));
    hub.AnswerSettingsPressed();
    EXPECT_FALSE(engine::Prefs::HasKey("TopicDropDownAnswer"));
    Advance(1.1);
    EXPECT_FALSE(Active("AnswerSettings_block"));
}

// ---------------------------------------------------------------- language

TEST_F(HubTest, LanguageSwitchRelabelsTheScreenAndKeepsTheSearchLanguage) {
    DataHelper::CurLanguage = "Russian";
    engine::Prefs::SetInt("LanguageDropDownAnswerInt", 0);  // search: any language
    // Posing under its own registered name makes the language switch reload this same builder, so
    // the build count shows each restart.
    Buttons& hub = Open(kTestScene, AllPanels());
    hub.SettingsClick();
    EXPECT_EQ(TextOf("SettingsTitle"), "Настройки");
    EXPECT_EQ(hub.LanguageDrop->caption, "Русский");

    ASSERT_TRUE(engine::ui::SelectOption("LanguageDrop", 0));  // the own language: nothing
    Advance(1.5);
    EXPECT_EQ(gBuilds, 1);

    // Option 0 is Russian and 1 is English. The choice reaches both the running game and the
    // preferences at once, before the delayed reload.
    ASSERT_TRUE(engine::ui::SelectOption("LanguageDrop", 1));
    EXPECT_EQ(DataHelper::CurLanguage, "English");
    EXPECT_EQ(GetString("CurLanguage"), "English");
    EXPECT_EQ(GetInt("LanguageDropDownAnswerInt", -1), 0) << "the search filter is the player's own choice";
    Advance(1.1);
    Frame();
    EXPECT_EQ(gBuilds, 2);
    // The reload replaced the canvas, so the hub is looked up again instead of using the old
    // reference.
    Buttons* again = Hub();
    ASSERT_NE(again, nullptr);
    again->SettingsClick();
    EXPECT_EQ(TextOf("SettingsTitle"), "Settings");
    EXPECT_EQ(again->LanguageDrop->caption, "English");

    again->LanguageChange();  // the toggle button
    EXPECT_EQ(DataHelper::CurLanguage, "Russian");
    Advance(1.1);
    Frame();
    EXPECT_EQ(gBuilds, 3);
    EXPECT_EQ(Hub()->LanguageDrop->caption, "Русский");
    EXPECT_EQ(GetInt("LanguageDropDownAnswerInt", -1), 0);
}

TEST_F(HubTest, LanguageToggleOnThePlayScreenWaitsForTheRiddleRequest) {
    Buttons& hub = Open("PlayRiddle", scenes::CanvasOptions{});
    // Stands for a riddle request under way. The toggle must be dropped then, so the language
    // stays Russian.
    ContinueGame::CoroutineStarted = true;
    hub.LanguageChange();
    EXPECT_EQ(DataHelper::CurLanguage, "Russian");
}

// ---------------------------------------------------------------- music

TEST_F(HubTest, MusicSwitchFlipsTheIconsAndTheStoredChoice) {
    DataHelper::MusicOn = "yes";
    Buttons& hub = Open("Main", AllPanels());
    EXPECT_TRUE(Active("m_on"));
    EXPECT_FALSE(Active("m_off"));
    // Once through the button and once by calling Music() directly. Each flip must keep three
    // things in step: the running setting, the stored one and the two icons.
    ASSERT_TRUE(engine::ui::Click("MusicButton"));
    EXPECT_EQ(DataHelper::MusicOn, "no");
    EXPECT_EQ(GetString("Music"), "no");
    EXPECT_FALSE(Active("m_on"));
    EXPECT_TRUE(Active("m_off"));
    hub.Music();
    EXPECT_EQ(DataHelper::MusicOn, "yes");
    EXPECT_EQ(GetString("Music"), "yes");
    EXPECT_TRUE(Active("m_on"));
}

// ---------------------------------------------------------------- bug report

TEST_F(HubTest, BugReportPostsTheTextAndThanksOnSuccess) {
    DataHelper::CurLanguage = "English";
    DataHelper::PlayerID = 42;
    Buttons& hub = Open("Main", AllPanels());
    hub.OpenCloseBugPanel();
    EXPECT_TRUE(Active("BugFixPanel"));
    EXPECT_EQ(TextOf("BugMainText"), "Report a bug to the developer");

    ASSERT_TRUE(engine::ui::Click("BugSendButton"));  // empty: a message, nothing sent
    EXPECT_EQ(TextOf("ErrorText"), "Error description is empty!");
    EXPECT_EQ(server().Count("/bug_report.php"), 0);
    // The message about the empty text is timed and has closed by 5.1 s, so it cannot be mistaken
    // for the thanks checked further down.
    Advance(5.1);
    EXPECT_FALSE(hub.ErrorDescrSwitchedON);

    // The blank and the line break around the 1 are deliberate: they must not keep the reply from
    // counting as success.
    server().Reply("/bug_report.php", " 1\n");
    ASSERT_TRUE(engine::ui::Type("BugMessage", "Кнопка не жмётся"));
    ASSERT_TRUE(engine::ui::Click("BugSendButton"));
    // The field is emptied on sending, before the reply is in, while the request keeps the typed
    // text.
    EXPECT_EQ(hub.BugMessage->text(), "");
    Advance(0.1);
    const auto request = server().Last("/bug_report.php");
    ASSERT_EQ(request.fields.size(), 2u);
    EXPECT_EQ(request.fields[0], (std::pair<std::string, std::string>{"playerid", "42"}));
    EXPECT_EQ(request.fields[1], (std::pair<std::string, std::string>{"bugmessage", "Кнопка не жмётся"}));
    EXPECT_EQ(TextOf("ErrorText"), "Thanks for your help!");
    EXPECT_FALSE(hub.BugFixPanelSwitchedON);
    Advance(1.1);
    EXPECT_FALSE(Active("BugFixPanel"));
}

// Neither a reply of 0 nor a failed request shows a message or closes the panel, so the second
// round can type into the same open panel.
TEST_F(HubTest, BugReportOtherRepliesAndTransportErrorsShowNothing) {
    Buttons& hub = Open("Main", AllPanels());
    hub.OpenCloseBugPanel();
    for (bool fail : {false, true}) {
        if (fail)
            server().Fail("/bug_report.php");
        else
            server().Reply("/bug_report.php", "0");
        ASSERT_TRUE(engine::ui::Type("BugMessage", "   "));  // blanks are sent
        hub.BugReport();
        Advance(0.2);
        EXPECT_FALSE(hub.ErrorDescrSwitchedON);
        EXPECT_TRUE(hub.BugFixPanelSwitchedON);
    }
    // Two requests for two rounds of blanks: a text of spaces is not treated as empty.
    EXPECT_EQ(server().Count("/bug_report.php"), 2);
    EXPECT_TRUE(log().Contains("bug report"));
}

// ---------------------------------------------------------------- friendship request

TEST_F(HubTest, FriendshipRequestRepliesByKind) {
    struct Case {
        const char* reply;
        int sendrequest;
        const char* message;  // "" = none
        bool friendFlag;
    };
    const Case cases[] = {
        {"SENDED", 1, "A friendship request has been successfully sent!", false},
        {"SENDED", 0, "", true},
        {"NOT FOUNDED", 0,
         "Unfortunately, we haven't found a player with such a Login! Please check the correctness of filling in!",
         false},
        {"ALREADY FRIEND", 1, "The player is already your friend!", false},
        {"ALREADY FRIEND", 0, "", true},
        {"ALREADY SENDED", 0, "You've already sent a request to this player!", false},
        {" SENDED ", 0, "", false},  // compared whole
        {"", 1, "", false},
    };
    DataHelper::CurLanguage = "English";
    DataHelper::PlayerID = 7;
    DataHelper::SecretKey = "k3y";
    Buttons& hub = Open("Main", AllPanels());
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.reply) + " / " + std::to_string(c.sendrequest));
        // Raised before each request, so a false afterwards was set by this request and not left
        // by the row before.
        DataHelper::RiddlerISFRIEND = true;
        server().Reply("/new_friend.php", c.reply);
        hub.SendFriendshipRequest(99, c.sendrequest);
        Advance(0.1);
        EXPECT_FALSE(hub.RequestSending);
        EXPECT_EQ(DataHelper::RiddlerISFRIEND, c.friendFlag);
        EXPECT_EQ(hub.ErrorDescrSwitchedON, *c.message != '\0');
        if (*c.message) {
            EXPECT_EQ(TextOf("ErrorText"), c.message);
        }
        // Lets the timed message close, so that the next row starts without one and its check of
        // the message flag means something.
        Advance(3.5);
    }
    // The last row's request. The hash is made from the player's id followed by the key, here "7"
    // and "k3y" joined to "7k3y".
    const auto r = server().Last("/new_friend.php");
    ASSERT_EQ(r.fields.size(), 4u);
    EXPECT_EQ(r.fields[0].first, "player1");
    EXPECT_EQ(r.fields[0].second, "7");
    EXPECT_EQ(r.fields[1].second, "99");
    EXPECT_EQ(r.fields[2].first, "hash");
    EXPECT_EQ(r.fields[2].second, DataHelper::RequestHash("7k3y"));
    EXPECT_EQ(r.fields[3].first, "sendrequest");
}

TEST_F(HubTest, FriendshipRequestUnderWayDropsTheNextAndAnErrorFreesIt) {
    DataHelper::CurLanguage = "Russian";
    Buttons& hub = Open("Main", AllPanels());
    // The failure arrives after one second, so the request for player 6 comes while the one for 5
    // is still open and is dropped, not queued: the count stays at 1.
    server().On("/new_friend.php", vtest::FakeReply::Error().After(1));
    hub.SendFriendshipRequest(5, 1);
    hub.SendFriendshipRequest(6, 1);
    Advance(1.1);
    EXPECT_EQ(server().Count("/new_friend.php"), 1);
    EXPECT_EQ(TextOf("ErrorText"), "Возникла ошибка при отправке запроса!\n Возможно вы не в сети!");
    EXPECT_TRUE(log().Contains("friendship request"));
    server().Reply("/new_friend.php", "SENDED");
    // The failed request must have lowered the guard, or this one would be dropped too and the
    // count would not reach 2.
    hub.SendFriendshipRequest(6, 1);
    Advance(0.1);
    EXPECT_EQ(server().Count("/new_friend.php"), 2);
}

// ---------------------------------------------------------------- swipes

TEST_F(HubTest, VerticalSwipesOnNamedPanels) {
    Buttons& hub = Open("Main", AllPanels());
    engine::GameObject* score = engine::Find("Score Panel");
    ASSERT_NE(score, nullptr);
    Frame();  // the swipe components find "Canvas"

    engine::ui::DragBy(score, {0, -50});  // down: toggles
    EXPECT_TRUE(hub.ScorePanelSwitchedFull);
    engine::ui::DragBy(score, {30, 30});  // |dx| == |dy| counts as vertical: up toggles too
    EXPECT_FALSE(hub.ScorePanelSwitchedFull);
    engine::ui::DragBy(score, {60, 10});  // horizontal: nothing
    EXPECT_FALSE(hub.ScorePanelSwitchedFull);

    // Called on the component through the hub's reference, because the shade is switched off and
    // Find would not return it.
    hub.ShadowPanel->GetComponent<UISwipe>()->Swipe(0, 40);  // no message shown: nothing
    EXPECT_FALSE(hub.ErrorDescrSwitchedON);
    hub.ShowError("Смахни меня", false);
    engine::ui::DragBy(engine::Find("ShadowPanel"), {0, 40});
    EXPECT_FALSE(hub.ErrorDescrSwitchedON) << "up on the shade closes a shown message";
    // Waits out the switch-off of the message just closed, which would otherwise also hide the
    // next one.
    Advance(1.1);
    hub.ShowError("И меня", false);
    engine::ui::DragBy(engine::Find("ErrorPanel"), {0, 40});  // up on the panel: nothing
    EXPECT_TRUE(hub.ErrorDescrSwitchedON);
    // The direction that closes depends on the panel: down for the message itself, up for its
    // shade, the settings and the bug report.
    engine::ui::DragBy(engine::Find("ErrorPanel"), {0, -40});
    EXPECT_FALSE(hub.ErrorDescrSwitchedON);

    hub.SettingsClick();
    engine::ui::DragBy(engine::Find("Settings Panel"), {0, 40});
    EXPECT_FALSE(hub.SettingsPanelSwitchedON);
    hub.OpenCloseBugPanel();
    Advance(0.6);
    engine::ui::DragBy(engine::Find("BugFixPanel"), {0, 40});
    EXPECT_FALSE(hub.BugFixPanelSwitchedON);
}

// Calls the drag handlers one by one, where DragBy makes a whole gesture. The movement at the
// start alone decides.
TEST_F(HubTest, SwipeTellsTheDirectionFromTheDragStart) {
    Open("Main", AllPanels());
    Frame();
    auto* swipe = engine::Find("Score Panel")->GetComponent<UISwipe>();
    Buttons* hub = Hub();
    engine::PointerEventData begin;
    begin.delta = {0, 25};
    swipe->OnBeginDrag(begin);
    EXPECT_TRUE(hub->ScorePanelSwitchedFull);
    engine::PointerEventData drag;
    // Either vertical direction toggles the score panel, so if OnDrag acted as well, this movement
    // would collapse it again.
    drag.delta = {0, -25};
    swipe->OnDrag(drag);  // the drag itself does nothing
    EXPECT_TRUE(hub->ScorePanelSwitchedFull);
}

// ---------------------------------------------------------------- entry and exit clips

TEST_F(HubTest, OfflineMenuPlaysItsEntryAndExitClipsOnly) {
    gExtra = [](scenes::CanvasParts& p) {
        using scenes::HubClips;
        using scenes::HubClipNames;
        // The name given to an object also selects its clips, so these names must match the ones
        // HubClipNames knows.
        auto make = [&](const char* name) {
            auto* o = scenes::Node(p.canvas, name, 0, 0, 100, 60);
            HubClips(o, HubClipNames(name));
            return o;
        };
        p.hub->QuestionBlock = make("QuestionBlock");
        p.hub->BigButton = make("BigButton");
    };
    DataHelper::OFFLINEGAME = true;
    auto o = AllPanels();
    Buttons& hub = Open("MainOffline", o);
    // Comparing the whole list shows that the entry clip was played once and that nothing else ran
    // on the object.
    EXPECT_EQ(ClipsOn("QuestionBlock"), std::vector<std::string>{"StandartSliderDown"});
    EXPECT_EQ(ClipsOn("BigButton"), std::vector<std::string>{"SlideUp"});
    EXPECT_EQ(Plays("HelpButton2", "HelpButtonStart"), 1);
    EXPECT_EQ(Plays("MusicButton", "MusicStart"), 1);
    EXPECT_EQ(Plays("BackButton", "BackStart"), 1);
    EXPECT_FALSE(DataHelper::CloseStarted);

    // Opened so that the exit has a help panel to put away; its closing clip and its lowered flag
    // are checked below.
    hub.HelpButtonPressed();
    hub.LoadNewScene("PlayRiddleOffline", false);
    EXPECT_TRUE(DataHelper::CloseStarted);
    // The exit clips start within LoadNewScene itself, so they are in the log before any time
    // passes.
    EXPECT_EQ(ClipsOn("QuestionBlock").back(), "StandartSliderUp");
    EXPECT_EQ(ClipsOn("BigButton").back(), "SlideDown");
    EXPECT_EQ(Plays("Score Panel", "ScorePanelEnd"), 1);
    EXPECT_EQ(Plays("HelpPanel", "RiddleTextUp"), 1);
    EXPECT_EQ(Plays("BackButton", "BackEnd"), 1);
    EXPECT_FALSE(DataHelper::ScorePanelSwitchedON);
    EXPECT_FALSE(hub.HelpPanelSwitchedON);
}

TEST_F(HubTest, MainMenuBlockClosesOnceAndHidesThePartnersButtonOutsideTheProgram) {
    struct Case {
        int program;
        const char* language;
        int level;
        bool shown;
    };
    // Program 1 shows the button in English, 2 hides it in English but shows it in Ukrainian, 3
    // shows it in English but not in Russian, and 0 hides it. The level counts too: at level 2,
    // below the required 3, program 1 does not show it.
    const Case cases[] = {{1, "English", 5, true},  {2, "English", 5, false}, {2, "Ukrainian", 5, true},
                          {3, "English", 5, true},  {3, "Russian", 5, false}, {1, "Russian", 2, false},
                          {0, "Russian", 9, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.program) + c.language + std::to_string(c.level));
        vtest::ResetGameState();
        // Set before Open(), because the hub decides about the button while it starts.
        DataHelper::PartnersProgramm = c.program;
        DataHelper::CurLanguage = c.language;
        DataHelper::LevelOfPlayer = c.level;
        DataHelper::LevelPartnerShow = 3;
        gExtra = [](scenes::CanvasParts& p) {
            for (const char* name : {"QuestionMark", "RepostButton", "BigButton"}) {
                auto* o = scenes::Node(p.canvas, name, 0, 0, 100, 60);
                scenes::HubClips(o, scenes::HubClipNames(name));
                if (std::string(name) == "QuestionMark") p.hub->QuestionMark = o;
                if (std::string(name) == "RepostButton") p.hub->RepostButton = o;
                if (std::string(name) == "BigButton") p.hub->BigButton = o;
            }
        };
        // The log runs on through the cases, so without this the counts of 1 below would hold for
        // the first case alone.
        eng().ClearAnimationLog();
        Buttons& hub = Open("Main", AllPanels());
        EXPECT_EQ(Plays("BigButton", "RightSlide"), 1);
        EXPECT_EQ(Active("RepostButton"), c.shown);
        EXPECT_EQ(Plays("RepostButton", "RightSlideButtonStart"), c.shown ? 1 : 0);

        hub.CloseMainScene(2);  // the riddle search closes the block
        EXPECT_FALSE(DataHelper::ScorePanelSwitchedON) << "2 hides the score panel";
        hub.LoadNewScene("PlayRiddle", false);  // then the scene's exit
        // Both the riddle search and the scene's exit close the block; a count of 1 shows that the
        // second close left it alone.
        EXPECT_EQ(Plays("BigButton", "RightSlideEnd"), 1);
        EXPECT_EQ(Plays("AnswerSettingsButton", "AnswerSettingsEnd"), 1);
    }
}
}  // namespace
