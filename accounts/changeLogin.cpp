/*
 * Replaces the account's login with one the player types, and reports the outcome through the
 * Buttons hub. Each edit passes through CheckUserInput, which leaves the filtered text in
 * UserName; ChangeLogin sends that name only when it is filled and differs from the current one.
 * ChangeRequest waits for the reply and, on success alone, updates the name in memory, on the main
 * menu and in the preferences.
 */
#include "accounts/changeLogin.h"

#include "accounts/AwaitReply.h"
#include "accounts/bl_Register.h"
#include "core/Buttons.h"
#include "core/DataHelper.h"
#include "engine/runtime/Engine.h"
#include "engine/store/Prefs.h"
#include "engine/web/Web.h"

void changeLogin::Start() {
    if (UserInput) {
        UserInput->characterLimit = MaxNameLenght;
        UserInput->onValueChanged.AddListener([this](const std::string&) { CheckUserInput(); });
    }
    if (engine::GameObject* c = engine::Find("Canvas")) cButtons = c->GetComponent<Buttons>();
    // With no separate input given for the placeholder, the edited input shows it itself.
    engine::InputField* placeholder = Login_PlaceHolder_TEXT ? Login_PlaceHolder_TEXT.get() : UserInput.get();
    if (placeholder) placeholder->placeholder = DataHelper::LR("Введите ваш новый логин!", "Enter your new login!");
    if (Login_TEXT) Login_TEXT->text = DataHelper::LR("Измените логин", "Change login");
    if (t_Link_TEXT)
        t_Link_TEXT->text = DataHelper::LR(
            "Внимание! Ваша учётная запись не привязана к почте.\nДля восстановления прогресса после возможной "
            "переустановки игры на этом или ином устройстве рекомендуем вам привязать ваш логин к почте!",
            "Attention! Your account is not attached to the mail.\nTo restore progress after a possible "
            "reinstallation of the game on this or another device, we recommend that you link your login to the "
            "e-mail!");
    // Only a guest account gets the e-mail reminder.
    if (o_Link) o_Link->SetActive(DataHelper::GuestLog);
}

void changeLogin::CheckUserInput() {
    if (!UserInput) return;
    const std::string kept = bl_Register::FilterLogin(UserInput->text());
    // Should SetText raise the change event again, the nested call finds the text already filtered
    // and sets nothing.
    if (kept != UserInput->text()) UserInput->SetText(kept);
    UserName = kept;
}

void changeLogin::ChangeLogin() {
    // An empty or unchanged name sends no request; the panel just closes.
    if (UserName.empty() || UserName == DataHelper::PlayerName) {
        if (cButtons) cButtons->LogOutClose();
        return;
    }
    // The reply is handled by the hub's routine, so that closing the panel meanwhile does not drop it.
    if (cButtons)
        cButtons->StartRoutine(ChangeRequest(UserName), "ChangeLogin");
    else
        StartRoutine(ChangeRequest(UserName), "ChangeLogin");
}

// The name is taken by value, so the routine keeps the one it sent even if UserName is edited
// during the wait.
engine::Routine changeLogin::ChangeRequest(std::string name) {
    engine::web::Reply reply;
    const engine::web::Pending request = [&] {
        return engine::web::Post(SaveNewLogin_Url, {{"name", name}, {"guestid", std::to_string(DataHelper::PlayerID)}});
    }();
    co_await accounts::AwaitReply(request, 60, reply);
    Buttons* hub = cButtons.get();
    if (!hub) co_return;
    // A failed request closes the panel and changes nothing.
    if (reply.isError) {
        hub->ShowError(DataHelper::LR("Сменить логин не удалось! Возможно вы не в сети!",
                                      "Could not change login!\nMaybe you're not online!"),
                       false);
        hub->LogOutClose();
    } else if (reply.text == "SUCCESS") {
        // PlayerName, the menu's text and the saved "UserName" change together, so the three keep
        // showing one name.
        DataHelper::PlayerName = name;
        if (loginmain_TEXT) loginmain_TEXT->text = name;
        engine::Prefs::SetString("UserName", name);
        hub->ShowError(DataHelper::LR("Логин успешно изменён!", "Login successfully changed!"), false);
        hub->LogOutClose();
    } else {
        // Any other reply counts as a taken name. The panel stays open here, unlike in the two
        // cases above, so another name can be typed at once.
        hub->ShowError(DataHelper::LR("Этот логин уже занят!\nВыберите пожалуйста другой!",
                                      "This login is already taken!\nPlease choose another!"),
                       false);
    }
}
