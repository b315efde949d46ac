/*
 * Sets up the lesson player for the partners section. Each run of the script looks up whether the
 * filter panel is open and picks the first unfinished lesson that fits that state.
 */
#include "tutorials/LearningPartners.h"

#include "community/PartnerGiftsManager.h"
#include "core/GameStatics.h"
#include "engine/runtime/Engine.h"
#include "tutorials/Learning.h"

LearningPartners::LearningPartners()
    : LessonPlayer([] {
          Variant v;
          v.EndTransition = &EndTransition;
          v.LevelTransition = &LevelTransition;
          v.Pause = &Pause;
          v.clearedAtStart = {&LevelTransition, &Pause, &Learning::FullScoreOn};
          v.allDone = {&Learning::Learning_Partners_Common, &Learning::Learning_Partners_Settings,
                       &Learning::Learning_Partners_Expiration};
          // An expanded score panel doesn't hold these lessons back; the other tests in Blocked
          // still apply.
          v.blockedByFullScore = false;
          v.yesTouchesIndicators = false;
          return v;
      }()) {
    script_ = [this] { Lessons(); };
}

void LearningPartners::Lessons() {
    // Stays false when the canvas or its PartnerGiftsManager isn't found, so no lesson is held
    // back then.
    bool filterOpen = false;
    if (engine::GameObject* canvas = engine::Find("Canvas"))
        if (auto* partners = canvas->GetComponent<PartnerGiftsManager>()) filterOpen = partners->SettingsPanelOn;
    // The expiration lesson waits while the panel is open; the NextLearning call on closing it
    // lets the lesson qualify.
    auto condition = [filterOpen](const std::string& key) {
        return key != "Learning_Partners_Expiration" || !filterOpen;
    };
    ShowFirst(lessons::kPartnersLessons, condition);
}

// The statics of LearningPartners, and their start values.
bool LearningPartners::Pause = false;
bool LearningPartners::EndTransition = false;
bool LearningPartners::LevelTransition = false;

namespace {
const bool kStaticsReset = game::AddStaticsReset([] {
    LearningPartners::Pause = LearningPartners::EndTransition = LearningPartners::LevelTransition = false;
});
}  // namespace
