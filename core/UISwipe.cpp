/*
 * Takes the direction from the start of a drag, or from its first moving step when it began still,
 * and runs the action set for it.
 */
#include "core/UISwipe.h"

#include <cmath>

void UISwipe::OnBeginDrag(engine::PointerEventData& e) {
    float dx = e.delta.x, dy = e.delta.y;
    // The event may carry no delta although the pointer has left the press point, so that distance
    // is tried next.
    if (dx == 0 && dy == 0) {
        dx = e.position.x - e.pressPosition.x;
        dy = e.position.y - e.pressPosition.y;
    }
    if (dx == 0 && dy == 0) {
        // No movement yet: the first drag step tells the direction.
        waitingForMove_ = true;
        return;
    }
    Swipe(dx, dy);
}

void UISwipe::OnDrag(engine::PointerEventData& e) {
    if (!waitingForMove_) return;
    if (e.delta.x == 0 && e.delta.y == 0) return;
    waitingForMove_ = false;
    Swipe(e.delta.x, e.delta.y);
}

void UISwipe::Swipe(float dx, float dy) {
    if (std::fabs(dx) > std::fabs(dy)) return;  // horizontal
    if (dy > 0)
        SwipeUp();
    else
        SwipeDown();
}

void UISwipe::SwipeUp() {
    if (onSwipeUp) onSwipeUp();
}

void UISwipe::SwipeDown() {
    if (onSwipeDown) onSwipeDown();
}
