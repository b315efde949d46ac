#pragma once
// The score-event feed of the main menu. For now only what the screen hub reads and calls.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

class GetDynamics : public engine::Component {
public:
    engine::Ref<engine::GameObject> DynamicsPanel;
    engine::Ref<engine::GameObject> SingleRepostPanel;
    bool DynamicsPanelSwitchedON = false;
    bool SingleRepostPanelSwitchedON = false;

    void ShowDynamicPanel() {}
    void ShowSingleRepost() {}
    void CloseDynamicPanel() {}
};
