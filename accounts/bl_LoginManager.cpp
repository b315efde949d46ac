/*
 * Drives the login scene as a set of sliding pages. Each page method switches its objects on,
 * plays their opening clips and records the page in curScene and InLogin; the matching close
 * method plays the reverse clips and hands the objects to a PanelFade, which switches them off
 * once the clip has had time to run. Those two fields also decide which button presses are
 * accepted and what the back arrow closes. Apart from the pages, a routine started in Awake looks
 * up the public address, and a single routine, LeaveScene, performs the scene changes.
 */
#include "accounts/bl_LoginManager.h"

#include <arpa/inet.h>

#include "accounts/AwaitReply.h"
#include "accounts/ForgetResetPassword.h"
#include "accounts/LoginLocalization.h"
#include "accounts/bl_BanDetect.h"
#include "accounts/bl_LoadingEffect.h"
#include "accounts/bl_Login.h"
#include "core/Buttons.h"
#include "core/DataHelper.h"
#include "core/GameStatics.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"
#include "engine/text/Text.h"
#include "engine/ui/Wired.h"
#include "engine/web/Web.h"
#include "tutorials/Learning.h"
#include "tutorials/LearningLogin.h"

// Statics outlive the scene, so both get a value again: Awake sets the flag at each scene start,
// and the reset at the end of the file clears the two of them.
bool bl_LoginManager::IpLookupDone = false;
engine::Ref<bl_LoadingEffect> bl_LoginManager::LoadingCache;

namespace {

void Clip(const engine::Ref<engine::GameObject>& obj, const std::string& clip) { Buttons::PlayClip(obj, clip); }

// Null when the canvas is unset or carries no Buttons component, so callers must test the result.
Buttons* HubOf(const engine::Ref<engine::GameObject>& canvas) {
    return canvas ? canvas->GetComponent<Buttons>() : nullptr;
}

}  // namespace

bool bl_LoginManager::IsIpAddress(const std::string& text) {
    // 45 characters is the longest text form of an IPv6 address, the one with a dotted IPv4 tail.
    // The buffer's 16 bytes fit the larger IPv6 result; only the success of the parse is used. A
    // host name, or an address followed by a port or a space, is refused.
    if (text.empty() || text.size() > 45) return false;
    unsigned char buf[16];
    return inet_pton(AF_INET, text.c_str(), buf) == 1 || inet_pton(AF_INET6, text.c_str(), buf) == 1;
}

void bl_LoginManager::Awake() {
    // The old address and flag are reset before the routine starts, so nothing from an earlier
    // visit to the scene passes for this look-up's result, and the reset cannot overwrite a new
    // one.
    DataHelper::PublicIP.clear();
    IpLookupDone = false;
    if (Loading) LoadingCache = Loading;
    if (GetIpOnAwake)
        StartRoutine(GetPublicIP(), "GetPublicIP");
    else
        IpLookupDone = true;  // nothing will come: the checks go on without an address
    if (!DetectBan)
        if (auto* ban = gameObject()->GetComponent<bl_BanDetect>()) ban->SetEnabled(false);
    mDescrip = Description;
    curScene = "Login";
    if (canvas)
        if (auto* captions = canvas->GetComponent<LoginLocalization>()) captions->UpdateLocalization();
}

// Runs as a routine so that the scene goes on while the request is pending. A failure is only
// logged: PublicIP then keeps the empty text set in Awake, and the login can proceed without an
// address.
engine::Routine bl_LoginManager::GetPublicIP() {
    if (Loading) Loading->ChangeText("Request public IP...", true, 0);
    engine::web::Reply reply;
    const engine::web::Pending request = engine::web::Get(PublicIpUrl);
    co_await accounts::AwaitReply(request, PublicIpTimeout, reply);
    if (Loading) Loading->ChangeText("Getting public IP...", true, 2);
    // Only an address is kept: whatever a failed look-up leaves must not be sent as one.
    const std::string address = engine::text::Trim(reply.text);
    // The text is trimmed before the test because the parser accepts no surrounding white space,
    // such as a line break at the end of the reply.
    if (!reply.isError && IsIpAddress(address))
        DataHelper::PublicIP = address;
    else
        engine::LogWarning(reply.isError ? "public IP look-up failed: " + reply.error
                                         : std::string("public IP look-up gave no address"));
    // Set last and on success and failure alike: whoever sees the flag finds PublicIP final, and a
    // failed look-up does not leave a waiter hanging.
    IpLookupDone = true;
}

// ---------------------------------------------------------------- pages

void bl_LoginManager::SetRegisterCaption() {
    // A non-zero PlayerID means an account exists, so the same page then serves to change the
    // login instead of registering.
    if (RegDescription)
        RegDescription->text = DataHelper::PlayerID != 0 ? DataHelper::LR("Изменить логин", "Change login")
                                                         : DataHelper::LR("Регистрация", "Register");
}

void bl_LoginManager::SetTipText(const std::string& t) {
    if (Description) Description->text = t;
}

void bl_LoginManager::UpdateDescription(const std::string& t) { SetTipText(t); }

// The first showing must come through here: InLogin starts as true, so ShowLogin would return at
// once without sliding anything in.
void bl_LoginManager::StartLoginScene() {
    // The login lessons start with the page (when the scene carries them).
    if (auto* lessons = gameObject()->GetComponent<LearningLogin>()) lessons->NextLearning();
    SetRegisterCaption();
    if (!LoginSceneShowed) {
        if (Buttons* hub = HubOf(canvas)) hub->StopGearAnimation();
        SlideLoginIn();
    }
    if (!InLogin) {
        InLogin = true;
        SetTipText("");
        CloseTip();
    }
}

// The login page and its two buttons slide in.
void bl_LoginManager::SlideLoginIn() {
    LoginSceneShowed = true;
    // Opened comes before the objects go on, so that a switch-off still pending from CloseLogin is
    // dropped. Example: the page closes, due off after 1 s, and the player returns after 0.5 s;
    // without this call the page would vanish half a second later.
    loginFade_.Opened();
    engine::SwitchOn(LoginPanel, true);
    engine::SwitchOn(LoginButton, true);
    engine::SwitchOn(OfflineLoginButton, true);
    Clip(LoginPanel, "LoginSliderDown");
    Clip(LoginButton, "LeftSlide");
    Clip(OfflineLoginButton, "RightSlide");
}

void bl_LoginManager::ShowLogin() {
    // Already on the login page: the opening clips must not play a second time.
    if (InLogin) return;
    SetRegisterCaption();
    InLogin = true;
    SlideLoginIn();
    SetTipText("");
    curScene = "Login";
}

void bl_LoginManager::ShowMainLoginPanel() {
    LoginPanelSwitchedOn = !LoginPanelSwitchedOn;
    Clip(LoginPanel, LoginPanelSwitchedOn ? "LoginSliderDown" : "LoginSliderUp");
}

void bl_LoginManager::ShowRegister() {
    // Accepted from the login page only. Clearing InLogin at once also makes a second press during
    // the slide do nothing.
    if (!InLogin) return;
    InLogin = false;
    // During a guest registration the login page is left as it is, and no closing clips are played
    // for it.
    if (!DataHelper::GuestRegistration) CloseLogin();
    registerFade_.Opened();
    // The back button has its own fade because the registration, recovery and code entry pages
    // share it; it can stay on while one page gives way to another.
    backFade_.Opened();
    engine::SwitchOn(RegistrationPanel, true);
    engine::SwitchOn(BackButton, true);
    engine::SwitchOn(RegistrationButton, true);
    const bool account = DataHelper::PlayerID != 0;
    if (RegBigDescription)
        RegBigDescription->text =
            account ? DataHelper::LR("Изменить логин", "Change login") : DataHelper::LR("Регистрация", "Register");
    if (EmailDescription)
        EmailDescription->text =
            account ? DataHelper::LR("Новый E-mail", "New E-Mail") : DataHelper::LR("E-mail", "E-Mail");
    if (LoginDescription)
        LoginDescription->text =
            account ? DataHelper::LR("Новый логин", "New login") : DataHelper::LR("логин", "Login");
    Clip(RegistrationPanel, "RegisterSliderDown");
    Clip(BackButton, "BackAgreeStart");
    Clip(RegistrationButton, "BigLoginLeft");
    SetTipText("");
    curScene = "Register";
    LearningLogin::LevelTransition = false;
}

void bl_LoginManager::ShowForget() {
    if (!InLogin) return;
    InLogin = false;
    CloseLogin();
    forgetFade_.Opened();
    backFade_.Opened();
    engine::SwitchOn(ForgetPasswordPanel, true);
    engine::SwitchOn(BackButton, true);
    engine::SwitchOn(ConfirmButton, true);
    Clip(ForgetPasswordPanel, "RegisterSliderDown");
    Clip(BackButton, "BackAgreeStart");
    Clip(ConfirmButton, "BigLoginLeft");
    SetTipText("");
    curScene = "Forget";
}

void bl_LoginManager::ShowReenter() {
    // InLogin is already false on the recovery page, so the guard here is the page name: code
    // entry can follow only from "Forget".
    if (curScene != "Forget") return;
    InLogin = false;
    // With 0 the back button stays on screen, which is why it is neither switched on nor animated
    // again below.
    CloseForget(0);
    reenterFade_.Opened();
    engine::SwitchOn(ReenterPasswordPanel, true);
    engine::SwitchOn(ReenterButton, true);
    Clip(ReenterPasswordPanel, "RegisterSliderDown");
    Clip(ReenterButton, "BigLoginLeft");
    SetTipText("");
    curScene = "Reenter";
}

void bl_LoginManager::CloseLogin() {
    CloseTip();
    Clip(LoginPanel, "LoginSliderUp");
    Clip(LoginButton, "LeftSlideEnd");
    Clip(OfflineLoginButton, "RightSlideEnd");
    loginFade_.SwitchOffLater(*this, {LoginPanel, LoginButton, OfflineLoginButton}, 1);
    // The credits and settings lie over the login page, so they are closed along with it.
    CreditsClose();
    if (SettingsPanelSwitchedOn) {
        Clip(BigSettingsGear, "RotationBigEnd");
        Clip(LittleSettingsGear, "RotationSmallEnd");
        Clip(SettingsPanel, "LoginSettingsEnd");
        SettingsPanelSwitchedOn = false;
    }
}

void bl_LoginManager::CloseLoginEXIT() { CloseLogin(); }

void bl_LoginManager::CloseRegister(int /*Exit*/) {
    CloseTip();
    Clip(RegistrationPanel, "RegisterSliderUp");
    Clip(BackButton, "BackAgreeEnd");
    Clip(RegistrationButton, "BigLoginRight");
    registerFade_.SwitchOffLater(*this, {RegistrationPanel, RegistrationButton}, 1);
    backFade_.SwitchOffLater(*this, {BackButton}, 1);
    // The guest mode ends with the page; the next ShowRegister closes the login page again in the
    // usual way.
    DataHelper::GuestRegistration = false;
}

void bl_LoginManager::CloseForget(int from) {
    CloseTip();
    Clip(ForgetPasswordPanel, "RegisterSliderUp");
    Clip(ConfirmButton, "BigLoginRight");
    forgetFade_.SwitchOffLater(*this, {ForgetPasswordPanel, ConfirmButton}, 1);
    // 1 means a return to the login page, which has no back arrow; any other value keeps the arrow
    // for the page that follows.
    if (from == 1) {
        Clip(BackButton, "BackAgreeEnd");
        backFade_.SwitchOffLater(*this, {BackButton}, 1);
    }
}

void bl_LoginManager::CloseReenter() {
    CloseTip();
    Clip(ReenterPasswordPanel, "RegisterSliderUp");
    Clip(BackButton, "BackAgreeEnd");
    Clip(ReenterButton, "BigLoginRight");
    reenterFade_.SwitchOffLater(*this, {ReenterPasswordPanel, ReenterButton}, 1);
    backFade_.SwitchOffLater(*this, {BackButton}, 1);
}

void bl_LoginManager::BackToLogin() {
    // The page is closed before ShowLogin, which overwrites curScene with "Login". On the login
    // page itself no branch matches and ShowLogin returns at once, so an extra press is harmless.
    if (curScene == "Register")
        CloseRegister(0);
    else if (curScene == "Forget")
        CloseForget(1);
    else if (curScene == "Reenter")
        CloseReenter();
    ShowLogin();
}

void bl_LoginManager::ConfirmPass() {
    if (auto* f = gameObject()->GetComponent<ForgetResetPassword>()) f->sendCode();
}

void bl_LoginManager::ReenterPass() {
    if (auto* f = gameObject()->GetComponent<ForgetResetPassword>()) f->reenterPassword();
}

// ---------------------------------------------------------------- tip panel

void bl_LoginManager::ShowInfo(const std::string& Info, int high, bool close) {
    // Cancels the switch-off of a tip closed less than 0.4 s ago, which would otherwise hide the
    // new text.
    tipFade_.Opened();
    engine::SwitchOn(TipPanel, true);
    SetTipText(Info);
    // A hidden panel opens whatever close says; close matters only for a panel already up.
    // Example: ShowInfo(text, 1, true) called twice first goes from 0 to 2 with the high clip,
    // then plays "TipPanelDownHigh" and returns to 0. With close false the second call changes the
    // text alone, and the panel keeps its height.
    if (TipPanelSwitched == 0) {
        TipPanelSwitched = high != 0 ? 2 : 1;
        Clip(TipPanel, high != 0 ? "TipPanelUpHigh" : "TipPanelUp");
        return;
    }
    if (!close) return;
    Clip(TipPanel, TipPanelSwitched == 2 ? "TipPanelDownHigh" : "TipPanelDown");
    TipPanelSwitched = 0;
    tipFade_.SwitchOffLater(*this, {TipPanel}, 0.4);
}

void bl_LoginManager::CloseTip() {
    tipFade_.SwitchOffLater(*this, {TipPanel}, 0.4);
    // The closing clip must match the height at which the panel was opened. At 0 no clip plays, so
    // calling this with no tip shown is allowed, as the page methods do.
    if (TipPanelSwitched == 2)
        Clip(TipPanel, "TipPanelDownHigh");
    else if (TipPanelSwitched == 1)
        Clip(TipPanel, "TipPanelDown");
    TipPanelSwitched = 0;
}

// ---------------------------------------------------------------- settings and credits

void bl_LoginManager::SettingsClick() {
    if (!SettingsPanelSwitchedOn) {
        CreditsClose();
        settingsFade_.Opened();
        engine::SwitchOn(SettingsPanel, true);
        Clip(BigSettingsGear, "RotationBigStart");
        Clip(LittleSettingsGear, "RotationSmallStart");
        Clip(SettingsPanel, "LoginSettingsStart");
        SettingsPanelSwitchedOn = true;
    } else {
        Clip(BigSettingsGear, "RotationBigEnd");
        Clip(LittleSettingsGear, "RotationSmallEnd");
        Clip(SettingsPanel, "LoginSettingsEnd");
        SettingsPanelSwitchedOn = false;
        settingsFade_.SwitchOffLater(*this, {SettingsPanel}, 0.5);
    }
    // Set after the branches because CreditsClose, called when the settings open, clears Pause.
    // NextLearning comes last so that it runs with the new value in place.
    LearningLogin::Pause = SettingsPanelSwitchedOn;
    if (auto* lessons = gameObject()->GetComponent<LearningLogin>()) lessons->NextLearning();
}

void bl_LoginManager::CreditsClicked() {
    if (CreditsPanelOn) {
        CreditsClose();
    } else {
        creditsFade_.Opened();
        engine::SwitchOn(CreditsPanelO, true);
        Clip(CreditsPanelO, "CreditsPanelStart");
        CreditsPanelOn = true;
        LearningLogin::Pause = true;
    }
    if (auto* lessons = gameObject()->GetComponent<LearningLogin>()) lessons->NextLearning();
}

void bl_LoginManager::CreditsClose() {
    // Callers such as CloseLogin do not check first; with the credits closed, the lessons' Pause
    // must stay as it is.
    if (!CreditsPanelOn) return;
    Clip(CreditsPanelO, "CreditsPanelEnd");
    CreditsPanelOn = false;
    // Off after its clip: out of sight it would cover the pages' back arrow.
    creditsFade_.SwitchOffLater(*this, {CreditsPanelO}, 1);
    LearningLogin::Pause = false;
}

// ---------------------------------------------------------------- leaving the scene

void bl_LoginManager::PageExit() {
    if (InLogin)
        CloseLoginEXIT();
    else
        CloseRegister(0);
}

void bl_LoginManager::CloseLessonWindow() {
    // A shown lesson window closes with the scene (when the scene carries lessons).
    if (Learning::LearningWindowShowed)
        if (auto* lessons = gameObject()->GetComponent<LearningLogin>()) lessons->EndLessonAndExit();
}

// LeaveScene takes the kind as a plain int, so the header needs no knowledge of this enum.
enum LeaveKind { kLeaveLogin = 0, kLeaveOffline = 1, kLeaveReload = 2 };

engine::Routine bl_LoginManager::LeaveScene(int kind, bool playExit) {
    // The wait outlasts the pages' 1 s switch-off, so the closing clips are seen to the end before
    // the scene goes.
    if (playExit) co_await engine::Seconds(1.2);
    // The flag blocks further logins, so it stays set through the wait. Being static, it would
    // also survive the scene change and block the next login if it were not cleared here.
    bl_Login::LoginAccepted = false;
    switch (kind) {
        case kLeaveLogin:
            DataHelper::PreviosScene = "LoginMain";
            // CurrentScene is fixed text while the scene loaded comes from NextLevel, so a
            // different NextLevel needs a matching name here.
            DataHelper::CurrentScene = "Main";
            DataHelper::RefreshStats();
            engine::LoadScene(NextLevel);
            break;
        case kLeaveOffline:
            DataHelper::PreviosScene = "LoginMain";
            DataHelper::CurrentScene = "MainOffline";
            engine::LoadScene("MainOffline");
            break;
        default:
            DataHelper::PreviosScene = "LoginMain";
            DataHelper::CurrentScene = "LoginMain";
            DataHelper::RefreshStats();
            engine::LoadScene("LoginMain");
            break;
    }
}

void bl_LoginManager::LoginAccepted(bool DontPlayAnim) {
    CloseLessonWindow();
    if (!DontPlayAnim) PageExit();
    // The flag is inverted on the way: LoginAccepted(true) skips the closing clips and passes
    // playExit as false, so the scene loads without the 1.2 s wait.
    StartRoutine(LeaveScene(kLeaveLogin, !DontPlayAnim), "LeaveScene");
}

void bl_LoginManager::LoginOffline() {
    PageExit();
    CloseLessonWindow();
    StartRoutine(LeaveScene(kLeaveOffline, true), "LeaveScene");
}

void bl_LoginManager::Reload() {
    PageExit();
    StartRoutine(LeaveScene(kLeaveReload, true), "LeaveScene");
}

// ---------------------------------------------------------------- the hub

bool bl_LoginManager::CloseOpenPanels() {
    bool closed = false;
    // The credits over the settings, the settings over the page: all close at once.
    if (CreditsPanelOn) {
        CreditsClose();
        closed = true;
    }
    // SettingsClick is a toggle, so it may be called only while the panel is open; otherwise the
    // back key would open the settings.
    if (SettingsPanelSwitchedOn) {
        SettingsClick();
        closed = true;
    }
    if (curScene == "Register" || curScene == "Reenter" || curScene == "Forget") {
        BackToLogin();
        closed = true;
    }
    // False means that nothing was open and the scene was already on its login page.
    return closed;
}

namespace {
// The constant exists for its initialiser, which registers the reset during static initialisation.
// "None" is not an address either, and it gives way to an empty text at the next Awake.
const bool kStaticsReset = game::AddStaticsReset([] {
    DataHelper::PublicIP = "None";
    bl_LoginManager::IpLookupDone = false;
    bl_LoginManager::LoadingCache = nullptr;
});
}  // namespace
