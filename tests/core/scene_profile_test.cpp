// The hub knows the scenes only by their profiles: a scene the hub has never heard of
// gets its score panel, back key and way back from the profile its builder registers,
// and the hub's sources hold no scene name of the game.
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "core/Buttons.h"
#include "core/SceneProfile.h"
#include "scenes/Canvas.h"
#include "scenes/GameScenes.h"
#include "tests/core/CoreTest.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The scene names the game's scene builders register, with a scene or a profile.
std::set<std::string> GameSceneNames() {
    const std::regex registration(R"re(Register(?:SceneProfile)?\(\s*"([^"]+)")re");
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(fs::path(VARDELO_SOURCE_DIR) / "scenes")) {
        if (entry.path().extension() != ".cpp") continue;
        const std::string text = ReadFile(entry.path());
        for (std::sregex_iterator m(text.begin(), text.end(), registration), end; m != end; ++m)
            names.insert((*m)[1]);
    }
    return names;
}

// The hub's sources without their comments.
std::vector<std::pair<std::string, std::string>> HubSources() {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& entry : fs::directory_iterator(fs::path(VARDELO_SOURCE_DIR) / "core")) {
        const std::string file = entry.path().filename().string();
        if (file.rfind("Buttons", 0) != 0) continue;
        std::stringstream code;
        std::istringstream lines(ReadFile(entry.path()));
        for (std::string line; std::getline(lines, line);) code << line.substr(0, line.find("//")) << '\n';
        out.emplace_back(file, code.str());
    }
    return out;
}

TEST(SceneProfileSources, TheHubHoldsNoSceneNameAndComparesNone) {
    const std::set<std::string> names = GameSceneNames();
    for (const char* known : {"Main", "MainOffline", "LoginMain", "PlayRiddle", "NewRiddle2", "PVPRiddle"})
        ASSERT_TRUE(names.count(known)) << known << " is not found among the scenes' registrations";
    const auto sources = HubSources();
    ASSERT_GE(sources.size(), 5u);  // Buttons.h and its five .cpp files
    const std::regex nameComparison(R"re((Scene|scene|leaving)\s*[!=]=\s*")re");
    for (const auto& [file, code] : sources) {
        for (const auto& name : names)
            EXPECT_EQ(code.find('"' + name + '"'), std::string::npos) << file << " names the scene " << name;
        EXPECT_FALSE(std::regex_search(code, nameComparison)) << file << " compares a scene name";
    }
}

// ---------------------------------------------------------------- a scene of its own

const char* const kBuiltScene = "ProfileTestScene";

class SceneProfileTest : public vtest::CoreTest {
protected:
    SceneProfileTest() {
        scenes::RegisterAll();
        engine::Scenes::Register(kBuiltScene, [] {
            scenes::CanvasOptions o;
            o.scorePanel = o.settingsPanel = o.helpPanel = o.helpButton = o.backButton = true;
            scenes::BuildCanvas(o);
        });
    }
    // Builds the test scene as the scene `asScene` and runs its start.
    Buttons& Open(const std::string& asScene) {
        DataHelper::CurrentScene = asScene;
        LoadScene(kBuiltScene);
        Frame();
        return *engine::Find("Canvas")->GetComponent<Buttons>();
    }
    void PressBack() {
        eng().QueueKey(engine::Key::Escape);
        Frame();
    }
    int Plays(const std::string& object, const std::string& clip) {
        int n = 0;
        for (const auto& p : eng().animationLog())
            if (p.object == object && p.clip == clip) ++n;
        return n;
    }
};

TEST_F(SceneProfileTest, ANewScenesProfileGivesItsScorePanelBackKeyAndWayBack) {
    RegisterSceneProfile("Quarry", {.showsScore = true, .backClosesHelp = true, .wayBack = "LeaderBoard"});
    Buttons& hub = Open("Quarry");
    EXPECT_TRUE(DataHelper::ScorePanelSwitchedON);
    EXPECT_EQ(Plays("Score Panel", "ScorePanelStart"), 1);

    hub.HelpButtonPressed();
    PressBack();  // the profile's panel closes first
    EXPECT_FALSE(hub.HelpPanelSwitchedON);
    EXPECT_EQ(DataHelper::CurrentScene, "Quarry");

    PressBack();  // then the profile's way back
    EXPECT_EQ(DataHelper::CurrentScene, "LeaderBoard");
    EXPECT_EQ(DataHelper::PreviosScene, "Quarry");
    Advance(1.1);
    EXPECT_EQ(eng().sceneName(), "LeaderBoard");
}

TEST_F(SceneProfileTest, TheBackKeyFollowsTheProfile) {
    struct Case {
        const char* scene;
        SceneProfile profile;
        const char* goesTo;  // "" = stays
        bool quits;
    };
    const Case cases[] = {
        {"QuarryMenu", {.backKey = BackKey::LogOut}, "LoginMain", false},
        {"QuarryRoom", {.backKey = BackKey::ScreensOnly}, "", false},
        {"QuarryPlay", {.playScene = true}, "", false},  // no game on it: the press is taken
        {"QuarryPlain", {}, "Main", false},
        {"QuarryGate", {.backKey = BackKey::Exit}, "", true},  // last: the quit stays requested
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        vtest::ResetGameState();
        RegisterSceneProfile(c.scene, c.profile);
        Open(c.scene);
        EXPECT_FALSE(DataHelper::ScorePanelSwitchedON) << "no score panel without the profile's say";
        PressBack();
        EXPECT_EQ(DataHelper::CurrentScene, *c.goesTo ? c.goesTo : c.scene);
        EXPECT_EQ(DataHelper::CloseStarted, *c.goesTo || c.quits);
        Advance(1.1);
        EXPECT_EQ(eng().quitRequested(), c.quits);
    }
}

TEST_F(SceneProfileTest, EnteringAScoreHidingSceneTakesTheScorePanelAway) {
    RegisterSceneProfile("QuarryShown", {.showsScore = true});
    RegisterSceneProfile("QuarryHidden", {.hidesScore = true});
    Buttons& hub = Open("QuarryShown");
    ASSERT_TRUE(DataHelper::ScorePanelSwitchedON);
    hub.LoadNewScene("QuarryHidden", false);
    EXPECT_EQ(Plays("Score Panel", "ScorePanelEnd"), 1);
    EXPECT_FALSE(DataHelper::ScorePanelSwitchedON);
}

}  // namespace
