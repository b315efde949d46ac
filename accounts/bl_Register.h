#pragma once
// Registration on the login scene: a silent guest account at the first start, and
// the registration page that turns the current account into a named one.
#include <string>

#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Ui.h"

class Buttons;
class bl_Login;
class bl_LoginManager;

class bl_Register : public engine::Component {
public:
    // ---- scene data
    std::string SecretKey;  // the registration's request key ([keys] registration_key)
    std::string RegisterPHP_Url;
    std::string RegisterGuestPHP_Url;
    engine::Ref<engine::InputField> UserInput, EmailInput, PasswordInput, Re_PasswordInput;
    int MaxNameLenght = 23;
    int MaxPassLenght = 23;
    engine::Ref<engine::GameObject> canvas;

    // ---- state
    std::string UserName, Email, Password, Re_Password;  // filtered values, refreshed every frame
    bool isRegister = false;
    engine::Ref<Buttons> ButtonsScript;
    ENGINE_REQUIRED(UserInput, EmailInput, PasswordInput, Re_PasswordInput, canvas)

    void Start() override;
    void Update() override;

    void Register();
    void RegisterGuest();

    // What the inputs keep of typed text.
    static std::string FilterLogin(const std::string& text);
    static std::string FilterPassword(const std::string& text);

private:
    engine::Routine RegisterRequest();
    engine::Routine GuestRequest();
    void Message(const std::string& ru, const std::string& en);
    void Lookup();
    engine::Ref<bl_LoginManager> manager_;
    engine::Ref<bl_Login> login_;

public:
    // The last text a filter was run on and what it kept: the filters run again only
    // when the player changed the text, not every frame.
    struct FilterMemo {
        bool valid = false;
        std::string in, out;
    };

private:
    FilterMemo loginMemo_, passwordMemo_;
};
