/*
 * Drives the static perk, level and score functions of DataHelper in two settings. The PerksTest
 * cases run without a "PlayerInfo", so a save that would be posted shows up as one more login
 * warning, and LoginWarnings() serves as a running count of attempted saves. The PerkSaveTest
 * cases have the save service and a fake server, so the posted fields themselves are compared.
 * Much of the state is static: a test writes the levels and costs first, calls RefreshStats() to
 * derive the totals, and only then acts or compares.
 */
#include <gtest/gtest.h>

#include "engine/store/Prefs.h"
#include "play/PerkDescriptions.h"
#include "tests/core/CoreTest.h"
#include "tests/core/save_fixture.h"

namespace {

using vtest::CoreTest;

class PerksTest : public CoreTest {};

// Perk values are start plus step times own and boosted levels, while the point balance is level
// minus one, minus own levels times their costs, plus purchased points. Boosted levels are free:
// TimeToAnswer has a boosted level of 1 here, but only its two own levels are charged.
TEST_F(PerksTest, RefreshStatsAddsLevelsAndBoostersToTheStartValues) {
    DataHelper::LevelOfTimeToAnswer = 2;
    DataHelper::BoostedLevelOfTimeToAnswer = 1;
    DataHelper::LevelOfBonusScore = 1;
    DataHelper::BoostedLevelOfBonusScore = 2;
    DataHelper::BoostedLevelOfUnScore = 3;
    DataHelper::LevelOfCostDecrease = 2;
    DataHelper::LevelOfSecret = 1;
    DataHelper::CostTimeToAnswer = 1;
    DataHelper::CostPercentBonusScore = 2;
    DataHelper::CostSecretsOpen = 3;
    DataHelper::LevelOfPlayer = 8;
    DataHelper::PurshasedLevelPoints = 3;

    DataHelper::RefreshStats();
    EXPECT_FLOAT_EQ(DataHelper::TimeToAnswer, 75.0f);  // 60 + 5*2 + 5*1
    EXPECT_FLOAT_EQ(DataHelper::PercentBonusScore, 7.5f);
    EXPECT_FLOAT_EQ(DataHelper::PercentUnScore, 32.5f);
    EXPECT_FLOAT_EQ(DataHelper::CostDecrease, 5.0f);
    EXPECT_FLOAT_EQ(DataHelper::SecretsOpen, 2.0f);
    EXPECT_FLOAT_EQ(DataHelper::AdsIncome, 10.0f);
    EXPECT_FLOAT_EQ(DataHelper::BoosterLong, 1.0f);
    EXPECT_FLOAT_EQ(DataHelper::MaxHelpPoints, 0.0f);
    // 8 - 1 - (2*1 + 1*2 + 1*3) + 3
    EXPECT_EQ(DataHelper::UnspentLevelPoints, 3);

    // The "TimeIsMoney" achievement adds 2 to the cost decrease, once per refresh.
    AchievementData::Achieve_TimeIsMoney = true;
    // Two refreshes in a row prove that the value is rebuilt from its start rather than added to
    // the last result: 5 + 2 stays 7 and does not become 9.
    DataHelper::RefreshStats();
    DataHelper::RefreshStats();
    EXPECT_FLOAT_EQ(DataHelper::CostDecrease, 7.0f);

    // Costs that rose on the server leave the unspent points below zero.
    DataHelper::CostSecretsOpen = 20;
    // The spent sum is now 2*1 + 1*2 + 1*20 = 24, which gives -14. The balance is not clamped at
    // zero, so code reading it must cope with a negative number.
    DataHelper::RefreshStats();
    EXPECT_EQ(DataHelper::UnspentLevelPoints, 8 - 1 - 24 + 3);
}

// No levels are set here, so the bonus has to apply on top of the start value alone: 1.5 + 2 =
// 3.5.
TEST_F(PerksTest, TimeIsMoneyAloneGivesTheStartPlusTwo) {
    DataHelper::StartCostDecrease = 1.5f;
    AchievementData::Achieve_TimeIsMoney = true;
    DataHelper::RefreshStats();
    EXPECT_FLOAT_EQ(DataHelper::CostDecrease, 3.5f);
}

TEST_F(PerksTest, LevelThreshold) {
    // With E points per level, the threshold for level L is E*L + E*L*L/4. The table fits E =
    // 1000: level 3 gives 3000 + 9000/4 = 5250, and level 0 gives 0.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1250}, {2, 3000}, {3, 5250}, {10, 35000}};
    for (auto [level, threshold] : cases) {
        DataHelper::LevelOfPlayer = level;
        DataHelper::RefreshStats();
        EXPECT_EQ(DataHelper::LevelPointsToLevelUp, threshold) << "level " << level;
    }
    // An E that does not divide by four exposes the integer division: 8991/4 is 2247.75 and counts
    // as 2247, so the threshold is 5244.
    DataHelper::ExpAmountPerlevel = 999;
    DataHelper::LevelOfPlayer = 3;
    DataHelper::RefreshStats();
    EXPECT_EQ(DataHelper::LevelPointsToLevelUp, 2997 + 8991 / 4);  // the quarter truncates
}

TEST_F(PerksTest, PerkAttributesByName) {
    // NewPerkValueByID replaces the attribute. Integer attributes round halves to the even
    // neighbour, so 2.5 becomes 2 while 3.5 becomes 4; float attributes such as UpgradeAmount keep
    // their fraction.
    DataHelper::NewPerkValueByID("SecretsOpen", "Level", 2.5f);
    EXPECT_EQ(DataHelper::LevelOfSecret, 2);
    DataHelper::NewPerkValueByID("SecretsOpen", "Level", 3.5f);
    EXPECT_EQ(DataHelper::LevelOfSecret, 4);
    DataHelper::NewPerkValueByID("PercentBonusScore", "UpgradeAmount", 1.25f);
    EXPECT_FLOAT_EQ(DataHelper::UpgPercentBonusScore, 1.25f);
    DataHelper::NewPerkValueByID("AdsIncome", "BoostCostAmount", 120.0f);
    EXPECT_EQ(DataHelper::BoostCostAdsIncome, 120);

    // SetPerkValueByID, unlike NewPerkValueByID, adds its argument to the present value: 60 + 0.5
    // gives 60.5 below. Where the rounding happens depends on the attribute. CostAmount rounds the
    // change first, 3 + 2 = 5, and Level rounds the sum; rounding 1.5 first would have given 1 + 2
    // = 3.
    DataHelper::SetPerkValueByID("TimeToAnswer", "BoostedLevel", 1);
    EXPECT_EQ(DataHelper::BoostedLevelOfTimeToAnswer, 1);
    DataHelper::SetPerkValueByID("TimeToAnswer", "StartAmount", 0.5f);
    EXPECT_FLOAT_EQ(DataHelper::StartTimeToAnswer, 60.5f);
    DataHelper::CostMaxHelpPoints = 3;
    DataHelper::SetPerkValueByID("MaxHelpPoints", "CostAmount", 2.5f);  // the change is rounded: +2
    EXPECT_EQ(DataHelper::CostMaxHelpPoints, 5);
    DataHelper::LevelOfUnScore = 1;
    DataHelper::SetPerkValueByID("PercentUnScore", "Level", 1.5f);  // the sum is rounded: 2.5 -> 2
    EXPECT_EQ(DataHelper::LevelOfUnScore, 2);

    EXPECT_FLOAT_EQ(DataHelper::GetPerkValueByID("SecretsOpen", "Level"), 4.0f);
    EXPECT_FLOAT_EQ(DataHelper::GetPerkValueByID("TimeToAnswer", "StartAmount"), 60.5f);
    // An unknown perk or attribute reads as 0, which a caller cannot tell from a real zero.
    EXPECT_FLOAT_EQ(DataHelper::GetPerkValueByID("NoSuchPerk", "Level"), 0.0f);
    EXPECT_FLOAT_EQ(DataHelper::GetPerkValueByID("TimeToAnswer", "Colour"), 0.0f);

    // Unknown names change nothing.
    DataHelper::NewPerkValueByID("TimeToAnswer", "Colour", 9);
    DataHelper::SetPerkValueByID("Nope", "Level", 9);
    EXPECT_FLOAT_EQ(DataHelper::StartTimeToAnswer, 60.5f);
}

TEST_F(PerksTest, PostInfoDropsTheSaveAlreadyInFlight) {
    // Setting the name by hand stands for a save still under way. A request of the same name is
    // dropped, and so is one with an empty name; neither leaves a warning.
    DataHelper::NameCourutineStarted = "Level";
    DataHelper::PostInfo("Level", 4, false);
    DataHelper::PostInfo("", 10, false);
    EXPECT_EQ(LoginWarnings(), 0);
    // Another save goes on; without "PlayerInfo" it only warns.
    DataHelper::PostInfo("CurrentLevelProgress", 3, false);
    EXPECT_EQ(LoginWarnings(), 1);
    // A paid score change is never dropped: the save service queues it behind the one out.
    DataHelper::NameCourutineStarted = "score";
    DataHelper::PostInfo("score", 10, false);
    EXPECT_EQ(LoginWarnings(), 2);
}

TEST_F(PerksTest, LevelProgressAtTheCap) {
    DataHelper::LevelCAP = 30;
    DataHelper::LevelOfPlayer = 30;
    DataHelper::RefreshStats();
    // 30*1000 + 900*1000/4 = 255000, the threshold that the next two calls stay below and then
    // pass.
    ASSERT_EQ(DataHelper::LevelPointsToLevelUp, 255000);

    DataHelper::LevelProgress(100);  // below the threshold: the progress is posted
    EXPECT_EQ(DataHelper::CurrentLevelPoints, 100);
    EXPECT_EQ(LoginWarnings(), 1);

    DataHelper::LevelProgress(300000);  // above it, but no level beyond the cap is asked for
    EXPECT_EQ(DataHelper::CurrentLevelPoints, 300100);
    EXPECT_EQ(LoginWarnings(), 1);

    DataHelper::LevelOfPlayer = 31;  // past the cap: nothing at all
    DataHelper::LevelProgress(5);
    EXPECT_EQ(DataHelper::CurrentLevelPoints, 300100);

    DataHelper::LevelOfPlayer = 29;
    // Level 30 equals the cap and may still be asked for, hence one more warning.
    DataHelper::IncreaseLevelOfPlayer();
    EXPECT_EQ(LoginWarnings(), 2);
}

TEST_F(PerksTest, IncreasePerkChecksPointsAndTheLimit) {
    PerkDescriptions part;
    part.ConnectedStatsID = "CostDecrease";
    part.MaxLevel = 3;
    part.CostOfUpgrade = 2;

    // One point against a cost of 2: the request is refused without a warning.
    DataHelper::UnspentLevelPoints = 1;
    DataHelper::IncreasePerk(part);
    EXPECT_EQ(LoginWarnings(), 0);

    DataHelper::UnspentLevelPoints = 2;
    DataHelper::LevelOfCostDecrease = 3;  // at its limit
    DataHelper::IncreasePerk(part);
    EXPECT_EQ(LoginWarnings(), 0);

    DataHelper::LevelOfCostDecrease = 2;
    DataHelper::IncreasePerk(part);
    EXPECT_EQ(LoginWarnings(), 1);
    EXPECT_EQ(DataHelper::LevelOfCostDecrease, 2);  // changes only when the server confirms
}

TEST_F(PerksTest, ScoreNeverGoesBelowZero) {
    DataHelper::OFFLINEGAME = true;
    DataHelper::Score = 30;
    DataHelper::UpdateScore(-50);
    EXPECT_EQ(DataHelper::Score, 0);
    // The default of -1 separates a stored 0 from a key that was never written.
    EXPECT_EQ(engine::Prefs::GetInt("Score", -1), 0);
    DataHelper::UpdateScore(25);
    EXPECT_EQ(DataHelper::Score, 25);
    EXPECT_EQ(engine::Prefs::GetInt("Score", -1), 25);
}

TEST_F(PerksTest, OnlineScoreWaitsForTheServer) {
    DataHelper::Score = 30;
    DataHelper::UpdateScore(-50);
    EXPECT_EQ(DataHelper::Score, 30);
    EXPECT_FALSE(engine::Prefs::HasKey("Score"));
    // The coins spent count toward "TimeIsMoney", and the score save follows.
    EXPECT_EQ(LoginWarnings(), 2);

    AchievementData::Achieve_TimeIsMoney = true;
    // With the achievement already earned no progress is reported, so this call adds one warning
    // where the earlier one added two.
    DataHelper::UpdateScore(-5);
    EXPECT_EQ(LoginWarnings(), 3);
}

// The same requests against the real save service on "PlayerInfo".
class PerkSaveTest : public vtest::SaveTest {
protected:
    static constexpr const char* kSave = "/save_info.php";

    std::pair<std::string, std::string> LastSave() {
        return {FieldOf(kSave, "valuetype"), FieldOf(kSave, "value")};
    }
};

TEST_F(PerkSaveTest, ScoreRequestsPostTheNewTotalAndTheSecondWaitsForTheFirst) {
    server().Reply(kSave, "0");
    // 30 - 50 would be -20; the total is clamped before posting, so the server receives "0".
    DataHelper::Score = 30;
    DataHelper::UpdateScore(-50);
    ASSERT_EQ(server().Count(kSave), 1);
    EXPECT_EQ(LastSave(), (std::pair<std::string, std::string>{"score", "0"}));
    Settle();

    server().Reply(kSave, "45");
    DataHelper::Score = 30;
    DataHelper::UpdateScore(15);
    DataHelper::UpdateScore(20);  // the first score save is still in flight: dropped
    EXPECT_EQ(server().Count(kSave), 2);
    EXPECT_EQ(LastSave(), (std::pair<std::string, std::string>{"score", "45"}));
    Settle();
    EXPECT_EQ(DataHelper::Score, 45);
}

TEST_F(PerkSaveTest, LevelPointsPostTheProgressOrAskForTheNextLevel) {
    struct Case {
        const char* name;
        int level, cap, points, change;
        const char* valuetype;  // nullptr: nothing posted
        const char* value;
    };
    // Level 3 needs 5250 points and level 30 needs 255000. Landing exactly on the threshold counts
    // as reaching it (5200 + 50), and going well past it (6100) still asks for just one level.
    const Case cases[] = {
        {"below the threshold", 3, 30, 5000, 100, "CurrentLevelProgress", "5100"},
        {"reaching the threshold", 3, 30, 5200, 50, "Level", "4"},
        {"past the threshold", 3, 30, 5200, 900, "Level", "4"},
        {"at the cap, below the threshold", 30, 30, 0, 10, "CurrentLevelProgress", "10"},
        {"at the cap, past the threshold", 30, 30, 254990, 10, nullptr, nullptr},
        {"beyond the cap", 31, 30, 0, 10, nullptr, nullptr},
    };
    server().Reply(kSave, "success");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataHelper::LevelOfPlayer = c.level;
        DataHelper::LevelCAP = c.cap;
        DataHelper::CurrentLevelPoints = c.points;
        // LevelProgress compares against the stored threshold, so it has to be derived again after
        // the level changes.
        DataHelper::RefreshStats();
        server().ClearRequests();

        DataHelper::LevelProgress(c.change);
        if (c.valuetype) {
            ASSERT_EQ(server().Count(kSave), 1);
            EXPECT_EQ(LastSave(), (std::pair<std::string, std::string>{c.valuetype, c.value}));
        } else {
            EXPECT_EQ(server().Count(kSave), 0);
        }
        // The points are added at once, whatever the server says; beyond the cap nothing is.
        EXPECT_EQ(DataHelper::CurrentLevelPoints, c.level > c.cap ? c.points : c.points + c.change);
        // Finishes this save before the next case; one still in flight could make the next request
        // be dropped.
        Settle();
    }
}

}  // namespace
