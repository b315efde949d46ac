#pragma once
// A lesson controller for an achievements screen of its own: the achievements lessons,
// shown when its scene starts (no screen calls it).
#include "tutorials/LessonPlayer.h"

class LearningAchievements : public LessonPlayer {
public:
    static bool Pause;  // no screen sets it
    static bool EndTransition;
    static bool LevelTransition;

    LearningAchievements();

private:
    void Lessons();
};
