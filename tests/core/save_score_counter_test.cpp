// The score panel's coin counter and level bar.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/store/Prefs.h"
#include "tests/core/save_fixture.h"

namespace {

using vtest::SaveTest;

const char* const kSave = "/save_info.php";

class ScoreCounterTest : public SaveTest {
protected:
    // Reads the text on screen, which can lag behind DataHelper::Score while the counter runs.
    std::string Shown() { return counter().pScore->GetComponentInChildren<engine::Text>(true)->text; }
};

TEST_F(ScoreCounterTest, OnlineChangeAnimatesPostsAndEndsOnTheServersValue) {
    DataHelper::Score = 1000;
    counter().SpeedOfScoreUpdate = 1;
    server().Reply(kSave, "1090");  // the server settles a little differently

    // The total and the change are posted at once, while the display climbs in steps: a change of
    // 100 at speed 1 gives 10 per tick, with a tick each 0.1 s.
    counter().UpdateScoreValue(100, true);
    EXPECT_EQ(FieldOf(kSave, "value"), "1100");
    EXPECT_EQ(FieldOf(kSave, "changevalue"), "100");
    EXPECT_EQ(counter().UpdateScorePerFrame, 10);

    // The extra 0.01 s makes sure that the fifth tick has happened, while the sixth is still well
    // ahead.
    Advance(0.51);
    EXPECT_EQ(Shown(), "1050");  // five ticks of 10
    Advance(0.5);
    EXPECT_EQ(Shown(), "1100");
    EXPECT_FALSE(counter().UpdateScore);
    Advance(0.1);
    EXPECT_EQ(Shown(), "1090");  // idle: the confirmed value
    EXPECT_EQ(DataHelper::Score, 1090);
}

TEST_F(ScoreCounterTest, OfflineChangeIsStored) {
    DataHelper::OFFLINEGAME = true;
    DataHelper::Score = 40;
    counter().UpdateScoreValue(25, true);
    // Offline there is no reply to wait for, so the score and its stored copy change within the
    // call; only the display takes time.
    EXPECT_EQ(DataHelper::Score, 65);
    EXPECT_EQ(engine::Prefs::GetInt("Score"), 65);
    EXPECT_TRUE(server().requests().empty());
    Advance(2);
    EXPECT_EQ(Shown(), "65");
}

TEST_F(ScoreCounterTest, NeverBelowZero) {
    DataHelper::Score = 200;
    server().Reply(kSave, "0");
    server().Reply("/save_achieve_progress.php", "fail");
    // Only 200 coins are there to take, so the change is cut from -300 to -200 and the cut amount
    // is what both requests carry.
    counter().UpdateScoreValue(-300, true);
    EXPECT_EQ(counter().NewValue, 0);
    EXPECT_EQ(FieldOf(kSave, "value"), "0");
    EXPECT_EQ(FieldOf(kSave, "changevalue"), "-200");
    // Coins spent count toward "TimeIsMoney": 200, not 300.
    EXPECT_EQ(FieldOf("/save_achieve_progress.php", "progressamount"), "200");
    Advance(2);
    EXPECT_EQ(Shown(), "0");
    EXPECT_EQ(DataHelper::Score, 0);
}

TEST_F(ScoreCounterTest, WithoutSaveOnlyTheSharedScoreChanges) {
    DataHelper::Score = 10;
    // Passing false skips the posting but not the animation: the shared score is 40 at once and
    // the display arrives later.
    counter().UpdateScoreValue(30, false);
    EXPECT_EQ(DataHelper::Score, 40);
    EXPECT_TRUE(server().requests().empty());
    Advance(2);
    EXPECT_EQ(Shown(), "40");
}

// Steps that round to 0 (or to less than the change) still arrive, up and down.
TEST_F(ScoreCounterTest, SmallChangesEndOnTheirValue) {
    // The cases cover a step that rounds to 0, a falling score, no change at all, a slow speed and
    // one high enough to overshoot if the last step were not limited.
    struct Case {
        int start, change;
        float speed;
    } cases[] = {{100, 3, 1}, {100, -2, 1}, {100, 4, 2}, {100, 0, 1}, {100, 7, 0.5f}, {5, 1, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.change) + " at speed " + std::to_string(c.speed));
        DataHelper::Score = c.start;
        counter().SpeedOfScoreUpdate = c.speed;
        counter().UpdateScoreValue(c.change, false);
        // Allows one tick of 0.1 s per coin plus a margin, the slowest case when the step is a
        // single coin: 7 coins get 0.95 s, and no change still gets 0.25 s.
        Advance(std::abs(c.change) * 0.1 + 0.25);
        EXPECT_FALSE(counter().UpdateScore);
        EXPECT_EQ(counter().Score, c.start + c.change);
        EXPECT_EQ(Shown(), std::to_string(c.start + c.change));
    }
}

TEST_F(ScoreCounterTest, ChangesWhileASaveIsInFlightAreDroppedExceptRewards) {
    DataHelper::Score = 100;
    // The reply never comes, so the score save posted next stays in flight for the calls that
    // follow.
    server().Never(kSave);
    DataHelper::PostInfo("score", 150, false);
    counter().UpdateScoreValue(20, true);
    EXPECT_EQ(server().Count(kSave), 1);
    EXPECT_FALSE(counter().UpdateScore);

    // Progress on an achievement blocks a change even when nothing is to be saved, whereas a
    // completed one, below, lets it through so that the reward is not lost: 100 + 20 = 120.
    DataHelper::NameCourutineStarted = "AchieveProgressGranit";
    counter().UpdateScoreValue(20, false);
    EXPECT_EQ(DataHelper::Score, 100);

    DataHelper::NameCourutineStarted = "AchieveCompleteRiddler";
    counter().UpdateScoreValue(20, false);
    EXPECT_EQ(DataHelper::Score, 120);
    EXPECT_TRUE(counter().UpdateScore);
}

TEST_F(ScoreCounterTest, UnspentPointsAreShownOnTheButton) {
    // 5 - 1 + 2 = 6, with no points spent on perks.
    DataHelper::LevelOfPlayer = 5;
    DataHelper::PurshasedLevelPoints = 2;
    counter().UpdatePerks();
    EXPECT_EQ(counter().unSpentPointTEXT->text, "6");
}

class LevelBarTest : public SaveTest {
protected:
    ProgressBar& bar() { return *hub().LevelProgressBar->GetComponentInChildren<ProgressBar>(true); }
    std::string TextOf(const engine::Ref<engine::GameObject>& o) {
        return o->GetComponentInChildren<engine::Text>(true)->text;
    }
    // Builds the screen again with the state set, and opens the expanded score panel.
    void Rebuild() {
        // The state has to be set before this call, because the bar is read as it stands after
        // starting. The click is needed because the level bar is active only in the expanded
        // panel.
        LoadScene(vtest::kSavesScene);
        Frame();
        ASSERT_TRUE(engine::ui::Click(engine::Find("ScoreArrow")));
        Frame();
        ASSERT_TRUE(hub().LevelProgressBar->activeInHierarchy());
    }
};

TEST_F(LevelBarTest, MarkerStandsAtThePercentageOfTheLevelPoints) {
    DataHelper::LevelOfPlayer = 1;
    // 500 of 1250 points is 40 percent, so the marker stands at two fifths of the way from posXMin
    // to posXMax. The empty name makes the label fall back to "Guest" and the player ID.
    DataHelper::CurrentLevelPoints = 500;
    DataHelper::RefreshStats();  // 1250 to the next level
    DataHelper::PlayerName = "";
    DataHelper::PlayerID = 7;
    Rebuild();
    ProgressBar& b = bar();
    EXPECT_FLOAT_EQ(b.CurLevelProgress, 40);
    EXPECT_NEAR(b.transform().position().x, b.posXMin + 40 * (b.posXMax - b.posXMin) / 100, 1e-3);
    EXPECT_EQ(TextOf(b.curPlayer_TEXT), "Guest 7");
    EXPECT_EQ(TextOf(b.curLevelOfPlayer_TEXT), "Уровень: 1");

    // With the level-up screen's defaults: -4.69 + 40 x 0.04.
    ProgressBar plain;
    // The default range is 4 units wide, so one percent is 0.04: -4.69 + 1.6 = -3.09.
    EXPECT_NEAR(plain.posXMin + ProgressBar::CurrentPercentage() * (plain.posXMax - plain.posXMin) / 100, -3.09f,
                1e-5);
    // A threshold of zero cannot be divided by; the percentage then falls back to 1.
    DataHelper::LevelPointsToLevelUp = 0;
    EXPECT_EQ(ProgressBar::CurrentPercentage(), 1);
}

TEST_F(LevelBarTest, RedrawMovesTheMarkerAndEnds) {
    DataHelper::LevelOfPlayer = 2;
    DataHelper::CurrentLevelPoints = 0;
    DataHelper::RefreshStats();
    DataHelper::CurLanguage = "English";
    Rebuild();
    ProgressBar& b = bar();
    const float start = b.transform().position().x;

    DataHelper::LevelOfPlayer = 3;
    DataHelper::CurrentLevelPoints = 2625;  // half of 5250
    DataHelper::RefreshStats();
    // The request to redraw is a static flag, raised after the new level and threshold are in
    // place. The bar clears it once the marker has arrived, which the wait at the end relies on.
    ProgressBar::UpdateProgressBar = true;
    Advance(0.5);
    // Half of the points puts the target at 50 steps of one percent each. After 0.5 s the marker
    // must lie strictly between start and target, which shows that it glides and does not jump,
    // while the level text has already changed.
    const float target = b.posXMin + 50 * b.progressStep;
    const float x = b.transform().position().x;
    EXPECT_GT(x, start);
    EXPECT_LT(x, target);
    EXPECT_EQ(TextOf(b.curLevelOfPlayer_TEXT), "Level: 3");

    EXPECT_TRUE(AdvanceUntil([] { return !ProgressBar::UpdateProgressBar; }, 120));
    EXPECT_FLOAT_EQ(b.transform().position().x, target);
}

}  // namespace
