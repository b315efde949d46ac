#pragma once
// The lesson controller of the leaderboard "LeaderBoard", on "Canvas" beside the hub and
// AchievementControl: the leaderboard's lessons, or the achievements lessons while the
// achievements panel of the same screen is open.
#include <string>

#include "core/DataHelper.h"
#include "tutorials/LessonPlayer.h"

class LearningTournament : public LessonPlayer {
public:
    static bool Pause;  // no screen sets it
    static bool EndTransition;
    static bool LevelTransition;

    LearningTournament();

    // ---- IHubScreen
    bool CloseOpenPanels() override { return DataHelper::CurrentScene == "LeaderBoard" && EndShownLesson(); }
    void SceneClosing() override { EndShownLesson(); }
    void NextLesson() override { NextLessonOn("LeaderBoard"); }

private:
    void Lessons();
};
