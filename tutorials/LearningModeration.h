#pragma once
// The lesson controller of the moderation screen "Z_ModerateRiddle", beside
// ModerateRiddle, which calls NextLearning when it opens or closes a fetched riddle's
// moderation panel.
#include "tutorials/LessonPlayer.h"

class LearningModeration : public LessonPlayer {
public:
    inline static bool Pause = false;  // no screen sets it
    inline static bool EndTransition = false;
    inline static bool LevelTransition = false;

    LearningModeration();

private:
    void Lessons();
};
