#pragma once
// The level bar on the score panel. For now only its redraw request.
#include "engine/scene/Component.h"

class ProgressBar : public engine::Component {
public:
    static bool UpdateProgressBar;
};
