// Achievement progress and completion: sent as absolute values, applied only when the
// server confirms, then the reward and the notice.
#include <gtest/gtest.h>

#include "tests/core/save_fixture.h"

namespace {

using vtest::FieldList;
using vtest::SaveTest;

// Paths by which the fake server is scripted and its recorded requests are looked up.
const char* const kProgress = "/save_achieve_progress.php";
const char* const kComplete = "/save_achieve_complete.php";
const char* const kCounted = "/check_main_achieves.php";
const char* const kSave = "/save_info.php";
const char* const kReward = "/save_purchase.php";

class AchieveProgressTest : public SaveTest {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        // Runs after the base set-up because the checks compare progress with these thresholds;
        // while they are unset, no completion starts.
        AchievementData::SetAchieveConditions();
    }
};

TEST_F(AchieveProgressTest, ProgressIsSentAbsoluteAndAppliedOnlyOnSuccess) {
    // One short of the threshold of 100, so a single step covers both the saving of progress and
    // the completion that follows from it.
    AchievementData::AchieveProgress_Granit = 99;
    server().Reply(kProgress, "success");
    // The completion request is left without an answer, which lets the test look at the state
    // between sending and confirmation.
    server().Never(kComplete);

    // The second argument is the new total, not an increment: 100 goes out as "100", although the
    // local value is 99.
    AchievementData::CheckAndUpdateExternalProgress("Granit", 100);
    EXPECT_EQ(DataHelper::NameCourutineStarted, "AchieveProgressGranit");
    EXPECT_EQ(FieldsOf(kProgress), (FieldList{{"playerid", "42"},
                                              {"name", "Аня"},
                                              {"hash", Hash()},
                                              {"achieveid", "Granit"},
                                              {"progressamount", "100"}}));
    // The request is on its way but unanswered, so the local value must still be the old one.
    EXPECT_EQ(AchievementData::AchieveProgress_Granit, 99);

    Settle();
    EXPECT_EQ(AchievementData::AchieveProgress_Granit, 100);
    EXPECT_TRUE(log().Contains("Saved Achieve Granit Successfully."));
    // 100 reaches the threshold: the completion goes out, and is not done before its answer.
    EXPECT_EQ(FieldsOf(kComplete),
              (FieldList{{"playerid", "42"}, {"name", "Аня"}, {"hash", Hash()}, {"achieveid", "Granit"}}));
    EXPECT_FALSE(AchievementData::Achieve_Granit);
}

TEST_F(AchieveProgressTest, RefusedOrFailedProgressChangesNothing) {
    AchievementData::AchieveProgress_Overmind = 10;
    // Two ways to fail are tried one after the other: an answer that refuses, then a request that
    // gets no proper answer. Progress stays at 10 after both.
    server().Reply(kProgress, "fail");
    AchievementData::CheckAndUpdateExternalProgress("Overmind", 11);
    Settle();
    server().Fail(kProgress);
    AchievementData::CheckAndUpdateExternalProgress("Overmind", 11);
    Settle();
    EXPECT_EQ(AchievementData::AchieveProgress_Overmind, 10);
    EXPECT_TRUE(log().Contains("Возникла ошибка при изменении Достижений"));
    // The coroutine marker has to be empty again after a failure too, not just after a success.
    EXPECT_EQ(DataHelper::NameCourutineStarted, "");
}

TEST_F(AchieveProgressTest, ConfirmedCompletionMarksDoneAndShowsTheNotice) {
    server().Reply(kComplete, "success");
    // Sets the progress directly and then runs the check, so no progress request is involved and
    // the completion is the first thing sent.
    AchievementData::AchieveProgress_Overmind = 1000;
    AchievementData::CheckAchieveConditions("Overmind");
    EXPECT_EQ(DataHelper::NameCourutineStarted, "AchieveCompleteOvermind");
    Settle();
    EXPECT_TRUE(AchievementData::Achieve_Overmind);
    EXPECT_TRUE(log().Contains("Achieve COMPLETED Overmind Successfully."));
    EXPECT_EQ(DataHelper::NameCourutineStarted, "");
    // A notice comes up about a second after it is queued, so its id can be read only after this
    // wait.
    Advance(1);
    EXPECT_EQ(notice().curAchieveShow, "Overmind");
    EXPECT_EQ(server().Count(kSave), 0);  // no coins for this one
}

TEST_F(AchieveProgressTest, NothingStartsForDoneUnknownOrUnsetAchievements) {
    // The done flag wins over the progress: 500 is far past the threshold of 100, yet nothing is
    // sent.
    AchievementData::Achieve_Granit = true;
    AchievementData::AchieveProgress_Granit = 500;
    AchievementData::CheckAchieveConditions("Granit");
    AchievementData::CheckAchieveConditions("NoSuchAchievement");
    AchievementData::UpdateAchieveProgress("NoSuchAchievement", 5);
    // Still short of the threshold for "Genius", so the check must leave it open.
    AchievementData::AchieveProgress_Genius = 99;
    AchievementData::CheckAchieveConditions("Genius");
    // Thresholds not set yet (before the login): nothing is complete.
    AchievementData::SetDefaults();
    // Recomputes progress from the player's own fields. A computed value must not count as having
    // reached a threshold that was never set.
    AchievementData::UpdateIngameProgress();
    EXPECT_EQ(server().Count(kComplete), 0);
}

TEST_F(AchieveProgressTest, PeakCompletesWhenAConfirmedLevelRiseReachesTheCap) {
    DataHelper::LevelCAP = 30;
    DataHelper::LevelOfPlayer = 29;
    DataHelper::MaxLevelSecretsOpen = 4;  // "Istok" stays open
    // The thresholds are taken from the limits when this is called, so it has to run again after
    // the limits change; the call in SetUp used the earlier ones.
    AchievementData::SetAchieveConditions();
    server().Reply(kSave, "success");
    server().Never(kComplete);
    DataHelper::PostInfo("Level", 30, false);
    // The level rise is sent but not confirmed yet, so it must not count towards the achievement.
    EXPECT_EQ(server().Count(kComplete), 0);
    Settle();
    // The confirmed level itself is the progress: 30 of 30 completes "Vershina" with no further
    // call from the test.
    EXPECT_EQ(AchievementData::AchieveProgress_Vershina, 30);
    ASSERT_EQ(server().Count(kComplete), 1);
    EXPECT_EQ(FieldOf(kComplete, "achieveid"), "Vershina");
}

TEST_F(AchieveProgressTest, OriginsNeedsTheRiddleSlotPerkAtItsMaximum) {
    DataHelper::MaxLevelSecretsOpen = 4;
    AchievementData::SetAchieveConditions();
    // The threshold is the perk's limit plus one, 4 + 1 = 5, as one slot is open before the perk
    // is raised.
    EXPECT_EQ(AchievementData::AchieveConditions_Istok, 5);
    server().Never(kComplete);
    // Perk level 3 gives 4 of 5 slots, which is not enough; level 4 below gives 5 of 5 and sends
    // the completion.
    DataHelper::LevelOfSecret = 3;
    AchievementData::UpdateIngameProgress();
    EXPECT_EQ(server().Count(kComplete), 0);
    DataHelper::LevelOfSecret = 4;
    AchievementData::UpdateIngameProgress();
    EXPECT_EQ(FieldOf(kComplete, "achieveid"), "Istok");
}

TEST_F(AchieveProgressTest, OriginsCompletionGrantsALevelPoint) {
    server().Reply(kComplete, "success");
    // The reward request stays unanswered. The achievement is marked done and its notice shown all
    // the same, so neither waits for the reward's answer.
    server().Never(kReward);
    // Calling this directly skips the threshold check, so no progress has to be prepared.
    AchievementData::AchieveComplete("Istok");
    Settle();
    EXPECT_TRUE(AchievementData::Achieve_Istok);
    EXPECT_EQ(FieldOf(kReward, "typeofpurchase"), "Istok");
    EXPECT_EQ(FieldOf(kReward, "value"), "1");
    Advance(1);
    EXPECT_EQ(notice().curAchieveShow, "Istok");
}

TEST_F(AchieveProgressTest, RiddlerCompletionPaysTenThousandThroughTheCounter) {
    DataHelper::Score = 500;
    server().Reply(kComplete, "success");
    // The reward is sent as a new total, 500 + 10000 = 10500, and the server answers with that
    // total.
    server().Reply(kSave, "10500");
    AchievementData::AchieveComplete("Riddler");
    Settle();
    EXPECT_EQ(FieldOf(kSave, "valuetype"), "score");
    EXPECT_EQ(FieldOf(kSave, "value"), "10500");
    EXPECT_TRUE(counter().UpdateScore);
    // The score is compared after the counter has had time to run up to the new total; right after
    // the answer it may still be on its way.
    Advance(2);
    EXPECT_EQ(DataHelper::Score, 10500);
    EXPECT_EQ(DataHelper::NameCourutineStarted, "");
}

TEST_F(AchieveProgressTest, ACompletionIsSentOnceWhileItIsInFlight) {
    // Holding the answer back for a second makes the second check below fall while the first
    // completion is still waiting.
    server().On(kComplete, vtest::FakeReply::Text("success").After(1));
    server().Reply(kSave, "6000");
    DataHelper::Score = 1000;
    AchievementData::AchieveProgress_OldFriend = 5;
    AchievementData::CheckAchieveConditions("OldFriend");
    AchievementData::CheckAchieveConditions("OldFriend");
    EXPECT_EQ(server().Count(kComplete), 1);
    // Long enough for the delayed answer and the reward that follows it: 1000 + 5000 = 6000, paid
    // once.
    Advance(1.5);
    EXPECT_EQ(server().Count(kSave), 1);
    EXPECT_EQ(FieldOf(kSave, "value"), "6000");
    AchievementData::CheckAchieveConditions("OldFriend");  // done now
    EXPECT_EQ(server().Count(kComplete), 1);
}

TEST_F(AchieveProgressTest, RefusedCompletionLeavesItOpen) {
    server().Reply(kComplete, "fail");
    AchievementData::AchieveComplete("Opinion");
    Settle();
    // The second attempt fails at the request itself instead of being refused by an answer; the
    // outcome must be the same.
    server().Fail(kComplete);
    AchievementData::AchieveComplete("Opinion");
    Settle();
    EXPECT_FALSE(AchievementData::Achieve_Opinion);
    EXPECT_EQ(server().Count(kSave), 0);
    // Longer than the one-second delay of a notice, so an empty id here means none was queued, not
    // that it has yet to come up.
    Advance(2);
    EXPECT_EQ(notice().curAchieveShow, "");
}

TEST_F(AchieveProgressTest, ServerCountedProgressIsReadInOrderAndChecked) {
    // A header and seven values that are matched to achievements by position. The values all
    // differ, so a swap of two fields would show up below.
    server().Reply(kCounted, "Achieve Done|3|4|5|6|7|8|9");
    server().Never(kComplete);
    AchievementData::CheckMainAchieves();
    EXPECT_EQ(FieldsOf(kCounted), (FieldList{{"playerid", "42"}}));
    EXPECT_EQ(DataHelper::NameCourutineStarted, "");  // this one has no marker
    Settle();
    EXPECT_EQ(AchievementData::AchieveProgress_Champion, 3);
    EXPECT_EQ(AchievementData::AchieveProgress_Uchastie, 4);
    EXPECT_EQ(AchievementData::AchieveProgress_Prevoshodstvo, 5);
    EXPECT_EQ(AchievementData::AchieveProgress_Riddler, 6);
    EXPECT_EQ(AchievementData::AchieveProgress_Znamenit, 7);
    EXPECT_EQ(AchievementData::AchieveProgress_OldFriend, 8);
    EXPECT_EQ(AchievementData::AchieveProgress_Nenasitniy, 9);
    // "Champion" (3 of 3) and "OldFriend" (8 of 5) are complete.
    ASSERT_EQ(server().Count(kComplete), 2);
    // Request 0 is the query for the counted values, so 1 is the first completion. FieldOf reads
    // the latest one, which makes "OldFriend" the second.
    EXPECT_EQ(vtest::FakeServer::Field(server().requests()[1], "achieveid"), "Champion");
    EXPECT_EQ(FieldOf(kComplete, "achieveid"), "OldFriend");
}

TEST_F(AchieveProgressTest, MalformedServerCountedRepliesStopWhereTheyBreakAndCompleteNothing) {
    struct Case {
        // These three are the first, third and last values of the reply, enough to tell how far
        // the reading got.
        const char* reply;
        int champion, prevoshodstvo, nenasitniy;  // progress afterwards
    } cases[] = {
        {"", 0, 0, 0},
        {"Achieve Done", 0, 0, 0},
        {"Nope|3|4|5|6|7|8|9", 0, 0, 0},
        {"Achieve Done||4|5|6|7|8|9", 0, 0, 0},
        {"Achieve Done|3|4|5", 3, 5, 0},  // the values before the end stay written
        {"Achieve Done|3|4|5|6|7|8|x", 3, 5, 0},
        {"Achieve Done|3|4|5|6|7|8|", 3, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        // The counters are static and a broken reply may leave some of them written, so each case
        // has to start from zero.
        AchievementData::AchieveProgress_Champion = AchievementData::AchieveProgress_Prevoshodstvo =
            AchievementData::AchieveProgress_Nenasitniy = 0;
        server().Reply(kCounted, c.reply);
        // This call uses the same request and the same reply format as CheckMainAchieves.
        AchievementData::CheckWinAchieves();
        Settle();
        EXPECT_EQ(AchievementData::AchieveProgress_Champion, c.champion);
        EXPECT_EQ(AchievementData::AchieveProgress_Prevoshodstvo, c.prevoshodstvo);
        EXPECT_EQ(AchievementData::AchieveProgress_Nenasitniy, c.nenasitniy);
        // A malformed reply has to be handled quietly, without an error in the log.
        EXPECT_FALSE(log().ContainsError());
    }
    // A broken reply runs no check: "Champion" at 3 of 3 is not completed.
    EXPECT_EQ(server().Count(kComplete), 0);
}

TEST_F(AchieveProgressTest, WithoutThePlayerObjectNothingIsSent) {
    engine::Destroy(engine::Find(bl_SaveInfo::SaveInfoName));
    // The frame after Destroy makes the calls below run in a later frame than the removal.
    Frame();
    AchievementData::CheckAndUpdateExternalProgress("Granit", 1);
    AchievementData::AchieveComplete("Granit");
    AchievementData::CheckMainAchieves();
    // One warning for each of the three calls: each looks for the player object itself and stops
    // before sending.
    EXPECT_EQ(LoginWarnings(), 3);
    EXPECT_TRUE(server().requests().empty());
}

// A plain TEST without the fixture: the tables are static and need neither a scene nor a server.
TEST(AchievementTable, IdsFieldsAndNames) {
    const auto& ids = AchievementData::AchieveIDs();
    ASSERT_EQ(ids.size(), 35u);
    // First and last pin the order of the table, which is also the order of the cards on the
    // achievements screen.
    EXPECT_EQ(ids.front(), "Perfect");
    EXPECT_EQ(ids.back(), "Desertir");
    for (const auto& id : ids) {
        EXPECT_TRUE(AchievementData::DoneField(id) && AchievementData::ProgressField(id));
        EXPECT_FALSE(AchievementData::AchieveNameRussian(id).empty()) << id;
        EXPECT_FALSE(AchievementData::AchieveNameEnglish(id).empty()) << id;
    }
    EXPECT_EQ(AchievementData::ProgressField("Granit"), &AchievementData::AchieveProgress_Granit);
    // Ids are case-sensitive, and an unknown one gives null, so callers have to check before they
    // dereference the field.
    EXPECT_EQ(AchievementData::DoneField("granit"), nullptr);
    // The names are compared character by character: this one has a short dash and the next a long
    // one, so making the dashes alike would break the test.
    EXPECT_EQ(AchievementData::AchieveNameRussian("Uchastie"), "Главное – участие");
    EXPECT_EQ(AchievementData::AchieveNameRussian("TimeIsMoney"), "Время — деньги!");
}

}  // namespace
