#pragma once
// The lesson controller of the riddle-writing screen, on "Canvas" beside the hub and
// NewRiddle: page 1 ("NewRiddle": topic, difficulty, type) and page 2 ("NewRiddle2":
// text, hint, answers, translation, confirmation). The screen calls NextLearning on every
// page change.
#include <string>

#include "core/DataHelper.h"
#include "tutorials/LessonPlayer.h"

class LearningNewRiddles : public LessonPlayer {
public:
    static bool Pause;  // a help panel of the writing screen is open
    static bool EndTransition;
    static bool LevelTransition;

    LearningNewRiddles();

    // ---- IHubScreen (both steps of the screen on the back key; the first on the hub's panels)
    bool CloseOpenPanels() override {
        const std::string& s = DataHelper::CurrentScene;
        return (s == "NewRiddle" || s == "NewRiddle2") && EndShownLesson();
    }
    void NextLesson() override { NextLessonOn("NewRiddle"); }

private:
    void Lessons();
};
