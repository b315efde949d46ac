#include "scenes/LessonWindow.h"

#include <type_traits>
#include <utility>

#include "community/MyRiddle.h"
#include "community/MyRiddlesList.h"
#include "community/NewRiddle.h"
#include "core/DataHelper.h"
#include "engine/anim/Animation.h"
#include "scenes/Canvas.h"
#include "scenes/Widgets.h"
#include "tutorials/LearningGame.h"
#include "tutorials/LearningLevelUp.h"
#include "tutorials/LearningListOfRiddles.h"
#include "tutorials/LearningLogin.h"
#include "tutorials/LearningMain.h"
#include "tutorials/LearningModeration.h"
#include "tutorials/LearningNewRiddles.h"
#include "tutorials/LearningPartners.h"
#include "tutorials/LearningTournament.h"
#include "tutorials/LessonPlayer.h"

namespace scenes {

using engine::AnimationClip;
using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

const Color kWindow{1, 0.97f, 0.86f, 1};
const Color kInk{0.22f, 0.16f, 0.08f, 1};
const char* const kNextLessonArrow = "Learning_Login_NextLessonStrelka_Strelka_1";

constexpr float kWindowW = 500, kWindowH = 250;
constexpr float kButtonsY = -90;  // the row of the window's buttons, in the window
constexpr float kProceedX = 160;
constexpr double kFade = 0.3;

// Keeps the lessons above the hub's overlay: made after it, it moves last after it did.
class LessonLayer : public engine::Component {
public:
    void Awake() override { gameObject()->SetAsLastSibling(); }
};

// Comes in (switching the object on) and goes out (switching it off at the end).
AnimationClip RiseIn(bool switchOn = true) {
    AnimationClip c = AnimationClip::Make("RiseObject", kFade);
    if (switchOn) c.AddActive(0, true);
    c.AddAlpha(0, static_cast<float>(kFade), 0, 1);
    return c;
}
AnimationClip FadeOut(bool switchOff = true, double length = kFade) {
    AnimationClip c = AnimationClip::Make("FadeObject", length);
    c.AddAlpha(0, static_cast<float>(length), 1, 0);
    if (switchOff) c.AddActive(static_cast<float>(length), false);
    return c;
}

// The window's clips for one position at height y.
void PositionClips(std::vector<AnimationClip>& clips, const std::string& p, float y, bool login) {
    const float len = 0.4f;
    AnimationClip move = AnimationClip::Make(p + "_2", len);
    move.AddActive(0, true).AddPosition(0, len, {0, y + 40, 0}, {0, y, 0}).AddAlpha(0, len, 0, 1);
    clips.push_back(std::move(move));

    AnimationClip resume = AnimationClip::Make(p + (login ? "_3" : ""), len);
    resume.AddActive(0, true)
        .AddPosition(0, 0, {0, y, 0}, {0, y, 0})
        .AddScale(0, len, {0.85f, 0.85f, 1}, {1, 1, 1})
        .AddAlpha(0, len, 0, 1);
    clips.push_back(std::move(resume));

    AnimationClip close = AnimationClip::Make(p + (login ? "_End_3" : "_End"), len);
    close.AddPosition(0, len, {0, y, 0}, {0, y - 40, 0}).AddAlpha(0, len, 1, 0).AddActive(len, false);
    clips.push_back(std::move(close));
}

// A clip that bobs the arrow next to a control: left of a wide one pointing right (a
// column of wide buttons leaves no room between them), else above it pointing down, or
// below it pointing up when there is no room above.
AnimationClip ArrowAt(const std::string& name, Vector3 at, engine::Vector2 size) {
    AnimationClip c = AnimationClip::Make(name, 1.0, AnimationClip::Loop);
    const float sideX = at.x - size.x / 2 - 26;
    const bool side = size.x >= 300 && sideX - 22 > -kCanvasWidth / 2;
    const bool below = !side && at.y + size.y / 2 + 60 > kCanvasHeight / 2;
    c.AddActive(0, !side && !below, "Down").AddActive(0, below, "Up").AddActive(0, side, "Right");
    c.AddAlpha(0, 0, 1, 1);
    Vector3 rest = side ? Vector3{sideX, at.y, 0}
                        : Vector3{at.x, below ? at.y - size.y / 2 - 24 : at.y + size.y / 2 + 24, 0};
    Vector3 away = side ? Vector3{rest.x - 10, rest.y, 0} : Vector3{rest.x, rest.y + (below ? -10.0f : 10.0f), 0};
    c.AddPosition(0, 0.5f, away, rest).AddPosition(0.5f, 1.0f, rest, away);
    return c;
}

AnimationClip ArrowClip(const std::string& name, GameObject* layer, GameObject* target) {
    if (!target) {
        AnimationClip none = AnimationClip::Make(name, 0.1);
        none.AddAlpha(0, 0, 0, 0);
        return none;
    }
    const Vector3 at = target->transform.position() - layer->transform.position();
    return ArrowAt(name, at, target->transform.size);
}

engine::Button* WindowButton(GameObject* parent, const char* name, const std::string& caption, float x, float y,
                             std::function<void()> onClick, bool active = true) {
    engine::Button* b = MakeButton(parent, name, caption, x, y, 140, 50, std::move(onClick));
    if (auto* t = b->gameObject()->GetComponentInChildren<engine::Text>(true)) t->fontSize = 20;
    Clips(b->gameObject(), {RiseIn(), FadeOut()});
    b->gameObject()->SetActive(active);
    return b;
}

// Makes room for one more row at the bottom of a panel, keeping its top and its
// controls where they are; returns the new row's height in the panel.
float AddBottomRow(GameObject* panel, float rowH) {
    for (GameObject* child : panel->children()) child->transform.localPosition.y += rowH / 2;
    panel->transform.localPosition.y -= rowH / 2;
    panel->transform.size.y += rowH;
    return -panel->transform.size.y / 2 + rowH / 2 + 5;
}

template <class R>
GameObject* ObjectOf(const engine::Ref<R>& r) {
    if constexpr (std::is_same_v<R, GameObject>)
        return r.get();
    else
        return r ? r->gameObject() : nullptr;
}

template <class T>
T* WithWindow(GameObject* canvas, GameObject* owner, LessonWindowOptions o) {
    auto* player = owner->AddComponent<T>();
    BuildLessonWindow(canvas, player, o);
    return player;
}

}  // namespace

GameObject* FindNamed(GameObject* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->name == name) return root;
    for (GameObject* child : root->children())
        if (GameObject* found = FindNamed(child, name)) return found;
    return nullptr;
}

GameObject* BuildLessonWindow(GameObject* parent, LessonPlayer* player, const LessonWindowOptions& o) {
    const auto LR = DataHelper::LR;
    engine::Ref<LessonPlayer> self = player;
    auto call = [self](void (LessonPlayer::*fn)()) {
        return [self, fn] {
            if (self) (self.get()->*fn)();
        };
    };

    GameObject* layer = Node(parent, "LessonOverlay", 0, 0, kCanvasWidth, kCanvasHeight);
    if (o.keepOnTop) layer->AddComponent<LessonLayer>();

    // The on/off switch and the reset control, in their own row of a settings panel.
    if (o.switchPanel) {
        const float y = AddBottomRow(o.switchPanel, 70);
        engine::Button* onOff = MakeButton(o.switchPanel, "LearningSwitch", "", -115, y, 210, 56,
                                           call(&LessonPlayer::TurnLearnings));
        player->l_on = Label(onOff->gameObject(), "l_on", LR("Обучение: вкл.", "Lessons: on"), 0, 0, 200, 50, 20)
                           ->gameObject();
        player->l_off = Label(onOff->gameObject(), "l_off", LR("Обучение: выкл.", "Lessons: off"), 0, 0, 200, 50, 20)
                            ->gameObject();
        player->l_off->SetActive(false);
        engine::Button* reset = MakeButton(o.switchPanel, "LearningReset", LR("Сбросить обучение", "Reset lessons"), 115,
                                           y, 210, 56, call(&LessonPlayer::ResetLessons));
        if (auto* t = reset->gameObject()->GetComponentInChildren<engine::Text>(true)) t->fontSize = 18;
    }

    // ---- the window
    GameObject* scroll = Panel(layer, "Scroll", 0, 0, kWindowW, kWindowH, kWindow, "panel", false);
    std::vector<AnimationClip> clips;
    const float heights[] = {o.midY, o.lowY, o.commonY};
    for (size_t i = 0; i < LessonPlayer::Positions().size(); ++i)
        PositionClips(clips, LessonPlayer::Positions()[i], heights[i], o.login);
    clips.push_back(FadeOut(true, 0.4));
    Clips(scroll, clips);

    GameObject* textPart = Node(scroll, "ScrollTextObject", 0, 28, kWindowW - 24, kWindowH - 80);
    Clips(textPart, {RiseIn(false), FadeOut(false)});
    engine::Text* text = Label(textPart, "ScrollText", "", 0, 0, kWindowW - 24, kWindowH - 80, 20, kInk);
    text->bestFit = true;

    engine::Button* end = WindowButton(scroll, "EndButton", LR("Завершить", "Stop"), -kProceedX, kButtonsY,
                                       call(&LessonPlayer::EndQuestion));
    engine::Button* pause = WindowButton(scroll, "PauseButton", LR("Пауза", "Pause"), 0, kButtonsY,
                                         call(&LessonPlayer::PauseSwitch));
    engine::Button* next = WindowButton(scroll, "ProceedButton", LR("Далее", "Next"), kProceedX, kButtonsY,
                                        call(&LessonPlayer::NextLearning));
    // The answers come over the buttons while the question is asked.
    engine::Button* yes =
        WindowButton(scroll, "Yes", LR("Да", "Yes"), -80, kButtonsY, call(&LessonPlayer::EndLessons), false);
    engine::Button* no =
        WindowButton(scroll, "No", LR("Нет", "No"), 80, kButtonsY, call(&LessonPlayer::ResumeLessons), false);

    // ---- the arrow, drawn over the window
    GameObject* arrow = Node(layer, "Strelka", 0, 0, 44, 44, false);
    Label(arrow, "Down", "▼", 0, 0, 44, 44, 40, Color{0.85f, 0.2f, 0.1f, 1});
    Label(arrow, "Up", "▲", 0, 0, 44, 44, 40, Color{0.85f, 0.2f, 0.1f, 1})->gameObject()->SetActive(false);
    Label(arrow, "Right", "▶", 0, 0, 44, 44, 40, Color{0.85f, 0.2f, 0.1f, 1})->gameObject()->SetActive(false);
    std::vector<AnimationClip> arrowClips = {RiseIn(), FadeOut()};
    // The welcome lesson's arrow points at the proceed button of the window in the middle.
    arrowClips.push_back(ArrowAt(kNextLessonArrow, {kProceedX, kButtonsY + o.midY, 0}, {140, 50}));
    for (const ArrowTarget& t : o.arrows) arrowClips.push_back(ArrowClip(t.clip, layer, t.target));
    Clips(arrow, arrowClips);

    // ---- the pause panel
    engine::Button* resume = MakeButton(layer, "QuestionPause", LR("Обучение на паузе: продолжить ▶", "Lessons paused: resume ▶"),
                                        o.pauseX, o.pauseY, o.pauseW, 52, call(&LessonPlayer::PauseSwitch));
    if (auto* t = resume->gameObject()->GetComponentInChildren<engine::Text>(true)) t->fontSize = o.pauseW < 380 ? 15 : 18;
    Clips(resume->gameObject(), {RiseIn(false), FadeOut(false, 0.4)});
    resume->gameObject()->SetActive(false);

    player->Scroll = scroll;
    player->ScrollTextObject = textPart;
    player->ScrollText = text;
    player->Strelka = arrow;
    player->EndButton = end->gameObject();
    player->PauseButton = pause->gameObject();
    player->ProceedButton = next->gameObject();
    player->Yes = yes->gameObject();
    player->No = no->gameObject();
    player->QuestionPause = resume->gameObject();
    return layer;
}

// ---------------------------------------------------------------- the screens

void BuildMainLessons(const CanvasParts& parts) {
    GameObject* canvas = parts.canvas;
    LessonWindowOptions o;
    o.switchPanel = parts.settingsPanel;
    o.pauseY = 260;  // in the gap between the friends row and the question block
    // Over the question block edge to edge, between the friends row and the big button:
    // no button of the menu is cut in half by the window's edge.
    o.midY = 123;
    o.commonY = 123;
    // Low: from the duel button down over the bottom rows, below the search settings and
    // below the lessons' row of the settings panel.
    o.lowY = -330;
    auto at = [canvas](const char* name) { return FindNamed(canvas, name); };
    auto* lessons = canvas->AddComponent<LearningMain>();
    GameObject* layer = BuildLessonWindow(canvas, lessons, o);
    // Aimed once the window is built: the settings lessons point into the panel's new row.
    const std::vector<ArrowTarget> arrows = {
        {"Learning_Main_Settings_Strelka_1", at("AnswerSettingsButton")},
        {"Learning_Main_Settings_Strelka_2", at("TopicDropDown")},
        {"Learning_Main_Razgadat_Strelka_1", at("BigButton")},
        {"Learning_Main_PVP_Strelka", at("DuelButton")},
        {"Learning_Main_Zagadat_1", at("NewRiddleButton")},
        {"Learning_Main_TOURNAMENT_Strelka_1", at("TournamentButton")},
        {"Learning_Main_Scores_Strelka_1", at("ScoreText")},
        {"Learning_Main_Scores_Strelka_2", at("UnSpentButton")},
        {"Learning_Main_Scores_Strelka_3", at("ScoreArrow")},
        {"Learning_Main_CommonSettings1_Strelka_1", at("ScoreSettingsButton")},
        {"Learning_Main_UserSettings1_Strelka_1", at("LogOutButton")},
        {"Learning_Main_UserSettings1_Strelka_2", at("SocialButton")},
        {"Learning_Main_UserSettings1_Strelka_3", at("RateButton")},
        {"Learning_Main_UserSettings1_Strelka_4", at("LearningSwitch")},
        {"Learning_Main_UserSettings1_Strelka_5", at("BugButton")},
        {"Learning_Main_UserSettings1_Strelka_6", at("RadioButton")},
        {"Learning_Main_UserSettings1_Strelka_7", at("LanguageDrop")},
        {"Learning_Main_Winnings_Strelka_1", at("FriendsButton")},
        {"Learning_Main_LevelUp_Strelka_1", at("UnSpentButton")},
        {"Learning_Main_Achieves_Strelka", at("RepostButton")},
    };
    std::vector<AnimationClip> clips;
    for (const ArrowTarget& t : arrows) clips.push_back(ArrowClip(t.clip, layer, t.target));
    Clips(lessons->Strelka.get(), clips);
}

void BuildPlayLessons(const CanvasParts& parts) {
    GameObject* canvas = parts.canvas;
    auto at = [canvas](const char* name) { return FindNamed(canvas, name); };
    LessonWindowOptions o;
    // Between the letters and the bottom row, on the screen, left of the review button.
    o.pauseX = -78;
    o.pauseY = -350;
    o.arrows = {
        {"Learning_Game_Time_Strelka_1", at("Timer")},
        {"Learning_Game_Stake_Strelka_1", at("StakePanel")},
        {"Learning_Game_Erase_Strelka_1", at("Answer")},
        {"Learning_Game_Hints0_Strelka_1", at("HelpButton")},
        {"Learning_Game_Hints1_Strelka_1", at("ScorePanelLite")},
        {"Learning_Game_Hints2_Strelka_1", at("OpenLetterButton")},
        {"Learning_Game_Hints3_Strelka_1", at("ShowTipButton")},
        {"Learning_Game_Hints4_Strelka_1", at("AskFriendsButton")},
        {"Learning_Game_Ads_Strelka_1", at("WinAdsVideo")},
        {"Learning_Game_Rate_Strelka_1", at("RepostButton")},
        {"Learning_Game_Rate_Strelka_2", at("ShareButton")},
        {"Learning_Game_Ban_Strelka_1", at("BanButton")},
    };
    WithWindow<LearningGame>(canvas, canvas, o);
}

void BuildLoginLessons(GameObject* canvas, GameObject* manager, GameObject* settingsPanel) {
    auto at = [canvas](const char* name) { return FindNamed(canvas, name); };
    LessonWindowOptions o;
    o.login = true;
    // Under the ban screens, which the scene keeps above everything.
    o.keepOnTop = false;
    // Below the ONLINE and OFFLINE buttons, clear of the settings and of the loading effect.
    o.pauseX = 40;
    o.pauseY = -395;
    // Each position covers whole fields of the login page: the middle one its buttons
    // below the password, the upper one the login and password rows.
    o.midY = -55;
    o.commonY = 196;
    o.switchPanel = settingsPanel;
    o.arrows = {
        {"Learning_Login_Settings_Strelka_1", at("BigSettingsGear")},
        {"Learning_Login_OnlineGame_Strelka_1", at("LoginButton")},
        {"Learning_Login_OfflineGame_Strelka_1", at("OfflineLoginButton")},
    };
    WithWindow<LearningLogin>(canvas, manager, o);
}

LearningLevelUp* BuildLevelUpLessons(GameObject* canvas) {
    auto at = [canvas](const char* name) { return FindNamed(canvas, name); };
    LessonWindowOptions o;
    o.lowY = -330;
    o.pauseY = 330;
    o.arrows = {
        {"Learning_LevelUp_Riddler_Strelka_1", at("LevelUpTorso")},  // the riddle slots' perk, in the middle
        {"Learning_LevelUp_Upgrade_Strelka_1", at("BuyPanel")},
        {"Learning_LevelUp_Reset_Strelka_1", at("ResetButton")},
    };
    return WithWindow<LearningLevelUp>(canvas, canvas, o);
}

LearningNewRiddles* BuildNewRiddleLessons(GameObject* canvas, GameObject* switchPanel) {
    LessonWindowOptions o;
    o.switchPanel = switchPanel;
    // Below the blocks' fields (the first step's go-on button stands lower).
    o.pauseY = -216;
    if (auto* w = canvas->GetComponent<NewRiddle>())
        o.arrows = {
            {"Learning_NewRiddle_Tematika_Strelka_1", ObjectOf(w->TopicDropDown)},
            {"Learning_NewRiddle_Difficult_Strelka_1", ObjectOf(w->CostInput)},
            {"Learning_NewRiddle_Type_Strelka_1", ObjectOf(w->TypeDropDown)},
            {"Learning_NewRiddle_Text_Strelka_1", ObjectOf(w->QuestionInput)},
            {"Learning_NewRiddle_Hint_Strelka_1", ObjectOf(w->TipInput)},
            {"Learning_NewRiddle_Answer_Strelka_1", ObjectOf(w->AnswerInput)},
            {"Learning_NewRiddle_Answer_Strelka_2", ObjectOf(w->AnswerInput1)},
            {"Learning_NewRiddle_Alt_Strelka", ObjectOf(w->TurnAltButton)},
            {"Learning_NewRiddle_Agree_Strelka_1", ObjectOf(w->AgreeButton)},
        };
    return WithWindow<LearningNewRiddles>(canvas, canvas, o);
}

LearningListOfRiddles* BuildListLessons(GameObject* canvas, GameObject* switchPanel) {
    LessonWindowOptions o;
    o.switchPanel = switchPanel;
    // In the bottom row, between the back and help buttons: the slots and the statistics
    // of the selected one fill the screen above.
    o.pauseX = 26;
    o.pauseY = -420;
    o.pauseW = 280;
    if (auto* l = canvas->GetComponent<MyRiddlesList>())
        o.arrows = {
            {"Learning_LIST_Common2_Strelka_1", ObjectOf(l->FIRST_RIDDLE)},
            {"Learning_LIST_Status_Strelka_1", ObjectOf(l->RiddleModerationStatement_TEXT)},
            {"Learning_LIST_Modify_Strelka_1", ObjectOf(l->EditButton)},
            {"Learning_LIST_Delete_Strelka_1", ObjectOf(l->DeleteButton)},
            {"Learning_LIST_Messages_Strelka_1", ObjectOf(l->RepostListButton)},
        };
    return WithWindow<LearningListOfRiddles>(canvas, canvas, o);
}

LearningModeration* BuildModerationLessons(GameObject* canvas, GameObject* switchPanel) {
    auto at = [canvas](const char* name) { return FindNamed(canvas, name); };
    LessonWindowOptions o;
    o.switchPanel = switchPanel;
    o.arrows = {
        {"Learning_Moderation_Check_Strelka", at("NewModerButton")},
        {"Learning_Moderation_Agree_Strelka", at("AgreeButton")},
        {"Learning_Moderation_Decline_Strelka", at("DeclineButton")},
    };
    return WithWindow<LearningModeration>(canvas, canvas, o);
}

LearningPartners* BuildPartnersLessons(GameObject* canvas, GameObject* switchPanel) {
    LessonWindowOptions o;
    o.switchPanel = switchPanel;
    o.arrows = {{"Learning_Partners_Settings_Strelka_1", FindNamed(canvas, "BigSettingsGear")}};
    return WithWindow<LearningPartners>(canvas, canvas, o);
}

LearningTournament* BuildLeaderboardLessons(GameObject* canvas, GameObject* switchPanel) {
    auto at = [canvas](const char* name) { return FindNamed(canvas, name); };
    LessonWindowOptions o;
    o.switchPanel = switchPanel;
    o.arrows = {
        {"Learning_Leaderboard_Tournament_Strelka_1", at("TournamentButton")},
        {"Learning_Leaderboard_Participant_Strelka_1", at("TableRanking")},
        {"Learning_Leaderboard_MyPosition_Strelka_1", at("UserPosition")},
        {"Learning_Leaderboard_Achieve_Strelka_1", at("AchievementButton")},
    };
    return WithWindow<LearningTournament>(canvas, canvas, o);
}

}  // namespace scenes
