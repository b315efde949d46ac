#pragma once
// The lesson controller of the player's riddle list "ListOfRiddles", on "Canvas" beside
// the hub, MyRiddlesList and GetRepost.
#include "tutorials/LessonPlayer.h"

class LearningListOfRiddles : public LessonPlayer {
public:
    inline static bool RiddleClicked = false;  // a riddle slot's result panel is open
    inline static bool RiddleExists = false;   // the selected slot holds a riddle
    inline static bool Pause = false;          // the reviews or help panel is open
    inline static bool EndTransition = false;
    inline static bool LevelTransition = false;

    LearningListOfRiddles();

private:
    void Lessons();
};
