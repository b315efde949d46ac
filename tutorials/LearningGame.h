#pragma once
// The lesson controller of the riddle-play screen "PlayRiddle" (online), on "Canvas"
// beside the hub and the game; a duel results screen may carry one too. The play screen
// feeds it the hint panel, the end of the game and the review panel. While its window
// is placed, the riddle's countdown is frozen for the rest of the riddle.
#include <string>

#include "core/DataHelper.h"
#include "tutorials/LessonPlayer.h"

class LearningGame : public LessonPlayer {
public:
    // Conditions the play screen feeds: hint panel open, game won, game lost, review panel open.
    static bool HintsOn;
    static bool WinOn;
    static bool LoseOn;
    static bool RateOn;
    static bool Pause;  // no screen sets it
    static bool EndTransition;
    static bool LevelTransition;

    LearningGame();

    // ---- IHubScreen (online only on the back key)
    bool CloseOpenPanels() override {
        return IsPlayScene() && !DataHelper::OFFLINEGAME && EndShownLesson();
    }
    void BlockClosing() override { EndShownLesson(); }
    void NextLesson() override { NextLessonOn("PlayRiddle"); }

    // Keeps the countdown frozen once a window was placed: the riddle's own set-up, a
    // moment after the screen starts, would start it again under the first lesson.
    void Update() override;

private:
    static bool IsPlayScene() {
        return DataHelper::CurrentScene == "PlayRiddle" || DataHelper::CurrentScene == "PlayRiddleOffline";
    }
    void Lessons();
    bool froze_ = false;  // a window was placed during this riddle
};
