/*
 * Shows achievement notices one after another on a shared panel. A completion reported through
 * SaveNews reaches ShowAchievement, which starts one coroutine for a known id. The coroutine takes
 * its delay from nextAchieveCanBeShown, plays the opening and closing clips, then gives its time
 * slot back. curAchieveShow marks the panel as taken.
 */
#include "play/AchieveShow.h"

#include <algorithm>

#include "core/DataHelper.h"
#include "core/bl_SaveInfo.h"
#include "engine/anim/Animation.h"
#include "engine/runtime/Log.h"
#include "engine/ui/Ui.h"
#include "engine/ui/Wired.h"

engine::Ref<engine::GameObject>* AchieveShow::ImageOf(const std::string& Achieve_ID) {
#define VARDELO_ACHIEVEMENT_IMAGE_OF(id) \
    if (Achieve_ID == #id) return &id##_image;
    VARDELO_ACHIEVEMENTS(VARDELO_ACHIEVEMENT_IMAGE_OF)
#undef VARDELO_ACHIEVEMENT_IMAGE_OF
    return nullptr;
}

void AchieveShow::ShowAchievement(const std::string& Achieve_ID) {
    // An id outside the table has neither name nor picture: it is not queued.
    if (!AchievementData::IsAchieve(Achieve_ID)) {
        engine::LogWarning("achievement notice: unknown achievement \"" + Achieve_ID + "\"");
        return;
    }
    StartRoutine(ShowRoutine(Achieve_ID), "ShowAchievement");
}

// The id comes by value because the coroutine runs on after the caller's string may be gone.
engine::Routine AchieveShow::ShowRoutine(std::string Achieve_ID) {
    const float wait = nextAchieveCanBeShown;
    // Each queued notice pushes the next one back by 4 seconds, 3 of them its own show time: three
    // completions in one frame wait 1, 5 and 9 seconds.
    nextAchieveCanBeShown += 4;
    co_await engine::Seconds(wait);
    if (!curAchieveShow.empty()) co_return;

    // Chosen once, so the closing clip matches the opening one even if the scene name changes in
    // between.
    const bool low = DataHelper::CurrentScene == "PlayRiddle";
    curAchieveShow = Achieve_ID;
    engine::SwitchOn(Achieve_Panel, true);
    if (Achieve_TEXT)
        if (auto* t = Achieve_TEXT->GetComponentInChildren<engine::Text>(true))
            t->text = DataHelper::LR("Получено достижение:\n", "Achievement unlocked:\n") +
                      AchievementData::AchieveName(Achieve_ID);
    // A missing picture leaves the notice without one; it still closes.
    if (auto* image = ImageOf(Achieve_ID); image && *image) (*image)->SetActive(true);
    engine::PlayClip(Achieve_Panel.get(), low ? "AchievePanelStartLow" : "AchievePanelStart");

    co_await engine::Seconds(2);
    engine::PlayClip(Achieve_Panel.get(), low ? "AchievePanelEndLow" : "AchievePanelEnd");

    co_await engine::Seconds(1);
    if (auto* image = ImageOf(curAchieveShow); image && *image) (*image)->SetActive(false);
    engine::SwitchOn(Achieve_Panel, false);
    curAchieveShow.clear();
    nextAchieveCanBeShown = std::max(1.0f, nextAchieveCanBeShown - 4);
}

namespace {
// A completion the server confirmed is announced on the scene's notice.
const bool kCompletedHook =
    SaveNews::AchievementCompleted().Add([](engine::GameObject& canvas, const std::string& AchieveID) {
        // A canvas without the component skips the announcement.
        if (AchieveShow* notice = canvas.GetComponent<AchieveShow>()) notice->ShowAchievement(AchieveID);
    });
}  // namespace
