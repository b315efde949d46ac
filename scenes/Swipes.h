#pragma once
// The swipe actions of a scene's panels (UISwipe), set where the panel is built:
//
//   scenes::OnSwipe(panel, screen, &GetRepost::ShowHelp);            // up only
//   scenes::OnSwipe(panel, hub, &Buttons::FullScoreClicked, Both);   // up and down
//
// The action holds a Ref to the screen: it does nothing once the screen is gone.
#include "core/UISwipe.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace scenes {

enum class SwipeWay { Up, Down, Both };

// Adds the panel's UISwipe when it has none; returns it.
UISwipe* Swipeable(engine::GameObject* panel);

template <class T>
UISwipe* OnSwipe(engine::GameObject* panel, T* screen, void (T::*op)(), SwipeWay way = SwipeWay::Up) {
    UISwipe* swipe = Swipeable(panel);
    if (!screen) return swipe;
    engine::Ref<T> target = screen;
    auto action = [target, op] {
        if (target) (target.get()->*op)();
    };
    if (way != SwipeWay::Down) swipe->onSwipeUp = action;
    if (way != SwipeWay::Up) swipe->onSwipeDown = action;
    return swipe;
}

}  // namespace scenes
