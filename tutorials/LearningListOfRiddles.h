#pragma once
// The lesson controller of the player's riddle list "ListOfRiddles", on "Canvas" beside
// the hub, MyRiddlesList and GetRepost.
#include <string>

#include "core/DataHelper.h"
#include "tutorials/LessonPlayer.h"

class LearningListOfRiddles : public LessonPlayer {
public:
    static bool RiddleClicked;  // a riddle slot's result panel is open
    static bool RiddleExists;   // the selected slot holds a riddle
    static bool Pause;          // the reviews or help panel is open
    static bool EndTransition;
    static bool LevelTransition;

    LearningListOfRiddles();

    // ---- IHubScreen
    bool CloseOpenPanels() override { return DataHelper::CurrentScene == "ListOfRiddles" && EndShownLesson(); }
    void SceneClosing() override { EndShownLesson(); }
    void NextLesson() override { NextLessonOn("ListOfRiddles"); }

private:
    void Lessons();
};
