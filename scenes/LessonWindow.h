#pragma once
// The lesson window of a screen's lesson controller, as scene data: the layer
// "LessonOverlay" with the window "Scroll" (its text part "ScrollTextObject" with the
// text "ScrollText", the buttons "EndButton", "PauseButton", "ProceedButton" and the
// answers "Yes" and "No" of the stop question), the pointer arrow "Strelka" and the pause
// panel "QuestionPause" (a button that resumes). The window carries the clips of its
// three positions ("Learning_Mid", "Learning_Low", "Learning_Main_Common", each as P_2,
// P and P_End, or P_2, P_3 and P_End_3 on the login screen) and "FadeObject"; the arrow
// carries one clip per lesson that points, each aimed at its control.
//
//   auto* lessons = canvas->AddComponent<LearningMain>();
//   scenes::LessonWindowOptions o;
//   o.arrows = {{"Learning_Main_Razgadat_Strelka_1", bigButton}, ...};
//   scenes::BuildLessonWindow(canvas, lessons, o);
//
// The per-screen builders below put the controller where its screen's code finds it.
#include <string>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/ui/Ui.h"

class LessonPlayer;
class LearningLevelUp;
class LearningListOfRiddles;
class LearningModeration;
class LearningNewRiddles;
class LearningPartners;
class LearningTournament;

namespace scenes {

struct CanvasParts;

// An arrow clip and the control it points at (none: the clip shows no arrow, for a
// control this build of the screen does not have).
struct ArrowTarget {
    std::string clip;
    engine::GameObject* target = nullptr;
};

struct LessonWindowOptions {
    // Where the window stands in each position (its centre's height on the screen).
    float midY = -30;
    float lowY = -355;
    float commonY = 250;
    // Where the pause panel stands, and its width (a narrow one has a smaller caption).
    float pauseX = 0;
    float pauseY = 300;
    float pauseW = 380;
    // The login screen's clip suffixes ("_3", "_End_3").
    bool login = false;
    // Keep the lessons above the hub's overlay (its panels are lesson targets).
    bool keepOnTop = true;
    // A settings panel that gets the on/off switch (with the indicators "l_on" and
    // "l_off") and the reset control in a new row at its bottom.
    engine::GameObject* switchPanel = nullptr;
    std::vector<ArrowTarget> arrows;
};

// Builds the lesson layer under `parent` and fills the controller's scene references.
// Returns the layer.
engine::GameObject* BuildLessonWindow(engine::GameObject* parent, LessonPlayer* player,
                                      const LessonWindowOptions& options);

// The first object of that name at or below `root`, active or not.
engine::GameObject* FindNamed(engine::GameObject* root, const std::string& name);

// ---- the screens' lesson controllers
// "Main": LearningMain on "Canvas", with the switch in the hub's settings panel.
void BuildMainLessons(const CanvasParts& parts);
// "PlayRiddle": LearningGame on "Canvas".
void BuildPlayLessons(const CanvasParts& parts);
// "LoginMain": LearningLogin on the manager object, with the switch in the login settings.
void BuildLoginLessons(engine::GameObject* canvas, engine::GameObject* manager, engine::GameObject* settingsPanel);
// "LevelUp": LearningLevelUp on "Canvas" (no on/off switch on that screen).
LearningLevelUp* BuildLevelUpLessons(engine::GameObject* canvas);
// The screens below call these last in their builders, once their own controls (the
// arrows' targets) and components are on "Canvas"; `switchPanel` is the screen's settings
// panel for the on/off switch, when it has one.
// "NewRiddle": LearningNewRiddles, aimed at the controls of the NewRiddle on the canvas.
LearningNewRiddles* BuildNewRiddleLessons(engine::GameObject* canvas, engine::GameObject* switchPanel = nullptr);
// "ListOfRiddles": LearningListOfRiddles, aimed at the controls of the MyRiddlesList on the canvas.
LearningListOfRiddles* BuildListLessons(engine::GameObject* canvas, engine::GameObject* switchPanel = nullptr);
// "Z_ModerateRiddle": LearningModeration ("NewModerButton", "AgreeButton", "DeclineButton").
LearningModeration* BuildModerationLessons(engine::GameObject* canvas, engine::GameObject* switchPanel = nullptr);
// "Partners": LearningPartners ("BigSettingsGear" opens the filters).
LearningPartners* BuildPartnersLessons(engine::GameObject* canvas, engine::GameObject* switchPanel = nullptr);
// "LeaderBoard": LearningTournament ("TournamentButton", "TableRanking", "UserPosition",
// "AchievementButton").
LearningTournament* BuildLeaderboardLessons(engine::GameObject* canvas, engine::GameObject* switchPanel = nullptr);

}  // namespace scenes
