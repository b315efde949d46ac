#pragma once
// The lesson controller of the riddle-writing screen, on "Canvas" beside the hub and
// NewRiddle: page 1 ("NewRiddle": topic, difficulty, type) and page 2 ("NewRiddle2":
// text, hint, answers, translation, confirmation). The screen calls NextLearning on every
// page change.
#include "tutorials/LessonPlayer.h"

class LearningNewRiddles : public LessonPlayer {
public:
    inline static bool Pause = false;  // a help panel of the writing screen is open
    inline static bool EndTransition = false;
    inline static bool LevelTransition = false;

    LearningNewRiddles();

private:
    void Lessons();
};
