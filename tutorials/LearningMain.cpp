/*
 * Runs the main menu's lessons, choosing them by which panels are open and by the player's score,
 * level and language. Lessons() offers the main table to ShowFirst with a condition for each key
 * and an adjust step for the merchant text. SearchSettingsShown() feeds in the search panel's
 * state and asks for the next lesson when it opens. The panel switches are static, so their values
 * are shared by all instances.
 */
#include "tutorials/LearningMain.h"

#include "core/DataHelper.h"
#include "core/GameStatics.h"
#include "tutorials/Learning.h"

LearningMain::LearningMain()
    : LessonPlayer([] {
          Variant v;
          v.EndTransition = &EndTransition;
          v.LevelTransition = &LevelTransition;
          v.Pause = &Pause;
          v.clearedAtStart = {&LevelTransition, &Learning::FullScoreOn, &Learning::SettingsPanelOn, &SettingsPressed};
          // Every Main lesson but the duel, bug-report, radio and language ones; it holds
          // Learning_Main_Achieves, which no lesson shows, so it is never complete.
          v.allDone = {&Learning::Learning_Main_Common,         &Learning::Learning_Main_Razgadat1,
                       &Learning::Learning_Main_Zagadat,        &Learning::Learning_Main_Settings1,
                       &Learning::Learning_Main_Settings2,      &Learning::Learning_Main_Merchant,
                       &Learning::Learning_Main_Achieves,       &Learning::Learning_Main_TOURNAMENT,
                       &Learning::Learning_Main_Friends,        &Learning::Learning_Main_Scores1,
                       &Learning::Learning_Main_Scores2,        &Learning::Learning_Main_Scores3,
                       &Learning::Learning_Main_CommonSettings1, &Learning::Learning_Main_UserSettings1,
                       &Learning::Learning_Main_UserSettings2,  &Learning::Learning_Main_UserSettings3,
                       &Learning::Learning_Main_UserSettings4,  &Learning::Learning_Main_Winnings1,
                       &Learning::Learning_Main_LevelUp1};
          // The search settings cover nothing the lessons need: they go on over it.
          v.pauseBlocks = [] { return Pause && !SettingsPressed; };
          v.blockedByFullScore = false;
          return v;
      }()) {
    script_ = [this] { Lessons(); };
}

void LearningMain::Lessons() {
    // Read once and captured by value, so every key in this pass is judged against the same panel
    // state.
    const bool full = Learning::FullScoreOn;
    auto condition = [full](const std::string& key) {
        // Tested ahead of the final !full, so the welcome lesson can show even over the expanded
        // score panel.
        if (key == "Learning_Login_Common") return true;
        if (key == "Learning_Main_Settings2") return SettingsPressed && !full;
        // Both score lessons stay hidden while Score is exactly 500. With Score 640, Pause true
        // and the score panel closed, Scores3 may show but Winnings1 may not.
        if (key == "Learning_Main_Winnings1") return DataHelper::Score != 500 && !Pause && !full;
        if (key == "Learning_Main_Scores3") return DataHelper::Score != 500 && !full;
        if (key == "Learning_Main_CommonSettings1") return full;
        // rfind with start position 0 can match only at the beginning, so this is a prefix test
        // covering all the numbered UserSettings keys.
        if (key.rfind("Learning_Main_UserSettings", 0) == 0) return Learning::SettingsPanelOn;
        if (key == "Learning_Main_Friends" || key == "Learning_Main_LevelUp1") return !Pause && !full;
        // Needs an offer for the current language, a high enough level and a closed score panel.
        // With PartnersProgramm 2, "Russian" passes and "English" does not; 3 is the reverse, 1
        // accepts any language and other values accept none. A level equal to LevelPartnerShow is
        // enough.
        if (key == "Learning_Main_Merchant") {
            const int p = DataHelper::PartnersProgramm;
            const std::string& language = DataHelper::CurLanguage;
            const bool offered = p == 1 || (p == 2 && language == "Russian") || (p == 3 && language == "English");
            return !full && offered && DataHelper::LevelOfPlayer >= DataHelper::LevelPartnerShow;
        }
        return !full;
    };
    // Runs on the chosen lesson's own text and picks one of two Russian and English pairs; other
    // lessons keep theirs.
    auto adjust = [](Lesson& l, const lessons::LessonData& d) {
        // With the library on, the merchant lesson names it too.
        if (l.key == "Learning_Main_Merchant")
            l.text = DataHelper::UseLibrary ? DataHelper::LR(d.ru, d.en) : DataHelper::LR(d.ru2, d.en2);
    };
    const lessons::LessonData* shown = ShowFirst(lessons::kMainLessons, condition, adjust);
    // The welcome lesson points at the proceed button a little later, if still shown.
    if (shown && std::string(shown->key) == "Learning_Login_Common")
        StartRoutine(DelayedPosStrelka(7, "Learning_Login_NextLessonStrelka_Strelka_1"), "DelayedPosStrelka");
}

// Both switches must be set before NextLearning, because the lesson choice reads them. On opening
// both are true, so pauseBlocks gives true && !true = false and the Settings2 lesson can show if
// the score panel is closed. On closing both are cleared and no lesson is asked for.
void LearningMain::SearchSettingsShown(bool open) {
    SettingsPressed = Pause = open;
    if (open) NextLearning();
}

// The statics of LearningMain, and their start values.
bool LearningMain::SettingsPressed = false;
bool LearningMain::Pause = false;
bool LearningMain::EndTransition = false;
bool LearningMain::LevelTransition = false;

namespace {
// Covers only this class's statics; FullScoreOn and SettingsPanelOn live elsewhere and are not
// touched here.
const bool kStaticsReset = game::AddStaticsReset([] {
    LearningMain::SettingsPressed = LearningMain::Pause = false;
    LearningMain::EndTransition = LearningMain::LevelTransition = false;
});
}  // namespace
