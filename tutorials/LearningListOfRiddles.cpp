#include "tutorials/LearningListOfRiddles.h"

#include "tutorials/Learning.h"

LearningListOfRiddles::LearningListOfRiddles()
    : LessonPlayer([] {
          Variant v;
          v.EndTransition = &EndTransition;
          v.LevelTransition = &LevelTransition;
          v.Pause = &Pause;
          v.clearedAtStart = {&LevelTransition, &RiddleClicked, &Learning::FullScoreOn};
          v.allDone = {&Learning::Learning_LIST_Common, &Learning::Learning_LIST_Common2,
                       &Learning::Learning_LIST_Status, &Learning::Learning_LIST_Delete,
                       &Learning::Learning_LIST_Modify, &Learning::Learning_LIST_Messages};
          return v;
      }()) {
    script_ = [this] { Lessons(); };
}

void LearningListOfRiddles::Lessons() {
    auto condition = [](const std::string& key) {
        if (key == "Learning_LIST_Status" || key == "Learning_LIST_Modify") return RiddleClicked;
        if (key == "Learning_LIST_Delete") return RiddleClicked && RiddleExists;
        return true;
    };
    ShowFirst(lessons::kListLessons, condition);
}
