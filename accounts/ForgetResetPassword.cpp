/*
 * Runs password recovery as two posts with a wait in between for the player to type the mailed
 * code. Update copies the inputs into strings, and both public operations and both requests read
 * those copies, not the inputs. An operation checks the strings and starts a routine; the routine
 * posts, waits through AwaitReply and shows a message or moves the page on. A successful reset
 * hands the new password to the bl_Login on the same object and starts a normal login.
 */
#include "accounts/ForgetResetPassword.h"

#include "accounts/AwaitReply.h"
#include "accounts/bl_Login.h"
#include "accounts/bl_LoginManager.h"
#include "core/DataHelper.h"
#include "engine/store/Prefs.h"
#include "engine/text/Text.h"
#include "engine/ui/Wired.h"
#include "engine/web/Web.h"

namespace txt = engine::text;

namespace {
constexpr double kRequestTimeout = 60;
}  // namespace

bl_LoginManager* ForgetResetPassword::Manager() { return gameObject()->GetComponent<bl_LoginManager>(); }
bl_Login* ForgetResetPassword::LoginComponent() { return gameObject()->GetComponent<bl_Login>(); }

void ForgetResetPassword::Tip(const std::string& text) {
    if (auto* m = Manager()) m->ShowInfo(text, 0, true);
}

void ForgetResetPassword::Start() {
    if (email) email->SetText(engine::Prefs::GetString("UserEmail", ""));
    if (login) login->SetText(engine::Prefs::GetString("UserName", ""));
}

// Runs each frame, so any of these strings can change while a request is waiting.
void ForgetResetPassword::Update() {
    email_string = txt::ToUpper(engine::TextOf(email));
    login_string = engine::TextOf(login);
    code_string = engine::TextOf(code);
    newpassword_string = engine::TextOf(newpassword);
    re_newpassword_string = engine::TextOf(re_newpassword);
}

void ForgetResetPassword::sendCode() {
    // One of the two is enough: the message appears only when both are empty, and an empty one is
    // still posted.
    if (email_string.empty() && login_string.empty()) {
        Tip("Вы не ввели ни пароль, ни логин!");
        return;
    }
    StartRoutine(SendCodeRequest(), "SendCode");
}

// Without a server address there is nothing to reach: the scene's own no-connection
// message, not the transport's English text.
bool ForgetResetPassword::NoServer(const std::string& url) {
    if (!url.empty()) return false;
    Tip(DataHelper::LR(bl_Login::kConnectionRu, bl_Login::kConnectionEn));
    return true;
}

engine::Routine ForgetResetPassword::SendCodeRequest() {
    if (NoServer(UrlSendCode)) co_return;
    engine::web::Reply reply;
    // The lambda ends the form's temporaries before the wait, so only the request itself lives
    // across the co_await.
    const engine::web::Pending request = [&] {
        return engine::web::Post(UrlSendCode,
                                 {{"email", email_string}, {"name", login_string}, {"secure", securePassword}});
    }();
    co_await accounts::AwaitReply(request, kRequestTimeout, reply);
    if (reply.isError) {
        Tip(reply.error);
    } else if (txt::Trim(reply.text) == "1") {
        if (auto* m = Manager()) m->ShowReenter();
    } else {
        Tip(reply.text);
    }
}

void ForgetResetPassword::reenterPassword() {
    if (!code_string.empty() && !newpassword_string.empty() && !re_newpassword_string.empty()) {
        if (newpassword_string == re_newpassword_string)
            StartRoutine(ResetRequest(), "ResetCode");
        else
            Tip("Пароли не совпадают...");
        return;
    }
    // Reached with at least one field empty; the first empty one in the order code, password,
    // confirmation is named. With the first two filled it can only be the confirmation.
    if (code_string.empty())
        Tip("Не заполнен код подтверждения!");
    else if (newpassword_string.empty())
        Tip("Не заполнен пароль!");
    else
        Tip("Подтвердите пароль!");
}

engine::Routine ForgetResetPassword::ResetRequest() {
    if (NoServer(UrlResetCode)) co_return;
    // Copied because Update may overwrite the string during the wait, and the login below must use
    // the password that was sent.
    const std::string password = newpassword_string;
    engine::web::Reply reply;
    const engine::web::Pending request = [&] {
        return engine::web::Post(UrlResetCode,
                                 {{"password", password}, {"code", code_string}, {"secure", securePassword}});
    }();
    co_await accounts::AwaitReply(request, kRequestTimeout, reply);
    if (reply.isError) {
        Tip(reply.error);
        co_return;
    }
    const txt::ReplyFields f(reply.text);
    if (f.Str(0) != "RESET DONE") {
        Tip(reply.text);
        co_return;
    }
    if (auto* m = Manager()) m->BackToLogin();
    bl_Login* l = LoginComponent();
    if (!l) co_return;
    // Without the account's login in the reply the login input keeps what it holds.
    if (f.Has(1)) {
        // The input and m_User are both set: bl_Login copies inputs to its fields only in
        // FixedUpdate, too late for the Login call below.
        if (l->m_UserInput) l->m_UserInput->SetText(f.Str(1));
        l->m_User = f.Str(1);
    }
    if (l->m_PassInput) l->m_PassInput->SetText(password);
    l->m_Password = password;
    l->Login();
}
