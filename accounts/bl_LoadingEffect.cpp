/*
 * Shows a short status text beside an image that spins and fades in while Loading is set, and
 * fades out after. ChangeText sets both, and HideAfter clears them later.
 */
#include "accounts/bl_LoadingEffect.h"

#include <algorithm>

#include "core/GameStatics.h"
#include "engine/runtime/Engine.h"

bool bl_LoadingEffect::Loading = false;

void bl_LoadingEffect::Awake() {
    if (!mImage) mImage = gameObject()->GetComponent<engine::Image>();
}

void bl_LoadingEffect::Update() {
    const float dt = static_cast<float>(engine::Time::deltaTime());
    engine::Image* image = mImage.get();
    if (Loading) {
        transform().rotation += m_Speed * dt;
        // Closes a share of the remaining gap: at dt 0.1 an alpha of 0.5 becomes 0.6. The cap of 1
        // stops a long frame from overshooting.
        if (image && image->color.a < 1) image->color.a += (1 - image->color.a) * std::min(1.0f, 2 * dt);
    } else if (image && image->color.a > 0) {
        image->color.a *= 1 - std::min(1.0f, 2 * dt);
    }
}

void bl_LoadingEffect::ChangeText(const std::string& t, bool loading, float hide) {
    // Without a text object Loading stays unchanged too.
    if (!StateText) return;
    StateText->text = t;
    Loading = loading;
    if (hide > 0) {
        // Drops an earlier HideAfter, which would otherwise clear the new text too soon.
        StopAllRoutines();
        StartRoutine(HideAfter(hide), "HideAfter");
    }
}

engine::Routine bl_LoadingEffect::HideAfter(float hide) {
    co_await engine::Seconds(hide);
    if (StateText) StateText->text.clear();
    Loading = false;
}

namespace {
const bool kStaticsReset = game::AddStaticsReset([] {
    bl_LoadingEffect::Loading = false;
});
}  // namespace
