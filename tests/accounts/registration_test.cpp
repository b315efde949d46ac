// Registration, the change of login and the password recovery.
#include <gtest/gtest.h>

#include "accounts/ForgetResetPassword.h"
#include "accounts/changeLogin.h"
#include "scenes/Canvas.h"
#include "scenes/Widgets.h"
#include "tests/accounts/AccountsTest.h"

namespace {

using vtest::AccountsTest;
using vtest::LoginReply;
namespace Prefs = engine::Prefs;

// Fixture for the registration form. It fills the four inputs through the UI, so the input filters
// run as they do for a player, and the fake server answers by path and records what was sent.
class RegistrationTest : public AccountsTest {
protected:
    // A guest who logged out: the scene opens on the registration page.
    void OpenRegistration() {
        // An account without a name, no automatic login and the GuestRegistration flag together
        // bring up the registration page. The assertion at the end stops a test early if the scene
        // opened elsewhere.
        StoredAccount(12);
        DataHelper::AutoLogin = false;
        DataHelper::GuestRegistration = true;
        OpenLogin();
        Advance(0.5);
        ASSERT_TRUE(Shown("RegistrationPanel"));
    }
    // Replaces all four inputs, so nothing from an earlier case remains. The short advance lets
    // frames run between typing and the click that follows.
    void Fill(const std::string& name, const std::string& email, const std::string& pw, const std::string& repw) {
        engine::ui::Type("RegUserInput", name);
        engine::ui::Type("RegEmailInput", email);
        engine::ui::Type("RegPasswordInput", pw);
        engine::ui::Type("RegRePasswordInput", repw);
        Advance(0.05);
    }
    // Returns what the input holds after filtering, which can differ from what was typed.
    std::string InputText(const std::string& name) {
        return engine::Find(name)->GetComponent<engine::InputField>()->text();
    }
};

TEST_F(RegistrationTest, TheFormIsCheckedBeforeAnythingIsSent) {
    OpenRegistration();
    struct Case {
        const char *name, *email, *pw, *repw, *message;
    };
    // Each case spoils one thing in an otherwise valid form, so the message shows which check
    // refused it. In the last case the password becomes "pw" while the repetition stays "pwЖ", so
    // two identical entries no longer match.
    const Case cases[] = {
        {"", "a@b.c", "pw1", "pw1", "User Name is Empty!"},
        {"Anna", "", "pw1", "pw1", "Email Name is Empty!"},
        {"Anna", "a@b.c", "", "pw1", "Password is Empty!"},
        {"Anna", "a@b.c", "pw1", "", "Re - Password is Empty!"},
        {"Anna", "a@b.c", "pw1", "pw2", "Password does not match!"},
        {"Anna", "anna.mail", "pw1", "pw1", "You entered an incorrect E-mail ..."},
        // Cyrillic typed into the password is dropped there but kept in the repetition.
        {"Anna", "a@b.c", "pwЖ", "pwЖ", "Password does not match!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        Fill(c.name, c.email, c.pw, c.repw);
        engine::ui::Click("RegistrationButton");
        Advance(0.1);
        EXPECT_EQ(Message(), c.message);
        // The count covers the whole test so far, so a request sent by any earlier case would fail
        // here too.
        EXPECT_EQ(server().Count("/register.php"), 0);
        Advance(4);
    }
}

TEST_F(RegistrationTest, TheInputsKeepOnlyTheAllowedCharacters) {
    OpenRegistration();
    Fill("Ёжик-Пётр 7!", "anna@mail.ru", "abc Ж-1", "x");
    // Besides the two letters, the hyphen and the exclamation mark are dropped, while the space
    // and the digit stay. The password loses its Cyrillic letter and hyphen in the same way: "abc
    // Ж-1" becomes "abc 1".
    EXPECT_EQ(InputText("RegUserInput"), "жикПтр 7");  // ё and Ё are outside а-я and А-Я
    EXPECT_EQ(InputText("RegPasswordInput"), "abc 1");
    EXPECT_EQ(InputText("RegEmailInput"), "anna@mail.ru");  // sent in upper case, shown as typed
}

TEST_F(RegistrationTest, ALongEmailAddressIsKeptWhole) {
    // The 23-character limit is the login's and the password's; an address keeps its "@".
    const std::string email = "anna.petrovna.ivanova.1990@mail.example.ru";
    OpenRegistration();
    server().Reply("/register.php", "Done");
    server().Reply("/login.php", LoginReply{}.Text());
    Fill("Anna", email, "pw1", "pw1");
    EXPECT_EQ(InputText("RegEmailInput"), email);
    engine::ui::Click("RegistrationButton");
    Advance(0.1);
    ASSERT_EQ(server().Count("/register.php"), 1);
    EXPECT_EQ(Field(server().Last("/register.php"), "email"), engine::text::ToUpper(email));
}

TEST_F(RegistrationTest, ATakenLoginIsShownInTheServersWordsAndDoneLogsIn) {
    // Set before the scene opens. The key becomes the last part of the text hashed for the request
    // checked below.
    config().Set("keys", "registration_key", "reg-key");
    OpenRegistration();
    // Success is the exact reply "Done". With a line break after it the reply counts as a refusal
    // and is shown unchanged, and so does an empty reply. None of them may start a login or leave
    // the page.
    for (const char* refusal : {"Login is already taken", "Done\n", ""}) {
        SCOPED_TRACE(refusal);
        server().Reply("/register.php", refusal);
        Fill("Anna", "anna@mail.ru", "pw1", "pw1");
        engine::ui::Click("RegistrationButton");
        Advance(0.2);
        EXPECT_EQ(Tip(), refusal);
        EXPECT_TRUE(Shown("RegistrationPanel"));
        EXPECT_EQ(server().Count("/login.php"), 0);
        Advance(1);
    }
    // This is the request of the last refused attempt. The hash is the MD5 of name, password and
    // key joined without separators, here "Anna" + "pw1" + "reg-key", and guestid is the id of the
    // stored account, which ties the registration to that guest.
    const auto request = server().Last("/register.php");
    EXPECT_EQ(request.fields, (engine::web::Fields{{"name", "Anna"},
                                                   {"email", "ANNA@MAIL.RU"},
                                                   {"password", "pw1"},
                                                   {"uIP", vtest::kDeviceIp},
                                                   {"hash", engine::text::Md5Hex("Annapw1reg-key")},
                                                   {"guestid", "12"}}));

    // The form is not filled again: a refusal leaves the page open with its inputs intact, so a
    // second click sends the same data.
    server().Reply("/register.php", "Done");
    server().Reply("/login.php", LoginReply{}.Text());
    engine::ui::Click("RegistrationButton");
    Advance(0.1);
    EXPECT_EQ(Prefs::GetString("UserName", ""), "Anna");
    EXPECT_EQ(Prefs::GetString("UserEmail", ""), "ANNA@MAIL.RU");
    // No login had been sent up to this point, so this single request comes from the registration
    // itself, using the name and password just registered.
    ASSERT_EQ(server().Count("/login.php"), 1);
    EXPECT_EQ(Field(server().Last("/login.php"), "name"), "Anna");
    EXPECT_EQ(Field(server().Last("/login.php"), "password"), "pw1");
    EXPECT_FALSE(DataHelper::GuestRegistration);
    // Registered means remembered; the login enters the menu at once.
    ASSERT_TRUE(ReachScene("Main", 2));
    // The password is read from Secrets, while the name and the e-mail address are in Prefs. It is
    // checked after the menu is reached, once the login has succeeded.
    EXPECT_EQ(engine::Secrets::Get("UserPassword").value_or(""), "pw1");
}

// The login after a registration fails: the player is left on the login page alone,
// the registration page and its buttons go once their exit clips are over.
TEST_F(RegistrationTest, AFailedLoginAfterTheRegistrationLeavesTheLoginPage) {
    OpenRegistration();
    server().Reply("/register.php", "Done");
    server().Fail("/login.php");
    Fill("Anna", "anna@mail.ru", "pw1", "pw1");
    engine::ui::Click("RegistrationButton");
    Advance(0.2);
    EXPECT_EQ(Message(), bl_Login::kConnectionEn);
    EXPECT_TRUE(Shown("LoginPanel"));
    // The login page is checked on both sides of this wait: it must appear with the failure, and
    // must still be there once the switch-offs of the registration page have run.
    Advance(1.1);
    EXPECT_TRUE(Shown("LoginPanel"));
    EXPECT_TRUE(Shown("LoginButton"));
    EXPECT_FALSE(Shown("RegistrationPanel"));
    EXPECT_FALSE(Shown("RegistrationButton"));
    EXPECT_FALSE(Shown("BackButton"));
}

// Here the registration page is reached by a click, so the login page has been shown and left
// before the attempt. Each kind of failed login must bring it back with its buttons, whatever
// switch-offs were pending.
TEST_F(RegistrationTest, RegisteringFromTheLoginPageThenAFailedLoginBringsTheLoginPageBack) {
    struct Case {
        const char* name;
        vtest::FakeReply reply;
        double wait;
    };
    LoginReply update;
    // A CurrentVersion of 999 in the reply's settings makes an otherwise normal login end in the
    // update message.
    update.settings = {{"CurrentVersion", "999", "", ""}};
    // The wait is the time each failure needs before the login page is due back. The watchdog case
    // gets no reply at all, so the scene has to give up by its own timer within 40 s.
    const Case cases[] = {
        {"no connection", vtest::FakeReply::Error(), 1.5},
        {"a reply that is not a login", vtest::FakeReply::Text("garbage"), 1.5},
        {"the update message", vtest::FakeReply::Text(update.Text()), 3},
        {"the watchdog", vtest::FakeReply::Never(), 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one test, and a successful registration stores the name and e-mail
        // address. Both the state and the Prefs are cleared before the guest account is stored, or
        // the next case would start from the account left by the last.
        ResetState();
        Prefs::DeleteAll();
        StoredAccount(12);
        DataHelper::AutoLogin = false;
        DataHelper::GuestRegistration = false;
        OpenLogin();
        Advance(0.5);
        ASSERT_TRUE(Shown("LoginPanel"));
        ASSERT_TRUE(engine::ui::Click("RegisterOpenButton"));
        Advance(1.1);
        ASSERT_TRUE(Shown("RegistrationPanel"));
        server().Reply("/register.php", "Done");
        server().On("/login.php", c.reply);
        Fill("Anna", "anna@mail.ru", "pw1", "pw1");
        engine::ui::Click("RegistrationButton");
        // A coarse step keeps the long wait cheap: 40 s take 160 frames at 0.25 s, against 2000 at
        // 0.02 s. The fine step is restored before the page change is checked.
        eng().SetFrameStep(0.25);
        Advance(c.wait);
        eng().SetFrameStep(0.02);
        Advance(1.1);
        EXPECT_TRUE(Shown("LoginPanel"));
        EXPECT_TRUE(Shown("LoginButton"));
        EXPECT_TRUE(Shown("OfflineLoginButton"));
        EXPECT_FALSE(Shown("RegistrationPanel"));
        // The status line of the attempt is gone with it.
        EXPECT_NE(engine::Find("StateText")->GetComponent<engine::Text>()->text, "Request Login...");
        // Leaves the login scene, so the next case opens it anew instead of finding the one just
        // used.
        LoadScene("Main");
    }
}

TEST_F(RegistrationTest, RecoveryByAnEmailedCode) {
    StoredAccount(12, "Anna");
    Prefs::SetString("UserEmail", "ANNA@MAIL.RU");
    DataHelper::AutoLogin = false;
    OpenLogin();
    Advance(0.5);
    engine::ui::Click("ForgetButton");
    Advance(0.1);
    ASSERT_TRUE(Shown("ForgetPasswordPanel"));
    EXPECT_EQ(manager()->curScene, "Forget");
    // Both inputs are filled in advance from the stored account name and the saved UserEmail.
    EXPECT_EQ(InputText("ForgetLoginInput"), "Anna");
    EXPECT_EQ(InputText("ForgetEmailInput"), "ANNA@MAIL.RU");

    // Both empty: a tip, nothing sent.
    engine::ui::Type("ForgetLoginInput", "");
    engine::ui::Type("ForgetEmailInput", "");
    Advance(0.05);
    engine::ui::Click("ConfirmButton");
    Advance(0.05);
    EXPECT_EQ(Tip(), "Вы не ввели ни пароль, ни логин!");
    EXPECT_EQ(server().Count("/send_code.php"), 0);

    // A refusal and a transport error are shown as they come.
    engine::ui::Type("ForgetEmailInput", "anna@mail.ru");
    Advance(0.05);
    server().Reply("/send_code.php", "No such user");
    engine::ui::Click("ConfirmButton");
    Advance(0.1);
    EXPECT_EQ(Tip(), "No such user");
    EXPECT_EQ(server().Last("/send_code.php").fields,
              (engine::web::Fields{{"email", "ANNA@MAIL.RU"}, {"name", ""}, {"secure", "sec-test"}}));
    server().Fail("/send_code.php", "could not resolve host");
    engine::ui::Click("ConfirmButton");
    Advance(0.1);
    EXPECT_EQ(Tip(), "could not resolve host");

    // A long address is kept whole here too.
    const std::string longEmail = "anna.petrovna.ivanova.1990@mail.example.ru";
    engine::ui::Type("ForgetEmailInput", longEmail);
    EXPECT_EQ(InputText("ForgetEmailInput"), longEmail);

    // Without a server address: the scene's own no-connection message, not the transport's text.
    auto* forget = engine::FindObjectOfType<ForgetResetPassword>();
    ASSERT_NE(forget, nullptr);
    // The address is kept because the steps below need it again; the component is used for the
    // rest of the test.
    const std::string address = forget->UrlSendCode;
    forget->UrlSendCode.clear();
    engine::ui::Click("ConfirmButton");
    Advance(0.1);
    // The expected text is chosen by the current language, since this test does not set one
    // itself.
    EXPECT_EQ(Tip(), DataHelper::LR(bl_Login::kConnectionRu, bl_Login::kConnectionEn));
    forget->UrlSendCode = address;

    // "1" with line breaks around opens the code entry.
    server().Reply("/send_code.php", "\n1\r\n");
    engine::ui::Click("ConfirmButton");
    Advance(0.1);
    EXPECT_EQ(manager()->curScene, "Reenter");
    EXPECT_TRUE(Shown("ReenterPasswordPanel"));
    EXPECT_TRUE(Shown("BackButton"));
    Advance(1.1);
    EXPECT_FALSE(Shown("ForgetPasswordPanel"));

    struct Case {
        const char *code, *pw, *repw, *tip;
    };
    // One fault per case, in the order code, password, repetition, mismatch. The code is checked
    // on the device only for being filled in; whether it is right is left to the server.
    const Case cases[] = {
        {"", "n1", "n1", "Не заполнен код подтверждения!"},
        {"1234", "", "n1", "Не заполнен пароль!"},
        {"1234", "n1", "", "Подтвердите пароль!"},
        {"1234", "n1", "n2", "Пароли не совпадают..."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tip);
        engine::ui::Type("RetriveCodeInput", c.code);
        engine::ui::Type("RetrivePasswordInput", c.pw);
        engine::ui::Type("RetriveRePasswordInput", c.repw);
        Advance(0.05);
        engine::ui::Click("ReenterButton");
        Advance(0.05);
        EXPECT_EQ(Tip(), c.tip);
    }
    EXPECT_EQ(server().Count("/reset_code.php"), 0);

    // The part after the bar is the login the account belongs to. The automatic login below uses
    // "Anna_R" from here, which the player never typed: the login input was left empty.
    server().Reply("/reset_code.php", "RESET DONE|Anna_R");
    server().Reply("/login.php", LoginReply{}.Text());
    engine::ui::Type("RetriveCodeInput", "1234");
    // The registration password input drops the hyphen, but this one must keep it, and the same
    // text has to reach both the reset request and the login that follows.
    engine::ui::Type("RetrivePasswordInput", "new-pw!");  // sent unfiltered
    engine::ui::Type("RetriveRePasswordInput", "new-pw!");
    Advance(0.05);
    engine::ui::Click("ReenterButton");
    Advance(0.1);
    EXPECT_EQ(server().Last("/reset_code.php").fields,
              (engine::web::Fields{{"password", "new-pw!"}, {"code", "1234"}, {"secure", "sec-test"}}));
    EXPECT_EQ(manager()->curScene, "Login");
    EXPECT_TRUE(Shown("LoginPanel"));
    // The login follows the reset by itself, with no click on the login button.
    ASSERT_EQ(server().Count("/login.php"), 1);
    EXPECT_EQ(Field(server().Last("/login.php"), "name"), "Anna_R");
    EXPECT_EQ(Field(server().Last("/login.php"), "password"), "new-pw!");
    ASSERT_TRUE(ReachScene("Main", 4));
}

// The change of login in the log-out panel, on a canvas of its own.
class ChangeLoginTest : public AccountsTest {
protected:
    // Builds just enough of a canvas for the component: the log-out panel and the block placed in
    // it. It returns a pointer into the scene, which the caller uses but does not delete.
    changeLogin* Build() {
        engine::BuildScope scope;
        scenes::CanvasOptions o;
        // The panel must be requested here, because the block is instantiated as its child.
        o.logOutPanel = true;
        scenes::CanvasParts parts = scenes::BuildCanvas(o);
        engine::GameObject* block = engine::Instantiate(engine::Template{"ChangeLoginBlock"}, parts.logOutPanel);
        auto* change = block->GetComponent<changeLogin>();
        // The label that receives the new name is made by hand and handed over before the
        // component is used. In the main menu that place is taken by the name in the level bar.
        change->loginmain_TEXT = scenes::Label(parts.canvas, "LoginMainText", "Anna", 0, 400, 300, 40);
        return change;
    }
};

TEST_F(ChangeLoginTest, ANewLoginIsSentAndTheRepliesAreShown) {
    DataHelper::CurLanguage = "English";
    DataHelper::PlayerName = "Anna";
    DataHelper::PlayerID = 41;
    DataHelper::GuestLog = true;
    changeLogin* change = Build();
    Buttons* h = hub();
    h->LogOutClick();
    Advance(0.5);
    EXPECT_TRUE(Shown("MailReminder"));  // a guest is reminded to attach an e-mail
    EXPECT_EQ(TextOf("ChangeLoginTitle"), "Change login");

    // Nothing to change: the panel just closes.
    for (const char* typed : {"", "Anna"}) {
        engine::ui::Type("NewLoginInput", typed);
        engine::ui::Click("ChangeLoginButton");
        Advance(0.1);
        EXPECT_FALSE(h->LogOutPanelON);
        EXPECT_EQ(server().Count(changeLogin::kSaveNewLoginPath), 0);
        h->LogOutClick();
        Advance(0.5);
    }

    engine::ui::Type("NewLoginInput", "Ёжик_Анна 2");
    // The filter drops "Ё" and the underscore and keeps the space and the digit. UserName holds
    // the filtered text, and it is this that is sent and stored.
    EXPECT_EQ(change->UserName, "жикАнна 2");
    struct Case {
        vtest::FakeReply reply;
        const char* message;
        bool closes;
    };
    // A taken name leaves the panel open for another try, while a failed request and a success
    // close it. SUCCESS has to come last: afterwards the typed name equals the player's own, and a
    // further attempt would count as no change.
    const Case cases[] = {
        {vtest::FakeReply::Text("TAKEN"), "This login is already taken!\nPlease choose another!", false},
        {vtest::FakeReply::Error(), "Could not change login!\nMaybe you're not online!", true},
        {vtest::FakeReply::Text("SUCCESS"), "Login successfully changed!", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        server().On(changeLogin::kSaveNewLoginPath, c.reply);
        change->ChangeLogin();
        Advance(0.1);
        EXPECT_EQ(Message(), c.message);
        EXPECT_EQ(h->LogOutPanelON, !c.closes);
        h->CloseError();
        Advance(1.1);
        // Reopens the panel after a case that closed it, so that the next one starts with it open
        // and its closing can be observed.
        if (!h->LogOutPanelON) {
            h->LogOutClick();
            Advance(0.5);
        }
    }
    EXPECT_EQ(server().Last(changeLogin::kSaveNewLoginPath).fields,
              (engine::web::Fields{{"name", "жикАнна 2"}, {"guestid", "41"}}));
    // A success updates the name in three places: the running state, the label on screen and the
    // saved preference. Leaving one out would show or restore the old name.
    EXPECT_EQ(DataHelper::PlayerName, "жикАнна 2");
    EXPECT_EQ(TextOf("LoginMainText"), "жикАнна 2");
    EXPECT_EQ(Prefs::GetString("UserName", ""), "жикАнна 2");
}

// The main menu's log-out panel carries the change of login.
TEST_F(AccountsTest, TheMainMenusLogOutPanelChangesTheLogin) {
    StoredAccount(12);
    server().Reply("/login.php", LoginReply{}.Text());
    OpenLogin();
    ASSERT_TRUE(ReachScene("Main"));
    Advance(0.5);
    hub()->LogOutClick();
    Advance(0.5);
    ASSERT_TRUE(Shown("NewLoginInput"));
    EXPECT_FALSE(Shown("MailReminder"));  // a named account needs no reminder
    server().Reply(changeLogin::kSaveNewLoginPath, "SUCCESS");
    engine::ui::Type("NewLoginInput", "Anna2");
    engine::ui::Click("ChangeLoginButton");
    Advance(0.1);
    // The id is 41, the player's id after the login, and not the 12 of the account stored at the
    // start.
    EXPECT_EQ(server().Last(changeLogin::kSaveNewLoginPath).fields,
              (engine::web::Fields{{"name", "Anna2"}, {"guestid", "41"}}));
    EXPECT_EQ(Message(), "Login successfully changed!");
    EXPECT_EQ(DataHelper::PlayerName, "Anna2");
    // The name in the score panel's level bar (hidden until the panel is expanded).
    changeLogin* change = engine::FindObjectOfType<changeLogin>();
    // Both pointers are checked first, since a menu built without the component or without its
    // label would otherwise crash the test instead of failing it.
    ASSERT_TRUE(change && change->loginmain_TEXT);
    EXPECT_EQ(change->loginmain_TEXT->gameObject()->name, "PlayerNameText");
    EXPECT_EQ(change->loginmain_TEXT->text, "Anna2");
}

}  // namespace
