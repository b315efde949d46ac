#pragma once
// A lesson controller. For now only what the screen hub calls.
#include "engine/scene/Component.h"

class LearningMain : public engine::Component {
public:
    // The search settings are open; a panel covers the lesson targets.
    inline static bool SettingsPressed = false;
    inline static bool Pause = false;

    void NextLearning() {}
    void EndLessonAndExit() {}
};
