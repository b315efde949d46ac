#pragma once
// Captions and clips on what a builder wired, when it is wired: an unset reference is
// passed over here and reported once by the required-reference check (ENGINE_REQUIRED).
#include <string>

#include "engine/scene/Wired.h"
#include "engine/ui/Ui.h"

namespace engine {

void Caption(Text* text, const std::string& caption);
// The object's own text, or else the first one below it (inactive ones too).
void Caption(GameObject* obj, const std::string& caption);
template <class T>
void Caption(const Ref<T>& ref, const std::string& caption) {
    Caption(ref.get(), caption);
}

void Placeholder(const Ref<InputField>& input, const std::string& caption);

// What the player typed, or the option shown; empty when not wired.
std::string TextOf(const Ref<InputField>& input);
std::string TextOf(const Ref<Dropdown>& dropdown);

// Plays the named clip of the object's clips; nothing when it has none.
void PlayClip(GameObject* obj, const std::string& clip);
inline void PlayClip(const Ref<GameObject>& obj, const std::string& clip) { PlayClip(obj.get(), clip); }

}  // namespace engine
