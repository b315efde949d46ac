// The hub's shared panels on "Canvas", one builder each, for BuildCanvas (scenes/Canvas.cpp).
#include "scenes/CanvasPanels.h"

#include <functional>
#include <string>

#include "core/AvatarHandle.h"
#include "core/AvatarShow.h"
#include "core/Buttons.h"
#include "core/DataHelper.h"
#include "core/ScorePanelGUI.h"
#include "core/UISwipe.h"
#include "engine/services/Services.h"
#include "scenes/ScorePanelParts.h"
#include "scenes/Swipes.h"
#include "scenes/Widgets.h"

namespace scenes::hub_panels {

using namespace engine;

namespace {

std::string Lr(const char* ru, const char* en) { return DataHelper::LR(ru, en); }

// The panels that open over a screen are opaque: nothing of the screen shows through.
const Color kSheet{1, 1, 1, 1};

Animation* FieldClips(GameObject* obj, const std::string& field) { return HubClips(obj, HubClipNames(field)); }

GameObject* ButtonObject(GameObject* parent, const std::string& name, const std::string& caption, float x, float y,
                         float w, float h, std::function<void()> onClick, const std::string& sprite = "button",
                         bool active = true) {
    Button* b = MakeButton(parent, name, caption, x, y, w, h, std::move(onClick), sprite);
    b->gameObject()->SetActive(active);
    return b->gameObject();
}

void BuildRadioPanel(GameObject* overlay, GameObject* score) {
    GameObject* radioPanel = Panel(overlay, "RadioPanel", 0, 90, 500, 560, kSheet, "panel", false);
    FieldClips(radioPanel, "RadioPanel");
    auto* caption = Label(radioPanel, "Radiostations_TEXT", Lr("Радиостанции", "Radio stations"), 0, 245, 460,
                          50, 26);
    GameObject* content = nullptr;
    MakeScroll(radioPanel, "RadioScroll", 0, -20, 480, 440, &content);
    content->name = "RadioContent";
    auto* gui = score->AddComponent<ScorePanelGUI>();
    gui->RadioPanel = radioPanel;
    gui->Radiostations_TEXT = caption;
    ButtonObject(radioPanel, "RadioCloseButton", "✕", 215, 245, 50, 50, [gui] { gui->CloseRadioPanel(); });
    ButtonObject(score, "RadioButton", "♪", -160, 0, 56, 56, [gui] { gui->OpenRadioPanel(); });
}

}  // namespace

void BuildScorePanel(const CanvasOptions& o, CanvasParts& parts, GameObject* overlay, float top) {
    Buttons* hub = parts.hub;
    const Color scoreColor{0.98f, 0.95f, 0.85f, 1};
    GameObject* score = Panel(overlay, "Score Panel", 0, top - 50, 520, 80, scoreColor);
    OnSwipe(score, hub, &Buttons::FullScoreClicked, SwipeWay::Both);
    FieldClips(score, "ScorePanel");
    hub->ScorePanel = score;
    parts.scorePanel = score;

    // The expanded form hangs under the short panel (80 px): the background of the
    // player's block ("PlayerName") comes first so that the short panel's row, the
    // avatar, the level bar and the gear draw over it; the rate and bug buttons sit
    // on its bottom row. Local rows: the short panel at 0, the bar row at -80, the
    // buttons at -150; the block reaches 190 px below the panel's centre.
    GameObject* nameRow = Panel(score, "PlayerName", 0, -75, 520, 230, scoreColor, "panel", false);
    ButtonObject(nameRow, "RateButton", Lr("Оценить", "Rate"), o.bugReport ? -85 : 0, -75, 160, 54,
                 [hub] { hub->RateApp(); });
    if (o.bugReport)
        ButtonObject(nameRow, "BugButton", Lr("Ошибка?", "Bug?"), 85, -75, 160, 54,
                     [hub] { hub->OpenCloseBugPanel(); });
    hub->PlayerNameObject = nameRow;

    GameObject* arrow = ButtonObject(score, "ScoreArrow", "▼", -225, 0, 56, 56, [hub] { hub->FullScoreClicked(); });
    FieldClips(arrow, "HelpPanelSwitchButton");
    hub->HelpPanelSwitchButton = arrow;

    GameObject* bar = Panel(score, "LevelProgressBar", 0, -80, 300, 64, Color{1, 1, 1, 1}, "panel", false);
    hub->LevelProgressBar = bar;
    ScorePanelParts counter = BuildScorePanelParts(score, bar);
    if (counter.scoreText) parts.scoreText = counter.scoreText->GetComponent<Text>();
    if (counter.unSpentButton) {
        counter.unSpentButton->onClick.AddListener([hub] { hub->LevelUp(); });
        // Greyed out while this build of the game has no level-up screen.
        counter.unSpentButton->interactable = Scenes::Has("LevelUp");
    }

    GameObject* avatar = Node(score, "AvatarObject", -215, -80, 70, 70, false);
    avatar->AddComponent<Image>()->sprite = "avatar_1";
    avatar->AddComponent<Button>()->onClick.AddListener([hub] { hub->AvatarClick(); });
    avatar->AddComponent<AvatarShow>();
    hub->AvatarObject = avatar;

    // The gear is its own picture: no caption over it.
    GameObject* gear = ButtonObject(score, "ScoreSettingsButton", "", 215, -80, 60, 60,
                                    [hub] { hub->SettingsClick(); }, "gear", false);
    hub->ScoreSettingsButton = gear;

    if (o.radioPanel) BuildRadioPanel(overlay, score);
}

void BuildSettingsPanel(const CanvasOptions& o, CanvasParts& parts, GameObject* overlay) {
    Buttons* hub = parts.hub;
    // Opens under the expanded score panel (its bottom is 240 px above the centre). The
    // main menu's (with the change of account, and the lessons' row below) ends just above
    // the menu's duel button, so no button there is cut in half by its edge and the lessons'
    // low window has room below it; the others end 70 px below the centre, between the rows
    // of the play screen's results.
    const float h = o.logOutPanel ? 355.0f : 300.0f;
    const float t = h / 2;  // the panel's top, in its own pixels
    GameObject* settings =
        Panel(overlay, "Settings Panel", 0, 230 - t, 500, h, Color{1, 1, 1, 1}, "panel", false);
    OnSwipe(settings, hub, &Buttons::SettingsClick);
    FieldClips(settings, "SettingsPanel");
    hub->SettingsPanel = settings;
    parts.settingsPanel = settings;
    GameObject* big = Picture(settings, "BigSettingsGear", "gear", -200, t - 48, 60, 60)->gameObject();
    GameObject* little = Picture(settings, "LittleSettingsGear", "gear", -157, t - 28, 34, 34)->gameObject();
    FieldClips(big, "BigSettingsGear");
    FieldClips(little, "LittleSettingsGear");
    hub->BigSettingsGear = big;
    hub->LittleSettingsGear = little;
    Label(settings, "SettingsTitle", Lr("Настройки", "Settings"), 20, t - 45, 340, 50, 28);

    Label(settings, "LanguageLabel", Lr("Язык", "Language"), -150, t - 110, 160, 50, 22);
    Dropdown* language = MakeDropdown(settings, "LanguageDrop", {"Русский", "English"}, 80, t - 110, 260, 56);
    language->SetValueWithoutNotify(DataHelper::IsRussianFamily(DataHelper::CurLanguage) ? 0 : 1);
    language->RefreshShownValue();
    language->onValueChanged.AddListener([hub](int) { hub->LanguageChanged(); });
    hub->LanguageDrop = language;

    // One button a row: the Russian captions are long.
    ButtonObject(settings, "PrivacyButton", Lr("Конфиденциальность", "Privacy"), 0, t - 178, 400, 60,
                 [hub] { hub->PrivacyPolicy(); });
    ButtonObject(settings, "SocialButton", Lr("Мы в сети", "Community"), 0, t - 243, 400, 60,
                 [hub] { hub->SocialNetwork(); });
    if (o.logOutPanel)
        ButtonObject(settings, "LogOutButton", Lr("Сменить аккаунт", "Change account"), 0, t - 308, 400, 60,
                     [hub] { hub->LogOutClick(); });
}

void BuildAvatarPanel(CanvasParts& parts, GameObject* overlay, Settings& config) {
    Buttons* hub = parts.hub;
    // From under the main menu's friends row to the gap under its duel button.
    GameObject* panel = Panel(overlay, "AvatarPanel", 0, 0.5f, 500, 569, kSheet, "panel", false);
    FieldClips(panel, "AvatarPanel");
    hub->AvatarPanel = panel;
    parts.avatarPanel = panel;
    Label(panel, "AvatarTitle", Lr("Выберите аватар", "Choose an avatar"), 0, 245, 440, 50, 26);
    auto* handle = panel->AddComponent<AvatarHandle>();
    handle->UpdateAvatar_URL = config.ServerUrl("/update_avatar.php");
    handle->MyAvatar = hub->AvatarObject;
    AvatarShow sprites;
    for (int i = 1; i <= 24; ++i) {
        const int col = (i - 1) % 6, row = (i - 1) / 6;
        ButtonObject(panel, "Avatar" + std::to_string(i), "", -200 + col * 80.0f, 160 - row * 90.0f, 72, 72,
                     [handle, i] { handle->NewAvatarClicked(i); }, sprites.SpriteFor(i));
    }
    ButtonObject(panel, "AvatarCloseButton", Lr("Закрыть", "Close"), 0, -225, 200, 60, [hub] { hub->AvatarClose(); });
}

void BuildLogOutPanel(CanvasParts& parts, GameObject* overlay) {
    Buttons* hub = parts.hub;
    // The change-of-login block that Main hangs under it joins its bottom edge: one sheet
    // from under the expanded score panel to the gap under the menu's duel button.
    GameObject* panel = Panel(overlay, "LogOutPanel", 0, 125, 500, 240, kSheet, "panel", false);
    FieldClips(panel, "LogOutPanel");
    hub->LogOutPanel = panel;
    parts.logOutPanel = panel;
    Label(panel, "LogOutText", Lr("Выйти из аккаунта?", "Log out of this account?"), 0, 60, 440, 80, 26);
    ButtonObject(panel, "LogOutYes", Lr("Выйти", "Log out"), -110, -60, 190, 64, [hub] { hub->LogOut(); });
    ButtonObject(panel, "LogOutNo", Lr("Остаться", "Stay"), 110, -60, 190, 64, [hub] { hub->LogOutClose(); });
}

void BuildHelpPanel(const CanvasOptions& o, CanvasParts& parts, GameObject* overlay) {
    Buttons* hub = parts.hub;
    // Down to the gap above the bottom row: the leaderboard's row of buttons (down to 325
    // px below the centre) is covered whole, not cut by its edge.
    GameObject* panel = Panel(overlay, "HelpPanel", 0, 12.5f, 500, 695, kSheet, "panel", false);
    FieldClips(panel, "HelpPanel2");
    auto* text = Label(panel, "HelpText", o.helpText, 0, 30, 460, 540, 22);
    text->alignment = TextAnchor::UpperLeft;
    ButtonObject(panel, "HelpCloseButton", Lr("Понятно", "Got it"), 0, -280, 200, 60,
                 [hub] { hub->HelpButtonPressed(); });
    hub->HelpPanel2 = panel;
    parts.helpPanel = panel;
}

void BuildHelpButton(Buttons* hub, GameObject* overlay, float rowY) {
    GameObject* b = ButtonObject(overlay, "HelpButton2", "?", 210, rowY, 76, 76, [hub] { hub->HelpButtonPressed(); });
    FieldClips(b, "HelpButton2");
    hub->HelpButton2 = b;
}

void BuildAnswerSettingsPanel(const CanvasOptions& o, CanvasParts& parts, GameObject* overlay, float rowY) {
    Buttons* hub = parts.hub;
    // In the bottom row, clear of the score panel's expanded form.
    GameObject* button = ButtonObject(overlay, "AnswerSettingsButton", Lr("Фильтр", "Filter"),
                                      o.helpButton ? 80.0f : 190.0f, rowY, 150, 76,
                                      [hub] { hub->AnswerSettingsPressed(); });
    FieldClips(button, "AnswerSettingsButton");
    hub->AnswerSettingsButton = button;
    GameObject* panel =
        // Up to the score panel, over the main menu's friends row, and down to just above its
        // duel button (the lessons' low window stands below it).
        Panel(overlay, "AnswerSettings_block", 0, 90, 500, 580, kSheet, "panel", false);
    OnSwipe(panel, hub, &Buttons::AnswerSettingsPressed);
    FieldClips(panel, "AnswerSettingsPanel");
    Label(panel, "AnswerSettingsTitle", Lr("Поиск загадок", "Riddle search"), 0, 265, 440, 50, 26);
    hub->AnswerSettingsPanel = panel;
    parts.answerSettingsPanel = panel;
}

void BuildCompetitionPanel(CanvasParts& parts, GameObject* overlay) {
    Buttons* hub = parts.hub;
    GameObject* panel = Panel(overlay, "TournamentPanel", 0, 40, 500, 640, kSheet, "panel", false);
    FieldClips(panel, "TournamentPanel");
    parts.tournamentText = Label(panel, "TournamentText", "", 0, 30, 460, 540, 22);
    ButtonObject(panel, "TournamentCloseButton", Lr("Закрыть", "Close"), 0, -280, 200, 60,
                 [hub] { hub->StartTournament(); });
    hub->TournamentPanel = panel;
    parts.tournamentPanel = panel;
}

void BuildBugPanel(CanvasParts& parts, GameObject* overlay) {
    Buttons* hub = parts.hub;
    // Down to the gap under the main menu's duel button, so nothing there is cut by its edge.
    GameObject* panel = Panel(overlay, "BugFixPanel", 0, -27, 500, 514, kSheet, "panel", false);
    OnSwipe(panel, hub, &Buttons::CloseBugPanel);
    FieldClips(panel, "BugFixPanel");
    hub->BugMainText = Label(panel, "BugMainText", "", 0, 190, 460, 50, 24);
    InputField* input = MakeInput(panel, "BugMessage", "", 0, 30, 460, 240, 500);
    input->lineType = InputField::LineType::MultiLine;
    // The field draws its own placeholder (the hub sets both to the same hint): the
    // label stays for the hub but is not shown over the field.
    hub->BugPlaceHolder = Label(input->gameObject(), "BugPlaceHolder", "", 0, 0, 440, 220, 20, Color::Gray);
    hub->BugPlaceHolder->gameObject()->SetActive(false);
    hub->BugMessage = input;
    ButtonObject(panel, "BugSendButton", Lr("Отправить", "Send"), -110, -170, 190, 64, [hub] { hub->BugReport(); });
    ButtonObject(panel, "BugCloseButton", Lr("Закрыть", "Close"), 110, -170, 190, 64,
                 [hub] { hub->CloseBugPanel(); });
    hub->BugFixPanel = panel;
    parts.bugPanel = panel;
}

void BuildBackButton(const CanvasOptions& o, CanvasParts& parts, GameObject* overlay, float rowY) {
    Buttons* hub = parts.hub;
    auto action = o.backAction;
    GameObject* b = ButtonObject(overlay, "BackButton", Lr("Назад", "Back"), -190, rowY, 140, 76, [hub, action] {
        if (action)
            action(*hub);
        else
            hub->Close();
    });
    FieldClips(b, "BackButton");
    hub->BackButton = b;
    parts.backButton = b;
}

void BuildMusicSwitch(CanvasParts& parts, GameObject* overlay, float rowY) {
    Buttons* hub = parts.hub;
    GameObject* b = ButtonObject(overlay, "MusicButton", "", -70, rowY, 76, 76, [hub] { hub->Music(); });
    FieldClips(b, "MusicButton");
    GameObject* on = Picture(b, "m_on", "music_on", 0, 0, 60, 60)->gameObject();
    GameObject* off = Picture(b, "m_off", "music_off", 0, 0, 60, 60)->gameObject();
    const bool music = DataHelper::MusicOn == "yes";
    on->SetActive(music);
    off->SetActive(!music);
    hub->MusicButton = b;
    hub->m_on = on;
    hub->m_off = off;
    parts.musicButton = b;
}

void BuildMessagePanel(Buttons* hub, GameObject* overlay) {
    GameObject* shadow =
        Panel(overlay, "ShadowPanel", 0, 0, kCanvasWidth, kCanvasHeight, Color{0, 0, 0, 0.55f}, "", false);
    // A swipe on the shadow closes the message, only while one is shown.
    engine::Ref<Buttons> self = hub;
    Swipeable(shadow)->SetBoth([self] {
        if (self && self->ErrorDescrSwitchedON) self->CloseError();
    });
    FieldClips(shadow, "ShadowPanel");
    hub->ShadowPanel = shadow;
    GameObject* panel = Panel(overlay, "ErrorPanel", 0, 0, 470, 320, Color{1, 1, 1, 1}, "panel", false);
    OnSwipe(panel, hub, &Buttons::CloseError, SwipeWay::Down);
    FieldClips(panel, "ErrorMessagePanel");
    Text* text = Label(panel, "ErrorText", "", 0, 30, 430, 220, 24);
    text->bestFit = true;
    ButtonObject(panel, "ErrorOkButton", "OK", 0, -120, 160, 60, [hub] { hub->CloseError(); });
    hub->ErrorMessagePanel = panel;
    hub->ErrorMessageText = text;
}

void BuildLoadingIndicator(Buttons* hub, GameObject* overlay) {
    auto gearObj = [&](const char* name, float x, float y, float size) {
        GameObject* g = Picture(overlay, name, "gear", x, y, size, size)->gameObject();
        g->SetActive(false);
        FieldClips(g, name);
        return g;
    };
    hub->BigGear = gearObj("BigGear", -20, 20, 120);
    hub->MidGear = gearObj("MidGear", 65, 75, 80);
    hub->LittleGear = gearObj("LittleGear", 70, -35, 50);
    // Dark like the gears: the screens under it are light.
    Text* line = Label(overlay, "GearText", "", 0, -100, 500, 50, 22, Color{0.2f, 0.23f, 0.27f, 1});
    line->gameObject()->SetActive(false);
    FieldClips(line->gameObject(), "TextMessageObject");
    hub->TextMessageObject = line->gameObject();
}

}  // namespace scenes::hub_panels
