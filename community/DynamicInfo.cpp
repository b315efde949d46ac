/*
 * Paints one feed row from its fields: the sign of the cost becomes a plus or minus icon, and the
 * type decides between the duel icon and the message and ban icons. A tap hands the whole row to
 * its GetDynamics object.
 */
#include "community/DynamicInfo.h"

#include <cstdint>
#include <string>

#include "community/GetDynamics.h"

namespace {

void SetShown(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (obj) obj->SetActive(on);
}

}  // namespace

void DynamicInfo::CreateDynamic() {
    if (m_name) m_name->text = nameuser;
    // The amount without its sign; the icon tells the direction.
    int64_t amount = cost;
    if (cost < 0) {
        SetShown(Minus, true);
        SetShown(Plus, false);
        // Negated in 64 bits, because the lowest int has no positive counterpart in 32.
        amount = -amount;
    } else {
        // A cost of zero comes here too and shows the plus icon.
        SetShown(Plus, true);
        SetShown(Minus, false);
    }
    if (Type == 2) {
        SetShown(PVP, true);
        SetShown(MessageIcon, false);
        SetShown(BanIcon, false);
    } else {
        SetShown(PVP, false);
        SetShown(MessageIcon, !content.empty());
        SetShown(BanIcon, !reason.empty());
    }
    if (m_cost) m_cost->text = std::to_string(amount);
}

void DynamicInfo::Pressed() {
    if (GetDynamicsObject) GetDynamicsObject->RowPressed(*this);
}
