// The hub's panels in a real window: what a closed panel leaves on the screen must not
// take the clicks meant for what is under it.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "app/Frontend.h"
#include "tests/app/window/WindowFixture.h"
#include "core/Buttons.h"
#include "core/DataHelper.h"
#include "community/FriendsController.h"
#include "engine/ui/Ui.h"
#include "core/AchievementData.h"
#include "tests/accounts/AccountsTest.h"
#include "tests/duel/mainmenu_support.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// Clicks, keys and hits of the hub's screens in the window.
template <class Game>
class HubInWindow : public InWindow<Game> {
protected:
    using InWindow<Game>::fe;

    void Frames(int n, bool draw = false) {
        for (int i = 0; i < n; ++i) fe.Frame(this->eng().frameStep(), draw);
    }
    void Seconds(double s) { Frames(static_cast<int>(s / this->eng().frameStep() + 0.5)); }
    // A click at the object's centre as drawn; the frame after handles it.
    bool Click(const std::string& name) {
        GameObject* o = engine::Find(name);
        if (!o) return false;
        Frames(1);
        if (!fe.PushClick(o)) return false;
        Frames(1);
        return true;
    }
    // What a click at the object's centre hits.
    GameObject* HitAt(const std::string& name) {
        GameObject* o = engine::Find(name);
        const app::Placed* p = o ? fe.layout().Find(o) : nullptr;
        return p ? fe.layout().HitTest(p->rect.cx(), p->rect.cy()) : nullptr;
    }
    void Key(int sym) {
        fe.PushKey(sym);
        Frames(1);
    }
};

using HubWindow = HubInWindow<menutest::MainMenuTest>;
using LoginWindow = HubInWindow<vtest::AccountsTest>;

TEST_F(HubWindow, ClosedSearchSettingsLeaveTheFilterAndFriendsButtonsWorking) {
    for (const bool byEscape : {false, true}) {
        SCOPED_TRACE(byEscape ? "closed with Escape" : "closed with OK");
        Open("Main");
        Seconds(2);  // the entry clips end
        Buttons& hub = Hub();
        ASSERT_TRUE(Click("AnswerSettingsButton"));
        Seconds(1);
        ASSERT_TRUE(hub.AnswerSettingsPanelSwitchedON);
        if (byEscape)
            Key(SDLK_ESCAPE);
        else
            ASSERT_TRUE(Click("AnswerSettingsOk"));
        ASSERT_FALSE(hub.AnswerSettingsPanelSwitchedON);
        EXPECT_EQ(DataHelper::CurrentScene, "Main");
        Seconds(0.5);  // the panel's closing clip

        // The Friends button under the fading panel takes its click at once.
        EXPECT_EQ(HitAt("FriendsButton"), engine::Find("FriendsButton"));
        auto* friends = Canvas()->GetComponent<FriendsController>();
        ASSERT_TRUE(Click("FriendsButton"));
        EXPECT_TRUE(friends->loading || friends->FriendPanelSwitchedON) << "the friends panel did not open";
        Seconds(2);
        if (friends->FriendPanelSwitchedON) friends->CloseFriendPanel();
        Seconds(2);

        // The Filter button is still there to see, and opens the settings again.
        const app::Placed* filter = fe.layout().Find(engine::Find("AnswerSettingsButton"));
        ASSERT_NE(filter, nullptr);
        EXPECT_GT(filter->alpha, 0.9f) << "the Filter button vanished";
        ASSERT_TRUE(Click("AnswerSettingsButton"));
        EXPECT_TRUE(hub.AnswerSettingsPanelSwitchedON);
    }
}

TEST_F(HubWindow, LeaderboardPanelsClosedByEscapeLeaveTheirButtonsWorking) {
    server().Reply("/top.php", "0");
    server().Reply("/top_user.php", "NONE");
    DataHelper::TournamentAllowed = true;
    struct Case {
        const char* open;  // the button that opens a panel
        const char* then;  // a button under it, pressed after Escape closed it
    };
    for (const Case c : {Case{"HelpButton", "TournamentButton"}, Case{"TournamentButton", "HelpButton"}}) {
        SCOPED_TRACE(c.open);
        Open("LeaderBoard");
        Seconds(2);
        Buttons& hub = Hub();
        ASSERT_TRUE(Click(c.open));
        Seconds(1);
        ASSERT_TRUE(hub.HelpPanelSwitchedON || hub.TournamentPanelSwitchedON);
        Key(SDLK_ESCAPE);
        EXPECT_FALSE(hub.HelpPanelSwitchedON || hub.TournamentPanelSwitchedON);
        EXPECT_EQ(DataHelper::CurrentScene, "LeaderBoard");
        Seconds(0.5);
        ASSERT_TRUE(Click(c.then));
        EXPECT_TRUE(hub.HelpPanelSwitchedON || hub.TournamentPanelSwitchedON) << c.then << " did nothing";
        Seconds(2);
        // The first panel went off; the second is the one shown.
        const bool helpFirst = std::string(c.open) == "HelpButton";
        EXPECT_FALSE((helpFirst ? hub.HelpPanel2 : hub.TournamentPanel)->activeSelf());
        EXPECT_TRUE((helpFirst ? hub.TournamentPanel : hub.HelpPanel2)->activeSelf());
    }
}

TEST_F(LoginWindow, TheBackArrowWorksAfterTheCreditsWereShown) {
    for (const char* page : {"RegisterOpenButton", "ForgetButton"}) {
        SCOPED_TRACE(page);
        StoredAccount(12, "Anna");
        DataHelper::AutoLogin = false;
        OpenLogin();
        Seconds(2);
        bl_LoginManager* m = manager();
        // The credits, opened from the settings and closed again.
        ASSERT_TRUE(Click("BigSettingsGear"));
        Seconds(1);
        ASSERT_TRUE(Click("CreditsButton"));
        Seconds(1);
        ASSERT_TRUE(m->CreditsPanelOn);
        ASSERT_TRUE(Click("CreditsClose"));
        ASSERT_FALSE(m->CreditsPanelOn);
        ASSERT_TRUE(Click("BigSettingsGear"));
        Seconds(1.5);

        ASSERT_TRUE(Click(page));
        Seconds(1.5);
        ASSERT_NE(m->curScene, "Login");
        EXPECT_EQ(HitAt("BackButton"), engine::Find("BackButton"));
        ASSERT_TRUE(Click("BackButton"));
        EXPECT_EQ(m->curScene, "Login") << "the back arrow did nothing";
        EXPECT_FALSE(Shown("Credits Panel"));
        Seconds(1.5);
    }
}

// VARDELO_SCREENSHOT_DIR keeps the pictures of the screens for a look.
void Keep(app::Frontend& fe, const std::string& name) {
    if (const char* dir = std::getenv("VARDELO_SCREENSHOT_DIR")) {
        EXPECT_TRUE(fe.Screenshot((fs::path(dir) / name).string()));
    }
}

TEST_F(HubWindow, TheAchievementsScreenShowsEveryBadge) {
    server().Reply("/top.php", "0");
    server().Reply("/top_user.php", "NONE");
    for (const char* language : {"Russian", "English"}) {
        SCOPED_TRACE(language);
        DataHelper::CurLanguage = language;
        AchievementData::Achieve_Vershina = true;
        Open("LeaderBoard");
        Seconds(2);
        ASSERT_TRUE(Click("AchievementButton"));
        Seconds(1.5);
        ASSERT_TRUE(Click("VershinaButton"));  // a card opened, with its texts
        Seconds(1);
        Frames(2, true);
        // Every badge on screen is a picture of its own, not the plain box of a missing one.
        int drawn = 0;
        for (const auto& id : AchievementData::AchieveIDs()) {
            GameObject* picture = engine::Find(id + "Picture");
            ASSERT_NE(picture, nullptr) << id;
            const std::string sprite = picture->GetComponent<engine::Image>()->sprite;
            EXPECT_NE(fe.renderer().textures().FileFor(sprite), "") << sprite;
            const app::Placed* p = fe.layout().Find(picture);
            if (p && p->rect.Intersect(p->clip).w() > 40) ++drawn;
        }
        EXPECT_GE(drawn, 4) << "the cards' badges are not on screen";
        Keep(fe, std::string("achievements-") + language + ".png");
    }
}

}  // namespace
