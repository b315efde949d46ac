#pragma once
// A lesson controller for an achievements screen of its own: the achievements lessons,
// shown when its scene starts (no screen calls it).
#include "tutorials/LessonPlayer.h"

class LearningAchievements : public LessonPlayer {
public:
    inline static bool Pause = false;  // no screen sets it
    inline static bool EndTransition = false;
    inline static bool LevelTransition = false;

    LearningAchievements();

private:
    void Lessons();
};
