#pragma once
// The moderation screen. For now only what the screen hub calls.
#include "engine/scene/Component.h"

class ModerateRiddle : public engine::Component {
public:
    // A fetched riddle's moderation panel is shown (read by the lessons).
    inline static bool QuestionShowed = false;
    void ClosePanels() {}
};
