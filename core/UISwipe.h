#pragma once
// A vertical swipe on a panel opens or closes it: the component looks at the drag's
// direction when it begins and runs the action that the scene builder set for that
// direction (the owning screen's operation); a direction without an action does nothing.
#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Ui.h"

class UISwipe : public engine::Component, public engine::IBeginDragHandler, public engine::IDragHandler {
public:
    // Scene data: what an up swipe and a down swipe do.
    std::function<void()> onSwipeUp, onSwipeDown;

    // Both directions run the same action.
    void SetBoth(const std::function<void()>& action) { onSwipeUp = onSwipeDown = action; }

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;

    // The swipe's work by direction (dy > 0 is up); a horizontal one does nothing.
    void Swipe(float dx, float dy);
    void SwipeUp();
    void SwipeDown();

private:
    bool waitingForMove_ = false;  // the drag began without movement
};
