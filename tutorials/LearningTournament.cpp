/*
 * Serves two lesson lists on one screen: the leaderboard's, and the achievements list while that
 * panel is open. Lessons picks the list anew at each search, and LessonPlayer does the rest.
 */
#include "tutorials/LearningTournament.h"

#include "core/GameStatics.h"
#include "tutorials/Learning.h"
#include "tutorials/LessonScreen.h"

LearningTournament::LearningTournament()
    : LessonPlayer([] {
          Variant v;
          v.EndTransition = &EndTransition;
          v.LevelTransition = &LevelTransition;
          v.Pause = &Pause;
          v.clearedAtStart = {&LevelTransition, &Learning::FullScoreOn};
          // Holds the flags of both lists, since Start gives up once all of these are done. With
          // the five leaderboard lessons done and the achievements ones not, Start still goes on.
          v.allDone = {&Learning::Learning_Leaderboard_Common1,     &Learning::Learning_Leaderboard_MyPosition,
                       &Learning::Learning_Leaderboard_Participant, &Learning::Learning_Leaderboard_Tournament,
                       &Learning::Learning_Leaderboard_Achieve,     &Learning::Learning_Achievements_Common,
                       &Learning::Learning_Achievements_Achieve,    &Learning::Learning_Achievements_WhatOffers,
                       &Learning::Learning_Achievements_GoodLuck};
          return v;
      }()) {
    script_ = [this] { Lessons(); };
}

void LearningTournament::Lessons() {
    if (LessonScreenSays(gameObject(), [](const ILessonScreen& s) { return s.AchievementsPanelOpen(); })) {
        auto cardOpen = [](const std::string& key) {
            // Without an open card, WhatOffers and GoodLuck fail and the other keys pass; with
            // AchieveCard true each key passes.
            return (key != "Learning_Achievements_WhatOffers" && key != "Learning_Achievements_GoodLuck") ||
                   LessonShown::AchieveCard;
        };
        ShowFirst(lessons::kAchievementsLessons, cardOpen);
        // Returns even when no achievements lesson was due, so a leaderboard lesson cannot appear
        // over the open panel.
        return;
    }
    ShowFirst(lessons::kLeaderboardLessons, {});
}

// The statics of LearningTournament, and their start values.
bool LearningTournament::Pause = false;
bool LearningTournament::EndTransition = false;
bool LearningTournament::LevelTransition = false;

namespace {
const bool kStaticsReset = game::AddStaticsReset([] {
    LearningTournament::Pause = LearningTournament::EndTransition = LearningTournament::LevelTransition = false;
});
}  // namespace
