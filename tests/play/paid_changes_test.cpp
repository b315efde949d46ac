// Coins the player pays or wins reach the server once each, whatever the timing:
// two hints bought within one score save's round trip, and a win left at once.
#include "tests/play/game_support.h"

#include "core/bl_SaveInfo.h"
#include "engine/services/Ads.h"
#include "tests/support/ServerTotal.h"

namespace gametest {
namespace {

class PaidChangesTest : public RiddleGameTest {
protected:
    // Score saves answer after `delay` seconds with the value they got.
    void SlowScoreSaves(double delay) {
        server().On("/save_info.php", [delay](const engine::web::Request& r) {
            if (Field(r, "valuetype") == "score") return vtest::FakeReply::Text(Field(r, "value")).After(delay);
            return vtest::FakeReply::Text("success");
        });
    }
    void Hint(const std::string& button) {
        if (!Game()->HelpPanelSwitchedON) engine::ui::Click("HelpButton");
        ASSERT_TRUE(engine::ui::Click(button)) << button;
    }
};

TEST_F(PaidChangesTest, TwoHintsInOneRoundTripAreEachChargedOnce) {
    DataHelper::CurStake = 50;
    DataHelper::RiddleTip = "пушистый";
    SlowScoreSaves(0.5);
    Play();
    Hint("OpenLetterButton");  // 25
    Frame();
    Hint("ShowTipButton");  // 12, while the first save is still out
    Frame();
    EXPECT_EQ(ScoreSaves(), (std::vector<std::string>{"1000/-25/975"}));
    Advance(0.6);
    EXPECT_EQ(ScoreSaves(), (std::vector<std::string>{"1000/-25/975", "975/-12/963"}));
    Advance(0.6);
    EXPECT_EQ(DataHelper::Score, 963);
    EXPECT_FALSE(bl_SaveInfo::ScoreSaveInFlight);
    EXPECT_EQ(DataHelper::NameCourutineStarted, "");
}

TEST_F(PaidChangesTest, AFailedFirstSaveStillSendsTheHintThatWaited) {
    DataHelper::CurStake = 50;
    DataHelper::RiddleTip = "пушистый";
    server().On("/save_info.php", [n = 0](const engine::web::Request& r) mutable {
        if (Field(r, "valuetype") != "score") return vtest::FakeReply::Text("success");
        if (n++ == 0) return vtest::FakeReply::Error().After(0.5);
        return vtest::FakeReply::Text(Field(r, "value"));
    });
    server().Reply("/top_user.php", "DONE|0|0|1000|0|0");  // the first never reached the server
    Play();
    Hint("OpenLetterButton");
    Frame();
    Hint("ShowTipButton");
    Advance(1.5);
    // The second is built from the server's total, read first: the first's outcome was unknown.
    EXPECT_EQ(ScoreSaves(), (std::vector<std::string>{"1000/-25/975", "1000/-12/988"}));
    EXPECT_EQ(DataHelper::Score, 988);
}

TEST_F(PaidChangesTest, AWinLeftAtOnceStillPaysItsCoins) {
    struct Case {
        const char* name;
        double leaveAfter;  // seconds after the last tile
        bool slowProgress;  // the end's saves answer late
    };
    for (const Case c : {Case{"at once", 0.0, false}, Case{"at 0.2 s", 0.2, false}, Case{"before the saves", 1.5, true}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        ResetState();
        if (c.slowProgress) server().On("/save_achieve_progress.php", vtest::FakeReply::Text("noted").After(4));
        GameControl* g = Play();
        Tap("КОТ");
        ASSERT_TRUE(g->GameFinished);
        Advance(c.leaveAfter);
        engine::ui::Click("BackButton");
        Advance(8);
        EXPECT_NE(DataHelper::CurrentScene, "PlayRiddle");
        EXPECT_EQ(ScoreSaves(), (std::vector<std::string>{"1000/44/1044"}));
        EXPECT_EQ(DataHelper::Score, 1044);
    }
}

TEST_F(PaidChangesTest, ALossLeftAtOnceStillCostsItsCoins) {
    DataHelper::RiddleGameType = kQuiz;
    DataHelper::RiddleAnswer = "Кит";
    DataHelper::RiddleAnswer2 = "Кот";
    DataHelper::RiddleCorrectAnswer = 2;
    GameControl* g = Play();
    Advance(1);
    engine::ui::Click(g->AnswerObject1.get());
    Frame();
    ASSERT_TRUE(g->GameFinished);
    const int loss = g->LossAmount();
    ASSERT_GT(loss, 0);
    engine::ui::Click("BackButton");
    Advance(8);
    EXPECT_EQ(ScoreSaves(), (std::vector<std::string>{"1000/-" + std::to_string(loss) + "/" + std::to_string(1000 - loss)}));
}

TEST_F(PaidChangesTest, AnAdvertisementRewardWhoseReplyIsLostIsNotUndoneByTheNextSave) {
    vtest::ServerTotal bank(server(), 1000);
    // The server adds the reward, but its answer is lost.
    server().On("/ads_gift.php", [&](const engine::web::Request&) {
        bank.total += 4;
        return vtest::FakeReply::Error();
    });
    DataHelper::ActivateAds = true;
    GameControl* g = Play();
    Tap("КОТ");
    Advance(3);
    ASSERT_EQ(bank.total, 1044);
    engine::ui::Click(g->WinAdsVideo.get());
    engine::AdService::Close();
    Advance(1);
    ASSERT_EQ(server().Count("/ads_gift.php"), 1);
    EXPECT_EQ(DataHelper::Score, 1044);
    server().ClearRequests();
    DataHelper::UpdateScore(-10);  // the next score save
    Advance(1);
    EXPECT_EQ(server().Count("/top_user.php"), 1);
    EXPECT_EQ(ScoreSaves(), (std::vector<std::string>{"1048/-10/1038"}));
    EXPECT_EQ(bank.total, 1038);
    EXPECT_EQ(DataHelper::Score, 1038);
}

}  // namespace
}  // namespace gametest
