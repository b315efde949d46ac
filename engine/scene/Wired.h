#pragma once
// Switching on what a builder wired, when it is wired: an unset reference is passed over
// here and reported once by the required-reference check (ENGINE_REQUIRED).
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace engine {

inline void SwitchOn(GameObject* obj, bool on) {
    if (obj) obj->SetActive(on);
}
// A component's object.
inline void SwitchOn(const Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}
template <class T>
void SwitchOn(const Ref<T>& ref, bool on) {
    SwitchOn(ref.get(), on);
}

}  // namespace engine
