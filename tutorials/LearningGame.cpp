/*
 * Chooses which riddle-play lesson may show, from flags the play screen sets and from whether the
 * riddle is a quiz. The constructor hands LessonPlayer a Variant with pointers to the statics here
 * and a few hooks, and sets Lessons as the script. LessonPlayer then runs the flow: FindLearnings
 * calls the script, ShowFirst places one window, and onPlaced freezes the countdown. From then on
 * Update repeats the freeze on each call.
 */
#include "tutorials/LearningGame.h"

#include "core/DataHelper.h"
#include "core/GameStatics.h"
#include "tutorials/Learning.h"
#include "tutorials/LessonScreen.h"

// The statics of LearningGame, and their start values.
bool LearningGame::HintsOn = false;
bool LearningGame::WinOn = false;
bool LearningGame::LoseOn = false;
bool LearningGame::RateOn = false;
bool LearningGame::Pause = false;
bool LearningGame::EndTransition = false;
bool LearningGame::LevelTransition = false;

namespace {

const char* const kCorrectWord = "Learning_Game_CorrectWord";

bool Quiz() { return DataHelper::RiddleGameType == "ВИКТОРИНА"; }

}  // namespace

// The Variant is built before the base class is constructed, so its lambdas may only store this
// here; they use it later, when a window is placed or a pause ends.
LearningGame::LearningGame()
    : LessonPlayer([this] {
          Variant v;
          v.EndTransition = &EndTransition;
          v.LevelTransition = &LevelTransition;
          v.Pause = &Pause;
          // The statics outlive the scene: a WinOn left true by the last riddle would let the win
          // lesson pass its condition at the start of the next one.
          v.clearedAtStart = {&LevelTransition, &WinOn, &LoseOn, &RateOn, &HintsOn, &Learning::FullScoreOn};
          // Holds the two keys no lesson shows: never complete.
          v.allDone = {&Learning::Learning_Game_Common,    &Learning::Learning_Game_Time,
                       &Learning::Learning_Game_Stake,     &Learning::Learning_Game_Erase,
                       &Learning::Learning_Game_Hints0,    &Learning::Learning_Game_Hints1,
                       &Learning::Learning_Game_Hints2,    &Learning::Learning_Game_Hints3,
                       &Learning::Learning_Game_Hints4,    &Learning::Learning_Game_CorrectWord,
                       &Learning::Learning_Game_Win,       &Learning::Learning_Game_Ads,
                       &Learning::Learning_Game_Rate,      &Learning::Learning_Game_Rate2,
                       &Learning::Learning_Game_Ban,       &Learning::Learning_Game_NewGame,
                       &Learning::Learning_Game_CancelGame};
          v.arrowGuard = false;
          // A lesson over the board stops the countdown for the rest of the riddle.
          v.onPlaced = [this] {
              froze_ = true;
              if (auto* screen = gameObject()->GetComponent<ILessonScreen>()) screen->StopCountdown(false);
          };
          // The answer lesson counts as done once it was seen: a resume goes on past it.
          v.onResume = [this] {
              // PauseSwitch runs this before its NextLearning, so the save and refresh are made
              // before ShowFirst looks for the lesson to show.
              if (curLearning == kCorrectWord) {
                  Learning::SaveLearnings(curLearning);
                  Learning::RefreshTeachings();
              }
          };
          return v;
      }()) {
    script_ = [this] { Lessons(); };
}

void LearningGame::Update() {
    if (!froze_) return;
    if (auto* screen = gameObject()->GetComponent<ILessonScreen>()) screen->StopCountdown(true);
}

void LearningGame::Lessons() {
    // Example: with the hint panel open in a quiz, Hints1 and Hints4 pass, while Hints2 and Hints3
    // are skipped. A skipped lesson is not marked done, so it can still show on a later call.
    auto condition = [](const std::string& key) {
        if (key == "Learning_Game_Erase") return !Quiz();
        if (key == "Learning_Game_Hints1" || key == "Learning_Game_Hints4") return HintsOn;
        if (key == "Learning_Game_Hints2" || key == "Learning_Game_Hints3") return HintsOn && !Quiz();
        if (key == "Learning_Game_Win" || key == "Learning_Game_Ads" || key == "Learning_Game_Rate")
            return WinOn || LoseOn;
        if (key == "Learning_Game_Rate2" || key == "Learning_Game_Ban") return RateOn;
        return true;
    };
    // From has already filled in the first text pair. The win lesson replaces it, taking the
    // second pair after a loss; the answer lesson appends the riddle's answer.
    auto adjust = [](Lesson& l, const lessons::LessonData& d) {
        if (l.key == "Learning_Game_Win")
            l.text = WinOn ? DataHelper::LR(d.ru, d.en) : DataHelper::LR(d.ru2, d.en2);
        else if (l.key == kCorrectWord)
            l.text += DataHelper::RiddleAnswer;
    };
    const lessons::LessonData* shown = ShowFirst(lessons::kGameLessons, condition, adjust);
    // Saved as soon as it is shown, not first when NextLearning moves on. The std::string makes
    // this a comparison of characters, not of pointers.
    if (shown && std::string(shown->key) == kCorrectWord) Learning::SaveLearnings(kCorrectWord);
}

namespace {
// Initialising this constant is what makes the AddStaticsReset call. A new static flag needs its
// start value in this lambda too.
const bool kStaticsReset = game::AddStaticsReset([] {
    LearningGame::HintsOn = LearningGame::WinOn = LearningGame::LoseOn = LearningGame::RateOn = false;
    LearningGame::Pause = LearningGame::EndTransition = LearningGame::LevelTransition = false;
});
}  // namespace
