/*
 * Sets up the shared LessonPlayer for the player's riddle list. Lessons() offers the list table to
 * ShowFirst and holds back the lessons about a single riddle until the screen's static switches
 * say that one is open.
 */
#include "tutorials/LearningListOfRiddles.h"

#include "core/GameStatics.h"
#include "tutorials/Learning.h"

LearningListOfRiddles::LearningListOfRiddles()
    : LessonPlayer([] {
          Variant v;
          v.EndTransition = &EndTransition;
          v.LevelTransition = &LevelTransition;
          v.Pause = &Pause;
          // RiddleExists is not in this list; the conditions read it only together with
          // RiddleClicked, which is.
          v.clearedAtStart = {&LevelTransition, &RiddleClicked, &Learning::FullScoreOn};
          v.allDone = {&Learning::Learning_LIST_Common, &Learning::Learning_LIST_Common2,
                       &Learning::Learning_LIST_Status, &Learning::Learning_LIST_Delete,
                       &Learning::Learning_LIST_Modify, &Learning::Learning_LIST_Messages};
          return v;
      }()) {
    script_ = [this] { Lessons(); };
}

void LearningListOfRiddles::Lessons() {
    // With RiddleClicked true and RiddleExists false, an empty slot is open: Status and Modify may
    // show, Delete may not. With RiddleClicked false all three wait.
    auto condition = [](const std::string& key) {
        if (key == "Learning_LIST_Status" || key == "Learning_LIST_Modify") return RiddleClicked;
        if (key == "Learning_LIST_Delete") return RiddleClicked && RiddleExists;
        return true;
    };
    ShowFirst(lessons::kListLessons, condition);
}

// The statics of LearningListOfRiddles, and their start values.
bool LearningListOfRiddles::RiddleClicked = false;
bool LearningListOfRiddles::RiddleExists = false;
bool LearningListOfRiddles::Pause = false;
bool LearningListOfRiddles::EndTransition = false;
bool LearningListOfRiddles::LevelTransition = false;

namespace {
// Puts all five statics back to their start values, including RiddleExists, which the scene start
// leaves alone.
const bool kStaticsReset = game::AddStaticsReset([] {
    LearningListOfRiddles::RiddleClicked = LearningListOfRiddles::RiddleExists = false;
    LearningListOfRiddles::Pause = LearningListOfRiddles::EndTransition = LearningListOfRiddles::LevelTransition = false;
});
}  // namespace
