/*
 * Plays the clips that open and close one card; both methods run the button, the picture and the
 * three texts in step.
 */
#include "play/Achievement.h"

#include <string>

#include "engine/anim/Animation.h"
#include "engine/ui/Wired.h"

namespace {

engine::Animation* ClipsOf(const Achievement::Obj& obj) {
    return obj ? obj->GetComponent<engine::Animation>() : nullptr;
}

}  // namespace

void Achievement::StartAnim() {
    engine::PlayClip(button, "AchiveStart");
    engine::PlayClip(image, "PlusLevel");
    for (const Obj* text : {&howToAchieve, &whatGives, &latin}) {
        if (!*text) continue;
        (*text)->SetActive(true);
        engine::PlayClip(*text, "TextToBig2");
    }
}

void Achievement::StopAnim() {
    engine::PlayClip(button, "AchiveEnd");
    // The picture has no closing clip: the one StartAnim began is stopped instead.
    if (auto* a = ClipsOf(image)) a->Stop("PlusLevel");
    for (const Obj* text : {&howToAchieve, &whatGives, &latin}) engine::PlayClip(*text, "TextToSmall");
}
