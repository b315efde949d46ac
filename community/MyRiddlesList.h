#pragma once
// The list of the player's riddles. For now only what the screen hub reads.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

class MyRiddlesList : public engine::Component {
public:
    engine::Ref<engine::GameObject> LeaderBoardButton;
    engine::Ref<engine::GameObject> RepostListButton;
    bool MyRiddlesResultPanelSwitchedON = false;
};
