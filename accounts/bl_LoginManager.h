#pragma once
// The controller of the login scene "LoginMain": its pages (login, registration or
// change of login, password recovery, code entry), the tip panel, the settings and
// credits panels, the public-IP look-up, and the change to the next scene after a
// login, after the offline button and after a change of language.
#include <functional>
#include <string>
#include <vector>

#include "core/HubScreen.h"
#include "core/PanelFade.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Ui.h"

class bl_LoadingEffect;

class bl_LoginManager : public engine::Component, public IHubScreen {
public:
    using Obj = engine::Ref<engine::GameObject>;

    // The look-up has ended (answered, failed or timed out) or is not run at all.
    static bool IpLookupDone;
    // The scene's status line, for the login component's texts.
    static engine::Ref<bl_LoadingEffect> LoadingCache;

    // ---- scene data
    bool GetIpOnAwake = true;
    bool DetectBan = true;
    std::string NextLevel;        // the scene after a login ("Main")
    std::string PublicIpUrl;      // the public-IP service ([services] public_ip_url)
    double PublicIpTimeout = 10;  // seconds the look-up may take before it counts as failed
    engine::Ref<bl_LoadingEffect> Loading;
    engine::Ref<engine::Text> Description;  // the tip panel's text
    engine::Ref<engine::Text> mDescrip;
    Obj TipPanel;
    int TipPanelSwitched = 0;  // 0 hidden, 1 low, 2 high
    engine::Ref<engine::Text> RegDescription;
    engine::Ref<engine::Text> RegBigDescription, LoginDescription, EmailDescription;
    Obj LoginPanel, LoginButton, OfflineLoginButton;
    Obj RegistrationPanel, RegistrationButton;
    Obj ForgetPasswordPanel, ConfirmButton;
    Obj ReenterPasswordPanel, ReenterButton;
    Obj BackButton;
    Obj SettingsPanel, BigSettingsGear, LittleSettingsGear;
    Obj CreditsPanelO;
    Obj canvas;
    ENGINE_REQUIRED(Loading, Description, TipPanel, RegDescription, RegBigDescription, LoginDescription,
                    EmailDescription, LoginPanel, LoginButton, OfflineLoginButton, RegistrationPanel,
                    RegistrationButton, ForgetPasswordPanel, ConfirmButton, ReenterPasswordPanel, ReenterButton,
                    BackButton, SettingsPanel, BigSettingsGear, LittleSettingsGear, CreditsPanelO, canvas)

    // ---- state
    std::string curScene = "Login";  // "Login", "Register", "Forget" or "Reenter"
    bool InLogin = true;
    bool LoginSceneShowed = false;
    bool LoginPanelSwitchedOn = false;
    bool SettingsPanelSwitchedOn = false;
    bool CreditsPanelOn = false;

    void Awake() override;

    // ---- the scene's buttons
    void ShowRegister();
    void ShowForget();
    void BackToLogin();
    void ConfirmPass();
    void ReenterPass();
    void SettingsClick();
    void CreditsClicked();
    void ShowMainLoginPanel();
    void UpdateDescription(const std::string& t);

    // ---- other components
    void StartLoginScene();
    void ShowLogin();
    void ShowReenter();
    void ShowInfo(const std::string& Info, int high, bool close);
    void CloseLogin();
    void CloseLoginEXIT();
    void CloseRegister(int Exit);
    void CloseForget(int from);
    void CloseReenter();
    void LoginAccepted(bool DontPlayAnim);
    void LoginOffline();
    void Reload();
    void CloseTip();
    void CreditsClose();

    // Whether a text is an IP address (v4 or v6), as the look-up must return.
    static bool IsIpAddress(const std::string& text);

    // ---- IHubScreen: the back key leaves a registration, password or re-entry page for
    // the login page; a language switch shows the scene again in the new language.
    bool CloseOpenPanels() override;
    bool ReloadInLanguage(bool) override {
        Reload();
        return true;
    }

private:
    engine::Routine GetPublicIP();
    engine::Routine LeaveScene(int kind, bool playExit);
    void SetRegisterCaption();
    void SlideLoginIn();
    void SetTipText(const std::string& t);
    void PageExit();
    void CloseLessonWindow();
    // Each page (and the shared back button, the tip and the settings) goes off a while
    // after its closing clip unless it was shown again meanwhile.
    PanelFade loginFade_, registerFade_, forgetFade_, reenterFade_, backFade_, tipFade_, settingsFade_, creditsFade_;
};
