#pragma once
// The received reviews of the player's riddles. For now only what the screen hub reads and calls.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

class GetRepost : public engine::Component {
public:
    engine::Ref<engine::GameObject> RepostPanel;
    engine::Ref<engine::GameObject> SingleRepostPanel;
    engine::Ref<engine::GameObject> HelpPanel;
    bool RepostPanelSwitchedON = false;
    bool SingleRepostPanelSwitchedON = false;
    bool HelpPanelSwitchedON = false;

    void ShowRepostPanel() {}
    void ShowSingleRepost() {}
    void ShowHelp() {}
};
