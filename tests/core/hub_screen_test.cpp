// What screens get from the hub through IHubScreen, the panel fade's guard, and the
// shared reset of the game's statics, on a small scene with stand-in screens.
#include <string>
#include <vector>

#include "core/Buttons.h"
#include "core/GameStatics.h"
#include "core/HubScreen.h"
#include "core/PanelFade.h"
#include "engine/ui/Ui.h"
#include "scenes/Canvas.h"
#include "tests/core/CoreTest.h"

namespace {

using engine::GameObject;
using engine::Key;

std::vector<std::string> gCalls;

// A screen that records what the hub asks of it and has one panel open.
class Recorder : public engine::Component, public IHubScreen {
public:
    std::string tag;
    int order = kScreen;
    bool open = true;
    bool takesBack = false;

    int HubOrder() const override { return order; }
    bool CloseOpenPanels() override {
        gCalls.push_back(tag + ".close");
        const bool was = open;
        open = false;
        return was;
    }
    bool TakeBackKey() override {
        gCalls.push_back(tag + ".back");
        return takesBack;
    }
    void SceneStarted() override { gCalls.push_back(tag + ".started"); }
    void Relabel() override { gCalls.push_back(tag + ".relabel"); }
    void SceneClosing() override { gCalls.push_back(tag + ".closing"); }
    void BlockClosing() override { gCalls.push_back(tag + ".block"); }
    void NextLesson() override { gCalls.push_back(tag + ".lesson"); }
};

// A panel owner with the one fade guard.
class PanelOwner : public engine::Component {
public:
    engine::Ref<GameObject> panel;
    PanelFade fade;
    void Open() {
        fade.Opened();
        panel->SetActive(true);
    }
    void Close() { fade.SwitchOffLater(*this, {panel}, 1); }
};

int gStatic = 0;
const bool kReset = game::AddStaticsReset([] { gStatic = 0; });

class HubScreenTest : public vtest::CoreTest {
protected:
    HubScreenTest() {
        gCalls.clear();
        engine::Scenes::Register("HubScreenScene", [] {
            scenes::CanvasOptions o;
            o.scorePanel = o.settingsPanel = true;
            scenes::CanvasParts parts = scenes::BuildCanvas(o);
            GameObject* canvas = parts.hub->gameObject();
            // Made in the reverse of their order: the hub sorts them.
            auto* friends = canvas->AddComponent<Recorder>();
            friends->tag = "friends";
            friends->order = IHubScreen::kFriends;
            auto* lessons = canvas->AddComponent<Recorder>();
            lessons->tag = "lessons";
            lessons->order = IHubScreen::kLessons;
            auto* feed = engine::NewObject("Feed")->AddComponent<Recorder>();  // not on the canvas
            feed->tag = "feed";
            feed->order = IHubScreen::kFeed;
        });
        DataHelper::CurrentScene = "HubScreenScene";
        LoadScene("HubScreenScene");
        Frame();
    }
    Buttons& hub() { return *engine::Find("Canvas")->GetComponent<Buttons>(); }
    void PressBack() {
        eng().QueueKey(Key::Escape);
        Frame();
    }
    std::vector<std::string> CallsOf(const std::string& kind) {
        std::vector<std::string> out;
        for (const auto& c : gCalls)
            if (c.size() > kind.size() && c.compare(c.size() - kind.size(), kind.size(), kind) == 0) out.push_back(c);
        return out;
    }
};

TEST_F(HubScreenTest, EveryScreenAnswersInTheHubsOrder) {
    EXPECT_EQ(CallsOf(".started"), (std::vector<std::string>{"feed.started", "lessons.started", "friends.started"}));
    EXPECT_EQ(CallsOf(".relabel"), (std::vector<std::string>{"feed.relabel", "lessons.relabel", "friends.relabel"}));

    gCalls.clear();
    hub().FullScoreClicked();  // expands: the lesson script goes on
    EXPECT_EQ(gCalls, (std::vector<std::string>{"feed.lesson", "lessons.lesson", "friends.lesson"}));

    // One press closes the hub's own panel and every screen's, and navigates nowhere.
    gCalls.clear();
    const int loads = eng().sceneLoads();
    PressBack();
    EXPECT_FALSE(hub().ScorePanelSwitchedFull);
    EXPECT_EQ(CallsOf(".close"), (std::vector<std::string>{"feed.close", "lessons.close", "friends.close"}));
    EXPECT_TRUE(CallsOf(".back").empty());
    EXPECT_EQ(DataHelper::CurrentScene, "HubScreenScene");

    // Nothing open now: a screen may take the way back before the hub navigates.
    gCalls.clear();
    engine::Find("Feed")->GetComponent<Recorder>()->takesBack = true;
    PressBack();
    EXPECT_EQ(CallsOf(".back"), std::vector<std::string>{"feed.back"});
    EXPECT_EQ(DataHelper::CurrentScene, "HubScreenScene");
    Advance(1.5);
    EXPECT_EQ(eng().sceneLoads(), loads);

    // Leaving the scene: the block's close comes with the scene's exit.
    gCalls.clear();
    hub().CloseMainScene(2);
    hub().CloseScene();
    EXPECT_EQ(CallsOf(".block"), (std::vector<std::string>{"feed.block", "lessons.block", "friends.block"}));
    EXPECT_EQ(CallsOf(".closing"), (std::vector<std::string>{"feed.closing", "lessons.closing", "friends.closing"}));
}

TEST_F(HubScreenTest, APanelGoesOffAfterItsLastCloseOnly) {
    auto* owner = engine::NewObject("Owner")->AddComponent<PanelOwner>();
    owner->panel = engine::NewObject("Panel");
    owner->Close();
    Advance(1.05);
    EXPECT_FALSE(owner->panel->activeSelf()) << "closed and not opened again";

    owner->Open();
    owner->Close();
    Advance(0.5);
    owner->Open();  // opened again within the delay: that close's switch-off is dropped
    Advance(0.6);
    EXPECT_TRUE(owner->panel->activeSelf());
    owner->Close();
    Advance(0.6);
    EXPECT_TRUE(owner->panel->activeSelf()) << "the last close's delay has not run out";
    Advance(0.5);
    EXPECT_FALSE(owner->panel->activeSelf());
}

TEST_F(HubScreenTest, TheSharedResetPutsEveryRegisteredStaticBack) {
    gStatic = 5;
    DataHelper::Score = 77;
    HubShown::FullScore = true;
    game::ResetStatics();
    EXPECT_EQ(gStatic, 0);
    EXPECT_EQ(DataHelper::Score, 0);
    EXPECT_FALSE(HubShown::FullScore);
}

}  // namespace
