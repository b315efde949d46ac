/*
 * Gives a panel one UISwipe, shared by repeated calls.
 */
#include "scenes/Swipes.h"

namespace scenes {

UISwipe* Swipeable(engine::GameObject* panel) {
    if (auto* s = panel->GetComponent<UISwipe>()) return s;
    return panel->AddComponent<UISwipe>();
}

}  // namespace scenes
