#pragma once
// The lesson controller of the main menu "Main", on the hub's object "Canvas". The menu's
// panels feed it: the expanded score panel and the hub's settings panel (Learning), the
// riddle-search settings (SettingsPressed) and the panels that cover the lessons' targets
// (Pause: the search settings, the feed, the friends panel).
#include <string>

#include "core/DataHelper.h"
#include "tutorials/LessonPlayer.h"

class LearningMain : public LessonPlayer {
public:
    // The riddle-search settings panel is open.
    static bool SettingsPressed;
    // A panel covers the lesson targets; the lessons wait unless it is the search settings.
    static bool Pause;
    static bool EndTransition;   // the stop question is open
    static bool LevelTransition;  // the scene is being left

    LearningMain();

    // ---- IHubScreen
    bool CloseOpenPanels() override { return DataHelper::CurrentScene == "Main" && EndShownLesson(); }
    void BlockClosing() override { EndShownLesson(); }
    void NextLesson() override { NextLessonOn("Main"); }
    // The lessons wait while the search settings are open.
    void SearchSettingsShown(bool open) override;

private:
    void Lessons();
};
