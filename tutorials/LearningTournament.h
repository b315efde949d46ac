#pragma once
// The lesson controller of the leaderboard "LeaderBoard", on "Canvas" beside the hub and
// AchievementControl: the leaderboard's lessons, or the achievements lessons while the
// achievements panel of the same screen is open.
#include "tutorials/LessonPlayer.h"

class LearningTournament : public LessonPlayer {
public:
    inline static bool Pause = false;  // no screen sets it
    inline static bool EndTransition = false;
    inline static bool LevelTransition = false;

    LearningTournament();

private:
    void Lessons();
};
