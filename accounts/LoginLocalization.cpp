/*
 * Writes the texts of the login scene's widgets in one pass. Each line pairs a widget with a
 * Russian and an English text, in that order, and DataHelper::LR picks between them. The credits
 * are the exception: CreditsText builds them from a flag taken from the current language. Nothing
 * is remembered between calls, so a change of language shows only after UpdateLocalization runs
 * again.
 */
#include "accounts/LoginLocalization.h"

#include "core/DataHelper.h"
#include "engine/ui/Wired.h"

// Depends on the argument alone, so either language can be built whatever the current one is. The
// parts are joined by blank lines: each "\n\n" ends a line and leaves one empty, while the single
// "\n" inside the players' text keeps its two lines together.
std::string LoginLocalization::CreditsText(bool russian) {
    const std::string developer = russian ? "Разработчик:" : "Developer:";
    const std::string testers = russian ? "Тестировщики:" : "Testers:";
    const std::string music = russian ? "Музыка:" : "Music:";
    const std::string team = russian ? "Команда Vardelo" : "The Vardelo team";
    const std::string players =
        russian ? "Игроки первой версии\nДрузья и семья" : "The players of the first version\nFriends and family";
    return developer + "\n\n" + team + "\n\n" + testers + "\n\n" + players + "\n\n" + music;
}

void LoginLocalization::UpdateLocalization() {
    engine::Caption(OnlineButtonTEXT, DataHelper::LR("ИГРА ОНЛАЙН", "ONLINE GAME"));
    engine::Caption(OfflineButtonTEXT, DataHelper::LR("ИГРА ОФФЛАЙН", "OFFLINE GAME"));
    engine::Caption(RetriveButtonTEXT, DataHelper::LR("ВОССТАНОВИТЬ", "RECOVER"));
    engine::Caption(ConfirmButtonTEXT, DataHelper::LR("ПОДТВЕРДИТЬ", "CONFIRM"));
    engine::Caption(RegisterButtonTEXT, DataHelper::LR("РЕГИСТРАЦИЯ", "REGISTER"));
    // Puts the general error text back, replacing whatever message the widget held before this
    // call.
    engine::Caption(TIP_TEXT, DataHelper::LR("Произошла ошибка!", "Error!"));
    engine::Caption(LogLOGIN_TEXT, DataHelper::LR("Логин", "Login"));
    engine::Placeholder(LogLoginPlaceholder, DataHelper::LR("Введите ваш логин", "Enter your login"));
    engine::Caption(LogPASSWORD_TEXT, DataHelper::LR("Пароль", "Password"));
    engine::Placeholder(LogPasswordPlaceholder, DataHelper::LR("Введите ваш пароль", "Enter your password"));
    engine::Caption(LogRememberMePass, DataHelper::LR("Запомнить меня", "Remember me"));
    // The Russian text equals that of Forget_TEXT below but the English differs ("Forgot
    // password?" and "Forgot your password?"), so the two lines cannot share one pair.
    engine::Caption(ForgetPass, DataHelper::LR("Забыли пароль?", "Forgot password?"));
    // Here too one Russian word stands for two English ones: "Register" on this widget,
    // "Registration" on the next.
    engine::Caption(LogRegistration, DataHelper::LR("Регистрация", "Register"));
    engine::Caption(Registration_TEXT, DataHelper::LR("Регистрация", "Registration"));
    engine::Caption(RegLOGIN_TEXT, DataHelper::LR("Логин", "Login"));
    engine::Placeholder(RegLoginPlaceholder, DataHelper::LR("Введите ваш логин", "Enter your login"));
    engine::Caption(RegEMAIL_TEXT, DataHelper::LR("E-Mail", "E-Mail"));
    engine::Placeholder(RegEmailPlaceholder, DataHelper::LR("Введите ваш E-Mail", "Enter your E-Mail"));
    engine::Caption(RegPASSWORD_TEXT, DataHelper::LR("Пароль", "Password"));
    engine::Placeholder(RegPasswordPlaceholder, DataHelper::LR("Введите ваш пароль", "Enter your password"));
    engine::Caption(RegREPASSWORD_TEXT, DataHelper::LR("Подтвердите пароль", "Confirm the password"));
    // The same hint as for the password input; only the caption set just before tells the two
    // apart.
    engine::Placeholder(RegRePasswordPlaceholder, DataHelper::LR("Введите ваш пароль", "Enter your password"));
    engine::Caption(Forget_TEXT, DataHelper::LR("Забыли пароль?", "Forgot your password?"));
    engine::Caption(ForgetLOGIN_TEXT, DataHelper::LR("Логин", "Login"));
    engine::Placeholder(ForgetLoginPlaceholder, DataHelper::LR("Введите ваш логин", "Enter your login"));
    engine::Caption(ForgetEMAIL_TEXT, DataHelper::LR("E-Mail", "E-Mail"));
    engine::Placeholder(ForgetEmailPlaceholder, DataHelper::LR("Введите ваш E-Mail", "Enter your E-Mail"));
    engine::Caption(ForgetENTER_TEXT, DataHelper::LR("Введите ваш логин или E-Mail", "Enter your login or E-Mail"));
    engine::Caption(OR_TEXT, DataHelper::LR("или", "or"));
    engine::Caption(Retrive_TEXT, DataHelper::LR("Восстановление", "Password recover"));
    // The text says the code is entered below, so it holds only while the code input is placed
    // under it.
    engine::Caption(RetriveENTER_TEXT,
                    DataHelper::LR("Введите ниже код, высланный вам на почту. После чего придумайте новый пароль.", "Enter the code below sent to your e-mail. Then come up with a new password."));
    engine::Caption(RetriveCODE_TEXT, DataHelper::LR("Код доступа", "Access code"));
    engine::Placeholder(RetriveCODE_TEXTPlaceholder, DataHelper::LR("Введите код доступа", "Enter access code"));
    engine::Caption(RetrivePASSWORD_TEXT, DataHelper::LR("Пароль", "Password"));
    engine::Placeholder(RetrivePasswordPlaceholder, DataHelper::LR("Введите ваш пароль", "Enter your password"));
    engine::Caption(RetriveREPASSWORD_TEXT, DataHelper::LR("Подтвердите пароль", "Confirm the password"));
    engine::Placeholder(RetriveRePasswordPlaceholder, DataHelper::LR("Введите ваш пароль", "Enter your password"));
    // Needs its own null check, since the reference is dereferenced here instead of being passed
    // to a helper.
    if (Credits_TEXT) Credits_TEXT->text = CreditsText(DataHelper::IsRussianFamily(DataHelper::CurLanguage));
}
