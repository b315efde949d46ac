#pragma once
// The review panel of the online play screen. For now only what the screen hub reads and calls.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

class Repost : public engine::Component {
public:
    engine::Ref<engine::GameObject> RepostPanel;
    bool RepostPanelSwitchedON = false;

    void ShowRepostPanel() {}
};
