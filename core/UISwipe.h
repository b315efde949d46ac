#pragma once
// A vertical swipe on a named panel opens or closes it: the component looks at the
// drag's direction when it begins and calls the owning screen's operation, chosen
// by the name of its own object.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Ui.h"

class UISwipe : public engine::Component, public engine::IBeginDragHandler, public engine::IDragHandler {
public:
    engine::Ref<engine::GameObject> canvas;        // "Canvas", found at start
    engine::Ref<engine::GameObject> loginmanager;  // the login scene's manager object (scene data)

    void Start() override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;

    // The swipe's work by direction (dy > 0 is up); a horizontal one does nothing.
    void Swipe(float dx, float dy);
    void SwipeUp();
    void SwipeDown();

private:
    engine::GameObject* Canvas();
    bool waitingForMove_ = false;  // the drag began without movement
};
