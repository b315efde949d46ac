#pragma once
// Password recovery on the login scene, in two steps: the server e-mails a code,
// then the code and a new password are sent and the player is logged in.
#include <string>

#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Ui.h"

class bl_Login;
class bl_LoginManager;

class ForgetResetPassword : public engine::Component {
public:
    // ---- scene data
    std::string UrlSendCode;
    std::string UrlResetCode;
    std::string securePassword;  // sent as "secure" ([keys] recovery_value)
    engine::Ref<engine::InputField> email, login, code, newpassword, re_newpassword;
    ENGINE_REQUIRED(email, login, code, newpassword, re_newpassword)

    // ---- state, refreshed every frame (the e-mail in upper case)
    std::string email_string, login_string, code_string, newpassword_string, re_newpassword_string;

    void Start() override;
    void Update() override;

    void sendCode();
    void reenterPassword();

private:
    engine::Routine SendCodeRequest();
    engine::Routine ResetRequest();
    void Tip(const std::string& text);
    bool NoServer(const std::string& url);
    bl_LoginManager* Manager();
    bl_Login* LoginComponent();
};
