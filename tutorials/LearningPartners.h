#pragma once
// A lesson controller. For now only what the screen hub calls.
#include "engine/scene/Component.h"

class LearningPartners : public engine::Component {
public:
    void NextLearning() {}
    void EndLessonAndExit() {}
};
