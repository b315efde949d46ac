/*
 * Starts and stops the clips of one achievement card. Unset objects and objects without an
 * Animation are passed over, so a card may lack some of its parts.
 */
#include "play/Achievement.h"

#include <string>

#include "engine/anim/Animation.h"

namespace {

engine::Animation* ClipsOf(const Achievement::Obj& obj) {
    return obj ? obj->GetComponent<engine::Animation>() : nullptr;
}

void PlayOn(const Achievement::Obj& obj, const std::string& clip) {
    if (auto* a = ClipsOf(obj)) a->Play(clip);
}

}  // namespace

void Achievement::StartAnim() {
    PlayOn(button, "AchiveStart");
    PlayOn(image, "PlusLevel");
    for (const Obj* text : {&howToAchieve, &whatGives, &latin}) {
        if (!*text) continue;
        (*text)->SetActive(true);
        PlayOn(*text, "TextToBig2");
    }
}

void Achievement::StopAnim() {
    PlayOn(button, "AchiveEnd");
    // The picture has no closing clip; its opening one is just stopped.
    if (auto* a = ClipsOf(image)) a->Stop("PlusLevel");
    for (const Obj* text : {&howToAchieve, &whatGives, &latin}) PlayOn(*text, "TextToSmall");
}
