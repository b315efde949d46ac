#pragma once
// One row of the score-event feed.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Ui.h"

class GetDynamics;

class DynamicInfo : public engine::Component {
public:
    using Obj = engine::Ref<engine::GameObject>;

    std::string nameuser;
    int cost = 0;
    int rating = 0;
    int Type = 0;  // 2: a duel
    std::string content;  // the review's message
    std::string reason;   // the ban reason

    // ---- from the row template
    engine::Ref<engine::Text> m_name, m_cost;
    Obj PVP, Plus, Minus, MessageIcon, BanIcon;
    engine::Ref<engine::Image> background;
    engine::Ref<GetDynamics> GetDynamicsObject;
    ENGINE_REQUIRED(m_name, m_cost, PVP, Plus, Minus, MessageIcon, BanIcon, background)

    void CreateDynamic();
    // The row's tap.
    void Pressed();
};
