#pragma once
// The achievement notice on the screen's "Canvas": a panel with the achievement's name
// and picture. Notices that come together wait for each other.
#include <string>

#include "core/AchievementData.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class AchieveShow : public engine::Component {
public:
    std::string curAchieveShow;        // id of the notice on screen, "" when none
    float nextAchieveCanBeShown = 1;   // seconds after which the next queued notice shows

    // ---- configured
    engine::Ref<engine::GameObject> Achieve_Panel;
    engine::Ref<engine::GameObject> Achieve_TEXT;
    ENGINE_REQUIRED(Achieve_Panel, Achieve_TEXT)
    // <id>_image: the achievement's picture, off while not shown.
#define VARDELO_ACHIEVEMENT_IMAGE(id) engine::Ref<engine::GameObject> id##_image;
    VARDELO_ACHIEVEMENTS(VARDELO_ACHIEVEMENT_IMAGE)
#undef VARDELO_ACHIEVEMENT_IMAGE

    // Queues the notice of a completed achievement.
    void ShowAchievement(const std::string& Achieve_ID);

    // The picture field of an id; nullptr for an id outside the table.
    engine::Ref<engine::GameObject>* ImageOf(const std::string& Achieve_ID);

private:
    engine::Routine ShowRoutine(std::string Achieve_ID);
};
