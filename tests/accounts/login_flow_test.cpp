// The login state machine against the fake server: automatic logins, typed logins,
// the guest account at the first start, the watchdog and the replies that never come.
#include <gtest/gtest.h>

#include "tests/accounts/AccountsTest.h"

namespace {

using vtest::AccountsTest;
using vtest::LoginReply;
namespace Prefs = engine::Prefs;

// Plays whole login attempts in simulated time and checks the page, the messages, the requests and
// the scene reached. What is stored before OpenLogin() picks the path: an account with AutoLogin
// on logs in by itself, one with AutoLogin off waits on a page, and no account at all registers a
// guest first. Scripted replies then accept, refuse, delay or drop the request, and Advance()
// moves the clock past each stage. Tests that loop over cases reset statics, settings and
// requests, since all of these last through a test.
TEST_F(AccountsTest, AutomaticLoginByStoredIdEntersTheMainMenuAtOnce) {
    StoredAccount(12);
    server().Reply("/login.php", LoginReply{}.Text());
    OpenLogin();
    Advance(0.1);

    ASSERT_EQ(server().Count("/login.php"), 1);
    const auto request = server().Last("/login.php");
    EXPECT_EQ(request.fields,
              (engine::web::Fields{
                  {"curver", "73"}, {"name", ""}, {"password", ""}, {"playercurrency", "USD"}, {"loginID", "12"}}));
    EXPECT_FALSE(Shown("LoginPanel"));  // an automatic login never shows the page
    ASSERT_TRUE(ReachScene("Main"));
    EXPECT_FALSE(LogHas("Login 41"));  // no status texts for an automatic login
    EXPECT_EQ(DataHelper::PlayerID, 41);
    EXPECT_EQ(DataHelper::PlayerName, "Anna");
    EXPECT_EQ(DataHelper::Score, 250);
    EXPECT_EQ(DataHelper::CurrentScene, "Main");
    EXPECT_EQ(DataHelper::PreviosScene, "LoginMain");
    // The server's id replaces the stored one (12 becomes 41), so the next automatic login would
    // send 41.
    EXPECT_EQ(Prefs::GetInt("GuestID", 0), 41);
    EXPECT_EQ(Prefs::GetString("UserName", ""), "Anna");
}

TEST_F(AccountsTest, AutomaticLoginWithTheRememberedNameAndPassword) {
    StoredAccount(12, "Anna", "s3cret-pw");
    server().Reply("/login.php", LoginReply{}.Text());
    OpenLogin();
    Advance(0.1);

    const auto request = server().Last("/login.php");
    EXPECT_EQ(Field(request, "name"), "Anna");
    EXPECT_EQ(Field(request, "password"), "s3cret-pw");
    // With a remembered name and password the stored id 12 is not sent; loginID is 0 and the
    // credentials alone name the account.
    EXPECT_EQ(Field(request, "loginID"), "0");
    ASSERT_TRUE(ReachScene("Main"));
    // Remembered: kept in the protected store only.
    EXPECT_EQ(engine::Secrets::Get("UserPassword").value_or(""), "s3cret-pw");
    EXPECT_FALSE(Prefs::HasKey("UserPassword"));
    for (const auto& e : log().entries()) EXPECT_EQ(e.text.find("s3cret-pw"), std::string::npos) << e.text;
}

// StoredAccount() gets no password here, so the protected store starts empty and the value in the
// request can only come from the settings. The move happens during start-up, before the first
// login is sent.
TEST_F(AccountsTest, AClearPasswordLeftInTheSettingsMovesToTheProtectedStore) {
    StoredAccount(12, "Anna");
    Prefs::SetString("UserPassword", "old-clear");
    server().Reply("/login.php", LoginReply{}.Text());
    OpenLogin();
    Advance(0.1);
    EXPECT_EQ(Field(server().Last("/login.php"), "password"), "old-clear");
    EXPECT_FALSE(Prefs::HasKey("UserPassword"));
    EXPECT_EQ(engine::Secrets::Get("UserPassword").value_or(""), "old-clear");
}

TEST_F(AccountsTest, TypedLoginStoresThePasswordOnlyWithRememberMe) {
    for (bool remember : {true, false}) {
        SCOPED_TRACE(remember ? "remember me" : "do not remember");
        ResetState();
        Prefs::DeleteAll();
        // An older password is planted so that the second round proves removal: without "remember
        // me" the store must end up empty, not still holding this value.
        engine::Secrets::Set("UserPassword", "old-password");
        StoredAccount(12, "Anna");
        DataHelper::AutoLogin = false;  // the player logged out of a named account
        server().ClearRequests();
        server().Reply("/login.php", LoginReply{}.Text());
        OpenLogin();
        Advance(0.5);

        // The login page opens with the stored name filled in.
        ASSERT_TRUE(Shown("LoginPanel"));
        EXPECT_TRUE(Shown("LoginButton"));
        EXPECT_TRUE(Shown("OfflineLoginButton"));
        EXPECT_EQ(engine::Find("UserInput")->GetComponent<engine::InputField>()->text(), "Anna");
        // Name and password are both stored, yet nothing is sent: AutoLogin off is enough to hold
        // the login until a press.
        EXPECT_EQ(server().Count("/login.php"), 0);
        EXPECT_EQ(engine::Find("PasswordInput")->GetComponent<engine::InputField>()->contentType,
                  engine::InputField::ContentType::Password);

        engine::ui::Type("PasswordInput", "typed-pw");
        if (!remember) engine::ui::Click("RememberMe");  // on for a stored name: switch it off
        Advance(0.1);
        EXPECT_EQ(Shown("RememberMe/RememberMeMark"), remember);
        // The password is in no text on the screen (its input is drawn masked).
        for (auto* text : engine::FindObjectsOfType<engine::Text>())
            EXPECT_EQ(text->text.find("typed-pw"), std::string::npos) << text->gameObject()->name;
        engine::ui::Click("LoginButton");
        // Read before any Advance(): the press itself sets the status, without waiting for a
        // frame.
        EXPECT_EQ(TextOf("StateText"), "Request Login...");
        Advance(0.1);
        EXPECT_EQ(Field(server().Last("/login.php"), "password"), "typed-pw");
        EXPECT_EQ(TextOf("StateText"), "Successfully logged.");
        EXPECT_TRUE(LogHas("Login 41"));
        ASSERT_TRUE(ReachScene("Main"));
        // The password is kept in memory for the session in both rounds; only the stored copy
        // depends on the toggle.
        EXPECT_EQ(DataHelper::PlayerPassword, "typed-pw");
        EXPECT_EQ(engine::Secrets::Get("UserPassword").value_or(""), remember ? "typed-pw" : "");
        EXPECT_FALSE(Prefs::HasKey("UserPassword"));
        for (const auto& e : log().entries()) EXPECT_EQ(e.text.find("typed-pw"), std::string::npos) << e.text;
    }
}

TEST_F(AccountsTest, TypedLoginExitsThroughThePageClips) {
    StoredAccount(12, "Anna");
    DataHelper::AutoLogin = false;
    server().Reply("/login.php", LoginReply{}.Text());
    OpenLogin();
    Advance(0.5);
    engine::ui::Type("PasswordInput", "pw");
    Advance(0.1);
    // Drops the clips played while the page opened, so that the search below finds only those
    // started by the login.
    eng().ClearAnimationLog();
    engine::ui::Click("LoginButton");
    // Reply, the one-second pause, then the page's exit clips and 1.2 s later the menu.
    Advance(1.3);
    // Timeline from the press: the exit clips start at about 1.0 s and the menu loads at about 2.2
    // s. The checks fall at 1.3 s (clip played, same scene), at 2.0 s (still the same scene) and
    // by 2.5 s (menu).
    EXPECT_EQ(eng().sceneName(), "LoginMain");
    bool exitClip = false;
    for (const auto& play : eng().animationLog())
        if (play.object == "LoginPanel" && play.clip == "LoginSliderUp") exitClip = true;
    EXPECT_TRUE(exitClip);
    Advance(0.7);
    EXPECT_EQ(eng().sceneName(), "LoginMain");
    ASSERT_TRUE(ReachScene("Main", 0.5));
}

// With no stored account the scene first tries to register a guest. The refusal is needed to get
// to the page at all, and it accounts for the one registration counted below.
TEST_F(AccountsTest, ANameWithoutAPasswordSendsNothing) {
    DataHelper::AutoLogin = false;
    server().Reply("/register_guest.php", "Refused");
    OpenLogin();
    Advance(0.5);
    ASSERT_TRUE(Shown("LoginPanel"));  // the refused guest registration leaves the page
    engine::ui::Type("UserInput", "Anna");
    // Gives the login time to take over the typed name, which it does in a fixed step and not at
    // the moment of typing.
    Advance(0.1);
    engine::ui::Click("LoginButton");
    Advance(0.1);
    EXPECT_EQ(Message(), "Password is not filled!");
    EXPECT_EQ(server().Count("/login.php"), 0);
    EXPECT_EQ(server().Count("/register_guest.php"), 1);  // with a name typed, no guest retry
    Advance(3);
    EXPECT_EQ(Message(), "");  // the message closes after 3 s
}

TEST_F(AccountsTest, ANameLongerThan23CharactersIsCutAtTheNextFixedStep) {
    StoredAccount(12, "Anna");
    DataHelper::AutoLogin = false;
    OpenLogin();
    Advance(0.5);
    auto* input = engine::Find("UserInput")->GetComponent<engine::InputField>();
    input->characterLimit = 0;  // whatever the input allows, the login keeps 23 characters
    // 28 characters, of which the first 23 stay. Cyrillic letters take two bytes each in UTF-8, so
    // a limit counted in bytes would cut far earlier; the test fixes that characters are counted.
    input->SetText("Ёлка-ёлочка-зелёная-иголочка");
    Advance(0.05);
    EXPECT_EQ(input->text(), "Ёлка-ёлочка-зелёная-иго");
    EXPECT_EQ(login()->m_User, "Ёлка-ёлочка-зелёная-иго");
}

TEST_F(AccountsTest, FirstStartRegistersASilentGuestBeforeAnyLogin) {
    // The 2 s delay opens a window in which the registration is out but no id exists. At 1.5 s no
    // login may have been sent; at 2.5 s the login with the new id must have followed by itself.
    server().On("/register_guest.php", vtest::FakeReply::Text("Done|77").After(2));
    LoginReply reply;
    reply.id = 77;
    reply.name = "";
    reply.guest = 1;
    server().Reply("/login.php", reply.Text());
    OpenLogin();
    Advance(1.5);
    EXPECT_EQ(server().Count("/register_guest.php"), 1);
    EXPECT_EQ(Field(server().Last("/register_guest.php"), "uIP"), "");  // the look-up had not answered yet
    EXPECT_EQ(server().Count("/login.php"), 0);
    EXPECT_TRUE(DataHelper::FirstEntrance);
    EXPECT_TRUE(hub()->BigGear && hub()->BigGear->activeSelf());  // the network search is shown

    Advance(1.0);
    ASSERT_EQ(server().Count("/login.php"), 1);
    EXPECT_EQ(Field(server().Last("/login.php"), "loginID"), "77");
    EXPECT_EQ(Prefs::GetInt("GuestID", 0), 77);
    ASSERT_TRUE(ReachScene("Main"));
    // A guest's account has no name, so one is made from the id plus one: 77 gives "Guest 78". It
    // is for display and is not stored as UserName, which would make the next start look like a
    // named account.
    EXPECT_EQ(DataHelper::PlayerName, "Guest 78");
    EXPECT_TRUE(DataHelper::GuestLog);
    EXPECT_FALSE(Prefs::HasKey("UserName"));
}

TEST_F(AccountsTest, ARefusedGuestRegistrationIsRetriedByTheOnlineButton) {
    // An outright error, a "Done" without an id, an id that is not a number and an empty reply all
    // count as refusals: no id is stored, and no login follows.
    const char* refusals[] = {"Error", "Done", "Done|abc", ""};
    for (const char* refusal : refusals) {
        SCOPED_TRACE(refusal);
        ResetState();
        // The round before ended in a login that stored an id. Left in place, it would log in
        // directly and no guest would be registered.
        Prefs::DeleteAll();
        server().ClearRequests();
        server().Reply("/register_guest.php", refusal);
        OpenLogin();
        Advance(0.5);
        EXPECT_TRUE(Shown("LoginPanel"));
        EXPECT_TRUE(login()->GuestRegistrationRejected);
        EXPECT_EQ(Prefs::GetInt("GuestID", 0), 0);
        EXPECT_EQ(server().Count("/login.php"), 0);

        server().Reply("/register_guest.php", "Done|90");
        server().Reply("/login.php", LoginReply{}.Text());
        // With both inputs empty one press does two steps: it registers the guest again and, once
        // the id 90 is there, logs in with it. The count of 2 is the first start's attempt plus
        // this one.
        engine::ui::Click("LoginButton");
        Advance(0.2);
        EXPECT_EQ(server().Count("/register_guest.php"), 2);
        EXPECT_EQ(Field(server().Last("/login.php"), "loginID"), "90");
        ASSERT_TRUE(ReachScene("Main"));
    }
}

TEST_F(AccountsTest, TheOnlineButtonWithoutAServerShowsTheConnectionMessage) {
    // No server address, no account yet: the guest registration cannot go out.
    config().Set("server", "base", "");
    OpenLogin();
    Advance(0.5);
    EXPECT_TRUE(Shown("LoginPanel"));
    EXPECT_TRUE(login()->GuestRegistrationRejected);
    EXPECT_EQ(Message(), "") << "the first start's own attempt goes quietly to the page";
    // Each press says so, and may be tried again.
    for (int press = 0; press < 2; ++press) {
        SCOPED_TRACE(press);
        // Closes the message of the press before; left open, it would satisfy the check below even
        // if the second press did nothing.
        if (hub()->ErrorDescrSwitchedON) hub()->CloseError();
        Advance(1.2);
        // Click() has to report a press that was taken, so the button must be usable again after a
        // failed attempt.
        ASSERT_TRUE(engine::ui::Click("LoginButton"));
        Advance(0.2);
        EXPECT_EQ(Message(), bl_Login::kConnectionEn);
        EXPECT_TRUE(Shown("LoginPanel"));
    }
}

TEST_F(AccountsTest, TransportErrorShowsTheConnectionMessageAndThePage) {
    StoredAccount(12);
    server().Fail("/login.php");
    OpenLogin();
    Advance(0.2);
    EXPECT_TRUE(Shown("LoginPanel"));
    EXPECT_EQ(Message(), bl_Login::kConnectionEn);
    // Both flags must drop on a failure. While isLogin is set a further press is refused, and the
    // player would be stuck on the page.
    EXPECT_FALSE(login()->isLogin);
    EXPECT_FALSE(login()->tryToLogin);
    // The player may try again.
    server().Reply("/login.php", LoginReply{}.Text());
    engine::ui::Click("LoginButton");
    Advance(0.1);
    // The automatic attempt plus the press.
    EXPECT_EQ(server().Count("/login.php"), 2);
}

TEST_F(AccountsTest, ALateReplyAfterTheWatchdogStillLogsIn) {
    StoredAccount(12);
    server().On("/login.php", vtest::FakeReply::Text(LoginReply{}.Text()).After(40));
    OpenLogin();
    // The watchdog fires between 34 s and 35.5 s. It only shows the message and the page and does
    // not end the request, which is why isLogin stays set and the reply at 40 s still counts.
    Advance(34);
    EXPECT_EQ(Message(), "");
    Advance(1.5);
    EXPECT_EQ(Message(), "Can not log in to the account! Maybe you are not online.");
    EXPECT_TRUE(Shown("LoginPanel"));
    EXPECT_TRUE(login()->isLogin);  // still waiting: a second login is refused
    engine::ui::Click("LoginButton");
    Advance(0.1);
    EXPECT_EQ(server().Count("/login.php"), 1);
    // About 35.6 s have passed, so the reply is due some 4.4 s into this wait; the rest of the 10
    // s covers the way to the menu.
    ASSERT_TRUE(ReachScene("Main", 10));
}

// Two limits apply in turn: the watchdog's message comes first with the attempt still open, then
// kLoginTimeout closes it with the connection message and frees the button.
TEST_F(AccountsTest, AReplyThatNeverComesEndsTheAttemptAfterItsTimeLimit) {
    StoredAccount(12);
    server().Never("/login.php");
    OpenLogin();
    Advance(36);
    EXPECT_EQ(Message(), "Can not log in to the account! Maybe you are not online.");
    EXPECT_TRUE(login()->isLogin);
    // Brings the total to one second past kLoginTimeout, whatever its value. The test needs that
    // constant to be above 36, as the attempt must still be open at the check before.
    Advance(bl_Login::kLoginTimeout - 36 + 1);
    EXPECT_FALSE(login()->isLogin);
    EXPECT_EQ(Message(), bl_Login::kConnectionEn);
    server().Reply("/login.php", LoginReply{}.Text());
    engine::ui::Click("LoginButton");
    ASSERT_TRUE(ReachScene("Main"));
}

TEST_F(AccountsTest, TheOfflineButtonLeadsToTheOfflineMenu) {
    StoredAccount(12, "Anna");
    DataHelper::AutoLogin = false;
    OpenLogin();
    Advance(0.5);
    engine::ui::Click("OfflineLoginButton");
    // The flag is set by the press itself, while the menu follows between 1 s and 2 s later. Code
    // that runs in between already sees an offline game.
    EXPECT_TRUE(DataHelper::OFFLINEGAME);
    Advance(1.0);
    EXPECT_EQ(eng().sceneName(), "LoginMain");
    ASSERT_TRUE(ReachScene("MainOffline", 1));
    EXPECT_EQ(DataHelper::CurrentScene, "MainOffline");
    EXPECT_EQ(DataHelper::PreviosScene, "LoginMain");
}

TEST_F(AccountsTest, AGuestWhoLoggedOutLandsOnTheRegistrationPage) {
    StoredAccount(12);
    DataHelper::AutoLogin = false;
    // This flag picks the page: with AutoLogin off alone, the named accounts in the tests above
    // land on the login page instead.
    DataHelper::GuestRegistration = true;
    OpenLogin();
    Advance(0.5);
    EXPECT_TRUE(Shown("RegistrationPanel"));
    EXPECT_FALSE(Shown("LoginPanel"));
    EXPECT_EQ(manager()->curScene, "Register");
    // The registration page is reused with other texts, since this guest already has an account
    // (id 12) and is choosing a login for it.
    EXPECT_EQ(TextOf("RegTitle"), "Change login");
    EXPECT_EQ(TextOf("RegLoginText"), "New login");
    EXPECT_EQ(server().Count("/login.php"), 0);
}

}  // namespace
