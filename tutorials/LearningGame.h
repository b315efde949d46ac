#pragma once
// A lesson controller. For now only what the screen hub calls.
#include "engine/scene/Component.h"

class LearningGame : public engine::Component {
public:
    // Conditions the play screen feeds: hint panel open, game won, game lost, review panel open.
    static inline bool HintsOn = false;
    static inline bool WinOn = false;
    static inline bool LoseOn = false;
    static inline bool RateOn = false;

    void NextLearning() {}
    void EndLessonAndExit() {}
};
