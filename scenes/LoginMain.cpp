// The login scene "LoginMain": the login, registration (or change of login), recovery
// and code-entry pages, the tip panel, the settings and credits panels, the status
// line, the ban screens and the manager object with the login components. Also the
// template "ModeratorBanPanel" with the moderators' ban panel.
#include "accounts/ForgetResetPassword.h"
#include "accounts/LoginLocalization.h"
#include "accounts/bl_BanDetect.h"
#include "accounts/bl_BanManager.h"
#include "accounts/bl_LoadingEffect.h"
#include "accounts/bl_Login.h"
#include "accounts/bl_LoginManager.h"
#include "accounts/bl_Register.h"
#include "accounts/changeLogin.h"
#include "core/Buttons.h"
#include "core/DataHelper.h"
#include "core/SceneProfile.h"
#include "scenes/Swipes.h"
#include "engine/services/Services.h"
#include "scenes/Canvas.h"
#include "scenes/GameScenes.h"
#include "scenes/LessonWindow.h"
#include "scenes/Widgets.h"

namespace scenes {

using namespace engine;

namespace {

// Pages let a little of the background through. Panels that open over a page must use the opaque
// kSheet, or the page's fields would show behind them.
const Color kPage{1, 1, 1, 0.94f};
const Color kInk{0.16f, 0.16f, 0.22f, 1};
const Color kSheet{1, 1, 1, 1};  // panels that open over the pages

// One position track over the clip's whole length. The vectors are offsets from the object's
// resting place, so an empty one means "where the builder put it", and the same clip code serves
// panels at different heights.
AnimationClip Move(const std::string& name, Vector3 from, Vector3 to, double length = 0.5) {
    AnimationClip c = AnimationClip::Make(name, length);
    c.AddPosition(0, static_cast<float>(length), from, to);
    return c;
}

// Adds an alpha track over the same span as the movement, so the object is fully shown or hidden
// exactly when it stops.
AnimationClip MoveFade(const std::string& name, Vector3 from, Vector3 to, float a0, float a1, double length = 0.5) {
    AnimationClip c = Move(name, from, to, length);
    c.AddAlpha(0, static_cast<float>(length), a0, a1);
    return c;
}

// A page slides down into view from above and back up.
void PageClips(GameObject* page, const std::string& in, const std::string& out) {
    // The names are parameters because the manager's pages differ in them: the login page has its
    // own pair, while registration, recovery and code entry share "RegisterSliderDown" and
    // "RegisterSliderUp".
    Clips(page, {MoveFade(in, {0, 700, 0}, {}, 0, 1), MoveFade(out, {}, {0, 700, 0}, 1, 0)});
}

// Clips coming in from one side and leaving to the same side.
void SideClips(GameObject* obj, const std::string& in, const std::string& out, float fromX) {
    // The sign of fromX chooses the side: -500 brings the ONLINE button in from the left, 500
    // brings the OFFLINE button in from the right. Both clips use the one value, so they cannot
    // disagree.
    Clips(obj, {MoveFade(in, {fromX, 0, 0}, {}, 0, 1), MoveFade(out, {}, {fromX, 0, 0}, 1, 0)});
}

// The box is centred and 440 wide, which leaves a margin of 20 on each side of a page 480 wide.
Text* Caption(GameObject* parent, const std::string& name, const std::string& text, float y, int size = 22) {
    return Label(parent, name, text, 0, y, 440, 36, size, kInk);
}

// Logins and passwords are at most 23 characters; an e-mail address takes its full length.
constexpr int kEmailLimit = 254;

// The field is limited to 23 characters when it is made. A caller that needs an e-mail address
// must raise characterLimit afterwards, as the registration and recovery pages do; otherwise a
// longer address could not be typed in full.
InputField* Input(GameObject* parent, const std::string& name, const std::string& placeholder, float y,
                  bool password = false) {
    InputField* f = MakeInput(parent, name, placeholder, 0, y, 420, 56, 23);
    if (password) f->contentType = InputField::ContentType::Password;
    return f;
}

// Differs from MakeButton in returning the object and in letting the caller start it inactive,
// which the buttons of the pages outside the panels need.
GameObject* Btn(GameObject* parent, const std::string& name, const std::string& caption, float x, float y, float w,
                float h, std::function<void()> onClick, bool active = true) {
    Button* b = MakeButton(parent, name, caption, x, y, w, h, std::move(onClick));
    b->gameObject()->SetActive(active);
    return b->gameObject();
}

// There is no check on the way: the button must have a child named "Text" that carries a Text. It
// is used at build time, on buttons whose caption is still empty, to pass that text on.
Text* ButtonText(GameObject* button) { return button->FindChild("Text")->GetComponent<Text>(); }

// Returns the panel because BuildLoginMain needs it twice more: to raise it above the pages and to
// give the lessons a place for their switch.
GameObject* BuildSettingsPanel(GameObject* canvas, Buttons* hub, bl_LoginManager* manager) {
    // The settings gear is a picture button (no caption over it), its little gear beside it.
    Button* gearButton =
        MakeButton(canvas, "BigSettingsGear", "", 220, 420, 64, 64, [manager] { manager->SettingsClick(); }, "gear");
    GameObject* bigGear = gearButton->gameObject();
    Clips(bigGear, {AnimationClip::Make("RotationBigStart", 0.5), AnimationClip::Make("RotationBigEnd", 0.5)});
    GameObject* littleGear = Node(canvas, "LittleSettingsGear", 180, 392, 32, 32);
    littleGear->AddComponent<Image>()->sprite = "gear";
    Clips(littleGear, {AnimationClip::Make("RotationSmallStart", 0.5), AnimationClip::Make("RotationSmallEnd", 0.5)});

    // Opens over the whole login page, opaque, so no field of the page shows through or
    // is cut by its edge (the lessons' switch row below makes it the page's height).
    GameObject* settings = Panel(canvas, "LoginSettings", 0, 105, 480, 400, kSheet, "panel", false);
    Clips(settings, {MoveFade("LoginSettingsStart", {0, 80, 0}, {}, 0, 1, 0.4),
                     MoveFade("LoginSettingsEnd", {}, {0, 80, 0}, 1, 0, 0.4)});
    // The order of the entries is a contract with the next line: index 0 is Russian and index 1 is
    // English. A new language at the front would shift both.
    Dropdown* language = MakeDropdown(settings, "LanguageDrop", {"Русский", "English"}, -100, 130, 200, 56);
    // The starting value is set without a notification and before the listener is added, so
    // building the panel does not count as a change of language.
    language->SetValueWithoutNotify(DataHelper::IsRussianFamily(DataHelper::CurLanguage) ? 0 : 1);
    language->RefreshShownValue();
    // The handler drops the new index, as LanguageChanged takes no argument; the hub has the
    // dropdown itself through LanguageDrop, set just below.
    language->onValueChanged.AddListener([hub](int) { hub->LanguageChanged(); });
    hub->LanguageDrop = language;
    // The music switch says its state on its face.
    GameObject* music = Btn(settings, "MusicButton", "", 115, 130, 150, 56, [hub] { hub->Music(); });
    GameObject* musicOn =
        Label(music, "m_on", DataHelper::LR("♪ Вкл.", "♪ On"), 0, 0, 140, 50, 20, kInk)->gameObject();
    GameObject* musicOff =
        Label(music, "m_off", DataHelper::LR("♪ Выкл.", "♪ Off"), 0, 0, 140, 50, 20, kInk)->gameObject();
    // The two conditions are opposites, so exactly one label shows at the start. Any value other
    // than "yes", an empty one included, counts as off. The hub receives both labels and has to
    // keep them opposite when the music is switched.
    musicOn->SetActive(DataHelper::MusicOn == "yes");
    musicOff->SetActive(DataHelper::MusicOn != "yes");
    hub->m_on = musicOn;
    hub->m_off = musicOff;
    Btn(settings, "CreditsButton", DataHelper::LR("Авторы", "Credits"), 0, 30, 260, 60,
        [manager] { manager->CreditsClicked(); });

    manager->SettingsPanel = settings;
    manager->BigSettingsGear = bigGear;
    manager->LittleSettingsGear = littleGear;
    return settings;
}

// The top edge matches the panels it covers: 57 + 248 = 305 here, 105 + 200 = 305 for the settings
// and 70 + 235 = 305 for the login page. The bottom edge at -191 stays above the buttons, whose
// top is at -260.
GameObject* BuildCreditsPanel(GameObject* canvas, bl_LoginManager* manager, LoginLocalization* captions) {
    // Clear of the ONLINE and OFFLINE buttons below it; over the settings it opens from,
    // covering them edge to edge.
    GameObject* credits = Panel(canvas, "Credits Panel", 0, 57, 480, 496, kSheet, "panel", false);
    // The panel rises from 400 below but leaves to 700 below, so the two clips are not mirror
    // images of each other.
    Clips(credits,
          {MoveFade("CreditsPanelStart", {0, -400, 0}, {}, 0, 1), MoveFade("CreditsPanelEnd", {}, {0, -700, 0}, 1, 0)});
    Text* creditsText = Label(credits, "CreditsText", "", 0, -10, 420, 380, 22, kInk);
    Btn(credits, "CreditsClose", "X", 205, 213, 50, 50, [manager] { manager->CreditsClose(); });
    // A swipe in either direction and the X button call the same method, so closing has one path.
    OnSwipe(credits, manager, &bl_LoginManager::CreditsClose, SwipeWay::Both);

    manager->CreditsPanelO = credits;
    captions->Credits_TEXT = creditsText;
    return credits;
}

// Builds the login page and shares its controls among three owners: the manager gets what it shows
// and hides, the login component gets the fields it reads, and the localization gets the texts and
// placeholders to fill. That is why the captions are empty here.
void BuildLoginPanel(GameObject* canvas, bl_LoginManager* manager, bl_Login* login, LoginLocalization* captions) {
    GameObject* loginPanel = Panel(canvas, "LoginPanel", 0, 70, 480, 470, kPage, "panel", false);
    PageClips(loginPanel, "LoginSliderDown", "LoginSliderUp");
    Text* logLogin = Caption(loginPanel, "LogLoginText", "", 185);
    InputField* userInput = Input(loginPanel, "UserInput", "", 140);
    Text* logPassword = Caption(loginPanel, "LogPasswordText", "", 80);
    InputField* passInput = Input(loginPanel, "PasswordInput", "", 35, true);
    GameObject* remember = Btn(loginPanel, "RememberMe", "", -160, -30, 50, 50, [login] { login->ToggleRememberMe(); });
    // The tick is a separate child of the box, so it can be shown or hidden without touching the
    // button around it.
    GameObject* tick = Label(remember, "RememberMeMark", "✓", 0, 0, 40, 40, 30, kInk)->gameObject();
    // The label's box starts at 30 - 160 = -130, just right of the tick box, which ends at -160 +
    // 25 = -135.
    Text* rememberText = Label(loginPanel, "RememberMeText", "", 30, -30, 320, 40, 20, kInk);
    rememberText->alignment = TextAnchor::MiddleLeft;  // reads on from the tick box
    GameObject* forgetButton =
        Btn(loginPanel, "ForgetButton", "", 0, -100, 360, 56, [manager] { manager->ShowForget(); });
    GameObject* regOpen =
        Btn(loginPanel, "RegisterOpenButton", "", 0, -170, 360, 56, [manager] { manager->ShowRegister(); });

    // The two entry buttons are children of the canvas, not of the page, and start inactive. They
    // do not move or hide with the page, so whoever switches pages must switch them as well.
    GameObject* onlineButton = Btn(
        canvas, "LoginButton", "", -130, -300, 240, 80, [login] { login->Login(); }, false);
    SideClips(onlineButton, "LeftSlide", "LeftSlideEnd", -500);
    GameObject* offlineButton = Btn(
        canvas, "OfflineLoginButton", "", 130, -300, 240, 80, [login] { login->LoginOffline(); }, false);
    SideClips(offlineButton, "RightSlide", "RightSlideEnd", 500);

    // The same text is given to the localization below as LogRegistration. Whichever of the two
    // writes last decides what the button says.
    manager->RegDescription = ButtonText(regOpen);
    manager->LoginPanel = loginPanel;
    manager->LoginButton = onlineButton;
    manager->OfflineLoginButton = offlineButton;
    login->m_UserInput = userInput;
    login->m_PassInput = passInput;
    login->RememberMeMark = tick;
    captions->OnlineButtonTEXT = ButtonText(onlineButton);
    captions->OfflineButtonTEXT = ButtonText(offlineButton);
    captions->LogLOGIN_TEXT = logLogin;
    // The localization receives the input field itself here, not a text, because the placeholder
    // belongs to the field.
    captions->LogLoginPlaceholder = userInput;
    captions->LogPASSWORD_TEXT = logPassword;
    captions->LogPasswordPlaceholder = passInput;
    captions->LogRememberMePass = rememberText;
    captions->ForgetPass = ButtonText(forgetButton);
    captions->LogRegistration = ButtonText(regOpen);
}

// Same pattern as the login page: the panel and its button go to the manager, the inputs to the
// registration component, the texts to the localization. The title and the field captions go to
// the manager as well, since this page also serves for changing a login and its wording can
// differ.
void BuildRegistrationPanel(GameObject* canvas, bl_LoginManager* manager, bl_Register* reg,
                            LoginLocalization* captions) {
    GameObject* regPanel = Panel(canvas, "RegistrationPanel", 0, 60, 480, 560, kPage, "panel", false);
    PageClips(regPanel, "RegisterSliderDown", "RegisterSliderUp");
    Text* regTitle = Caption(regPanel, "RegTitle", "", 240, 28);
    Text* regLogin = Caption(regPanel, "RegLoginText", "", 190);
    InputField* regUser = Input(regPanel, "RegUserInput", "", 150);
    Text* regEmail = Caption(regPanel, "RegEmailText", "", 100);
    InputField* regEmailInput = Input(regPanel, "RegEmailInput", "", 60);
    regEmailInput->contentType = InputField::ContentType::EmailAddress;
    // Replaces the 23 characters set by Input.
    regEmailInput->characterLimit = kEmailLimit;
    Text* regPassword = Caption(regPanel, "RegPasswordText", "", 10);
    InputField* regPass = Input(regPanel, "RegPasswordInput", "", -30, true);
    Text* regRePassword = Caption(regPanel, "RegRePasswordText", "", -80);
    InputField* regRePass = Input(regPanel, "RegRePasswordInput", "", -120, true);
    // This button stands at the same place as the ones for confirming and for entering the code,
    // and over the spot of the ONLINE and OFFLINE pair. All start inactive, and only the set of
    // the current page should be active.
    GameObject* regButton = Btn(
        canvas, "RegistrationButton", "", 0, -300, 320, 80, [reg] { reg->Register(); }, false);
    SideClips(regButton, "BigLoginLeft", "BigLoginRight", 500);

    manager->RegBigDescription = regTitle;
    manager->LoginDescription = regLogin;
    manager->EmailDescription = regEmail;
    manager->RegistrationPanel = regPanel;
    manager->RegistrationButton = regButton;
    reg->UserInput = regUser;
    reg->EmailInput = regEmailInput;
    reg->PasswordInput = regPass;
    reg->Re_PasswordInput = regRePass;
    captions->RegisterButtonTEXT = ButtonText(regButton);
    captions->Registration_TEXT = regTitle;
    captions->RegLOGIN_TEXT = regLogin;
    captions->RegLoginPlaceholder = regUser;
    captions->RegEMAIL_TEXT = regEmail;
    captions->RegEmailPlaceholder = regEmailInput;
    captions->RegPASSWORD_TEXT = regPassword;
    captions->RegPasswordPlaceholder = regPass;
    captions->RegREPASSWORD_TEXT = regRePassword;
    captions->RegRePasswordPlaceholder = regRePass;
}

// The page offers two ways to name the account, the login or the e-mail address, and both fields
// go to the same component. The button calls the manager and not that component, so the manager
// decides what happens around the request.
void BuildForgetPasswordPanel(GameObject* canvas, bl_LoginManager* manager, ForgetResetPassword* forget,
                              LoginLocalization* captions) {
    GameObject* forgetPanel = Panel(canvas, "ForgetPasswordPanel", 0, 60, 480, 520, kPage, "panel", false);
    PageClips(forgetPanel, "RegisterSliderDown", "RegisterSliderUp");
    Text* forgetTitle = Caption(forgetPanel, "ForgetTitle", "", 220, 28);
    Text* forgetEnter = Caption(forgetPanel, "ForgetEnterText", "", 170);
    Text* forgetLogin = Caption(forgetPanel, "ForgetLoginText", "", 110);
    InputField* forgetLoginInput = Input(forgetPanel, "ForgetLoginInput", "", 65);
    Text* orText = Caption(forgetPanel, "OrText", "", 10);
    Text* forgetEmail = Caption(forgetPanel, "ForgetEmailText", "", -45);
    InputField* forgetEmailInput = Input(forgetPanel, "ForgetEmailInput", "", -90);
    forgetEmailInput->contentType = InputField::ContentType::EmailAddress;
    forgetEmailInput->characterLimit = kEmailLimit;
    GameObject* confirmButton = Btn(
        canvas, "ConfirmButton", "", 0, -300, 320, 80, [manager] { manager->ConfirmPass(); }, false);
    SideClips(confirmButton, "BigLoginLeft", "BigLoginRight", 500);

    manager->ForgetPasswordPanel = forgetPanel;
    manager->ConfirmButton = confirmButton;
    forget->email = forgetEmailInput;
    forget->login = forgetLoginInput;
    captions->ConfirmButtonTEXT = ButtonText(confirmButton);
    captions->Forget_TEXT = forgetTitle;
    captions->ForgetLOGIN_TEXT = forgetLogin;
    captions->ForgetLoginPlaceholder = forgetLoginInput;
    captions->ForgetEMAIL_TEXT = forgetEmail;
    captions->ForgetEmailPlaceholder = forgetEmailInput;
    captions->ForgetENTER_TEXT = forgetEnter;
    captions->OR_TEXT = orText;
}

// The second step of the recovery. It fills further fields of the same ForgetResetPassword that
// holds the login and e-mail inputs of the first step, so both steps work on one object and its
// state carries over.
void BuildReenterPasswordPanel(GameObject* canvas, bl_LoginManager* manager, ForgetResetPassword* forget,
                               LoginLocalization* captions) {
    GameObject* reenterPanel = Panel(canvas, "ReenterPasswordPanel", 0, 60, 480, 560, kPage, "panel", false);
    PageClips(reenterPanel, "RegisterSliderDown", "RegisterSliderUp");
    Text* retriveTitle = Caption(reenterPanel, "RetriveTitle", "", 240, 28);
    // This one is a Label and not a Caption because the instruction needs a taller box, 70 instead
    // of 36, and a smaller type.
    Text* retriveEnter = Label(reenterPanel, "RetriveEnterText", "", 0, 180, 440, 70, 18, kInk);
    Text* retriveCode = Caption(reenterPanel, "RetriveCodeText", "", 120);
    InputField* codeInput = Input(reenterPanel, "RetriveCodeInput", "", 80);
    Text* retrivePassword = Caption(reenterPanel, "RetrivePasswordText", "", 25);
    InputField* newPass = Input(reenterPanel, "RetrivePasswordInput", "", -15, true);
    Text* retriveRePassword = Caption(reenterPanel, "RetriveRePasswordText", "", -70);
    InputField* newRePass = Input(reenterPanel, "RetriveRePasswordInput", "", -110, true);
    GameObject* reenterButton = Btn(
        canvas, "ReenterButton", "", 0, -300, 320, 80, [manager] { manager->ReenterPass(); }, false);
    SideClips(reenterButton, "BigLoginLeft", "BigLoginRight", 500);

    manager->ReenterPasswordPanel = reenterPanel;
    manager->ReenterButton = reenterButton;
    forget->code = codeInput;
    forget->newpassword = newPass;
    forget->re_newpassword = newRePass;
    captions->RetriveButtonTEXT = ButtonText(reenterButton);
    captions->Retrive_TEXT = retriveTitle;
    captions->RetriveENTER_TEXT = retriveEnter;
    captions->RetriveCODE_TEXT = retriveCode;
    captions->RetriveCODE_TEXTPlaceholder = codeInput;
    captions->RetrivePASSWORD_TEXT = retrivePassword;
    captions->RetrivePasswordPlaceholder = newPass;
    captions->RetriveREPASSWORD_TEXT = retriveRePassword;
    captions->RetriveRePasswordPlaceholder = newRePass;
}

void BuildTipPanel(GameObject* canvas, bl_LoginManager* manager, LoginLocalization* captions) {
    GameObject* tip =
        Panel(canvas, "TIPPanel_LoginScene", 0, -190, 480, 110, Color{1, 0.97f, 0.88f, 1}, "panel", false);
    // The clips form two pairs, one resting at the panel's place and one 60 higher. "TipPanelUp"
    // ends where "TipPanelDown" begins, and "TipPanelUpHigh" ends where "TipPanelDownHigh" begins.
    // Closing with the clip of the other pair would make the panel jump by 60 first.
    Clips(tip, {Move("TipPanelUp", {0, -200, 0}, {}, 0.4), Move("TipPanelUpHigh", {0, -260, 0}, {0, 60, 0}, 0.4),
                Move("TipPanelDown", {}, {0, -200, 0}, 0.4), Move("TipPanelDownHigh", {0, 60, 0}, {0, -260, 0}, 0.4)});
    Text* tipText = Label(tip, "TipText", "", 0, 0, 450, 96, 20, kInk);
    // Swiping down closes the tip, in the direction in which its closing clips move.
    OnSwipe(tip, manager, &bl_LoginManager::CloseTip, SwipeWay::Down);

    // The manager's description and the localization's tip are one and the same text, so each
    // replaces what the other wrote.
    manager->Description = tipText;
    manager->TipPanel = tip;
    captions->TIP_TEXT = tipText;
}

void BuildStatusLine(GameObject* canvas, bl_LoginManager* manager) {
    GameObject* spinner = Node(canvas, "Loading", -220, -445, 36, 36);
    auto* spinnerImage = spinner->AddComponent<Image>();
    spinnerImage->sprite = "spinner";
    // The spinner starts fully transparent but active; bl_LoadingEffect receives the image and can
    // bring it in through its colour.
    spinnerImage->color = Color{1, 1, 1, 0};
    auto* loading = spinner->AddComponent<bl_LoadingEffect>();
    loading->StateText = Label(canvas, "StateText", "", 20, -445, 420, 36, 18, kInk);
    loading->mImage = spinnerImage;

    manager->Loading = loading;
}

// Builds in four steps whose order matters: the components, the controls that call them, the
// drawing order, and last the addresses and remaining references. The handlers capture plain
// component pointers, so the manager object has to come before any page.
void BuildLoginMain() {
    Settings& config = Application::Config();

    CanvasOptions options;
    CanvasParts parts = BuildCanvas(options);
    GameObject* canvas = parts.canvas;
    Buttons* hub = parts.hub;
    auto* captions = canvas->AddComponent<LoginLocalization>();

    // The manager object carries the login components; the pages below call it.
    GameObject* managerObj = NewObject("LoginManager");
    auto* manager = managerObj->AddComponent<bl_LoginManager>();
    auto* login = managerObj->AddComponent<bl_Login>();
    auto* reg = managerObj->AddComponent<bl_Register>();
    auto* forget = managerObj->AddComponent<ForgetResetPassword>();
    auto* ban = managerObj->AddComponent<bl_BanDetect>();
    // The login components live on their own object and not on the canvas, so the hub needs this
    // reference to reach them.
    hub->pLogin = managerObj;

    // Made before the other controls of this builder, so it draws beneath them.
    Panel(canvas, "Background", 0, 0, kCanvasWidth, kCanvasHeight, Color{0.93f, 0.90f, 0.84f, 1}, "background");
    Label(canvas, "Title", "VARDELO", 0, 400, 400, 70, 44, kInk);

    // ---------------------------------------------------------------- settings and credits
    GameObject* settings = BuildSettingsPanel(canvas, hub, manager);
    GameObject* credits = BuildCreditsPanel(canvas, manager, captions);

    // ---------------------------------------------------------------- login page
    BuildLoginPanel(canvas, manager, login, captions);

    // ---------------------------------------------------------------- registration page
    BuildRegistrationPanel(canvas, manager, reg, captions);

    // ---------------------------------------------------------------- recovery page
    BuildForgetPasswordPanel(canvas, manager, forget, captions);

    // ---------------------------------------------------------------- code-entry page
    BuildReenterPasswordPanel(canvas, manager, forget, captions);

    // The options above ask for no shared back button; this one returns to the login page within
    // the scene. It starts inactive and slides in from the left.
    GameObject* backButton = Btn(
        canvas, "BackButton", "←", -200, -400, 100, 64, [manager] { manager->BackToLogin(); }, false);
    SideClips(backButton, "BackAgreeStart", "BackAgreeEnd", -300);

    // ---------------------------------------------------------------- tip panel and status line
    BuildTipPanel(canvas, manager, captions);
    BuildStatusLine(canvas, manager);

    // ---------------------------------------------------------------- ban screens
    GameObject* banImage =
        Panel(canvas, "BanImage", 0, 0, kCanvasWidth, kCanvasHeight, Color{0.2f, 0, 0, 1}, "ban", false);
    Label(banImage, "BanImageText", "BANNED", 0, 0, 400, 80, 44, Color::White);
    GameObject* banUI =
        Panel(canvas, "BanUI", 0, 0, kCanvasWidth, kCanvasHeight, Color{0.1f, 0.1f, 0.12f, 1}, "panel", false);
    Text* banInfo = Label(banUI, "BanInfoText", "", 0, 0, 460, 400, 24, Color::White);

    // The settings and credits panels open over the pages (made before them, they would
    // draw under them); the ban screens stay above all.
    settings->SetAsLastSibling();
    // The order of these two calls matters: credits open from the settings, so they must end up
    // above them.
    credits->SetAsLastSibling();
    // The login lessons, on the manager object, under the ban screens.
    BuildLoginLessons(canvas, managerObj, settings);
    banImage->SetAsLastSibling();  // the ban screens cover everything
    // Raised after the lessons, whose layer would otherwise lie on top. Of the two ban screens
    // this one ends up above the other.
    banUI->SetAsLastSibling();

    // ---------------------------------------------------------------- wiring
    manager->NextLevel = "Main";
    const std::string ipService = config.Get("services", "public_ip_url");
    // A configured address service wins; with the setting empty, the game's own server answers
    // through its script instead. Either way the manager gets a full address.
    manager->PublicIpUrl = ipService.empty() ? config.ServerUrl("/Utils/GetIP.php") : ipService;
    manager->BackButton = backButton;
    manager->canvas = canvas;

    login->LoginPHP_URL = config.ServerUrl("/login.php");
    login->SaveInfoPHP_Url = config.ServerUrl("/save_info.php");
    // Each component takes its key from its own source: this one through DataHelper, registration
    // and recovery from separate entries of the "keys" section, the ban panel from "bans".
    // Changing one entry does not change the others.
    login->SecretKey = DataHelper::ConfiguredRequestKey();
    login->UpdatePageUrl = config.Get("links", "store_page");
    login->BanImage = banImage;
    login->canvas = canvas;

    reg->SecretKey = config.Get("keys", "registration_key");
    reg->RegisterPHP_Url = config.ServerUrl("/register.php");
    reg->RegisterGuestPHP_Url = config.ServerUrl("/register_guest.php");
    reg->canvas = canvas;

    forget->UrlSendCode = config.ServerUrl("/send_code.php");
    forget->UrlResetCode = config.ServerUrl("/reset_code.php");
    forget->securePassword = config.Get("keys", "recovery_value");

    ban->BanListURL = config.ServerUrl("/ban_list.php");
    ban->BanUI = banUI;
    ban->BanInfoText = banInfo;
}

// The moderators' ban panel, for the screens that offer it to moderators.
GameObject* BuildBanPanel(GameObject* parent) {
    // Runs once for each instance made from the template, so every panel has its own manager and
    // inputs. The controls are made first because the handlers capture the input fields; the
    // manager's addresses and references follow, before the panel is returned.
    Settings& config = Application::Config();
    GameObject* panel = Panel(parent, "ModeratorBanPanel", 0, 0, 500, 640, kPage, "panel");
    auto* manager = panel->AddComponent<bl_BanManager>();
    Label(panel, "BanPanelTitle", DataHelper::LR("Блокировка игроков", "Ban players"), 0, 280, 460, 40, 26, kInk);
    InputField* nameInput =
        MakeInput(panel, "BanNameInput", DataHelper::LR("Логин игрока", "Player's login"), 0, 220, 440, 56);
    InputField* reasonInput = MakeInput(panel, "BanReasonInput", DataHelper::LR("Причина", "Reason"), 0, 150, 440, 56);
    // Finding a player and reading the ban record both take the name from the same field, at the
    // moment of the tap.
    Btn(panel, "SearchUserButton", DataHelper::LR("Найти игрока", "Find player"), -115, 80, 210, 60,
        [manager, nameInput] { manager->SearchUser(nameInput); });
    Btn(panel, "RequestUserButton", DataHelper::LR("Запись о бане", "Ban record"), 115, 80, 210, 60,
        [manager, nameInput] { manager->RequestUser(nameInput); });
    Text* info = Label(panel, "UserInfoText", "", 0, -90, 460, 240, 20, kInk);
    // The handler passes only the reason, not the name. The player must already be known to the
    // manager, so the name field alone does not decide who is banned.
    GameObject* banButton = Btn(panel, "BanButton", DataHelper::LR("Заблокировать", "Ban"), 0, -260, 300, 70,
                                [manager, reasonInput] { manager->BanPlayer(reasonInput); });
    // Closing only deactivates the panel. The object and its manager stay, so the panel can be
    // activated again without building a new one.
    Btn(panel, "BanPanelClose", "X", 220, 290, 50, 50, [panel] { panel->SetActive(false); });
    manager->RequestURL = config.ServerUrl("/user_lookup.php");
    manager->BanURL = config.ServerUrl("/ban_user.php");
    manager->SecretKey = config.Get("bans", "default_secret_key");
    manager->UserInfoText = info;
    manager->BanButton = banButton;
    return panel;
}

// The change of login, as a block that the main menu puts under its log-out panel:
//   GameObject* block = engine::Instantiate(engine::Template{"ChangeLoginBlock"}, logOutPanel);
//   block->GetComponent<changeLogin>()->loginmain_TEXT = <the menu's login text>;
GameObject* BuildChangeLoginBlock(GameObject* parent) {
    // Right under the log-out panel's bottom edge (it is 240 px high).
    GameObject* block = Panel(parent, "ChangeLoginBlock", 0, -262.5f, 500, 285, kSheet, "panel");
    // The block's centre follows from two heights: half of the 240 above it and half of its own
    // 285 give 120 + 142.5 = 262.5. A change to either height needs a new y, or the block overlaps
    // the panel above or leaves a gap.
    auto* change = block->AddComponent<changeLogin>();
    change->SaveNewLogin_Url = Application::Config().ServerUrl(changeLogin::kSaveNewLoginPath);
    change->Login_TEXT = Label(block, "ChangeLoginTitle", "", 0, 110, 460, 36, 24, kInk);
    InputField* input = MakeInput(block, "NewLoginInput", "", 0, 60, 420, 56, 23);
    // One field has two roles: the component reads the new login from it and also sets its
    // placeholder.
    change->UserInput = input;
    change->Login_PlaceHolder_TEXT = input;
    Btn(block, "ChangeLoginButton", "OK", 0, -5, 200, 60, [change] { change->ChangeLogin(); });
    // The reminder's text sits inside its own node, so the component can hide the whole reminder
    // through o_Link and change the wording through t_Link_TEXT.
    GameObject* reminder = Node(block, "MailReminder", 0, -90, 480, 90);
    change->o_Link = reminder;
    change->t_Link_TEXT = Label(reminder, "MailReminderText", "", 0, 0, 470, 90, 15, kInk);
    return block;
}

}  // namespace

// Declared outside the unnamed namespace on purpose of linkage: inside it, the name would mean a
// separate function local to this source and the call below would not link.
void RegisterAdsTest();

// The accounts' scenes: the login scene and the advertising advisor's screen.
void RegisterAccounts() {
    // The builder is stored by name and runs when the scene is opened. The back key leaves the
    // game here, since the scene's own arrow button handles the way back between pages.
    engine::Scenes::Register("LoginMain", BuildLoginMain);
    // The network search's indicator stays through the login's start.
    RegisterSceneProfile("LoginMain", {.hidesScore = true,
                                       .keepsIndicator = true,
                                       .backKey = BackKey::Exit,
                                       .openedBy = &Buttons::LogOut});
    // Both keys are what other screens pass to engine::Template, so renaming one means changing
    // its users as well. The parent is supplied with each instance.
    engine::Templates::Register("ModeratorBanPanel", [](GameObject* parent) { return BuildBanPanel(parent); });
    engine::Templates::Register("ChangeLoginBlock", [](GameObject* parent) { return BuildChangeLoginBlock(parent); });
    RegisterAdsTest();
}

}  // namespace scenes
