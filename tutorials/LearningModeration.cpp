/*
 * Shows the moderation lessons: the first at any time, the others only while a riddle is up for
 * judging. LessonPlayer runs the flow and calls Lessons; the statics here carry the state that
 * blocks or ends it.
 */
#include "tutorials/LearningModeration.h"

#include "core/GameStatics.h"
#include "tutorials/Learning.h"
#include "tutorials/LessonScreen.h"

LearningModeration::LearningModeration()
    : LessonPlayer([] {
          Variant v;
          v.EndTransition = &EndTransition;
          v.LevelTransition = &LevelTransition;
          v.Pause = &Pause;
          v.clearedAtStart = {&LevelTransition, &Pause, &Learning::FullScoreOn};
          v.allDone = {&Learning::Learning_Moderation_Common, &Learning::Learning_Moderation_Check,
                       &Learning::Learning_Moderation_Agree, &Learning::Learning_Moderation_Decline};
          return v;
      }()) {
    script_ = [this] { Lessons(); };
}

void LearningModeration::Lessons() {
    // Before a riddle is fetched and shown, only the first lesson.
    auto condition = [](const std::string& key) {
        // With ModerationQuestion false and the Common lesson done, no key passes and ShowFirst
        // shows nothing. The others are not marked done, so the next NextLearning call after the
        // flag turns true finds them.
        return key == "Learning_Moderation_Common" || LessonShown::ModerationQuestion;
    };
    ShowFirst(lessons::kModerationLessons, condition);
}

// The statics of LearningModeration, and their start values.
bool LearningModeration::Pause = false;
bool LearningModeration::EndTransition = false;
bool LearningModeration::LevelTransition = false;

namespace {
const bool kStaticsReset = game::AddStaticsReset([] {
    LearningModeration::Pause = LearningModeration::EndTransition = LearningModeration::LevelTransition = false;
});
}  // namespace
