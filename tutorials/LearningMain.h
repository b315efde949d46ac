#pragma once
// The lesson controller of the main menu "Main", on the hub's object "Canvas". The menu's
// panels feed it: the expanded score panel and the hub's settings panel (Learning), the
// riddle-search settings (SettingsPressed) and the panels that cover the lessons' targets
// (Pause: the search settings, the feed, the friends panel).
#include "tutorials/LessonPlayer.h"

class LearningMain : public LessonPlayer {
public:
    // The riddle-search settings panel is open.
    inline static bool SettingsPressed = false;
    // A panel covers the lesson targets; the lessons wait unless it is the search settings.
    inline static bool Pause = false;
    inline static bool EndTransition = false;   // the stop question is open
    inline static bool LevelTransition = false;  // the scene is being left

    LearningMain();

private:
    void Lessons();
};
