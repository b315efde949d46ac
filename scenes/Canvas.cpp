// The shared "Canvas" of every scene: the hub, its overlay and the clips the hub plays; the
// panels of the overlay are built in scenes/CanvasPanels.cpp.
#include "scenes/Canvas.h"
#include "scenes/AchieveNotice.h"

#include <map>

#include "core/Buttons.h"
#include "engine/services/Services.h"
#include "scenes/CanvasPanels.h"
#include "scenes/Widgets.h"

namespace scenes {

using namespace engine;

namespace {

// Keeps the hub's panels above the scene's own objects: the scene builder adds its
// objects after the canvas parts, so the overlay moves to the end once the build is over.
class CanvasOverlay : public Component {
public:
    // Moves only the overlay itself; the panels inside it keep the order in which `BuildCanvas`
    // made them.
    void Awake() override { gameObject()->SetAsLastSibling(); }
};

// Case-sensitive and matches anywhere in the name: "AnswerSettingsEnd 1" contains "End", but
// "StandartSliderDown" does not contain "Start".
bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// The size test must come first: for a name shorter than the tail the unsigned subtraction would
// wrap and `compare` would throw.
bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// In fades an object into view, Out fades it away, and Still gets no position or alpha track.
enum class ClipKind { In, Out, Still };

// Derives the clip's effect from its name alone; the first matching test wins, so the order
// matters. "AnswerButtonPressedStart" has to be caught as Still before the "Start" test would turn
// it into a fade-in.
ClipKind KindOf(const std::string& name) {
    // Turning, the expanded form of the score panel and the filter button's pressed look
    // change no visibility.
    if (Contains(name, "Rotat") || name == "ScorePanelLowStart" || name == "ScorePanelLowEnd" || name == "Blink" ||
        Contains(name, "ButtonPressed"))
        return ClipKind::Still;
    // These substring tests run before the "Up" suffix rule: "LevelUpStart" comes in and
    // "LevelUpEnd" goes out, although both contain "Up".
    if (Contains(name, "Start") || Contains(name, "Rise")) return ClipKind::In;
    if (Contains(name, "End") || Contains(name, "Fade")) return ClipKind::Out;
    // Exceptions to the final default, under which names ending in "Down" come in. They are
    // compared whole, so "SlideDown" goes out while "BigSliderDown" still comes in.
    static const char* const outs[] = {"SlideDown", "BigButtonDown", "HelpPointsDown", "BuyPanelDown2"};
    for (const char* o : outs)
        if (name == o) return ClipKind::Out;
    // The opposite exceptions: these two come in, and must be tested before the suffix rule below
    // would send them out.
    if (name == "SlideUp" || name == "BigButtonUp") return ClipKind::In;
    if (EndsWith(name, "Up") || EndsWith(name, "Up2")) return ClipKind::Out;
    return ClipKind::In;  // "...Down", "RightSlide", "LeftSlide": into view
}

// Creates a 0.4 second clip under the exact name given. In and Out are mirror images: one ends at
// zero offset and full alpha, where the other begins, so playing them in turn makes no jump.
AnimationClip MakeClip(const std::string& name) {
    const double length = 0.4;
    const Vector3 away{0, 40, 0};
    switch (KindOf(name)) {
        case ClipKind::In: {
            AnimationClip c = AnimationClip::Make(name, length);
            c.AddPosition(0, static_cast<float>(length), away, {});
            c.AddAlpha(0, static_cast<float>(length), 0, 1);
            return c;
        }
        case ClipKind::Out: {
            AnimationClip c = AnimationClip::Make(name, length);
            c.AddPosition(0, static_cast<float>(length), {}, away);
            c.AddAlpha(0, static_cast<float>(length), 1, 0);
            return c;
        }
        // Leaves the switch for the shared return below; the other two cases return on their own.
        case ClipKind::Still:
            break;
    }
    // Only these two exact names loop, and the loading gears use them. Other turning clips, such
    // as "RotateLevelStart", are also Still but play once.
    const bool loop = name == "Rotate" || name == "RotationBackwards";
    return AnimationClip::Make(name, length, loop ? AnimationClip::Loop : AnimationClip::Once);
}

}  // namespace

// Makes one clip per name, in the given order. An empty list, which `HubClipNames` gives for an
// unknown field, passes an empty set on to `Clips`.
Animation* HubClips(GameObject* obj, const std::vector<std::string>& names) {
    std::vector<AnimationClip> clips;
    clips.reserve(names.size());
    for (const auto& n : names) clips.push_back(MakeClip(n));
    return Clips(obj, clips);
}

// Keys are the hub's field names, not object names: the object "HelpPanel" built by
// `BuildHelpPanel` takes its clips from "HelpPanel2". A mistyped key raises no error and simply
// yields no names.
const std::vector<std::string>& HubClipNames(const std::string& field) {
    // Built once, on the first call. Keys must be unique, since a map keeps just one entry per
    // key; hence "LevelUp.ScorePanel" beside "ScorePanel".
    static const std::map<std::string, std::vector<std::string>> names = {
        {"QuestionBlock", {"StandartSliderDown", "StandartSliderUp"}},
        {"BigButton", {"SlideUp", "SlideDown", "RightSlide", "RightSlideEnd"}},
        {"NewRiddleButton", {"LeftSlide", "LeftSlideEnd", "BigNewGameStart", "BigNewGameEnd", "BigNewRiddleOfflineEnd"}},
        {"MusicButton", {"MusicStart", "MusicEnd", "LeftSlideButtonStart", "LeftSlideButtonEnd"}},
        {"TournamentButton", {"LeftSlideButton2Start", "LeftSlideButton2End", "TournamentEnd"}},
        {"MyRiddlesButton", {"PvPSettingsStart", "PvPSettingsEnd"}},
        {"AnswerSettingsButton",
         {"AnswerSettingsStart", "AnswerSettingsEnd", "AnswerSettingsEnd 1", "AnswerButtonPressedStart",
          "AnswerButtonPressedEnd"}},
        {"AnswerSettingsPanel", {"StandartSliderDown", "StandartSliderUp"}},
        {"RepostButton",
         {"RightSlideButtonStart", "RightSlideButtonEnd", "BanButtonStart", "BanButtonEnd", "LevelUpStart",
          "LevelUpEnd"}},
        {"HelpButton2", {"HelpButtonStart", "HelpButtonEnd"}},
        {"BackButton",
         {"BackStart", "BackEnd", "BigBackMidStart", "BigBackMidEnd", "BackNewRiddleStart", "BackNewRiddleEnd",
          "BigBackStart", "BigBackEnd", "BigBackOfflineEnd"}},
        {"AchievementPanel", {"LeaderboardStart", "LeaderboardEnd"}},
        {"LeaderBoardPanel", {"LeaderboardEnd"}},
        {"NewGameButton", {"BigButtonUp", "BigButtonDown"}},
        {"RiddleBlock", {"StandartSliderDown", "StandartSliderUp"}},
        {"BanBlock", {"BigSliderDown", "BigSliderUp"}},
        {"DropDown", {"BanRightSlideStart", "BanRightSlideEnd"}},
        {"Info", {"BanRightSlideStart2", "BanRightSlideEnd2"}},
        {"BanRiddleButton", {"BanBottomSlideStart", "BanBottomSlideEnd"}},
        {"MyRiddlesPanel", {"MyRiddlesStart", "MyRiddlesEnd"}},
        {"MyRiddlesResultPanel", {"MyRiddlesResultLongEnd", "MyRiddlesResultMidEnd"}},
        {"ScorePanel",
         {"ScorePanelStart", "ScorePanelEnd", "ScorePanelLowStart", "ScorePanelLowEnd", "ScorePanelLowLongEnd"}},
        {"HelpPanelSwitchButton", {"RotateLevelStart", "RotateLevelEnd"}},
        {"HelpPanel2", {"RiddleTextDown", "RiddleTextUp"}},
        {"TournamentPanel", {"RiddleTextDown", "RiddleTextUp"}},
        {"SettingsPanel", {"SettingsStart", "SettingsEnd"}},
        {"BigSettingsGear", {"RotationBigStart", "RotationBigEnd"}},
        {"LittleSettingsGear", {"RotationSmallStart", "RotationSmallEnd"}},
        {"AvatarPanel", {"AvatarStart", "AvatarEnd"}},
        {"LogOutPanel",
         {"ChangeLoginPanelStart", "ChangeLoginPanelEnd", "ChangeLoginPanelStartLong", "ChangeLoginPanelEndLong"}},
        {"BugFixPanel", {"BugFixPanelStart", "BugFixPanelEnd"}},
        {"ErrorMessagePanel", {"RiseObject", "FadeObject"}},
        {"ShadowPanel", {"ShadowStart", "ShadowEnd"}},
        {"BigGear", {"BigGearStart", "Rotate"}},
        {"MidGear", {"BigGearStart", "RotationBackwards"}},
        {"LittleGear", {"BigGearStart", "Rotate"}},
        {"TextMessageObject", {"FastAlphaStart"}},
        {"RadioPanel", {"RadioPanelStart", "RadioPanelEnd"}},
        // Objects of other screens that the hub plays clips on.
        {"ScorePanelLite", {"ScorePanelLiteEnd"}},
        {"HelpPanel", {"HelpPointsDown", "RiddleTextDown", "RiddleTextUp"}},
        {"TIPPanel", {"HelpPointsDown"}},
        {"pResults", {"WinLosePanelStart", "WinLosePanelEnd"}},
        {"StakePanel", {"StakePanelEnd"}},
        {"LevelUp.ScorePanel", {"LevelScoreStart", "LevelScoreEnd"}},
        {"PanelLevelUp", {"LevelUpSliderDown2", "LevelUpSliderUp2"}},
        {"BuyPanel", {"BuyPanelDown2"}},
        {"RepostPanel", {"RepostEnd", "MessagesEnd"}},
        {"SingleRepostPanel", {"SingleMessageEnd"}},
        {"DynamicsPanel", {"DynamicsEnd"}},
        {"LeaderBoardButton", {"ListOfLeadersStart", "ListOfLeadersEnd"}},
        {"RepostListButton", {"ListOfRepostsStart", "ListOfRepostsEnd"}},
    };
    // Static because the function returns a reference: a local empty vector would be gone by the
    // time the caller read it.
    static const std::vector<std::string> none;
    auto it = names.find(field);
    return it == names.end() ? none : it->second;
}

// Creates the canvas and hub, then runs the builder of each chosen option. The builders store
// their objects in the hub's fields, so the hub must exist first. Order matters among them too:
// the avatar panel copies `hub->AvatarObject`, which the score panel sets. Later panels also draw
// over earlier ones, which puts the message shade above the screens' panels and the loading gears
// above the shade.
CanvasParts BuildCanvas(const CanvasOptions& o) {
    using namespace hub_panels;
    CanvasParts parts;
    Settings& config = Application::Config();
    // Positions count from the canvas centre, with y growing upwards. The score panel, 80 high and
    // centred 50 below `top`, therefore leaves a 10 pixel gap at the edge.
    const float top = kCanvasHeight / 2;
    const float bottom = -kCanvasHeight / 2;

    // The null parent makes the canvas a root object; the overlay and the scene's own objects go
    // under it.
    GameObject* canvas = Node(nullptr, "Canvas", 0, 0, kCanvasWidth, kCanvasHeight);
    parts.canvas = canvas;
    auto* hub = canvas->AddComponent<Buttons>();
    parts.hub = hub;
    hub->pCanvas = canvas;
    hub->PHP_BugReport = config.ServerUrl("/bug_report.php");
    hub->PHP_NewFriend = config.ServerUrl("/new_friend.php");
    hub->RateAppUrl = config.Get("links", "rate_app");
    hub->PrivacyPolicyUrl = config.Get("links", "privacy_policy");
    hub->SocialNetworkUrl = config.Get("links", "social_network");

    // Everything of the hub sits in one overlay above the scene's own objects.
    GameObject* overlay = Node(canvas, "HubOverlay", 0, 0, kCanvasWidth, kCanvasHeight);
    // Added while the overlay is still the canvas's first child; the component later moves it
    // behind the scene's objects in sibling order, so that it draws over them.
    overlay->AddComponent<CanvasOverlay>();
    // The bottom row of buttons: back on the left, music beside it, help on the right.
    const float rowY = bottom + 60;

    // ---------------------------------------------------------------- score panel
    if (o.scorePanel) BuildScorePanel(o, parts, overlay, top);

    // ---------------------------------------------------------------- settings
    if (o.settingsPanel) BuildSettingsPanel(o, parts, overlay);

    // ---------------------------------------------------------------- avatar choice
    if (o.avatarPanel) BuildAvatarPanel(parts, overlay, config);

    // ---------------------------------------------------------------- log-out
    if (o.logOutPanel) BuildLogOutPanel(parts, overlay);

    // ---------------------------------------------------------------- help
    if (o.helpPanel) BuildHelpPanel(o, parts, overlay);
    // Independent of the help panel option. The filter button reads the same flag: with help
    // present it moves from x 190 to 80 and spans 5 to 155, clear of the help button, which starts
    // at 172.
    if (o.helpButton) BuildHelpButton(hub, overlay, rowY);

    // ---------------------------------------------------------------- search settings
    if (o.searchSettings) BuildAnswerSettingsPanel(o, parts, overlay, rowY);

    // ---------------------------------------------------------------- competition info
    if (o.competitionPanel) BuildCompetitionPanel(parts, overlay);

    // ---------------------------------------------------------------- bug report
    if (o.bugReport) BuildBugPanel(parts, overlay);

    // ---------------------------------------------------------------- back and music
    if (o.backButton) BuildBackButton(o, parts, overlay, rowY);
    // Sits between its neighbours in the bottom row: it spans x from -108 to -32, the back button
    // ends at -120 and the shifted filter button starts at 5.
    if (o.musicSwitch) BuildMusicSwitch(parts, overlay, rowY);

    // ---------------------------------------------------------------- message panel
    if (o.messagePanel) BuildMessagePanel(hub, overlay);

    // ---------------------------------------------------------------- loading indicator
    if (o.loadingIndicator) BuildLoadingIndicator(hub, overlay);

    // Every screen can show the notice of a completed achievement.
    BuildAchieveNotice(canvas, 300);
    // Members for options that were off are still null here, so a scene may use only the parts it
    // asked for.
    return parts;
}

}  // namespace scenes
