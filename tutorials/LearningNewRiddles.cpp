/*
 * Shows the riddle-writing lessons across two scenes, matching each lesson to the page it belongs
 * to. One list serves both pages, and the current scene decides which part of it is open. The
 * answer lesson also changes its text and arrow with the kind of riddle being written.
 */
#include "tutorials/LearningNewRiddles.h"

#include "core/DataHelper.h"
#include "core/GameStatics.h"
#include "tutorials/Learning.h"
#include "tutorials/LessonScreen.h"

LearningNewRiddles::LearningNewRiddles()
    : LessonPlayer([] {
          Variant v;
          v.EndTransition = &EndTransition;
          v.LevelTransition = &LevelTransition;
          v.Pause = &Pause;
          v.clearedAtStart = {&LevelTransition, &Pause, &Learning::FullScoreOn};
          // Without the translation lesson: a page change may still show it.
          v.allDone = {&Learning::Learning_NewRiddle_Common, &Learning::Learning_NewRiddle_Tematika,
                       &Learning::Learning_NewRiddle_Difficult, &Learning::Learning_NewRiddle_Type,
                       &Learning::Learning_NewRiddle_Text, &Learning::Learning_NewRiddle_Hint,
                       &Learning::Learning_NewRiddle_Answer, &Learning::Learning_NewRiddle_Agree};
          return v;
      }()) {
    script_ = [this] { Lessons(); };
}

void LearningNewRiddles::Lessons() {
    auto condition = [](const std::string& key) {
        // A key not named here counts as a second-page lesson, so a new first-page lesson must be
        // added. Example: on "NewRiddle2" the Type key is compared with "NewRiddle" and skipped,
        // while the Text key is compared with "NewRiddle2" and passes.
        const bool firstPage = key == "Learning_NewRiddle_Common" || key == "Learning_NewRiddle_Tematika" ||
                               key == "Learning_NewRiddle_Difficult" || key == "Learning_NewRiddle_Type";
        return DataHelper::CurrentScene == (firstPage ? "NewRiddle" : "NewRiddle2");
    };
    auto adjust = [this](Lesson& l, const lessons::LessonData& d) {
        if (l.key != "Learning_NewRiddle_Answer") return;
        if (LessonScreenSays(gameObject(), [](const ILessonScreen& s) { return s.WritingQuiz(); }))
            return;  // the quiz text and arrow
        // Not a quiz: the second text pair and another arrow clip replace what From copied. This
        // has to happen before Show, which reads both.
        l.text = DataHelper::LR(d.ru2, d.en2);
        l.arrow = "Learning_NewRiddle_Answer_Strelka_1";
    };
    ShowFirst(lessons::kNewRiddleLessons, condition, adjust);
}

// The statics of LearningNewRiddles, and their start values.
bool LearningNewRiddles::Pause = false;
bool LearningNewRiddles::EndTransition = false;
bool LearningNewRiddles::LevelTransition = false;

namespace {
const bool kStaticsReset = game::AddStaticsReset([] {
    LearningNewRiddles::Pause = LearningNewRiddles::EndTransition = LearningNewRiddles::LevelTransition = false;
});
}  // namespace
