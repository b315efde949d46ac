/*
 * Writes captions and placeholders, reads text back and starts clips through targets that may be
 * null, testing each before use.
 */
#include "engine/ui/Wired.h"

#include "engine/anim/Animation.h"

namespace engine {

void Caption(Text* text, const std::string& caption) {
    if (text) text->text = caption;
}

void Caption(GameObject* obj, const std::string& caption) {
    // An object without a Text needs no check here, as the Text overload ignores null.
    if (obj) Caption(obj->GetComponentInChildren<Text>(true), caption);
}

void Placeholder(const Ref<InputField>& input, const std::string& caption) {
    if (input) input->placeholder = caption;
}

std::string TextOf(const Ref<InputField>& input) { return input ? input->text() : std::string(); }
std::string TextOf(const Ref<Dropdown>& dropdown) { return dropdown ? dropdown->caption : std::string(); }

void PlayClip(GameObject* obj, const std::string& clip) {
    if (!obj) return;
    // A missing Animation ends the call silently, so callers cannot tell whether a clip started.
    if (auto* a = obj->GetComponent<Animation>()) a->Play(clip);
}

}  // namespace engine
