/*
 * Checks the static state in DataHelper and the classes around it: its defaults, the three resets,
 * time stamps, request digests and the stored ads counter. The reset tests fill fields with values
 * that differ from the defaults, call the reset, then compare what was cleared with what must
 * survive. Derived numbers such as unspent points follow the levels only after a refresh, which
 * the resets do themselves. As static state outlives a test, the expected defaults hold only if
 * the fixture starts every test afresh.
 */
#include <gtest/gtest.h>

#include "engine/store/Prefs.h"
#include "tests/core/CoreTest.h"

namespace {

using vtest::CoreTest;

class StateTest : public CoreTest {};

TEST_F(StateTest, DefaultsOfTheSharedState) {
    EXPECT_EQ(DataHelper::CurLanguage, "Russian");
    EXPECT_EQ(DataHelper::Currency, "RUR");
    EXPECT_EQ(DataHelper::CurrentMusicPlaying, "MusicLevelUpTheme");
    EXPECT_EQ(DataHelper::LevelCAP, 30);
    EXPECT_EQ(DataHelper::ExpAmountPerlevel, 1000);
    EXPECT_EQ(DataHelper::secondsToUp, 5);
    EXPECT_EQ(DataHelper::secondsToDown, 30);
    EXPECT_TRUE(DataHelper::AutoLogin);
    EXPECT_TRUE(DataHelper::GuestLog);
    EXPECT_TRUE(DataHelper::UseAlpabetOrder);
    EXPECT_FLOAT_EQ(DataHelper::StartTimeToAnswer, 60.0f);
    EXPECT_FLOAT_EQ(DataHelper::UpgPercentUnScore, 2.5f);
    EXPECT_FLOAT_EQ(DataHelper::AdsIncome, 10.0f);
    // Zero although the starting value is 60: the effective time is a derived number that has not
    // been computed yet.
    EXPECT_FLOAT_EQ(DataHelper::TimeToAnswer, 0.0f);
    EXPECT_FALSE(DataHelper::CurRiddle.has_value());
}

TEST_F(StateTest, PlaceholderPasswordComesFromTheSettings) {
    config().Set("keys", "placeholder_password", "abcd");
    config().Set("keys", "request_key", "k3y");
    // The settings have to be in place before this call, because it is what fills PlayerPassword
    // from them.
    DataHelper::SetDefaults();
    EXPECT_EQ(DataHelper::PlayerPassword, "abcd");
    EXPECT_EQ(DataHelper::ConfiguredRequestKey(), "k3y");
    EXPECT_EQ(DataHelper::SecretKey, "");  // the login copies the key in
}

// The flags do not share one fate, so each is checked by itself. isAdmin, isModerator and
// GameRated are cleared, while isAdsAdvisor and GameInvited stay. Anyone adding a flag has to
// decide which group it belongs to.
TEST_F(StateTest, FullResetClearsThePlayerButKeepsRolesAndSettings) {
    DataHelper::PlayerID = 77;
    DataHelper::PlayerName = "Аня";
    DataHelper::Score = 500;
    DataHelper::LevelOfPlayer = 9;
    DataHelper::CurrentLevelPoints = 40;
    DataHelper::isAdmin = DataHelper::isModerator = DataHelper::isAdsAdvisor = true;
    DataHelper::GameInvited = DataHelper::GameRated = true;
    DataHelper::OFFLINEGAME = true;
    DataHelper::ScorePanelSwitchedON = true;
    // Differs from the default of 30, so a reset that restored the default would be noticed.
    DataHelper::LevelCAP = 40;
    DataHelper::RiddleText = "Вопрос";
    DataHelper::LevelOfAdsIncome = 2;
    DataHelper::BoostedLevelOfAdsIncome = 1;
    DataHelper::PurshasedLevelPoints = 2;
    DataHelper::BoostersUpdated = true;
    LevelUp::DecreaseScore = 30;
    NewRiddle::RiddleIDFOREDIT = 5;
    NewRiddle::EDIT_Riddle_ANSWER3A = "ОТВЕТ";
    NewRiddle::EDIT_Riddle_MODERATED = 1;

    // The argument chooses the scope: true clears the player as well, false just the perks and the
    // riddle being edited.
    DataHelper::ResetAllStats(true);
    EXPECT_EQ(DataHelper::PlayerID, 0);
    EXPECT_EQ(DataHelper::PlayerName, "");
    EXPECT_EQ(DataHelper::Score, 0);
    EXPECT_EQ(DataHelper::LevelOfPlayer, 1);
    EXPECT_EQ(DataHelper::CurrentLevelPoints, 0);
    EXPECT_FALSE(DataHelper::isAdmin);
    EXPECT_FALSE(DataHelper::isModerator);
    EXPECT_TRUE(DataHelper::isAdsAdvisor);
    EXPECT_TRUE(DataHelper::GameInvited);
    EXPECT_FALSE(DataHelper::GameRated);
    EXPECT_FALSE(DataHelper::OFFLINEGAME);
    EXPECT_FALSE(DataHelper::ScorePanelSwitchedON);
    // The full reset also raises two flags, this one and UpdateProgressBar. The perk reset further
    // down leaves both alone.
    EXPECT_TRUE(DataHelper::NeedToCheckExit);
    EXPECT_EQ(DataHelper::LevelCAP, 40);
    EXPECT_EQ(DataHelper::RiddleText, "Вопрос");
    EXPECT_TRUE(ProgressBar::UpdateProgressBar);
    EXPECT_EQ(LevelUp::DecreaseScore, 0);
    EXPECT_EQ(NewRiddle::RiddleIDFOREDIT, 0);
    EXPECT_EQ(NewRiddle::EDIT_Riddle_ANSWER3A, "");
    EXPECT_EQ(NewRiddle::EDIT_Riddle_MODERATED, 0);
    EXPECT_EQ(DataHelper::LevelOfAdsIncome, 0);
    EXPECT_EQ(DataHelper::BoostedLevelOfAdsIncome, 1);
    EXPECT_FALSE(DataHelper::BoostersUpdated);
    // Perk level 0 and booster level 1 give the base of 10 plus one step of 5.
    EXPECT_FLOAT_EQ(DataHelper::AdsIncome, 15.0f);  // recomputed with the booster kept
    EXPECT_EQ(DataHelper::UnspentLevelPoints, 2);   // 1 - 1 - 0 + 2
    EXPECT_EQ(DataHelper::LevelPointsToLevelUp, 1250);
}

TEST_F(StateTest, PerkResetKeepsThePlayer) {
    DataHelper::PlayerID = 77;
    DataHelper::PlayerName = "Аня";
    DataHelper::Score = 500;
    DataHelper::LevelOfPlayer = 9;
    DataHelper::isModerator = true;
    DataHelper::LevelOfSecret = 3;
    DataHelper::CostSecretsOpen = 2;
    // Assigning the levels does not update the derived points, so they are refreshed first. Secret
    // level 3 at a cost of 2 each takes 6 points: 9 - 1 - 6 = 2.
    DataHelper::RefreshStats();
    ASSERT_EQ(DataHelper::UnspentLevelPoints, 2);
    NewRiddle::EDIT_Riddle_QUESTION = "Вопрос";

    DataHelper::ResetAllStats(false);
    EXPECT_EQ(DataHelper::PlayerID, 77);
    EXPECT_EQ(DataHelper::PlayerName, "Аня");
    EXPECT_EQ(DataHelper::Score, 500);
    EXPECT_EQ(DataHelper::LevelOfPlayer, 9);
    EXPECT_TRUE(DataHelper::isModerator);
    EXPECT_FALSE(DataHelper::NeedToCheckExit);
    EXPECT_EQ(DataHelper::LevelOfSecret, 0);
    // The 6 points spent on secrets come back: 9 - 1 - 0 = 8.
    EXPECT_EQ(DataHelper::UnspentLevelPoints, 8);
    // The riddle being edited is dropped by both kinds of reset.
    EXPECT_EQ(NewRiddle::EDIT_Riddle_QUESTION, "");
    EXPECT_FALSE(ProgressBar::UpdateProgressBar);
}

// A reset between games clears the riddle and its riddler, but not all riddle fields. RiddleAnswer
// goes, while answers 2 to 4, the correct answer's number, the topic and the word length remain
// and must be overwritten by whoever needs new ones.
TEST_F(StateTest, GameSessionResetKeepsTheQuizAnswersAndFilters) {
    DataHelper::SessionID = DataHelper::RiddleID = DataHelper::RiddlerID = 3;
    DataHelper::RiddleLevel = DataHelper::CurStake = DataHelper::RiddlerIsBot = 4;
    DataHelper::RiddlerISFRIEND = true;
    DataHelper::RiddleCategory = DataHelper::RiddleTip = DataHelper::RiddleText = "т";
    DataHelper::CurRiddleLanguage = "RUSSIAN";
    DataHelper::RiddleAnswer = DataHelper::RiddlerName = "о";
    DataHelper::RiddleAnswer2 = "два";
    DataHelper::RiddleAnswer3 = "три";
    DataHelper::RiddleAnswer4 = "четыре";
    DataHelper::RiddleCorrectAnswer = 3;
    DataHelper::RiddleTopic = "ОБЫЧНАЯ";
    DataHelper::SlovoLenght = 6;
    ContinueGame::CoroutineStarted = true;

    DataHelper::ResetGameSession();
    // The fields were set to 3 or 4, so a single one left out would make the sum positive. The
    // joined strings below work the same way: the result is empty only if each part is.
    EXPECT_EQ(DataHelper::SessionID + DataHelper::RiddleID + DataHelper::RiddlerID + DataHelper::RiddleLevel +
                  DataHelper::CurStake + DataHelper::RiddlerIsBot,
              0);
    EXPECT_FALSE(DataHelper::RiddlerISFRIEND);
    EXPECT_EQ(DataHelper::RiddleCategory + DataHelper::RiddleTip + DataHelper::RiddleText +
                  DataHelper::CurRiddleLanguage + DataHelper::RiddleAnswer + DataHelper::RiddlerName,
              "");
    EXPECT_FALSE(ContinueGame::CoroutineStarted);
    EXPECT_EQ(DataHelper::RiddleAnswer2, "два");
    EXPECT_EQ(DataHelper::RiddleAnswer3, "три");
    EXPECT_EQ(DataHelper::RiddleAnswer4, "четыре");
    EXPECT_EQ(DataHelper::RiddleCorrectAnswer, 3);
    EXPECT_EQ(DataHelper::RiddleTopic, "ОБЫЧНАЯ");
    EXPECT_EQ(DataHelper::SlovoLenght, 6);
}

// The fraction is cut off, never rounded: 59.9 gives 59. Rounding would place a stamp up to half a
// second in the future.
TEST_F(StateTest, TimeStampsTruncateToWholeSeconds) {
    clock().Set(59.9);
    EXPECT_EQ(DataHelper::CurTimeStamp(), 59);

    clock().Set(1800000000.75);
    DataHelper::SetNewGameStartStamp(40);
    EXPECT_EQ(engine::Prefs::GetInt("NewGameStart"), 1800000000);
    EXPECT_EQ(engine::Prefs::GetInt("NewGameStake"), 40);
    DataHelper::RemoveGameStartStamp();
    // The fallback of -1 shows that removing the stamp stores 0 and does not delete the key.
    // Readers must treat 0 as "no game".
    EXPECT_EQ(engine::Prefs::GetInt("NewGameStart", -1), 0);
    EXPECT_EQ(engine::Prefs::GetInt("NewGameStake", -1), 0);

    // 1970 has 365 days, so this lands on 1 January 1971. The other 3661 seconds are one hour, one
    // minute and one second, expected here without a time zone shift.
    const engine::LocalDateTime t = DataHelper::ConvertFromUnixTimestamp(365.0 * 86400 + 3661);
    EXPECT_EQ(t.year, 1971);
    EXPECT_EQ(t.month, 1);
    EXPECT_EQ(t.day, 1);
    EXPECT_EQ(t.hour, 1);
    EXPECT_EQ(t.minute, 1);
    EXPECT_EQ(t.second, 1);
}

// Md5Sum gives upper-case hex and RequestHash the same digest in lower case. A server comparing
// text exactly would refuse the other form.
TEST_F(StateTest, RequestHashIsTheLowerCaseDigest) {
    EXPECT_EQ(DataHelper::Md5Sum("abc"), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(DataHelper::RequestHash("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // Letters outside ASCII count as "?".
    EXPECT_EQ(DataHelper::Md5Sum("Аня"), DataHelper::Md5Sum("???"));
    EXPECT_EQ(DataHelper::Md5Sum("Аня7key"), DataHelper::Md5Sum("???7key"));
    // A negative id keeps its minus sign in the hashed text.
    DataHelper::PlayerID = -12;
    EXPECT_EQ(DataHelper::RequestHash(std::to_string(DataHelper::PlayerID) + "key"), DataHelper::RequestHash("-12key"));
}

TEST_F(StateTest, AdsCounterIsStoredAsItCounts) {
    // The argument tells whether to start over: false adds one, true returns to 0. Both write the
    // stored value at once, and the fallback of -1 proves that the 0 was really saved.
    for (int i = 0; i < 3; ++i) DataHelper::UpdateAdsCounter(false);
    EXPECT_EQ(DataHelper::CurAdsCount, 3);
    EXPECT_EQ(engine::Prefs::GetInt("AdsCounter", -1), 3);
    DataHelper::UpdateAdsCounter(true);
    EXPECT_EQ(DataHelper::CurAdsCount, 0);
    EXPECT_EQ(engine::Prefs::GetInt("AdsCounter", -1), 0);
}

}  // namespace
