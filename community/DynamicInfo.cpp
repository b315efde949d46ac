/*
 * Fills one feed row from its own fields: the sign of cost picks the icon, Type and the two texts
 * pick the badges, and a tap goes on to GetDynamicsObject.
 */
#include "community/DynamicInfo.h"

#include <cstdint>
#include <string>

#include "community/GetDynamics.h"
#include "engine/ui/Wired.h"

void DynamicInfo::CreateDynamic() {
    engine::Caption(m_name, nameuser);
    // The amount without its sign; the icon tells the direction.
    int64_t amount = cost;
    if (cost < 0) {
        engine::SwitchOn(Minus, true);
        engine::SwitchOn(Plus, false);
        // Negated in 64 bits, since -2147483648 has no positive int. A cost of -15 shows 15 beside
        // Minus.
        amount = -amount;
    } else {
        engine::SwitchOn(Plus, true);
        engine::SwitchOn(Minus, false);
    }
    if (Type == 2) {
        engine::SwitchOn(PVP, true);
        engine::SwitchOn(MessageIcon, false);
        engine::SwitchOn(BanIcon, false);
    } else {
        engine::SwitchOn(PVP, false);
        engine::SwitchOn(MessageIcon, !content.empty());
        engine::SwitchOn(BanIcon, !reason.empty());
    }
    engine::Caption(m_cost, std::to_string(amount));
}

void DynamicInfo::Pressed() {
    if (GetDynamicsObject) GetDynamicsObject->RowPressed(*this);
}
