#pragma once
// The lesson controller of the riddle-play screen "PlayRiddle" (online), on "Canvas"
// beside the hub and the game; a duel results screen may carry one too. The play screen
// feeds it the hint panel, the end of the game and the review panel. While its window
// is placed, the riddle's countdown is frozen for the rest of the riddle.
#include "tutorials/LessonPlayer.h"

class LearningGame : public LessonPlayer {
public:
    // Conditions the play screen feeds: hint panel open, game won, game lost, review panel open.
    static inline bool HintsOn = false;
    static inline bool WinOn = false;
    static inline bool LoseOn = false;
    static inline bool RateOn = false;
    static inline bool Pause = false;  // no screen sets it
    static inline bool EndTransition = false;
    static inline bool LevelTransition = false;

    LearningGame();

    // Keeps the countdown frozen once a window was placed: the riddle's own set-up, a
    // moment after the screen starts, would start it again under the first lesson.
    void Update() override;

private:
    void Lessons();
    bool froze_ = false;  // a window was placed during this riddle
};
