// The login lessons on the real login scene: they start with the login page, wait while
// the settings or credits are open, use the login screen's own window clips, and after
// an offline start with a lesson shown they wait for the registration page.
#include <string>

#include "accounts/bl_LoginManager.h"
#include "engine/anim/Animation.h"
#include "tests/accounts/AccountsTest.h"
#include "tutorials/LearningLogin.h"

namespace {

class LoginLessonsTest : public vtest::AccountsTest {
protected:
    LoginLessonsTest() {
        Learning::RefreshTeachings();  // a fresh install: the lessons are on
    }
    ~LoginLessonsTest() override { Learning::SetDefaults(); }

    // The login page of a player who logged out of a named account.
    LearningLogin* OpenPage() {
        StoredAccount(12, "Anna");
        DataHelper::AutoLogin = false;
        OpenLogin();
        Advance(0.5);
        EXPECT_TRUE(Shown("LoginPanel"));
        return engine::Find("LoginManager")->GetComponent<LearningLogin>();
    }
    static std::string Lesson(LearningLogin* l) { return Learning::LearningWindowShowed ? l->curLearning : ""; }
    bool Played(const std::string& object, const std::string& clip) {
        for (const auto& p : eng().animationLog())
            if (p.object == object && p.clip == clip) return true;
        return false;
    }
};

TEST_F(LoginLessonsTest, TheLessonsStartWithTheLoginPageAndWaitForItsPanels) {
    LearningLogin* l = OpenPage();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(Lesson(l), "Learning_Login_Common");
    EXPECT_EQ(l->ScrollText->text,
              "Welcome, Seeker of knowledge!\n\nTo ensure that you can quickly learn all the game features, we suggest "
              "that you take a little training.");
    EXPECT_TRUE(Played("Scroll", "Learning_Mid_2"));

    // Here the second text comes after 10 s and 1.3 s, the arrow at the proceed button after
    // 10 s (the page came up at the scene's first frame, half a second ago).
    Advance(9.4);
    EXPECT_FALSE(l->StrelkaShown);
    Advance(0.2);
    EXPECT_TRUE(l->StrelkaShown);
    EXPECT_EQ(l->Strelka->GetComponent<engine::Animation>()->currentClip(), "Learning_Login_NextLessonStrelka_Strelka_1");
    EXPECT_EQ(l->ScrollText->text.rfind("Welcome", 0), 0u);
    Advance(1.3);
    EXPECT_EQ(l->ScrollText->text, "To switch from one lesson to another - use this button.");

    engine::ui::Click(l->ProceedButton.get());
    Advance(1.1);
    EXPECT_EQ(Lesson(l), "Learning_Login_Settings");

    // The settings open: the lesson about them is done, nothing more while they are open.
    engine::ui::Click(engine::Find("BigSettingsGear"));
    EXPECT_TRUE(LearningLogin::Pause);
    EXPECT_EQ(engine::Prefs::GetInt("Learning_Login_Settings", 0), 1);
    Advance(1.1);
    EXPECT_EQ(Lesson(l), "");
    // The credits, from the settings: opening them reports to the lessons; closing them
    // clears the pause but reports nothing.
    engine::ui::Click(engine::Find("CreditsButton"));
    EXPECT_TRUE(LearningLogin::Pause);
    engine::ui::Click(engine::Find("CreditsClose"));
    EXPECT_FALSE(LearningLogin::Pause);
    Advance(1.1);
    EXPECT_EQ(Lesson(l), "");

    // Closing the settings lets the next lesson show.
    engine::ui::Click(engine::Find("BigSettingsGear"));
    EXPECT_FALSE(LearningLogin::Pause);
    EXPECT_EQ(Lesson(l), "Learning_Login_OnlineGame");

    // The login screen's pause clips carry its own suffixes.
    engine::ui::Click(l->PauseButton.get());
    EXPECT_TRUE(Played("Scroll", "Learning_Main_Common_End_3"));
    engine::ui::Click(l->QuestionPause.get());
    EXPECT_TRUE(Played("Scroll", "Learning_Main_Common_3"));
    EXPECT_EQ(Lesson(l), "Learning_Login_OnlineGame");
}

TEST_F(LoginLessonsTest, AfterLeavingWithALessonShownTheyWaitForTheRegistrationPage) {
    LearningLogin* l = OpenPage();
    ASSERT_EQ(Lesson(l), "Learning_Login_Common");

    manager()->LoginOffline();
    EXPECT_EQ(engine::Prefs::GetInt("Learning_Login_Common", 0), 1);
    EXPECT_TRUE(LearningLogin::LevelTransition);
    Advance(1.5);
    EXPECT_EQ(eng().sceneName(), "MainOffline");

    // Back on the login page: no lesson, even when the settings close again.
    l = OpenPage();
    EXPECT_EQ(Lesson(l), "");
    engine::ui::Click(engine::Find("BigSettingsGear"));
    engine::ui::Click(engine::Find("BigSettingsGear"));
    EXPECT_EQ(Lesson(l), "");

    // The registration page lifts the block; the next report shows the next lesson.
    engine::ui::Click("RegisterOpenButton");
    EXPECT_FALSE(LearningLogin::LevelTransition);
    engine::ui::Click("BackButton");
    engine::ui::Click(engine::Find("BigSettingsGear"));
    engine::ui::Click(engine::Find("BigSettingsGear"));
    EXPECT_EQ(Lesson(l), "Learning_Login_Settings");
}

TEST_F(LoginLessonsTest, ThePausedLessonsBringThePausePanelAtTheSceneStart) {
    Learning::LearningPausedOn();
    LearningLogin* l = OpenPage();
    EXPECT_TRUE(l->QuestionPause->activeSelf());
    EXPECT_EQ(Lesson(l), "");
    engine::ui::Click(l->QuestionPause.get());
    EXPECT_EQ(Lesson(l), "Learning_Login_Common");
    EXPECT_TRUE(Played("Scroll", "Learning_Mid_3"));
}

TEST_F(LoginLessonsTest, TheBackKeyClosesTheOpenPanelOrLessonBeforeItQuits) {
    struct Case {
        const char* name;
        const char* open[2];  // clicked in turn
    };
    const Case cases[] = {
        {"the lesson window", {nullptr, nullptr}},
        {"the settings", {"BigSettingsGear", nullptr}},
        {"the credits over the settings", {"BigSettingsGear", "CreditsButton"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetState();
        Learning::RefreshTeachings();
        LearningLogin* l = OpenPage();
        ASSERT_TRUE(Learning::LearningWindowShowed);
        for (const char* button : c.open)
            if (button) {
                ASSERT_TRUE(engine::ui::Click(button)) << button;
                Advance(0.6);
            }
        auto* manager = engine::Find("LoginManager")->GetComponent<bl_LoginManager>();
        eng().QueueKey(engine::Key::Escape);
        Advance(0.1);
        EXPECT_FALSE(eng().quitRequested());
        EXPECT_FALSE(manager->SettingsPanelSwitchedOn);
        EXPECT_FALSE(manager->CreditsPanelOn);
        if (!c.open[0]) {
            EXPECT_FALSE(Learning::LearningWindowShowed);
        }
        Advance(1.5);
        EXPECT_TRUE(Shown("LoginPanel"));
        EXPECT_NE(l, nullptr);
        LoadScene("Main");
    }
}

TEST_F(LoginLessonsTest, AResetFromTheSettingsStartsTheLessonsOverAtOnce) {
    const struct {
        const char* name;
        bool off, paused;
    } cases[] = {{"every lesson done", false, false}, {"and the lessons off", true, false},
                 {"and the lessons paused", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetState();
        for (const char* key : {"Learning_Login_Common", "Learning_Login_Settings", "Learning_Login_OnlineGame",
                                "Learning_Login_OfflineGame", "Learning_Game_Win"})
            Learning::SaveLearnings(key);
        Learning::RefreshTeachings();
        if (c.off) Learning::LearningSwitchOff();
        if (c.paused) Learning::LearningPausedOn();
        LearningLogin* l = OpenPage();
        Advance(1);
        ASSERT_EQ(Lesson(l), "");

        ASSERT_TRUE(engine::ui::Click("BigSettingsGear"));
        Advance(1);
        ASSERT_TRUE(engine::ui::Click("LearningReset"));
        EXPECT_TRUE(Learning::LearningON);
        EXPECT_FALSE(Learning::LearningPaused);
        EXPECT_FALSE(Learning::Learning_Game_Win) << "the other screens' lessons are due again too";
        // The first lesson shows once the settings close, without a new start of the game.
        ASSERT_TRUE(engine::ui::Click("BigSettingsGear"));
        Advance(1.5);
        EXPECT_EQ(Lesson(l), "Learning_Login_Common");
        EXPECT_TRUE(l->l_on->activeSelf());
    }
}

}  // namespace
