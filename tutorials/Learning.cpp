/*
 * Holds the tutorial progress as static flags, one per lesson, and keeps them in step with the
 * stored preferences. The table in Lessons pairs each preference key with its flag, and loading,
 * resetting and clearing all walk that table. RefreshTeachings copies storage into the flags and
 * is hooked to the boot event; SaveLearnings and ResetLearnings write lesson progress to storage
 * only, so a refresh must follow before the flags show it. The on/off and pause switches change
 * both sides at once, while SetDefaults touches memory alone.
 */
#include "tutorials/Learning.h"

#include <type_traits>

#include "core/GameStatics.h"
#include "core/HubScreen.h"
#include "engine/store/Prefs.h"
#include "tutorials/LearningAchievements.h"
#include "tutorials/LearningGame.h"
#include "tutorials/LearningLevelUp.h"
#include "tutorials/LearningListOfRiddles.h"
#include "tutorials/LearningLogin.h"
#include "tutorials/LearningMain.h"
#include "tutorials/LearningModeration.h"
#include "tutorials/LearningNewRiddles.h"
#include "tutorials/LearningPartners.h"
#include "tutorials/LearningTournament.h"

// False only until the first RefreshTeachings: with nothing stored, loading turns the lessons on.
bool Learning::LearningON = false;
// Stored under its own key, apart from LearningON, so lessons can be on and paused at the same
// time.
bool Learning::LearningPaused = false;
// Has no preference key here: it lives in memory only and is never loaded by RefreshTeachings.
bool Learning::LearningWindowShowed = false;

// From here on, one flag per lesson, true once the lesson is stored as done. A new lesson needs
// its definition here and a row in Lessons; without the row it would be neither loaded, reset nor
// cleared. The constant initial values are in place before any start-up code runs, including the
// registrations at the end.
bool Learning::Learning_Login_Common = false;
bool Learning::Learning_Login_Settings = false;
bool Learning::Learning_Login_OnlineGame = false;
bool Learning::Learning_Login_OfflineGame = false;
bool Learning::Learning_Main_Common = false;
bool Learning::Learning_Main_Razgadat1 = false;
bool Learning::Learning_Main_Zagadat = false;
bool Learning::Learning_Main_Settings1 = false;
bool Learning::Learning_Main_Settings2 = false;
bool Learning::Learning_Main_Merchant = false;
bool Learning::Learning_Main_Achieves = false;
bool Learning::Learning_Main_PVP = false;
bool Learning::Learning_Main_TOURNAMENT = false;
bool Learning::Learning_Main_Friends = false;
bool Learning::Learning_Main_Scores1 = false;
bool Learning::Learning_Main_Scores2 = false;
bool Learning::Learning_Main_Scores3 = false;
bool Learning::Learning_Main_CommonSettings1 = false;
bool Learning::Learning_Main_UserSettings1 = false;
bool Learning::Learning_Main_UserSettings2 = false;
bool Learning::Learning_Main_UserSettings3 = false;
bool Learning::Learning_Main_UserSettings4 = false;
bool Learning::Learning_Main_UserSettings5 = false;
bool Learning::Learning_Main_UserSettings6 = false;
bool Learning::Learning_Main_UserSettings7 = false;
bool Learning::Learning_Main_Winnings1 = false;
bool Learning::Learning_Main_LevelUp1 = false;
// These flags, too, change in this code only through the table's pointers, so searching for a
// flag's name won't find the places that write it.
bool Learning::Learning_Game_Common = false;
bool Learning::Learning_Game_Time = false;
bool Learning::Learning_Game_Stake = false;
bool Learning::Learning_Game_Erase = false;
bool Learning::Learning_Game_Hints0 = false;
bool Learning::Learning_Game_Hints1 = false;
bool Learning::Learning_Game_Hints2 = false;
bool Learning::Learning_Game_Hints3 = false;
bool Learning::Learning_Game_Hints4 = false;
bool Learning::Learning_Game_CorrectWord = false;
bool Learning::Learning_Game_Win = false;
bool Learning::Learning_Game_Ads = false;
bool Learning::Learning_Game_Rate = false;
bool Learning::Learning_Game_Rate2 = false;
bool Learning::Learning_Game_Ban = false;
bool Learning::Learning_Game_NewGame = false;
bool Learning::Learning_Game_CancelGame = false;
bool Learning::Learning_LevelUp_Common1 = false;
bool Learning::Learning_LevelUp_Common2 = false;
bool Learning::Learning_LevelUp_Common3 = false;
bool Learning::Learning_LevelUp_Riddler = false;
bool Learning::Learning_LevelUp_Upgrade = false;
bool Learning::Learning_LevelUp_Reset = false;
// The capitals are part of the key: the stored name is spelled exactly like the flag,
// Learning_LIST_Common, and a different case would be a different preference.
bool Learning::Learning_LIST_Common = false;
bool Learning::Learning_LIST_Common2 = false;
bool Learning::Learning_LIST_Status = false;
bool Learning::Learning_LIST_Delete = false;
bool Learning::Learning_LIST_Modify = false;
bool Learning::Learning_LIST_Messages = false;
bool Learning::Learning_NewRiddle_Common = false;
bool Learning::Learning_NewRiddle_Tematika = false;
bool Learning::Learning_NewRiddle_Difficult = false;
bool Learning::Learning_NewRiddle_Type = false;
bool Learning::Learning_NewRiddle_Text = false;
bool Learning::Learning_NewRiddle_Hint = false;
bool Learning::Learning_NewRiddle_Answer = false;
bool Learning::Learning_NewRiddle_Alternative = false;
bool Learning::Learning_NewRiddle_Agree = false;
bool Learning::Learning_Leaderboard_Common1 = false;
bool Learning::Learning_Leaderboard_MyPosition = false;
bool Learning::Learning_Leaderboard_Participant = false;
bool Learning::Learning_Leaderboard_Tournament = false;
bool Learning::Learning_Leaderboard_Achieve = false;
bool Learning::Learning_Moderation_Common = false;
bool Learning::Learning_Moderation_Check = false;
bool Learning::Learning_Moderation_Agree = false;
bool Learning::Learning_Moderation_Decline = false;
// A screen can depend on flags of this group that it doesn't set itself, so a flag has to stay in
// the table even if its lesson isn't shown there.
bool Learning::Learning_Achievements_Common = false;
bool Learning::Learning_Achievements_Achieve = false;
bool Learning::Learning_Achievements_HowToAchieve = false;
bool Learning::Learning_Achievements_WhatOffers = false;
bool Learning::Learning_Achievements_GoodLuck = false;
bool Learning::Learning_Partners_Common = false;
bool Learning::Learning_Partners_Settings = false;
bool Learning::Learning_Partners_Expiration = false;

// The one place that links stored names to flags. Each key repeats its flag's name; renaming a key
// would make players' stored progress for that lesson unreadable, and it would count as not done.
const std::vector<Learning::Lesson>& Learning::Lessons() {
    // Built on the first call and kept for the rest of the program, so it is ready whenever a hook
    // needs it, whatever order the source files are initialised in. The rows hold the flags'
    // addresses, so writing through a const row still changes the flag.
    static const std::vector<Lesson> lessons = {
        {"Learning_Login_Common", &Learning_Login_Common},
        {"Learning_Login_Settings", &Learning_Login_Settings},
        {"Learning_Login_OnlineGame", &Learning_Login_OnlineGame},
        {"Learning_Login_OfflineGame", &Learning_Login_OfflineGame},
        {"Learning_Main_Common", &Learning_Main_Common},
        {"Learning_Main_Razgadat1", &Learning_Main_Razgadat1},
        {"Learning_Main_Zagadat", &Learning_Main_Zagadat},
        {"Learning_Main_Settings1", &Learning_Main_Settings1},
        {"Learning_Main_Settings2", &Learning_Main_Settings2},
        {"Learning_Main_Merchant", &Learning_Main_Merchant},
        {"Learning_Main_Achieves", &Learning_Main_Achieves},
        {"Learning_Main_PVP", &Learning_Main_PVP},
        {"Learning_Main_TOURNAMENT", &Learning_Main_TOURNAMENT},
        {"Learning_Main_Friends", &Learning_Main_Friends},
        {"Learning_Main_Scores1", &Learning_Main_Scores1},
        {"Learning_Main_Scores2", &Learning_Main_Scores2},
        {"Learning_Main_Scores3", &Learning_Main_Scores3},
        {"Learning_Main_CommonSettings1", &Learning_Main_CommonSettings1},
        {"Learning_Main_UserSettings1", &Learning_Main_UserSettings1},
        {"Learning_Main_UserSettings2", &Learning_Main_UserSettings2},
        {"Learning_Main_UserSettings3", &Learning_Main_UserSettings3},
        {"Learning_Main_UserSettings4", &Learning_Main_UserSettings4},
        {"Learning_Main_UserSettings5", &Learning_Main_UserSettings5},
        {"Learning_Main_UserSettings6", &Learning_Main_UserSettings6},
        {"Learning_Main_UserSettings7", &Learning_Main_UserSettings7},
        {"Learning_Main_Winnings1", &Learning_Main_Winnings1},
        {"Learning_Main_LevelUp1", &Learning_Main_LevelUp1},
        {"Learning_Game_Common", &Learning_Game_Common},
        {"Learning_Game_Time", &Learning_Game_Time},
        {"Learning_Game_Stake", &Learning_Game_Stake},
        {"Learning_Game_Erase", &Learning_Game_Erase},
        {"Learning_Game_Hints0", &Learning_Game_Hints0},
        {"Learning_Game_Hints1", &Learning_Game_Hints1},
        {"Learning_Game_Hints2", &Learning_Game_Hints2},
        {"Learning_Game_Hints3", &Learning_Game_Hints3},
        {"Learning_Game_Hints4", &Learning_Game_Hints4},
        {"Learning_Game_CorrectWord", &Learning_Game_CorrectWord},
        {"Learning_Game_Win", &Learning_Game_Win},
        {"Learning_Game_Ads", &Learning_Game_Ads},
        {"Learning_Game_Rate", &Learning_Game_Rate},
        {"Learning_Game_Rate2", &Learning_Game_Rate2},
        {"Learning_Game_Ban", &Learning_Game_Ban},
        {"Learning_Game_NewGame", &Learning_Game_NewGame},
        {"Learning_Game_CancelGame", &Learning_Game_CancelGame},
        {"Learning_LevelUp_Common1", &Learning_LevelUp_Common1},
        {"Learning_LevelUp_Common2", &Learning_LevelUp_Common2},
        {"Learning_LevelUp_Common3", &Learning_LevelUp_Common3},
        {"Learning_LevelUp_Riddler", &Learning_LevelUp_Riddler},
        {"Learning_LevelUp_Upgrade", &Learning_LevelUp_Upgrade},
        {"Learning_LevelUp_Reset", &Learning_LevelUp_Reset},
        {"Learning_LIST_Common", &Learning_LIST_Common},
        {"Learning_LIST_Common2", &Learning_LIST_Common2},
        {"Learning_LIST_Status", &Learning_LIST_Status},
        {"Learning_LIST_Delete", &Learning_LIST_Delete},
        {"Learning_LIST_Modify", &Learning_LIST_Modify},
        {"Learning_LIST_Messages", &Learning_LIST_Messages},
        {"Learning_NewRiddle_Common", &Learning_NewRiddle_Common},
        {"Learning_NewRiddle_Tematika", &Learning_NewRiddle_Tematika},
        {"Learning_NewRiddle_Difficult", &Learning_NewRiddle_Difficult},
        {"Learning_NewRiddle_Type", &Learning_NewRiddle_Type},
        {"Learning_NewRiddle_Text", &Learning_NewRiddle_Text},
        {"Learning_NewRiddle_Hint", &Learning_NewRiddle_Hint},
        {"Learning_NewRiddle_Answer", &Learning_NewRiddle_Answer},
        {"Learning_NewRiddle_Alternative", &Learning_NewRiddle_Alternative},
        {"Learning_NewRiddle_Agree", &Learning_NewRiddle_Agree},
        {"Learning_Leaderboard_Common1", &Learning_Leaderboard_Common1},
        {"Learning_Leaderboard_MyPosition", &Learning_Leaderboard_MyPosition},
        {"Learning_Leaderboard_Participant", &Learning_Leaderboard_Participant},
        {"Learning_Leaderboard_Tournament", &Learning_Leaderboard_Tournament},
        {"Learning_Leaderboard_Achieve", &Learning_Leaderboard_Achieve},
        {"Learning_Moderation_Common", &Learning_Moderation_Common},
        {"Learning_Moderation_Check", &Learning_Moderation_Check},
        {"Learning_Moderation_Agree", &Learning_Moderation_Agree},
        {"Learning_Moderation_Decline", &Learning_Moderation_Decline},
        {"Learning_Achievements_Common", &Learning_Achievements_Common},
        {"Learning_Achievements_Achieve", &Learning_Achievements_Achieve},
        {"Learning_Achievements_HowToAchieve", &Learning_Achievements_HowToAchieve},
        {"Learning_Achievements_WhatOffers", &Learning_Achievements_WhatOffers},
        {"Learning_Achievements_GoodLuck", &Learning_Achievements_GoodLuck},
        {"Learning_Partners_Common", &Learning_Partners_Common},
        {"Learning_Partners_Settings", &Learning_Partners_Settings},
        {"Learning_Partners_Expiration", &Learning_Partners_Expiration},
    };
    return lessons;
}

// Overwrites every flag, so a change made only in memory is lost here. Call it after SaveLearnings
// or ResetLearnings to make their effect visible: after SaveLearnings("Learning_Main_PVP"), the
// stored value is 1 but Learning_Main_PVP keeps its old value until this runs.
void Learning::RefreshTeachings() {
    // The defaults differ on purpose of a first start: a missing LearningON counts as 1, on, while
    // a missing LearningPaused counts as 0, not paused.
    LearningON = engine::Prefs::GetInt("LearningON", 1) == 1;
    LearningPaused = engine::Prefs::GetInt("LearningPaused", 0) == 1;
    // Only a stored 1 means done; a missing key or any other number leaves the lesson to be shown.
    for (const Lesson& l : Lessons()) *l.flag = engine::Prefs::GetInt(l.key, 0) == 1;
}

// The key isn't checked against the table. A misspelt one is stored without complaint, but
// RefreshTeachings never reads it, so the lesson would come up again.
void Learning::SaveLearnings(const std::string& LessonID) { engine::Prefs::SetInt(LessonID, 1); }

// Starts the lessons over in storage: they are switched on and each is marked as not done. The
// flags in memory, LearningON included, keep their values until the next RefreshTeachings, and the
// stored pause setting is left as it was.
void Learning::ResetLearnings() {
    engine::Prefs::SetInt("LearningON", 1);
    // Writes 0 instead of deleting the key; RefreshTeachings reads both as not done.
    for (const Lesson& l : Lessons()) engine::Prefs::SetInt(l.key, 0);
}

// Works at once and after a restart, since both the flag and the preference change. Finished
// lessons stay recorded, so switching on again goes on from the same progress.
void Learning::LearningSwitchOff() {
    LearningON = false;
    engine::Prefs::SetInt("LearningON", 0);
}

// Unlike ResetLearnings, this leaves the lessons' done marks alone and needs no refresh
// afterwards.
void Learning::LearningSwitchOn() {
    LearningON = true;
    engine::Prefs::SetInt("LearningON", 1);
}

// Pausing leaves LearningON and the lesson marks untouched. The value is stored, so the pause also
// holds after a restart.
void Learning::LearningPausedOn() {
    LearningPaused = true;
    engine::Prefs::SetInt("LearningPaused", 1);
}

// Stores an explicit 0, which RefreshTeachings would otherwise load as 1 from the earlier pause.
void Learning::LearningPausedOff() {
    LearningPaused = false;
    engine::Prefs::SetInt("LearningPaused", 0);
}

// Puts the static state back to its values at program start without writing preferences, so saved
// progress survives. Until RefreshTeachings runs again, the lessons read as switched off and not
// done, whatever is stored.
void Learning::SetDefaults() {
    LearningON = false;
    LearningPaused = false;
    FullScoreOn = false;
    SettingsPanelOn = false;
    LearningWindowShowed = false;
    for (const Lesson& l : Lessons()) *l.flag = false;

    // The lesson controllers' own flags, as at program start too.
    auto clear = [](auto tag) {
        using T = typename decltype(tag)::type;
        // The chained assignment clears the three flags that each controller class has under the
        // same names. The tag carries only the type, so no controller object is created.
        T::EndTransition = T::LevelTransition = T::Pause = false;
    };
    // Each controller has to be listed by hand: one left out would carry its flags over into the
    // next run after a reset.
    clear(std::type_identity<LearningMain>{});
    clear(std::type_identity<LearningGame>{});
    clear(std::type_identity<LearningLevelUp>{});
    clear(std::type_identity<LearningListOfRiddles>{});
    clear(std::type_identity<LearningNewRiddles>{});
    clear(std::type_identity<LearningLogin>{});
    clear(std::type_identity<LearningModeration>{});
    clear(std::type_identity<LearningPartners>{});
    clear(std::type_identity<LearningTournament>{});
    clear(std::type_identity<LearningAchievements>{});
    // These flags exist only in single controllers, so the shared lambda above can't clear them.
    LearningMain::SettingsPressed = false;
    LearningGame::HintsOn = LearningGame::WinOn = LearningGame::LoseOn = LearningGame::RateOn = false;
    // Otherwise a slot opened before the reset would still count as open for the riddle list's
    // lessons.
    LearningListOfRiddles::RiddleClicked = LearningListOfRiddles::RiddleExists = false;
}

namespace {
// The constant exists only so that its initialiser runs at program start and registers the reset;
// its value isn't used. The lambda itself runs later, when the resets are carried out.
const bool kStaticsReset = game::AddStaticsReset([] {
    Learning::SetDefaults();
});
}  // namespace

namespace {
// Registered the same way. On boot the stored progress replaces the initial false values, which is
// what first turns the lessons on for a player with no saved preferences.
const bool kBootHook = OnGameEvent(GameEvent::Boot, [] { Learning::RefreshTeachings(); });
}  // namespace
