#pragma once
// What the lessons read of the screens they teach, without naming them. A screen's
// component mixes ILessonScreen in beside engine::Component, as the engine's pointer
// handlers are mixed in, and answers what it has; the lesson asks the components of
// the object it sits on (or of "Canvas"). What a screen keeps as a static for its
// lessons lives here, and the screen names it (`static inline bool& X = LessonShown::X;`).
#include "engine/scene/GameObject.h"

class ILessonScreen {
public:
    virtual ~ILessonScreen() = default;

    // The play screen: a lesson over the board stops the countdown for the rest of the
    // riddle; `onlyStarted`: only once the riddle has started.
    virtual void StopCountdown(bool /*onlyStarted*/) {}

    // ---- what the lessons' conditions read
    // The leaderboard's achievements panel is open.
    virtual bool AchievementsPanelOpen() const { return false; }
    // The level-up screen's upgrade panel is open.
    virtual bool UpgradePanelOpen() const { return false; }
    // The partners' filter settings are open.
    virtual bool FilterOpen() const { return false; }
    // The riddle being written is a quiz.
    virtual bool WritingQuiz() const { return false; }
};

// True when a lesson screen on `obj` answers true.
template <class Ask>
bool LessonScreenSays(const engine::GameObject* obj, Ask ask) {
    if (obj)
        for (const ILessonScreen* screen : obj->GetComponents<ILessonScreen>())
            if (ask(*screen)) return true;
    return false;
}

// What of the screens is on show, for the lessons to read; the screens set it.
struct LessonShown {
    static inline bool AchieveCard = false;       // an achievement card is open
    static inline bool ModerationQuestion = false;  // a fetched riddle's moderation panel is shown
};
