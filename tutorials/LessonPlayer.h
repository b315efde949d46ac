#pragma once
// The lesson player every screen's lesson controller is made of. It shows at most one
// lesson at a time in the lesson window, with the pointer arrow at the control the
// lesson is about; the player goes on to the next lesson, pauses the tutorials, stops
// them (after a question) or resets them, and finished lessons are stored in Learning.
//
// The screens only report what changed: they set a flag of their controller and call
// its NextLearning; before they leave the scene with a lesson window open they call
// EndLessonAndExit. A call while a window is shown finishes that lesson, and the next
// one that qualifies shows a second later.
//
// Each controller class (LearningMain, LearningGame, ...) has its own static flags
// EndTransition, LevelTransition and Pause, its own lesson list and a few variants of
// the common behaviour, which it hands to this class when it is made.
#include <functional>
#include <string>
#include <vector>

#include "core/HubScreen.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Ui.h"
#include "tutorials/LessonTexts.h"

// Each controller answers the hub (IHubScreen) for its own screen: the back key, the
// scene's or the block's exit end a shown lesson, and the hub's panels move the script on.
class LessonPlayer : public engine::Component, public IHubScreen {
public:
    using Obj = engine::Ref<engine::GameObject>;

    // ---- scene data
    Obj Scroll;            // the lesson window; placed and shown by its position clips
    Obj ScrollTextObject;  // the part of the window that carries the text; faded in and out
    engine::Ref<engine::Text> ScrollText;
    Obj Strelka;  // the pointer arrow; each lesson with an arrow plays its own clip on it
    Obj EndButton, ProceedButton, PauseButton;  // stop, next lesson, pause
    Obj Yes, No;                                // the answers to the stop question
    Obj QuestionPause;                          // shown while the tutorials are paused; its button resumes
    Obj l_on, l_off;  // the on/off switch's indicators in a settings panel; optional
    ENGINE_REQUIRED(Scroll, ScrollTextObject, ScrollText, Strelka, EndButton, ProceedButton, PauseButton, Yes, No,
                    QuestionPause)

    // ---- state
    std::string curLearning;         // key of the lesson being shown
    std::string curText;             // its current text, restored after the stop question
    std::string curScrollAnimation;  // the window position last played; empty when not placed
    std::string FromPauseAnim = "_2";  // suffix of the next position clip
    bool StrelkaShown = false;
    bool ScrollShown = false;   // the window has been placed at least once on this screen
    bool EndThisScene = false;  // the player stopped the tutorials on this screen

    // A new screen has no window up: a window flag left by a screen that was left
    // without closing its lesson would otherwise hold every lesson back.
    void Awake() override;
    // The scene start: indicators, flags, then the pause panel or the first lesson.
    void Start() override;

    // ---- the window's buttons and the screens' calls
    void NextLearning();
    void PauseSwitch();
    void EndQuestion();
    void EndLessons();     // Yes
    void ResumeLessons();  // No
    void TurnLearnings();  // the on/off switch of a settings panel
    void ResetLessons();
    void EndLessonAndExit();

    // The lesson script: the common checks, then the screen's own list.
    void FindLearnings();

    int HubOrder() const override { return kLessons; }

    // ---- used by the lesson scripts
    void PosScroll(const std::string& curAnim);
    void PosStrelka(const std::string& curAnim);
    engine::Routine FadeText(float sec, float sec2, std::string newTextString, std::string begginLearning,
                             bool transition);
    engine::Routine NewText(float sec, std::string NewText, std::string begginLearning, bool transition);
    engine::Routine DelayedPosStrelka(float sec, std::string curAnim);
    engine::Routine FadeQuestion(float sec);
    engine::Routine YesNoStart();
    engine::Routine FadeScrollAndStrelkaAndNewLearning();

    // The stop question in the interface language.
    static std::string StopQuestion();

    // The window position clips a scene supplies for each position P: P + "_2" (show or
    // move there), P (first show after a resume) and P + "_End" (close on pause); the
    // login screen uses P + "_3" and P + "_End_3" for the last two.
    static const std::vector<std::string>& Positions();

protected:
    // Ends the lesson when its window is shown; true when it did.
    bool EndShownLesson();
    // NextLearning when the current scene is `scene`.
    void NextLessonOn(const char* scene);

    // How a controller differs from the common behaviour.
    struct Variant {
        bool* EndTransition = nullptr;
        bool* LevelTransition = nullptr;
        bool* Pause = nullptr;
        // Flags the scene start clears besides EndTransition.
        std::vector<bool*> clearedAtStart;
        // The lessons whose being done hides the pause panel at the scene start.
        std::vector<const bool*> allDone;
        // Whether a screen's Pause stops the script now (default: Pause is set).
        std::function<bool()> pauseBlocks;
        bool blockedByFullScore = true;  // the expanded score panel stops the script
        bool login = false;              // "_3" clips; the scene start never runs the script
        bool arrowGuard = true;          // no arrow while paused, off or leaving
        bool yesSetsEndThisScene = true;
        bool yesTouchesIndicators = true;
        std::function<void()> onPlaced;  // the window was placed
        std::function<void()> onResume;  // the tutorials were resumed from the pause panel
    };

    explicit LessonPlayer(Variant v) : v_(std::move(v)) {}

    // One lesson as it is shown.
    struct Lesson {
        std::string key, window, arrow, text;
        bool hasSecond = false;
        std::string second;
        float delay = 0, gap = 1.3f;
    };
    // The lesson in the interface language.
    static Lesson From(const lessons::LessonData& d);
    // The lesson's done-flag as last loaded.
    static bool Done(const std::string& key);

    // Shows the first lesson of the list that is not done and whose condition holds;
    // `adjust` may change it before it shows. Returns what was shown, or nullptr.
    using Condition = std::function<bool(const std::string& key)>;
    using Adjust = std::function<void(Lesson& lesson, const lessons::LessonData& data)>;
    const lessons::LessonData* ShowFirst(const std::vector<lessons::LessonData>& list, const Condition& condition,
                                         const Adjust& adjust = {});
    void Show(const Lesson& l);

    // The screen's own list; set by each controller.
    std::function<void()> script_;

private:
    bool Blocked() const;
    bool AllDone() const;
    void ShowIndicators(bool on);
    void ShowPausePanel();
    void FadeWindowButtons(bool in);
    void FadeArrow();

    Variant v_;
    std::string shownArrow_;  // the arrow clip of the shown lesson, when it has one up
    int pauseShown_ = 0;      // how often the pause panel came up (a later fade-out keeps it)
};
