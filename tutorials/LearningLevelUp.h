#pragma once
// The lesson controller of the level-up screen "LevelUp", on "Canvas" beside the hub and
// LevelUp. It has no on/off switch of its own; the stop question's Yes only ends the
// lessons (curLearning, the lesson shown, is read by the level-up screen).
#include "tutorials/LessonPlayer.h"

class LearningLevelUp : public LessonPlayer {
public:
    // The lessons wait while this is set; the level-up screen toggles it.
    inline static bool Pause = false;
    inline static bool EndTransition = false;
    inline static bool LevelTransition = false;

    LearningLevelUp();

private:
    void Lessons();
};
