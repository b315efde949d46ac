/*
 * Signs the player up, either as a named account or as a guest, and passes a success on to
 * bl_Login so that it logs in at once. Update copies the inputs into plain fields each frame;
 * Register checks those fields and starts RegisterRequest, while RegisterGuest starts
 * GuestRequest. Both routines set isRegister for their duration, and the two entry points return
 * early while it is set. The scene's other components are looked up at Start and again after each
 * wait.
 */
#include "accounts/bl_Register.h"

#include "accounts/AwaitReply.h"
#include "accounts/bl_Login.h"
#include "accounts/bl_LoginManager.h"
#include "core/Buttons.h"
#include "core/DataHelper.h"
#include "engine/runtime/Log.h"
#include "engine/store/Prefs.h"
#include "engine/text/Text.h"
#include "engine/web/Web.h"

namespace txt = engine::text;
namespace Prefs = engine::Prefs;

namespace {
constexpr double kRequestTimeout = 60;

// Applies a filter to an input in place and gives what it keeps.
std::string Filtered(const engine::Ref<engine::InputField>& input, std::string (*filter)(const std::string&),
                     bl_Register::FilterMemo& memo) {
    if (!input) return {};
    // The filter reruns only on changed text; valid tells a memo never filled from one that holds
    // an empty text.
    if (!memo.valid || memo.in != input->text()) {
        memo.in = input->text();
        memo.out = filter(memo.in);
        memo.valid = true;
    }
    const std::string kept = memo.out;
    // Written back only when something was dropped: "ab!c" becomes "abc", the next frame filters
    // "abc" once more, and from then on the memo matches.
    if (kept != input->text()) input->SetText(kept);
    return kept;
}
}  // namespace

std::string bl_Register::FilterLogin(const std::string& text) {
    return txt::RegexReplace(text, "[^a-zA-Z0-9а-яА-Я ]", "");
}

std::string bl_Register::FilterPassword(const std::string& text) {
    return txt::RegexReplace(text, "[^a-zA-Z0-9 ]", "");
}

// Searches only for references that are still empty, so calling it again is cheap and gives a
// component missed at Start another chance.
void bl_Register::Lookup() {
    if (!manager_) manager_ = gameObject()->GetComponent<bl_LoginManager>();
    if (!login_) login_ = gameObject()->GetComponent<bl_Login>();
    if (!ButtonsScript && canvas) ButtonsScript = canvas->GetComponent<Buttons>();
}

void bl_Register::Start() {
    if (UserInput) UserInput->characterLimit = MaxNameLenght;
    if (PasswordInput) PasswordInput->characterLimit = MaxPassLenght;
    if (Re_PasswordInput) Re_PasswordInput->characterLimit = MaxPassLenght;
    Lookup();
}

void bl_Register::Update() {
    UserName = Filtered(UserInput, &FilterLogin, loginMemo_);
    Password = Filtered(PasswordInput, &FilterPassword, passwordMemo_);
    Re_Password = Re_PasswordInput ? Re_PasswordInput->text() : std::string();
    Email = EmailInput ? txt::ToUpper(EmailInput->text()) : std::string();
}

void bl_Register::Message(const std::string& ru, const std::string& en) {
    if (ButtonsScript) ButtonsScript->MakeAndCloseMessage(3, ru, en);
}

void bl_Register::Register() {
    if (isRegister) return;
    // All four values must be present before they are compared; otherwise the chain below reports
    // just the first empty one, in the order login, e-mail, password, repeat.
    if (!UserName.empty() && !Re_Password.empty() && !Password.empty() && !Email.empty()) {
        if (Password != Re_Password) {
            Message("Пароли не совпадают...", "Password does not match!");
        } else if (Email.find('@') == std::string::npos) {
            Message("Вы ввели некорректный E-mail...", "You entered an incorrect E-mail ...");
        } else {
            StartRoutine(RegisterRequest(), "RegisterRequest");
            if (manager_) manager_->UpdateDescription("");
        }
        return;
    }
    if (UserName.empty())
        Message("Не заполнен логин!", "User Name is Empty!");
    else if (Email.empty())
        Message("Не заполнен E-Mail!", "Email Name is Empty!");
    else if (Password.empty())
        Message("Не заполнен пароль!", "Password is Empty!");
    else
        Message("Подтвердите пароль!", "Re - Password is Empty!");
}

engine::Routine bl_Register::RegisterRequest() {
    isRegister = true;
    // Copies, because Update rewrites the fields every frame during the wait: what is saved and
    // logged in with afterwards must be what was sent.
    const std::string name = UserName;
    const std::string email = Email;
    const std::string password = Password;
    engine::web::Reply reply;
    const engine::web::Pending request = [&] {
        return engine::web::Post(RegisterPHP_Url, {{"name", name},
                                                   {"email", email},
                                                   {"password", password},
                                                   {"uIP", DataHelper::PublicIP},
                                                   {"hash", DataHelper::RequestHash(name + password + SecretKey)},
                                                   {"guestid", std::to_string(DataHelper::PlayerID)}});
    }();
    co_await accounts::AwaitReply(request, kRequestTimeout, reply);
    Lookup();
    // Success is the exact text "Done"; any other reply is shown to the player, and the page is
    // left open for another try.
    if (!reply.isError && reply.text == "Done") {
        Prefs::SetString("UserName", name);
        Prefs::SetString("UserEmail", email);
        if (login_) {
            // The login gets the new name and password twice, in its visible inputs and in its own
            // fields, before Login is called.
            if (login_->m_UserInput) login_->m_UserInput->SetText(name);
            if (login_->m_PassInput) login_->m_PassInput->SetText(password);
            login_->m_User = name;
            login_->m_Password = password;
            login_->tryToLogin = true;
            login_->RememberMe = true;
        }
        if (manager_) manager_->CloseRegister(0);
        // Cleared ahead of Login, so that the login does not begin while a registration still
        // counts as running.
        isRegister = false;
        if (login_) login_->Login();
    } else {
        if (manager_) manager_->ShowInfo(reply.text, 0, true);
    }
    isRegister = false;
}

void bl_Register::RegisterGuest() {
    if (isRegister) return;
    StartRoutine(GuestRequest(), "GuestRequest");
}

engine::Routine bl_Register::GuestRequest() {
    isRegister = true;
    // The login's own flag is raised along with this one; both come down together on either
    // outcome.
    bl_Login::isRegister = true;
    Lookup();
    // With the login page up, the online button asked for it (else it is the first start's own).
    const bool pressed = manager_ && manager_->LoginSceneShowed;
    engine::web::Reply reply;
    const engine::web::Pending request = [&] {
        return engine::web::Post(RegisterGuestPHP_Url, {{"uIP", DataHelper::PublicIP}});
    }();
    co_await accounts::AwaitReply(request, kRequestTimeout, reply);
    Lookup();
    // An error is parsed as an empty reply, so it cannot pass the "Done" test below.
    const txt::ReplyFields f(reply.isError ? std::string() : reply.text);
    std::optional<int> id;
    if (f.Str(0) == "Done" && f.Has(1)) id = txt::ParseInt(txt::Trim(f.Str(1)));
    // An id that does not parse and an id of 0 both count as a refusal: "Done" with 42 is stored,
    // "Done" with 0 is not.
    if (id && *id != 0) {
        Prefs::SetInt("GuestID", *id);
        DataHelper::PlayerID = *id;
        if (login_) login_->GuestRegistrationRejected = false;
        isRegister = false;
        bl_Login::isRegister = false;
        if (login_) login_->Login();
    } else {
        // A refusal, a failure, or a "Done" without an id that could be kept.
        if (f.Str(0) == "Done") engine::LogWarning("guest registration: the reply carries no account id");
        if (login_) login_->GuestRegistrationRejected = true;
        if (manager_ && !manager_->LoginSceneShowed) manager_->StartLoginScene();
        // Not sent, or no answer (no server address among them): a player who pressed the
        // online button hears of it, as after a login that does not get through.
        if (reply.isError) engine::LogWarning("guest registration: " + reply.error);
        // Uses the value of pressed taken before the wait, since StartLoginScene above may have
        // changed LoginSceneShowed by now.
        if (reply.isError && pressed && ButtonsScript)
            ButtonsScript->ShowError(DataHelper::LR(bl_Login::kConnectionRu, bl_Login::kConnectionEn), false);
    }
    isRegister = false;
    bl_Login::isRegister = false;
}
