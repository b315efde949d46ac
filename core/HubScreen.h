#pragma once
// What a screen answers the screen hub (Buttons) with. A screen component mixes it in
// beside engine::Component, as the engine's pointer handlers are mixed in:
//
//   class GetRepost : public engine::Component, public IHubScreen { ... };
//
// The hub calls every active component of the scene that implements it, ordered by
// HubOrder() and then by creation; that order is the documented order of closing (the
// hub's shared panels first, then the feed, the hub's scene panels, the screen's own,
// the achievements, the lesson window, the competition and the friends). Every call
// has an empty default: a screen overrides what it has. The hub names no screen class;
// a screen may use the hub freely.
#include <functional>
#include <vector>

class IHubScreen {
public:
    // Where a screen's rows stand in the order of closing.
    enum Order {
        kFeed = 10,          // the main menu's feed (before the hub's search settings)
        kHub = 20,           // the hub's own scene panels
        kScreen = 30,        // a screen's own panels
        kAchievements = 35,  // the achievements panel of the leaderboard
        kLessons = 40,       // a lesson controller: its window closes after the screen's panels
        kCompetition = 50,   // the competition progress of the main menu
        kFriends = 60,       // the friends, duel and comments panels of the main menu
    };

    virtual ~IHubScreen() = default;
    virtual int HubOrder() const { return kScreen; }

    // ---- the back key and the way back
    // Closes this screen's open panels; true when any was open (the press ends there).
    virtual bool CloseOpenPanels() { return false; }
    // The back key found no open panel and the scene's way back is the screen's own (the
    // duel room's exit panel); true when the screen took the press.
    virtual bool TakeBackKey() { return false; }
    // The hub's way back (Close) stays within the screen (the riddle-writing's second step
    // goes back to its first); true when the screen took it.
    virtual bool TakeWayBack() { return false; }

    // ---- entry and exit
    // The scene's entry clips: the screen's own, after the hub's.
    virtual void SceneStarted() {}
    // The scene is being left (its exit clips): closes whatever of the screen is still open.
    virtual void SceneClosing() {}
    // The main menu's or the play screen's block closes, with or without a scene change
    // (the riddle search closes it before the play screen loads).
    virtual void BlockClosing() {}
    // The play screen's block comes back showing the results.
    virtual void ResultsOpening() {}

    // ---- language
    // Sets the screen's captions in the current language (at the scene's start).
    virtual void Relabel() {}
    // The language was switched: the screen shows itself in the new one without a scene
    // reload; true when it did. `toggle`: the switch came from the language toggle rather
    // than the drop-down.
    virtual bool ReloadInLanguage(bool /*toggle*/) { return false; }

    // ---- the hub's panels as the screens see them
    // The message panel closed.
    virtual void MessageClosed() {}
    // The search settings opened or closed.
    virtual void SearchSettingsShown(bool /*open*/) {}
    // The search settings close: the screen that owns the search stores what changed.
    virtual void SaveSearchSettings() {}
    // The hub's play button: the screen that finds riddles starts (online or offline);
    // true when it did.
    virtual bool StartRiddle(bool /*offline*/) { return false; }

    // ---- lessons
    // A hub panel (the score panel, the settings) was toggled: the lesson script goes on.
    virtual void NextLesson() {}
};

// Every active IHubScreen of the scene, in the hub's order.
std::vector<IHubScreen*> HubScreens();

// What of the hub is on screen, for the lessons to read.
struct HubShown {
    static inline bool FullScore = false;      // the score panel is expanded
    static inline bool SettingsPanel = false;  // the hub's settings panel is open
    static inline bool SlowStart = false;      // the loading indicator showed its follow-up texts
};

// What core announces to the subsystems, whatever screen is shown. A subsystem adds
// its work when its code is loaded (a static initialiser in the file that owns the
// state it touches), so core names none of them.
enum class GameEvent {
    Boot,             // the start-up has read the stored settings (the lessons load theirs)
    LanguageToggled,  // the language toggle switched the language (results are asked for again)
    AppRated,         // the player opened the store page to rate the game (an achievement counts it)
    StatsReset,       // DataHelper::ResetAllStats: the player's stats go (the riddle hand-over with them)
    FullStatsReset,   // the same for a new player (ResetAllStats(true)): the pending score decrease goes too
    SessionReset,     // DataHelper::ResetGameSession: the game session ends (the riddle request flag with it)
};
bool OnGameEvent(GameEvent event, std::function<void()> work);  // returns true, to initialise a static with
void RaiseGameEvent(GameEvent event);
// Each hold says the language toggle must wait (the play screen's riddle request is under way).
std::vector<std::function<bool()>>& LanguageToggleHolds();
