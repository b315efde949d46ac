#pragma once
// The lesson controller of the moderation screen "Z_ModerateRiddle", beside
// ModerateRiddle, which calls NextLearning when it opens or closes a fetched riddle's
// moderation panel.
#include "tutorials/LessonPlayer.h"

class LearningModeration : public LessonPlayer {
public:
    static bool Pause;  // no screen sets it
    static bool EndTransition;
    static bool LevelTransition;

    LearningModeration();

private:
    void Lessons();
};
