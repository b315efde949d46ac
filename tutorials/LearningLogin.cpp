/*
 * Sets up the shared LessonPlayer for the login scene, with its login option on. Lessons() offers
 * the login table to ShowFirst without a condition of its own, and starts a delayed pointer when
 * the welcome lesson was the one shown.
 */
#include "tutorials/LearningLogin.h"

#include "core/GameStatics.h"
#include "tutorials/Learning.h"

LearningLogin::LearningLogin()
    : LessonPlayer([] {
          // No clearedAtStart list is given, so a LevelTransition set on leaving the scene is not
          // handed to the base for clearing.
          Variant v;
          v.EndTransition = &EndTransition;
          v.LevelTransition = &LevelTransition;
          v.Pause = &Pause;
          v.allDone = {&Learning::Learning_Login_Common, &Learning::Learning_Login_Settings,
                       &Learning::Learning_Login_OnlineGame, &Learning::Learning_Login_OfflineGame};
          v.blockedByFullScore = false;
          v.login = true;
          return v;
      }()) {
    script_ = [this] { Lessons(); };
}

void LearningLogin::Lessons() {
    const lessons::LessonData* shown = ShowFirst(lessons::kLoginLessons, {});
    // The welcome lesson points at the proceed button a little later, if still shown.
    if (shown && std::string(shown->key) == "Learning_Login_Common")
        StartRoutine(DelayedPosStrelka(10, "Learning_Login_NextLessonStrelka_Strelka_1"), "DelayedPosStrelka");
}

// The statics of LearningLogin, and their start values.
bool LearningLogin::Pause = false;
bool LearningLogin::EndTransition = false;
bool LearningLogin::LevelTransition = false;

namespace {
// Clears LevelTransition as well, apart from the registration page's own clearing.
const bool kStaticsReset = game::AddStaticsReset([] {
    LearningLogin::Pause = LearningLogin::EndTransition = LearningLogin::LevelTransition = false;
});
}  // namespace
