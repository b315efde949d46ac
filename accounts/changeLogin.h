#pragma once
// The change of login in the main menu's log-out panel; for a guest account the
// panel also recommends attaching the account to an e-mail.
#include <string>

#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Ui.h"

class Buttons;

class changeLogin : public engine::Component {
public:
    // The request's path under [server] base; the scene sets
    // SaveNewLogin_Url = Application::Config().ServerUrl(changeLogin::kSaveNewLoginPath).
    static constexpr const char* kSaveNewLoginPath = "/SaveNewLogin.php";

    // ---- scene data
    std::string SaveNewLogin_Url;
    int MaxNameLenght = 23;
    engine::Ref<engine::InputField> UserInput;               // bind its change to CheckUserInput
    engine::Ref<engine::InputField> Login_PlaceHolder_TEXT;  // the input whose placeholder is set
    engine::Ref<engine::Text> Login_TEXT;                    // the panel's title
    engine::Ref<engine::GameObject> o_Link;                  // the e-mail reminder block
    engine::Ref<engine::Text> t_Link_TEXT;                   // its text
    engine::Ref<engine::Text> loginmain_TEXT;                // the player's login as the main menu shows it

    // ---- state
    std::string UserName;
    engine::Ref<Buttons> cButtons;  // the hub of "Canvas", found at start
    ENGINE_REQUIRED(UserInput, Login_PlaceHolder_TEXT, Login_TEXT, o_Link, t_Link_TEXT)

    void Start() override;

    void CheckUserInput();
    void ChangeLogin();

private:
    engine::Routine ChangeRequest(std::string name);
};
