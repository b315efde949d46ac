/*
 * Shows the level-up lessons one at a time, holding the upgrade lesson back until the upgrade
 * panel is open. The constructor describes the screen to LessonPlayer in a Variant; LessonPlayer
 * calls Lessons whenever nothing blocks a new window.
 */
#include "tutorials/LearningLevelUp.h"

#include "core/GameStatics.h"
#include "tutorials/Learning.h"
#include "tutorials/LessonScreen.h"

LearningLevelUp::LearningLevelUp()
    : LessonPlayer([] {
          Variant v;
          v.EndTransition = &EndTransition;
          v.LevelTransition = &LevelTransition;
          v.Pause = &Pause;
          // Pause is not in this list, so a value the level-up screen has set before Start stays
          // in force.
          v.clearedAtStart = {&LevelTransition, &Learning::FullScoreOn};
          v.allDone = {&Learning::Learning_LevelUp_Common1, &Learning::Learning_LevelUp_Common2,
                       &Learning::Learning_LevelUp_Common3, &Learning::Learning_LevelUp_Riddler,
                       &Learning::Learning_LevelUp_Upgrade, &Learning::Learning_LevelUp_Reset};
          // With these two off, EndLessons leaves EndThisScene and the on/off indicators as they
          // are.
          v.yesSetsEndThisScene = false;
          v.yesTouchesIndicators = false;
          return v;
      }()) {
    script_ = [this] { Lessons(); };
}

void LearningLevelUp::Lessons() {
    auto condition = [this](const std::string& key) {
        // The panel is asked at each search. While it is closed, ShowFirst passes over this lesson
        // and may show a later one.
        if (key == "Learning_LevelUp_Upgrade")
            return LessonScreenSays(gameObject(), [](const ILessonScreen& s) { return s.UpgradePanelOpen(); });
        return true;
    };
    ShowFirst(lessons::kLevelUpLessons, condition);
}

// The statics of LearningLevelUp, and their start values.
bool LearningLevelUp::Pause = false;
bool LearningLevelUp::EndTransition = false;
bool LearningLevelUp::LevelTransition = false;

namespace {
const bool kStaticsReset = game::AddStaticsReset([] {
    LearningLevelUp::Pause = LearningLevelUp::EndTransition = LearningLevelUp::LevelTransition = false;
});
}  // namespace
