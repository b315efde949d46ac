/*
 * Shows one riddle slot as open or locked, holds its caption and runs the blinking that marks it
 * as selected.
 */
#include "community/MyRiddle.h"

#include "core/DataHelper.h"
#include "engine/anim/Animation.h"
#include "engine/ui/Ui.h"
#include "engine/ui/Wired.h"

namespace {

engine::Animation* ClipsOf(const MyRiddle::Obj& obj) { return obj ? obj->GetComponent<engine::Animation>() : nullptr; }

}  // namespace

void MyRiddle::Start() {
    // Slot 3 with SecretsOpen at 2 is locked (2 < 3); at 3 it opens.
    Locked = DataHelper::SecretsOpen < static_cast<float>(RiddleInROW);
    if (!MAIN_IMAGE) return;
    MAIN_IMAGE->SetActive(!Locked);
    engine::SwitchOn(LOCKED_IMAGE, Locked);
    engine::SwitchOn(LOCK_IMAGE, Locked);
}

std::string MyRiddle::Caption() const {
    auto* t = TEXT ? TEXT->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : std::string();
}

void MyRiddle::SetCaption(const std::string& text) {
    if (auto* t = TEXT ? TEXT->GetComponent<engine::Text>() : nullptr) t->text = text;
}

void MyRiddle::StartBlink() {
    ++blinkSerial_;  // a pending stop no longer applies
    if (auto* a = ClipsOf(MAIN_IMAGE)) a->Play("Blink");
}

void MyRiddle::StopBlinkAtCycleEnd() {
    auto* a = ClipsOf(MAIN_IMAGE);
    if (!a || !a->IsPlaying("Blink")) return;
    const engine::AnimationClip* clip = a->GetClip("Blink");
    const double rest = clip ? clip->length - a->time() : 0;
    // The delayed stop keeps this number. If it holds 1 and StartBlink has since raised the
    // counter to 2, the stop does nothing and the new blinking goes on.
    const int serial = ++blinkSerial_;
    Invoke(
        "StopBlink",
        [this, serial] {
            if (serial != blinkSerial_) return;  // blinking again meanwhile
            if (auto* anim = ClipsOf(MAIN_IMAGE)) {
                anim->Stop("Blink");
                // Stopping may catch the picture partly faded, so full opacity is put back.
                anim->sampledAlpha = 1;
            }
        },
        rest > 0 ? rest : 0);
}
