// A won riddle's coins reach the server once, even when the game is killed between the
// win and the score save: they wait in the store and go out at the next start.
#include "tests/play/game_support.h"

#include "core/bl_SaveInfo.h"
#include "tests/support/ServerTotal.h"

namespace gametest {
namespace {

class OwedCoinsTest : public RiddleGameTest {
protected:

    // A new run of the game that plays a riddle, as the fixture's first one does.
    void PlayAgain() {
        Restart();
        ResetState();
        engine::BuildScope scope;
        scenes::BuildPlayerInfo();
    }

    // Wins the riddle (44 coins) and has the game killed `after` seconds later.
    void WinAndKill(double after) {
        GameControl* g = Play();
        Tap("КОТ");
        ASSERT_TRUE(g->GameFinished);
        Advance(after);
        Restart();
    }

    // The game starts again: the login gives the server's total, the main menu opens.
    // Score saves answer with the value they got unless `saves` says otherwise.
    void StartAgain(int serverTotal, std::optional<vtest::FakeReply> saves = std::nullopt) {
        ResetState();
        DataHelper::Score = serverTotal;
        DataHelper::NeedToCheckExit = true;
        DataHelper::BoostersUpdated = true;
        DataHelper::CurrentScene = "Main";
        server().Reply("/check_exit.php", "NoExitsFind");
        server().Reply("/check_win_lose.php", "NONE");
        server().Reply("/check_tournament.php", "NONE");
        if (saves)
            server().On("/save_info.php", [saves](const engine::web::Request& r) {
                if (Field(r, "valuetype") == "score") return *saves;
                return vtest::FakeReply::Text("success");
            });
        {
            engine::BuildScope scope;
            engine::DontDestroyOnLoad(scenes::BuildPlayerInfo());
        }
        LoadScene("Main");
        Advance(3);
    }
};

TEST_F(OwedCoinsTest, AConfirmedWinKilledBeforeItsScoreSaveIsPaidAtTheNextStart) {
    WinAndKill(0.5);  // the solve report is confirmed, the results not yet shown
    StartAgain(1000);
    EXPECT_EQ(ScoreSaves(), (std::vector<std::string>{"1000/44/1044"}));
    EXPECT_EQ(DataHelper::Score, 1044);

    // Confirmed: the next start owes nothing.
    Restart();
    StartAgain(1044);
    EXPECT_EQ(ScoreSaves(), std::vector<std::string>{});
    EXPECT_EQ(DataHelper::Score, 1044);
}

TEST_F(OwedCoinsTest, AKillWhileTheSaveIsOutIsSettledByTheServersTotal) {
    struct Case {
        const char* name;
        int totalAtNextStart;  // what the server made of the unanswered save
        std::vector<std::string> saves;
    };
    for (const Case& c : {Case{"the save arrived", 1044, {}},
                          Case{"the save was lost", 1000, {"1000/44/1044"}},
                          Case{"the total moved since", 1500, {}}}) {
        SCOPED_TRACE(c.name);
        PlayAgain();
        // Killed while the score save of the win is out, in this run or the next.
        server().On("/save_info.php", [](const engine::web::Request& r) {
            if (Field(r, "valuetype") == "score") return vtest::FakeReply::Never();
            return vtest::FakeReply::Text("success");
        });
        WinAndKill(2);
        StartAgain(1000, vtest::FakeReply::Never());
        EXPECT_EQ(ScoreSaves(), (std::vector<std::string>{"1000/44/1044"}));
        Restart();
        StartAgain(c.totalAtNextStart);
        EXPECT_EQ(ScoreSaves(), c.saves);
        Restart();
        StartAgain(1044);
        EXPECT_EQ(ScoreSaves(), std::vector<std::string>{});
    }
}

TEST_F(OwedCoinsTest, AWinWhoseSaveGotNoReplyIsSettledByTheNextSave) {
    struct Case {
        const char* name;
        bool applied;  // the server took the save whose reply was lost
        std::string next;
    };
    for (const Case& c : {Case{"the save arrived", true, "1044/-10/1034"}, Case{"the save was lost", false, "1000/34/1034"}}) {
        SCOPED_TRACE(c.name);
        PlayAgain();
        vtest::ServerTotal bank(server(), 1000);
        server().On("/save_info.php", [&, n = 0](const engine::web::Request& r) mutable {
            if (Field(r, "valuetype") != "score") return vtest::FakeReply::Text("success");
            if (n++ == 0) {
                if (c.applied) bank.total = std::stoi(Field(r, "value"));
                return vtest::FakeReply::Error();
            }
            bank.total = std::stoi(Field(r, "value"));
            return vtest::FakeReply::Text(Field(r, "value"));
        });
        GameControl* g = Play();
        Tap("КОТ");
        ASSERT_TRUE(g->GameFinished);
        Advance(3);
        EXPECT_EQ(DataHelper::Score, 1000);
        server().ClearRequests();
        DataHelper::UpdateScore(-10);  // the next score save, a hint of the next game
        Advance(1);
        EXPECT_EQ(ScoreSaves(), (std::vector<std::string>{c.next}));
        EXPECT_EQ(bank.total, 1034);
        Restart();
        StartAgain(1034);
        EXPECT_EQ(ScoreSaves(), std::vector<std::string>{});
    }
}

TEST_F(OwedCoinsTest, AWinIsPaidOnceWhenTheGameGoesOn) {
    GameControl* g = Play();
    Tap("КОТ");
    ASSERT_TRUE(g->GameFinished);
    Advance(3);
    EXPECT_EQ(ScoreSaves(), (std::vector<std::string>{"1000/44/1044"}));
    Restart();
    StartAgain(1044);
    EXPECT_EQ(ScoreSaves(), std::vector<std::string>{});
}

TEST_F(OwedCoinsTest, ADamagedStoreLosesOnlyTheDamagedDebts) {
    // Debts a killed run left, among lines no run of the game writes.
    engine::Prefs::SetString("OwedCoins",
                             "old|1|7|44|0|0|0\n"
                             "junk\n"
                             "old|2|7|x|0|0|0\n"
                             "old|3|7|5|0|0\n"
                             "|4|7|5|0|0|0\n"
                             "old|5|8|30|0|0|0\n"
                             "old|6|7|2147483647|1|1|1\n"
                             "\n"
                             "old|7|7|6|0|0|0");
    StartAgain(1000);
    EXPECT_EQ(ScoreSaves(), (std::vector<std::string>{"1000/50/1050"}));
    // Another player's debt stays for that player.
    EXPECT_NE(engine::Prefs::GetString("OwedCoins").find("|8|30|"), std::string::npos);
    Restart();
    StartAgain(1050);
    EXPECT_EQ(ScoreSaves(), std::vector<std::string>{});
}

TEST_F(OwedCoinsTest, AnOfflineWinKilledBeforeTheResultsKeepsItsCoins) {
    const std::string answer = PickOfflineRiddle().Answer;
    ASSERT_TRUE(DataHelper::CurRiddle.has_value());

    GameControl* g = Play("PlayRiddleOffline");
    Tap(answer);
    ASSERT_TRUE(g->GameFinished);
    Advance(0.5);
    EXPECT_EQ(DataHelper::Score, 1000);  // the counter shows the coins with the results
    Restart();
    EXPECT_EQ(engine::Prefs::GetInt("Score"), 1055);
    EXPECT_EQ(DataHelper::LoadObjectFromStr(engine::Prefs::GetString("UnAnsweredRiddles")).size(), 1u);
}

}  // namespace
}  // namespace gametest
