#pragma once
// What the hub (`Buttons`) knows of a scene: one profile per scene name, registered
// by the scene's builder (scenes/) beside its scene. The hub reads the profile of
// `DataHelper::CurrentScene` (or of `PreviosScene` while that scene is left) and
// never a scene's name; a name without a profile gets the defaults below.
//
//   RegisterSceneProfile("LeaderBoard", {.showsScore = true, .backClosesCompetition = true,
//                                        .backClosesHelp = true, .openedBy = &Buttons::LeaderBoard});
#include <string>

class Buttons;

// What the back key does when no panel was open.
enum class BackKey {
    WayBack,      // the screens' own back key (IHubScreen::TakeBackKey), else `Close()`
    ScreensOnly,  // the screens' own back key only (the duel room leaves by its exit panel)
    LogOut,       // `LogOut()` (the menus)
    Exit,         // `Exit()`, the game quits (the login)
};

// A scene the hub's own operations go to by their role rather than by a button.
enum class HubRole {
    None,
    Menu,         // the online main menu: `MainScene()` and, by default, the way back
    OfflineMenu,  // the offline menu: the way back in offline play; the hub plays its block's
                  // entry and exit clips itself, and its screens get no `SceneStarted()`
    DuelResults,  // `AfterPVP()` loads it
};

// A hub operation that opens one scene (`&Buttons::LevelUp`, `&Buttons::LogOut`, ...).
using HubOp = void (Buttons::*)();

struct SceneProfile {
    HubRole role = HubRole::None;
    bool showsScore = false;  // `OpenScore()` brings the score panel in on entry
    bool hidesScore = false;  // entering it (or closing its block) takes the score panel away
    bool playScene = false;   // a play screen: its entry and exit clips are the riddle block's,
                              // a change to it again reloads, and a back key with no game
                              // there counts as handled
    bool keepsIndicator = false;  // the loading indicator stays on through the entry
    BackKey backKey = BackKey::WayBack;
    // The hub's own scene panels that the back key closes (competition info first).
    bool backClosesCompetition = false;
    bool backClosesHelp = false;
    bool backClosesSearchSettings = false;
    bool settingsStepLesson = false;  // the settings gear moves the scene's lesson on
    std::string wayBack{};   // where `Close()` goes from here (empty: the screens' way back, else the menu)
    std::string reloadAs{};  // the scene the language toggle reloads (empty: the same name)
    HubOp openedBy = nullptr;  // the hub operation that opens this scene
};

// Sets the profile of a scene name (a second call for the name replaces it).
void RegisterSceneProfile(const std::string& scene, const SceneProfile& profile);
// The profile of a scene name; the defaults for a name without one.
const SceneProfile& SceneProfileOf(const std::string& scene);
// The scene that the hub operation opens, or of the role; empty when none is registered.
std::string SceneOpenedBy(HubOp op);
std::string SceneWithRole(HubRole role);
