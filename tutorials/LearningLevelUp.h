#pragma once
// The lesson controller of the level-up screen "LevelUp", on "Canvas" beside the hub and
// LevelUp. It has no on/off switch of its own; the stop question's Yes only ends the
// lessons (curLearning, the lesson shown, is read by the level-up screen).
#include <string>

#include "core/DataHelper.h"
#include "tutorials/LessonPlayer.h"

class LearningLevelUp : public LessonPlayer {
public:
    // The lessons wait while this is set; the level-up screen toggles it.
    static bool Pause;
    static bool EndTransition;
    static bool LevelTransition;

    LearningLevelUp();

    // ---- IHubScreen
    bool CloseOpenPanels() override { return DataHelper::CurrentScene == "LevelUp" && EndShownLesson(); }
    void SceneClosing() override { EndShownLesson(); }
    void NextLesson() override { NextLessonOn("LevelUp"); }

private:
    void Lessons();
};
