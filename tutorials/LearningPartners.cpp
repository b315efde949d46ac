/*
 * Shows the partners lessons, keeping the expiration lesson back while the filter panel is open.
 * LessonPlayer drives the flow through the Variant and calls Lessons for each search.
 */
#include "tutorials/LearningPartners.h"

#include "core/GameStatics.h"
#include "engine/runtime/Engine.h"
#include "tutorials/Learning.h"
#include "tutorials/LessonScreen.h"

LearningPartners::LearningPartners()
    : LessonPlayer([] {
          Variant v;
          v.EndTransition = &EndTransition;
          v.LevelTransition = &LevelTransition;
          v.Pause = &Pause;
          v.clearedAtStart = {&LevelTransition, &Pause, &Learning::FullScoreOn};
          v.allDone = {&Learning::Learning_Partners_Common, &Learning::Learning_Partners_Settings,
                       &Learning::Learning_Partners_Expiration};
          // Blocked then ignores FullScoreOn, so an expanded score panel does not hold these
          // lessons back.
          v.blockedByFullScore = false;
          v.yesTouchesIndicators = false;
          return v;
      }()) {
    script_ = [this] { Lessons(); };
}

void LearningPartners::Lessons() {
    // Read once per search, so each key is judged by the same panel state. The screen is looked up
    // on "Canvas" by name, not through this component's own object.
    const bool filterOpen =
        LessonScreenSays(engine::Find("Canvas"), [](const ILessonScreen& s) { return s.FilterOpen(); });
    auto condition = [filterOpen](const std::string& key) {
        // With the filter open, the first two lessons can still show; the third is skipped but not
        // marked done, so a search after the panel closes can show it.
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
