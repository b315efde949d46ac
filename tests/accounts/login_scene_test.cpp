// The login scene's pages, tip panel, settings and credits, captions, status line,
// back key and language reload.
#include <gtest/gtest.h>

#include "accounts/LoginLocalization.h"
#include "tests/accounts/AccountsTest.h"

namespace {

using vtest::AccountsTest;

// Fixture for the login scene. The tests click widgets or call the manager, then let simulated
// time pass with Advance. The wait matters because a page change sets curScene at once, while the
// panel being left is switched off later.
class LoginSceneTest : public AccountsTest {
protected:
    // The login page of a player who logged out of a named account.
    void OpenPage(const std::string& language = "English") {
        StoredAccount(12, "Anna");
        DataHelper::AutoLogin = false;
        // The language is assigned between two loads of the scene, so the second load is the one
        // that runs with it. Assigning it after LoadScene would leave the captions to a later
        // reload.
        OpenLogin();
        DataHelper::CurLanguage = language;
        LoadScene("LoginMain");
        Advance(0.5);
        ASSERT_TRUE(Shown("LoginPanel"));
    }
    // Searches the log without regard to order or time, so a true result means the clip was
    // started at some point, not that it was the last one.
    bool Played(const std::string& object, const std::string& clip) {
        for (const auto& p : eng().animationLog())
            if (p.object == object && p.clip == clip) return true;
        return false;
    }
};

TEST_F(LoginSceneTest, PagesOpenOnlyFromWhereTheyBelong) {
    OpenPage();
    bl_LoginManager* m = manager();
    m->ShowReenter();  // only from the recovery page
    EXPECT_EQ(m->curScene, "Login");
    EXPECT_FALSE(Shown("ReenterPasswordPanel"));

    engine::ui::Click("RegisterOpenButton");
    EXPECT_EQ(m->curScene, "Register");
    EXPECT_EQ(TextOf("RegTitle"), "Change login");  // an account exists
    m->ShowForget();                                // not from the registration page
    m->ShowRegister();
    EXPECT_EQ(m->curScene, "Register");
    EXPECT_FALSE(Shown("ForgetPasswordPanel"));
    // The old page is still finishing its exit after the click, so its absence can be asserted
    // only after this wait. On the way back the login page is expected at once, with no Advance
    // before the check.
    Advance(1.1);
    EXPECT_FALSE(Shown("LoginPanel"));
    EXPECT_TRUE(Shown("BackButton"));

    engine::ui::Click("BackButton");
    EXPECT_EQ(m->curScene, "Login");
    EXPECT_TRUE(Shown("LoginPanel"));
    Advance(1.1);
    EXPECT_FALSE(Shown("RegistrationPanel"));
    EXPECT_FALSE(Shown("BackButton"));
}

TEST_F(LoginSceneTest, APageReopenedWithinItsSwitchOffStaysOn) {
    OpenPage();
    engine::ui::Click("RegisterOpenButton");
    // At 0.3 s the switch-off started by the first click is still pending. The 1.5 s after Back
    // carry the test past the moment when that stale switch-off would have hidden the login page
    // again.
    Advance(0.3);
    engine::ui::Click("BackButton");
    Advance(1.5);
    EXPECT_TRUE(Shown("LoginPanel"));
    EXPECT_TRUE(Shown("LoginButton"));
}

TEST_F(LoginSceneTest, TheBackKeyLeavesASubPageFirstAndQuitsFromTheLoginPage) {
    OpenPage();
    engine::ui::Click("ForgetButton");
    Advance(0.1);
    eng().QueueKey(engine::Key::Escape);
    Advance(0.1);
    EXPECT_EQ(manager()->curScene, "Login");
    EXPECT_FALSE(eng().quitRequested());
    // Lets the page change finish, so the second Escape arrives on a settled login page and is
    // taken as a request to quit.
    Advance(1.5);
    eng().QueueKey(engine::Key::Escape);
    Advance(1.2);
    EXPECT_TRUE(eng().quitRequested());
}

// TipPanelSwitched is 0 while the tip is down. Here it goes to 1 for "first", back to 0 for
// "second", and to 2 for "third", whose second argument is 1 instead of 0.
TEST_F(LoginSceneTest, EachResultTogglesTheTip) {
    OpenPage();
    bl_LoginManager* m = manager();
    m->ShowInfo("first", 0, true);
    EXPECT_TRUE(Shown("TIPPanel_LoginScene"));
    EXPECT_EQ(m->TipPanelSwitched, 1);
    EXPECT_TRUE(Played("TIPPanel_LoginScene", "TipPanelUp"));
    m->ShowInfo("second", 0, true);  // lowers the tip, carrying the new text
    EXPECT_EQ(m->TipPanelSwitched, 0);
    EXPECT_EQ(Tip(), "second");
    EXPECT_TRUE(Played("TIPPanel_LoginScene", "TipPanelDown"));
    Advance(0.5);
    EXPECT_FALSE(Shown("TIPPanel_LoginScene"));
    m->ShowInfo("third", 1, true);
    EXPECT_EQ(m->TipPanelSwitched, 2);
    // Without this call "fourth" would find the tip raised and lower it. The 0.5 s afterwards is
    // the same wait that hid the lowered tip above, so a leftover switch-off would show.
    m->CloseTip();
    m->ShowInfo("fourth", 0, true);  // raised again before the switch-off: it stays
    Advance(0.5);
    EXPECT_TRUE(Shown("TIPPanel_LoginScene"));
    EXPECT_EQ(Tip(), "fourth");
}

TEST_F(LoginSceneTest, SettingsAndCreditsToggle) {
    OpenPage();
    bl_LoginManager* m = manager();
    engine::ui::Click("BigSettingsGear");
    EXPECT_TRUE(m->SettingsPanelSwitchedOn);
    EXPECT_TRUE(Shown("LoginSettings"));
    EXPECT_TRUE(Played("BigSettingsGear", "RotationBigStart"));
    engine::ui::Click("CreditsButton");
    EXPECT_TRUE(m->CreditsPanelOn);
    EXPECT_TRUE(Shown("Credits Panel"));
    // "Music:" has six characters, so a last match at size minus 6 means that the text ends with
    // it.
    EXPECT_EQ(TextOf("CreditsText").rfind("Music:"), TextOf("CreditsText").size() - 6);  // its last line
    engine::ui::Click("BigSettingsGear");
    EXPECT_FALSE(m->SettingsPanelSwitchedOn);
    engine::ui::Click("BigSettingsGear");  // opening closes the credits
    EXPECT_FALSE(m->CreditsPanelOn);
    EXPECT_TRUE(Played("Credits Panel", "CreditsPanelEnd"));
}

TEST_F(LoginSceneTest, CaptionsFollowTheLanguage) {
    struct Case {
        const char* language;
        const char *online, *offline, *remember, *registerButton, *credits;
    };
    const Case cases[] = {
        {"Russian", "ИГРА ОНЛАЙН", "ИГРА ОФФЛАЙН", "Запомнить меня", "Изменить логин", "Разработчик:"},
        {"English", "ONLINE GAME", "OFFLINE GAME", "Remember me", "Change login", "Developer:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        OpenPage(c.language);
        EXPECT_EQ(TextOf("LoginButton/Text"), c.online);
        EXPECT_EQ(TextOf("OfflineLoginButton/Text"), c.offline);
        EXPECT_EQ(TextOf("RememberMeText"), c.remember);
        EXPECT_EQ(TextOf("RegisterOpenButton/Text"), c.registerButton);
        // A backward search from position 0 can match only at position 0, which makes this a test
        // for the beginning of the text.
        EXPECT_EQ(engine::FindObjectOfType<LoginLocalization>()->Credits_TEXT->text.rfind(c.credits, 0), 0u);
    }
    // Runs after the loop, in the language of its last case. English must stay last in the table
    // for this placeholder to match.
    EXPECT_EQ(engine::Find("UserInput")->GetComponent<engine::InputField>()->placeholder, "Enter your login");
}

TEST_F(LoginSceneTest, ChangingTheLanguageOnTheRegistrationPageReloadsTheScene) {
    StoredAccount(12);
    DataHelper::AutoLogin = false;
    DataHelper::GuestRegistration = true;
    OpenLogin();
    Advance(0.5);
    ASSERT_TRUE(Shown("RegistrationPanel"));
    // Taken after the scene is open, so that the later checks count only the reload caused by the
    // language change.
    const int loads = eng().sceneLoads();
    engine::ui::Click("BigSettingsGear");
    engine::ui::SelectOption("LanguageDrop", 0);  // "Русский"
    EXPECT_EQ(DataHelper::CurLanguage, "Russian");
    // The language value changes at once but the reload waits for the exit clip: none has happened
    // after 1.0 s, and exactly one after 1.4 s.
    Advance(1.0);
    EXPECT_TRUE(Played("RegistrationPanel", "RegisterSliderUp"));
    EXPECT_EQ(eng().sceneLoads(), loads);
    Advance(0.4);
    EXPECT_EQ(eng().sceneLoads(), loads + 1);
    EXPECT_FALSE(DataHelper::GuestRegistration);
    Advance(0.5);
    EXPECT_TRUE(Shown("LoginPanel"));  // no longer a guest who logged out
    EXPECT_EQ(TextOf("LoginButton/Text"), "ИГРА ОНЛАЙН");
}

TEST_F(LoginSceneTest, TheStatusLineHidesAfterItsLastTimedText) {
    OpenPage();
    bl_LoadingEffect* line = bl_LoginManager::LoadingCache.get();
    ASSERT_NE(line, nullptr);
    Advance(2.5);  // the look-up's texts are over
    // "one" would hide at 2 s. "two" arrives at 1 s and hides at 1.5 s, so the line is already
    // empty at the check at 1.6 s.
    line->ChangeText("one", true, 2);
    Advance(1);
    line->ChangeText("two", true, 0.5);  // a later timed text replaces the earlier hide
    Advance(0.6);
    EXPECT_EQ(TextOf("StateText"), "");
    EXPECT_FALSE(bl_LoadingEffect::Loading);

    // "three" is due to hide at 1 s. "untimed" replaces its text at 0.5 s but leaves that timer
    // running, so the line is empty again at 1.1 s.
    line->ChangeText("three", true, 1);
    Advance(0.5);
    line->ChangeText("untimed", true, 0);  // does not cancel the pending hide
    EXPECT_EQ(TextOf("StateText"), "untimed");
    Advance(0.6);
    EXPECT_EQ(TextOf("StateText"), "");

    // The spinner fades in while loading and out after.
    auto* image = engine::Find("Loading")->GetComponent<engine::Image>();
    // A duration of 0 sets no hide, so loading stays on for the whole fade. The alpha is compared
    // with bounds because it is read at an arbitrary moment of a gradual change.
    line->ChangeText("spin", true, 0);
    Advance(2);
    EXPECT_GT(image->color.a, 0.9f);
    EXPECT_NE(engine::Find("Loading")->transform.rotation, 0.0f);
    line->ChangeText("stop", false, 0);
    Advance(2);
    EXPECT_LT(image->color.a, 0.1f);
}

}  // namespace
