#pragma once
// The lesson controller of the login scene "LoginMain", on the manager object beside
// bl_LoginManager. Its lessons start when the login page comes up (the manager calls
// NextLearning); its own scene start only brings up the pause panel. Its window clips
// carry the suffixes "_3" and "_End_3".
#include "core/DataHelper.h"
#include "tutorials/LessonPlayer.h"

class LearningLogin : public LessonPlayer {
public:
    static bool Pause;  // the login settings or credits panel is open
    static bool EndTransition;
    // Set when a login leaves the scene with a lesson shown; cleared only when the
    // registration page shows.
    static bool LevelTransition;

    LearningLogin();

    // The pause panel's switch, as PauseSwitch.
    void PauseONOFF() { PauseSwitch(); }
    // The back key over a shown lesson ends it, as on the other screens.
    bool CloseOpenPanels() override { return DataHelper::CurrentScene == "LoginMain" && EndShownLesson(); }

private:
    void Lessons();
};
