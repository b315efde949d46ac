#pragma once
// Tutorial progress: the on and paused switches, what is on screen now, and one
// done-flag per lesson. The switches and the lesson flags are kept in the store under
// their own names (1 = on / done).
#include <string>
#include <vector>

#include "core/HubScreen.h"

class Learning {
public:
    Learning() = delete;

    // Stored switches.
    static bool LearningON;
    static bool LearningPaused;

    // What is on screen now; never stored. The hub's two are its own (HubShown).
    static inline bool& FullScoreOn = HubShown::FullScore;
    static inline bool& SettingsPanelOn = HubShown::SettingsPanel;
    static bool LearningWindowShowed;

    // Lesson done-flags; each name is also its stored key.
    // Login
    static bool Learning_Login_Common;
    static bool Learning_Login_Settings;
    static bool Learning_Login_OnlineGame;
    static bool Learning_Login_OfflineGame;
    // Main
    static bool Learning_Main_Common;
    static bool Learning_Main_Razgadat1;
    static bool Learning_Main_Zagadat;
    static bool Learning_Main_Settings1;
    static bool Learning_Main_Settings2;
    static bool Learning_Main_Merchant;
    static bool Learning_Main_Achieves;
    static bool Learning_Main_PVP;
    static bool Learning_Main_TOURNAMENT;
    static bool Learning_Main_Friends;
    static bool Learning_Main_Scores1;
    static bool Learning_Main_Scores2;
    static bool Learning_Main_Scores3;
    static bool Learning_Main_CommonSettings1;
    static bool Learning_Main_UserSettings1;
    static bool Learning_Main_UserSettings2;
    static bool Learning_Main_UserSettings3;
    static bool Learning_Main_UserSettings4;
    static bool Learning_Main_UserSettings5;
    static bool Learning_Main_UserSettings6;
    static bool Learning_Main_UserSettings7;
    static bool Learning_Main_Winnings1;
    static bool Learning_Main_LevelUp1;
    // Game
    static bool Learning_Game_Common;
    static bool Learning_Game_Time;
    static bool Learning_Game_Stake;
    static bool Learning_Game_Erase;
    static bool Learning_Game_Hints0;
    static bool Learning_Game_Hints1;
    static bool Learning_Game_Hints2;
    static bool Learning_Game_Hints3;
    static bool Learning_Game_Hints4;
    static bool Learning_Game_CorrectWord;
    static bool Learning_Game_Win;
    static bool Learning_Game_Ads;
    static bool Learning_Game_Rate;
    static bool Learning_Game_Rate2;
    static bool Learning_Game_Ban;
    static bool Learning_Game_NewGame;
    static bool Learning_Game_CancelGame;
    // LevelUp
    static bool Learning_LevelUp_Common1;
    static bool Learning_LevelUp_Common2;
    static bool Learning_LevelUp_Common3;
    static bool Learning_LevelUp_Riddler;
    static bool Learning_LevelUp_Upgrade;
    static bool Learning_LevelUp_Reset;
    // LIST
    static bool Learning_LIST_Common;
    static bool Learning_LIST_Common2;
    static bool Learning_LIST_Status;
    static bool Learning_LIST_Delete;
    static bool Learning_LIST_Modify;
    static bool Learning_LIST_Messages;
    // NewRiddle
    static bool Learning_NewRiddle_Common;
    static bool Learning_NewRiddle_Tematika;
    static bool Learning_NewRiddle_Difficult;
    static bool Learning_NewRiddle_Type;
    static bool Learning_NewRiddle_Text;
    static bool Learning_NewRiddle_Hint;
    static bool Learning_NewRiddle_Answer;
    static bool Learning_NewRiddle_Alternative;
    static bool Learning_NewRiddle_Agree;
    // Leaderboard
    static bool Learning_Leaderboard_Common1;
    static bool Learning_Leaderboard_MyPosition;
    static bool Learning_Leaderboard_Participant;
    static bool Learning_Leaderboard_Tournament;
    static bool Learning_Leaderboard_Achieve;
    // Moderation
    static bool Learning_Moderation_Common;
    static bool Learning_Moderation_Check;
    static bool Learning_Moderation_Agree;
    static bool Learning_Moderation_Decline;
    // Achievements
    static bool Learning_Achievements_Common;
    static bool Learning_Achievements_Achieve;
    static bool Learning_Achievements_HowToAchieve;
    static bool Learning_Achievements_WhatOffers;
    static bool Learning_Achievements_GoodLuck;
    // Partners
    static bool Learning_Partners_Common;
    static bool Learning_Partners_Settings;
    static bool Learning_Partners_Expiration;

    // Reads the switches and every lesson flag from the store; the screen flags stay.
    static void RefreshTeachings();
    // Stores the lesson as done; the flag itself changes at the next RefreshTeachings.
    static void SaveLearnings(const std::string& LessonID);
    // Stores "LearningON" = 1 and every lesson as not done; the flags stay until the next RefreshTeachings.
    static void ResetLearnings();
    static void LearningSwitchOff();
    static void LearningSwitchOn();
    static void LearningPausedOn();
    static void LearningPausedOff();

    // Every member false, as at program start; the lesson controllers' flags too.
    static void SetDefaults();

    struct Lesson {
        const char* key;
        bool* flag;
    };
    // Every lesson, in declared order.
    static const std::vector<Lesson>& Lessons();
};
