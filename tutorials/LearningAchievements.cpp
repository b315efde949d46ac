/*
 * Configures a LessonPlayer for the achievements lessons. The constructor passes the base class
 * pointers to this class's static flags and to the shared Learning flags, then installs Lessons as
 * the script, which calls ShowFirst with a condition for each lesson.
 */
#include "tutorials/LearningAchievements.h"

#include "core/GameStatics.h"
#include "tutorials/Learning.h"
#include "tutorials/LessonScreen.h"

LearningAchievements::LearningAchievements()
    : LessonPlayer([] {
          // Built inside the initializer list because the base class needs it before the
          // constructor body runs. The pointers refer to statics, so they outlive this object.
          Variant v;
          v.EndTransition = &EndTransition;
          v.LevelTransition = &LevelTransition;
          v.Pause = &Pause;
          v.clearedAtStart = {&LevelTransition, &Pause, &Learning::FullScoreOn};
          // Holds Learning_Achievements_HowToAchieve, which no lesson shows: never complete.
          v.allDone = {&Learning::Learning_Achievements_Common, &Learning::Learning_Achievements_Achieve,
                       &Learning::Learning_Achievements_HowToAchieve, &Learning::Learning_Achievements_WhatOffers,
                       &Learning::Learning_Achievements_GoodLuck};
          v.yesTouchesIndicators = false;
          return v;
      }()) {
    script_ = [this] { Lessons(); };
}

void LearningAchievements::Lessons() {
    // Two lessons require the achievement card to be open; for other keys this returns true.
    auto cardOpen = [](const std::string& key) {
        return (key != "Learning_Achievements_WhatOffers" && key != "Learning_Achievements_GoodLuck") ||
               LessonShown::AchieveCard;
    };
    ShowFirst(lessons::kAchievementsLessons, cardOpen);
}

// The statics of LearningAchievements, and their start values.
bool LearningAchievements::Pause = false;
bool LearningAchievements::EndTransition = false;
bool LearningAchievements::LevelTransition = false;

namespace {
// The constant exists for its initializer, which registers the reset during static initialization.
const bool kStaticsReset = game::AddStaticsReset([] {
    LearningAchievements::Pause = LearningAchievements::EndTransition = LearningAchievements::LevelTransition = false;
});
}  // namespace
