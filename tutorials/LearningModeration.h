#pragma once
// The lesson controller of the moderation screen "Z_ModerateRiddle", beside
// ModerateRiddle, which calls NextLearning when it opens or closes a fetched riddle's
// moderation panel.
#include "core/DataHelper.h"
#include "tutorials/LessonPlayer.h"

class LearningModeration : public LessonPlayer {
public:
    static bool Pause;  // no screen sets it
    static bool EndTransition;
    static bool LevelTransition;

    LearningModeration();

    // ---- IHubScreen: the back key ends a shown lesson before it leaves the screen.
    bool CloseOpenPanels() override { return DataHelper::CurrentScene == "Z_ModerateRiddle" && EndShownLesson(); }

private:
    void Lessons();
};
