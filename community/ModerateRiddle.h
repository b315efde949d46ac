#pragma once
// The moderation screen. For now only what the screen hub calls.
#include "engine/scene/Component.h"

class ModerateRiddle : public engine::Component {
public:
    void ClosePanels() {}
};
