// The save service: value saves, rewards, boosters and the perk reset, applied only
// when the server confirms them, and the marker of the save in flight.
#include <gtest/gtest.h>

#include <functional>

#include "tests/core/save_fixture.h"
#include "tests/support/ServerTotal.h"

namespace {

using vtest::FieldList;
using vtest::SaveTest;

const char* const kSave = "/save_info.php";
const char* const kReward = "/save_purchase.php";
const char* const kBooster = "/save_booster.php";
const char* const kBoosters = "/get_boosters.php";
const char* const kReset = "/reset_stats.php";
const char* const kProgress = "/save_achieve_progress.php";

class SaveServiceTest : public SaveTest {};

// PostInfo is given the new total, not the change: from 100 to 120 it posts 20. The server answers
// 115, and that value wins over the 120 asked for.
TEST_F(SaveServiceTest, ScoreSavePostsTheChangeAndTakesTheServersValue) {
    DataHelper::PublicIP = "10.1.2.3";
    DataHelper::Score = 100;
    // The line break at the end is accepted for a score, while the level save below refuses
    // "success" with one.
    server().Reply(kSave, "115\n");

    DataHelper::PostInfo("score", 120, false);
    EXPECT_EQ(DataHelper::NameCourutineStarted, "score");  // set before the request goes out
    // FieldList is a vector of pairs, so the order of the fields is compared along with their
    // values.
    EXPECT_EQ(FieldsOf(kSave), (FieldList{{"playerid", "42"},
                                          {"name", "Аня"},
                                          {"nIP", "10.1.2.3"},
                                          {"typ", "1"},
                                          {"hash", Hash()},
                                          {"prevvalue", "100"},
                                          {"changevalue", "20"},
                                          {"valuetype", "score"},
                                          {"value", "120"}}));
    EXPECT_EQ(DataHelper::Score, 100);  // nothing before the reply

    // Set while the request is in flight, to show that the reply clears a pending decrease.
    LevelUp::DecreaseScore = 40;
    Settle();
    EXPECT_EQ(DataHelper::Score, 115);
    EXPECT_EQ(LevelUp::DecreaseScore, 0);
    // The logged difference is the server's value less the one asked for: 115 - 120 = -5.
    EXPECT_TRUE(log().Contains("Возникло расхождение-5"));
    EXPECT_EQ(DataHelper::NameCourutineStarted, "");
}

TEST_F(SaveServiceTest, MalformedScoreRepliesKeepTheScoreAndClearTheMarker) {
    // Each reply fails as a whole number in its own way: 99999999999 is above the 32-bit limit of
    // 2147483647, "12.5" has a fraction, and "success" confirms other kinds of save but carries no
    // score.
    for (const char* reply : {"", "abc", "12|3", "1 2", "99999999999", "12.5", "success"}) {
        SCOPED_TRACE(reply);
        DataHelper::Score = 100;
        server().Reply(kSave, reply);
        DataHelper::PostInfo("score", 130, false);
        Settle();
        EXPECT_EQ(DataHelper::Score, 100);
        EXPECT_EQ(DataHelper::NameCourutineStarted, "");
        // A refused reply is dropped quietly: the score stays at 100 and no error is logged.
        EXPECT_FALSE(log().ContainsError());
    }
}

TEST_F(SaveServiceTest, TransportErrorShowsTheMessageAndAppliesNothing) {
    DataHelper::Score = 100;
    DataHelper::LevelOfPlayer = 3;
    server().Fail(kSave);
    DataHelper::PostInfo("score", 160, false);
    Settle();
    EXPECT_EQ(DataHelper::Score, 100);
    EXPECT_EQ(DataHelper::NameCourutineStarted, "");
    EXPECT_EQ(Message(), "Возникла ошибка при изменении игровых значений!\nВозможно вы не в сети!\n");

    // The first message is closed and given time to go, so the text read below belongs to the
    // second failure.
    hub().CloseError();
    Advance(1.5);
    DataHelper::CurLanguage = "English";
    DataHelper::PostInfo("Level", 4, false);
    Settle();
    EXPECT_EQ(DataHelper::LevelOfPlayer, 3);
    EXPECT_EQ(Message(), "There was an error while changing game values!\nYou may be offline!\n Maybe you're not online!");
}

// What a confirmed or refused non-score save changes.
TEST_F(SaveServiceTest, OnlySuccessAppliesALevelOrPerkSave) {
    // perk is passed on as PostInfo's third argument. The next three numbers are the values
    // expected afterwards, and signals tells whether the progress bar and both new-level flags are
    // to be raised.
    struct Case {
        const char* valuetype;
        int value;
        bool perk;
        const char* reply;
        int level, points, secrets;
        bool signals;
    } cases[] = {
        {"Level", 4, false, "success", 4, 0, 1, true},
        {"Level", 4, false, "fail", 3, 700, 1, false},
        {"Level", 4, false, "success\n", 3, 700, 1, false},  // only the exact text counts
        {"CurrentLevelProgress", 800, false, "success", 3, 700, 1, false},
        {"SecretsOpen", 2, true, "success", 3, 700, 2, false},
        {"SecretsOpen", 2, true, "fail", 3, 700, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.valuetype) + " / " + c.reply);
        // Each row starts from level 3, 700 points and secret level 1. A confirmed level save
        // gives level 4 and sets the points to 0; a confirmed progress save leaves the 700 alone
        // although 800 was sent.
        DataHelper::LevelOfPlayer = 3;
        DataHelper::CurrentLevelPoints = 700;
        DataHelper::LevelOfSecret = 1;
        // A row that succeeds leaves these flags raised, so they are lowered before the next one.
        LevelUp::UpdateStatementLvlUp = ProgressBar::UpdateProgressBar = false;
        GameControl::NewLevelReached = PvpGameEndController::NewLevelReached = false;
        server().Reply(kSave, c.reply);

        DataHelper::PostInfo(c.valuetype, c.value, c.perk);
        // The previous value and the change are filled in for score saves; here both are "0", even
        // when the level goes from 3 to 4.
        EXPECT_EQ(FieldOf(kSave, "prevvalue"), "0");
        EXPECT_EQ(FieldOf(kSave, "changevalue"), "0");
        Settle();

        EXPECT_EQ(DataHelper::LevelOfPlayer, c.level);
        EXPECT_EQ(DataHelper::CurrentLevelPoints, c.points);
        EXPECT_EQ(DataHelper::LevelOfSecret, c.secrets);
        EXPECT_EQ(ProgressBar::UpdateProgressBar, c.signals);
        EXPECT_EQ(GameControl::NewLevelReached, c.signals);
        EXPECT_EQ(PvpGameEndController::NewLevelReached, c.signals);
        // This flag also follows a confirmed perk save, which raises none of the other three.
        EXPECT_EQ(LevelUp::UpdateStatementLvlUp, c.signals || (c.perk && std::string(c.reply) == "success"));
        EXPECT_EQ(DataHelper::NameCourutineStarted, "");
    }
}

TEST_F(SaveServiceTest, TheMarkerNamesTheLastSaveAndTheFirstReplyClearsIt) {
    server().On(kSave, [](const engine::web::Request& r) {
        const bool score = vtest::FakeServer::Field(r, "valuetype") == "score";
        // Score saves are answered after 2 s and others after 0.5 s, so the progress save sent
        // later is answered first.
        return vtest::FakeReply::Text(score ? "150" : "success").After(score ? 2.0 : 0.5);
    });
    DataHelper::Score = 100;
    DataHelper::PostInfo("score", 150, false);
    // The score is still 100, so asking for 170 holds back a change of +70.
    DataHelper::PostInfo("score", 170, false);  // a score save in flight: this one waits for it
    EXPECT_EQ(server().Count(kSave), 1);

    // A score save in flight does not hold up other kinds: this one goes out at once and takes
    // over the marker.
    DataHelper::PostInfo("CurrentLevelProgress", 10, false);
    EXPECT_EQ(DataHelper::NameCourutineStarted, "CurrentLevelProgress");
    EXPECT_EQ(server().Count(kSave), 2);

    Advance(1);  // the progress save answers first and clears the marker
    EXPECT_EQ(DataHelper::NameCourutineStarted, "");
    EXPECT_EQ(DataHelper::Score, 100);
    // Asking for 180 from 100 adds +80 to what waits. An empty marker does not mean that no score
    // save is out.
    DataHelper::PostInfo("score", 180, false);  // still waits: the first score save is out
    EXPECT_EQ(server().Count(kSave), 2);

    Advance(1.5);  // the first answers 150; the waiting +70 and +80 go out as one save from it
    EXPECT_EQ(DataHelper::Score, 150);
    ASSERT_EQ(server().Count(kSave), 3);
    // The waiting changes are added to the confirmed score, not to the 100 they were asked from:
    // 70 + 80 = 150, and 150 + 150 = 300.
    EXPECT_EQ(vtest::FakeServer::Field(server().Last(kSave), "prevvalue"), "150");
    EXPECT_EQ(vtest::FakeServer::Field(server().Last(kSave), "changevalue"), "150");
    EXPECT_EQ(vtest::FakeServer::Field(server().Last(kSave), "value"), "300");
    EXPECT_EQ(DataHelper::NameCourutineStarted, "score");
    // The joined save left at about 2 s and is answered 2 s later; the clock now stands at 5 s.
    // The fake answers 150 to this save too, so the score is not checked here.
    Advance(2.5);
    EXPECT_EQ(DataHelper::NameCourutineStarted, "");
}

TEST_F(SaveServiceTest, NothingIsSentWithoutAnAddress) {
    // Score saves and rewards use separate addresses, so both are emptied. The marker must stay
    // empty as well, since no reply would come to clear it.
    save().SaveInfoPHP_Url.clear();
    save().SavePurshasePHP_Url.clear();
    DataHelper::PostInfo("score", 10, false);
    DataHelper::PostInfo("RatePurchasedPoints", 3, false);
    EXPECT_TRUE(server().requests().empty());
    EXPECT_EQ(DataHelper::NameCourutineStarted, "");
}

TEST_F(SaveServiceTest, LevelPointRewardsApplyOnSuccess) {
    DataHelper::LevelOfPlayer = 2;
    // Unspent points are worked out before the starting number is read, so the check below
    // measures just the 3 points added.
    DataHelper::RefreshStats();
    const int unspent = DataHelper::UnspentLevelPoints;
    server().Reply(kReward, "success");

    DataHelper::PostInfo("RatePurchasedPoints", 3, false);
    // The marker and the typeofpurchase field carry the short name "Rate", not the value name
    // given to PostInfo.
    EXPECT_EQ(DataHelper::NameCourutineStarted, "Rate");
    EXPECT_EQ(FieldsOf(kReward), (FieldList{{"playerid", "42"},
                                            {"name", "Аня"},
                                            {"hash", Hash()},
                                            {"value", "3"},
                                            {"typeofpurchase", "Rate"}}));
    Settle();
    EXPECT_TRUE(DataHelper::GameRated);
    EXPECT_FALSE(DataHelper::GameInvited);
    EXPECT_EQ(DataHelper::PurshasedLevelPoints, 3);
    EXPECT_EQ(DataHelper::UnspentLevelPoints, unspent + 3);
    EXPECT_TRUE(LevelUp::UpdateStatementLvlUp);
    EXPECT_EQ(Message(), "");

    // Purchased points add up, 3 + 3 = 6. Unlike the rating, which shows nothing, a confirmed
    // invitation thanks the player.
    DataHelper::PostInfo("InvitePurchasedPoints", 3, false);
    EXPECT_EQ(FieldOf(kReward, "typeofpurchase"), "Invite");
    Settle();
    EXPECT_TRUE(DataHelper::GameInvited);
    EXPECT_EQ(DataHelper::PurshasedLevelPoints, 6);
    EXPECT_EQ(Message(), "Спасибо за ваше приглашение!");
    EXPECT_EQ(DataHelper::NameCourutineStarted, "");
}

TEST_F(SaveServiceTest, RefusedOrFailedRewardsChangeNothing) {
    server().Reply(kReward, "fail");
    DataHelper::PostInfo("InvitePurchasedPoints", 3, false);
    Settle();
    // The first reward is refused by the server and this one fails in transport. Neither shows a
    // message, whereas a failed score save does.
    server().Fail(kReward);
    DataHelper::PostInfo("RatePurchasedPoints", 3, false);
    Settle();
    EXPECT_FALSE(DataHelper::GameInvited);
    EXPECT_FALSE(DataHelper::GameRated);
    EXPECT_EQ(DataHelper::PurshasedLevelPoints, 0);
    EXPECT_EQ(Message(), "");
    EXPECT_EQ(DataHelper::NameCourutineStarted, "");
}

TEST_F(SaveServiceTest, BoosterSaveRaisesTheBoosterAndReportsSolstice) {
    AchievementData::AchieveProgress_Solncevorot = 7;
    server().Reply(kBooster, "Done");
    // A confirmed booster purchase sends a second request, the achievement's progress, which needs
    // its own reply.
    server().Reply(kProgress, "success");

    // The arguments are the perk, the cost and the number of levels, posted as nameofperk, cost
    // and amount.
    save().SaveBooster("TimeToAnswer", 250, 1);
    EXPECT_EQ(DataHelper::NameCourutineStarted, "TimeToAnswer");
    EXPECT_EQ(FieldsOf(kBooster), (FieldList{{"playerid", "42"},
                                             {"name", "Аня"},
                                             {"nameofperk", "TimeToAnswer"},
                                             {"hash", Hash()},
                                             {"amount", "1"},
                                             {"cost", "250"}}));
    Settle();
    EXPECT_EQ(DataHelper::BoostedLevelOfTimeToAnswer, 1);
    // The cost is handed to the level-up screen through DecreaseScore.
    EXPECT_EQ(LevelUp::DecreaseScore, 250);
    EXPECT_TRUE(LevelUp::UpdateStatementLvlUp);
    // One booster level adds one upgrade step to the start value.
    EXPECT_FLOAT_EQ(DataHelper::TimeToAnswer, DataHelper::StartTimeToAnswer + DataHelper::UpgTimeToAnswer);
    EXPECT_EQ(FieldOf(kProgress, "achieveid"), "Solncevorot");
    // The new total is sent, not the step: 7 + 1 = 8.
    EXPECT_EQ(FieldOf(kProgress, "progressamount"), "8");

    // A done "Solncevorot" is not reported; a failed save shows the message and changes nothing.
    AchievementData::Achieve_Solncevorot = true;
    // Drops the progress report of the first purchase, which would spoil the count of 0 below.
    server().ClearRequests();
    save().SaveBooster("AdsIncome", 100, 1);
    Settle();
    EXPECT_EQ(server().Count(kProgress), 0);
    server().Fail(kBooster);
    save().SaveBooster("AdsIncome", 100, 1);
    Settle();
    // The first of the two purchases went through and raised the level to 1; the failed one did
    // not make it 2.
    EXPECT_EQ(DataHelper::BoostedLevelOfAdsIncome, 1);
    EXPECT_EQ(Message(), "Возникла ошибка при покупке бустера!\nВозможно вы не в сети!\n");
    EXPECT_EQ(DataHelper::NameCourutineStarted, "");
}

TEST_F(SaveServiceTest, BoosterFetchSendsTheDaysAndReadsTheLevels) {
    DataHelper::LevelOfBoosterLong = 2;
    DataHelper::BoostedLevelOfBoosterLong = 1;
    AchievementData::Achieve_Solncevorot = true;
    DataHelper::BoostedLevelOfCostDecrease = 3;
    // After the heading come the number of boosters and then a name and a level for each.
    server().Reply(kBoosters, "Boosters Done|2|TimeToAnswer|1|AdsIncome|0.5");

    save().GetBoosters();
    EXPECT_EQ(DataHelper::NameCourutineStarted, "Booster");
    EXPECT_EQ(FieldsOf(kBoosters), (FieldList{{"playerid", "42"}, {"daysamount", "5"}}));
    Settle();
    EXPECT_EQ(DataHelper::BoostedLevelOfTimeToAnswer, 1);
    EXPECT_EQ(DataHelper::BoostedLevelOfAdsIncome, 0);  // 0.5 rounds to the even 0
    EXPECT_EQ(DataHelper::BoostedLevelOfCostDecrease, 3);  // not listed: kept
    EXPECT_TRUE(DataHelper::BoostersUpdated);
    EXPECT_EQ(DataHelper::NameCourutineStarted, "");
}

// A reply without the heading ends the fetch as done, with nothing read. Once the heading is
// there, a missing or unreadable count or field stops the reading and BoostersUpdated stays false,
// but levels read up to that point are kept.
TEST_F(SaveServiceTest, BoosterFetchReadsTheReplyInOrderAndStopsAtABadField) {
    struct Case {
        const char* reply;
        bool updated;
        int level;  // the booster level of "TimeToAnswer" afterwards (4 before)
    } cases[] = {
        {"Boosters Done|0", true, 4},
        {"", true, 4},  // not a list: nothing to read, but the fetch is over
        {"Nothing", true, 4},
        {"Boosters Done", false, 4},
        {"Boosters Done|x|TimeToAnswer|1", false, 4},
        {"Boosters Done|2|TimeToAnswer|1", false, 1},  // shorter than its count: the first one stays
        {"Boosters Done|1|TimeToAnswer|abc", false, 4},
        {"Boosters Done|1|TimeToAnswer|1,5", false, 4},  // "." is the separator
        {"Boosters Done|2147483647|TimeToAnswer|1", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        // Starting from 4 tells the outcomes apart: 4 means the level was not touched, 1 that it
        // was read. The row with the count 2147483647 reads its one booster and stops where the
        // text ends.
        DataHelper::BoostedLevelOfTimeToAnswer = 4;
        DataHelper::BoostersUpdated = false;
        server().Reply(kBoosters, c.reply);
        save().GetBoosters();
        Settle();
        EXPECT_EQ(DataHelper::BoostedLevelOfTimeToAnswer, c.level);
        EXPECT_EQ(DataHelper::BoostersUpdated, c.updated);
        EXPECT_EQ(DataHelper::NameCourutineStarted, "");
        EXPECT_FALSE(log().ContainsError());
    }

    server().Fail(kBoosters);
    save().GetBoosters();
    Settle();
    // The last row left the flag false, so this shows that a failed fetch does not raise it.
    EXPECT_FALSE(DataHelper::BoostersUpdated);
    EXPECT_EQ(Message(), "Возникла ошибка при определении бустеров!\nВозможно вы не в сети!\n");
}

TEST_F(SaveServiceTest, PerkResetClearsPerkLevelsOnly) {
    DataHelper::LevelOfPlayer = 6;
    DataHelper::LevelOfTimeToAnswer = 2;
    DataHelper::LevelOfAdsIncome = 1;
    DataHelper::BoostedLevelOfAdsIncome = 2;
    DataHelper::Score = 900;
    server().Reply(kReset, "success");

    // The cost is above the score of 900 and is still posted as given; the service does not
    // compare the two.
    save().ResetAllStats(7000);
    EXPECT_EQ(DataHelper::NameCourutineStarted, "Reset");
    EXPECT_EQ(FieldsOf(kReset), (FieldList{{"playerid", "42"}, {"cost", "7000"}}));
    Settle();
    EXPECT_EQ(DataHelper::LevelOfTimeToAnswer, 0);
    EXPECT_EQ(DataHelper::LevelOfAdsIncome, 0);
    // Boosted levels are kept apart from perk levels and survive the reset.
    EXPECT_EQ(DataHelper::BoostedLevelOfAdsIncome, 2);
    EXPECT_EQ(DataHelper::LevelOfPlayer, 6);
    EXPECT_EQ(DataHelper::Score, 900);  // the level-up screen counts the cost off
    EXPECT_EQ(LevelUp::DecreaseScore, 7000);
    // Level 6 with no points left in perks gives 5 to spend.
    EXPECT_EQ(DataHelper::UnspentLevelPoints, 5);
    EXPECT_EQ(DataHelper::NameCourutineStarted, "");

    // Raised again because the first reset cleared it; a failed reset must leave it at 2.
    DataHelper::LevelOfTimeToAnswer = 2;
    server().Fail(kReset);
    save().ResetAllStats(7000);
    Settle();
    EXPECT_EQ(DataHelper::LevelOfTimeToAnswer, 2);
    EXPECT_EQ(Message(), "Возникла ошибка при перезаписи ресурсов!\nВозможно вы не в сети!\n");
}

// The server's total is 600 while the game still shows 900. A save counted from 900 would send 910
// and give the coins back, so the next save has to ask for the server's total first.
TEST_F(SaveServiceTest, APurchaseWhoseReplyIsLostIsNotUndoneByTheNextSave) {
    struct Case {
        const char* name;
        const char* path;
        std::function<void(bl_SaveInfo&)> buy;
    };
    const Case cases[] = {
        {"booster", kBooster, [](bl_SaveInfo& s) { s.SaveBooster("TimeToAnswer", 300, 1); }},
        {"perk reset", kReset, [](bl_SaveInfo& s) { s.ResetAllStats(300); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same scene serves both rows, so the statics are reset between them, and the player's
        // ID is set again after that.
        ResetSaves();
        DataHelper::PlayerID = 42;
        DataHelper::Score = 900;
        vtest::ServerTotal bank(server(), 900);
        // The server takes the 300 coins, but its answer is lost.
        server().On(c.path, [&](const engine::web::Request&) {
            // Changes this pass's bank by reference, so the handler must not be called once the
            // pass is over; the next row sets one for its own path.
            bank.total -= 300;
            return vtest::FakeReply::Error();
        });
        c.buy(save());
        Settle();
        EXPECT_EQ(DataHelper::Score, 900);
        // Leaves just the requests of the next save to be counted.
        server().ClearRequests();
        // UpdateScore takes the change, unlike PostInfo, which takes the new total: 600 + 10 =
        // 610.
        DataHelper::UpdateScore(10);  // the next score save
        Advance(1);
        EXPECT_EQ(server().Count("/top_user.php"), 1);
        EXPECT_EQ(FieldOf("/save_info.php", "prevvalue"), "600");
        EXPECT_EQ(bank.total, 610);
        EXPECT_EQ(DataHelper::Score, 610);
    }
}

TEST_F(SaveServiceTest, TheServiceOutlivesSceneLoads) {
    auto* before = &save();
    // The scene's builder runs again here, finds the player object and builds no second one, so
    // the address stays the same.
    LoadScene(vtest::kSavesScene);
    EXPECT_EQ(&save(), before);
}

}  // namespace
