/*
 * Writes the login scene's captions and placeholders in the current language. UpdateLocalization
 * goes through one fixed list and passes a Russian and an English text to Set, which lets
 * DataHelper::LR pick between them. The type of the reference chooses the overload: a text gets
 * its caption, an input field its placeholder. The credits are put together separately by
 * CreditsText. The class has no start or frame hook, so UpdateLocalization has to be called again
 * after the language changes.
 */
#include "accounts/LoginLocalization.h"

#include "core/DataHelper.h"

namespace {

// An unset reference is passed over, so one caption missing from the scene does not stop the rest
// of the list.
void Set(const engine::Ref<engine::Text>& t, const std::string& ru, const std::string& en) {
    if (t) t->text = DataHelper::LR(ru, en);
}

// Only the placeholder is written; what the player has typed stays.
void Set(const engine::Ref<engine::InputField>& f, const std::string& ru, const std::string& en) {
    if (f) f->placeholder = DataHelper::LR(ru, en);
}

}  // namespace

// Takes the language as a flag and reads no component state. The parts are joined with "\n\n",
// which leaves one empty line between them.
std::string LoginLocalization::CreditsText(bool russian) {
    const std::string developer = russian ? "Разработчик:" : "Developer:";
    const std::string testers = russian ? "Тестировщики:" : "Testers:";
    const std::string music = russian ? "Музыка:" : "Music:";
    const std::string team = russian ? "Команда Vardelo" : "The Vardelo team";
    // The single "\n" keeps both lines together under the testers' heading.
    const std::string players =
        russian ? "Игроки первой версии\nДрузья и семья" : "The players of the first version\nFriends and family";
    return developer + "\n\n" + team + "\n\n" + testers + "\n\n" + players + "\n\n" + music;
}

void LoginLocalization::UpdateLocalization() {
    Set(OnlineButtonTEXT, "ИГРА ОНЛАЙН", "ONLINE GAME");
    Set(OfflineButtonTEXT, "ИГРА ОФФЛАЙН", "OFFLINE GAME");
    Set(RetriveButtonTEXT, "ВОССТАНОВИТЬ", "RECOVER");
    Set(ConfirmButtonTEXT, "ПОДТВЕРДИТЬ", "CONFIRM");
    Set(RegisterButtonTEXT, "РЕГИСТРАЦИЯ", "REGISTER");
    // This puts the general error text back, whatever message TIP_TEXT held before the call.
    Set(TIP_TEXT, "Произошла ошибка!", "Error!");
    Set(LogLOGIN_TEXT, "Логин", "Login");
    Set(LogLoginPlaceholder, "Введите ваш логин", "Enter your login");
    Set(LogPASSWORD_TEXT, "Пароль", "Password");
    Set(LogPasswordPlaceholder, "Введите ваш пароль", "Enter your password");
    Set(LogRememberMePass, "Запомнить меня", "Remember me");
    Set(ForgetPass, "Забыли пароль?", "Forgot password?");
    Set(LogRegistration, "Регистрация", "Register");
    Set(Registration_TEXT, "Регистрация", "Registration");
    Set(RegLOGIN_TEXT, "Логин", "Login");
    Set(RegLoginPlaceholder, "Введите ваш логин", "Enter your login");
    // The same in both languages, but still set, so it replaces whatever caption the scene came
    // with.
    Set(RegEMAIL_TEXT, "E-Mail", "E-Mail");
    Set(RegEmailPlaceholder, "Введите ваш E-Mail", "Enter your E-Mail");
    Set(RegPASSWORD_TEXT, "Пароль", "Password");
    Set(RegPasswordPlaceholder, "Введите ваш пароль", "Enter your password");
    Set(RegREPASSWORD_TEXT, "Подтвердите пароль", "Confirm the password");
    Set(RegRePasswordPlaceholder, "Введите ваш пароль", "Enter your password");
    Set(Forget_TEXT, "Забыли пароль?", "Forgot your password?");
    Set(ForgetLOGIN_TEXT, "Логин", "Login");
    Set(ForgetLoginPlaceholder, "Введите ваш логин", "Enter your login");
    Set(ForgetEMAIL_TEXT, "E-Mail", "E-Mail");
    Set(ForgetEmailPlaceholder, "Введите ваш E-Mail", "Enter your E-Mail");
    Set(ForgetENTER_TEXT, "Введите ваш логин или E-Mail", "Enter your login or E-Mail");
    Set(OR_TEXT, "или", "or");
    Set(Retrive_TEXT, "Восстановление", "Password recover");
    Set(RetriveENTER_TEXT, "Введите ниже код, высланный вам на почту. После чего придумайте новый пароль.",
        "Enter the code below sent to your e-mail. Then come up with a new password.");
    Set(RetriveCODE_TEXT, "Код доступа", "Access code");
    Set(RetriveCODE_TEXTPlaceholder, "Введите код доступа", "Enter access code");
    Set(RetrivePASSWORD_TEXT, "Пароль", "Password");
    Set(RetrivePasswordPlaceholder, "Введите ваш пароль", "Enter your password");
    Set(RetriveREPASSWORD_TEXT, "Подтвердите пароль", "Confirm the password");
    Set(RetriveRePasswordPlaceholder, "Введите ваш пароль", "Enter your password");
    // Set chooses between two finished texts, while CreditsText builds just the one it is asked
    // for, so the language is turned into a flag here and the null test is repeated.
    if (Credits_TEXT) Credits_TEXT->text = CreditsText(DataHelper::IsRussianFamily(DataHelper::CurLanguage));
}
