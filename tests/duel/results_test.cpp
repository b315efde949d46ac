// The duel results: coins of a win, a loss and a draw, the achievements, the advertisement
// bonus and the interstitial rule, the friend button and the technical exit.
#include "tests/duel/duel_support.h"

#include "engine/services/Ads.h"
#include "tests/support/ServerTotal.h"

namespace dueltest {
namespace {

class ResultsTest : public DuelTest {
protected:
    // The results of a duel that ended with `result`, with a stake of `stake`.
    std::string winReason, loseReason;
    PvpGameEndController* Show(const std::string& result, int stake, int gameType = 2) {
        MultiplayerSession* rec = MakeRecord();
        MultiplayerSession::WinReason = winReason;
        MultiplayerSession::LoseReason = loseReason;
        rec->TotalCost = stake;
        rec->Opponentid = 88;
        MultiplayerSession::PVPGameType = gameType;
        MultiplayerSession::GameResult = result;
        LoadScene("PVPAFTERGAME");
        Advance(1.5);
        return Results();
    }
    // The interstitial shows with the results; its bonus is 10 (half the last riddle's 20).
    static void InterstitialAfterTheDuel() {
        DataHelper::ActivateAds = true;
        DataHelper::MaxAdsCount = 1;
        DataHelper::CurAdsCount = 0;
        DataHelper::CurStake = 20;
        DataHelper::StartAdsIncome = 50;
        DataHelper::RefreshStats();
    }
};

// A win pays the stake times 1.1 and a loss costs it times 0.9, both rounded up. With both
// achievements a loss of 7 goes 6.3, 7, minus 5, plus 1, giving 3; a loss of 3 with Granit would
// be -2 and stops at 0. The stake of 50 pins the rounding: in double arithmetic 50 * 1.1 lands
// just above 55, and a bare ceil would make it 56.
TEST_F(ResultsTest, CoinsOfEachOutcome) {
    struct Case {
        std::string result;
        int stake;
        bool granit, desertir;
        std::string coins;  // the text shown
        int score;          // after the counter ran
    };
    const std::vector<Case> cases = {
        {"Win", 7, false, false, "+8", 1008},     // ceil(7.7)
        {"Lose", 7, false, false, "7", 993},      // ceil(6.3)
        {"Lose", 7, true, false, "2", 998},       // Granit takes 5 off
        {"Lose", 7, true, true, "3", 997},        // Desertir adds one
        {"Lose", 3, true, false, "0", 1000},      // never below nothing
        {"Win", 50, true, true, "+55", 1055},
    };
    for (const Case& c : cases) {
        // Expected scores count from 1000 in every row, so the state is reset first and the
        // achievement flags are set after it.
        ResetState();
        AchievementData::Achieve_Granit = c.granit;
        AchievementData::Achieve_Desertir = c.desertir;
        PvpGameEndController* end = Show(c.result, c.stake);
        ASSERT_NE(end, nullptr);
        const auto& shown = c.result == "Win" ? end->CoinsWinResult_TEXT : end->CoinsLoseResult_TEXT;
        EXPECT_EQ(TextOf(shown), c.coins) << c.result << " " << c.stake;
        // The text is there as soon as Show returns, but the score is compared after the counter
        // has had three more seconds.
        Advance(3);
        EXPECT_EQ(DataHelper::Score, c.score) << c.result << " " << c.stake;
        // The next row makes its own record, so this one is removed by name and a frame is run to
        // complete the removal.
        engine::Destroy(engine::Find("MultiplayerObject"));
        Frame();
    }
}

// A draw breaks the winning streak as a loss does, but it does not count towards Granit.
TEST_F(ResultsTest, DrawMovesNoCoins) {
    PvpGameEndController* end = Show("Draw", 40);
    EXPECT_TRUE(end->Draw);
    EXPECT_TRUE(Shown(end->DrawImage));
    Advance(3);
    EXPECT_EQ(DataHelper::Score, 1000);
    EXPECT_EQ(Progress(), (std::vector<std::string>{"CheredaPobed=0"}));
    EXPECT_EQ(TextOf(end->LatinProverb_TEXT).empty(), false);
}

// The streak goes from 2 to 3 while the other achievements go to 1. The system language and the
// riddle category are set so that the achievements depending on them advance too.
TEST_F(ResultsTest, WinAdvancesTheDuelAchievements) {
    AchievementData::AchieveProgress_CheredaPobed = 2;
    DataHelper::SysLanguage = "English";  // the duel's riddles were Russian
    DataHelper::RiddleCategory = "ОБЫЧНАЯ";
    PvpGameEndController* end = Show("Win", 20);
    EXPECT_TRUE(Shown(end->WinImage));
    EXPECT_EQ(Progress(), (std::vector<std::string>{"Overmind=1", "CheredaPobed=3", "Polyglot=1", "Lightway=1",
                                                    "Tayni=1", "Genius=1", "Allknown=1"}));
    EXPECT_EQ(DataHelper::CurrentLevelPoints, 20);
}

TEST_F(ResultsTest, LossResetsTheStreakAndCountsGranit) {
    Show("Lose", 20);
    EXPECT_EQ(Progress(), (std::vector<std::string>{"CheredaPobed=0", "Granit=1"}));
}

// The reason is set before Show copies it into the record, and kind 3 replaces the default 2. The
// line ends with a space because the amount has a text field of its own.
TEST_F(ResultsTest, OpponentWhoLeftShowsTheGaveUpLineInEveryKind) {
    winReason = "OPPONENTLEFT";
    PvpGameEndController* end = Show("Win", 10, 3);
    EXPECT_EQ(TextOf(end->WinResults_TEXT), "Ваш соперник сдался!\n\nВаш выигрыш: ");
}

TEST_F(ResultsTest, NewLevelShowsThePerkPoint) {
    PvpGameEndController* end = Show("Win", 10);
    (void)end;
    ResetState();
    MultiplayerSession* rec = MakeRecord();
    (void)rec;
    MultiplayerSession::GameResult = "Win";
    // Show cannot be used here: it would run the screen for 1.5 seconds, and the flag has to be
    // raised after the scene is loaded but before the result text is written.
    LoadScene("PVPAFTERGAME");
    Frame();
    PvpGameEndController::NewLevelReached = true;  // the save service confirmed a level rise
    Advance(1.5);
    EXPECT_EQ(TextOf(Results()->WinResults_TEXT), "Поздравляем, Аня!\nВы получили новый уровень!");
    EXPECT_TRUE(Shown(Results()->PerkProgress));
    EXPECT_EQ(TextOf(Results()->PerkProgress_TEXT), "+ 1");
}

TEST_F(ResultsTest, EnglishTexts) {
    DataHelper::CurLanguage = "English";
    loseReason = "YOULEAVE";
    PvpGameEndController* end = Show("Lose", 10, 3);
    EXPECT_EQ(TextOf(end->LoseResults_TEXT), "You left the game, Аня!\nYour partner did not lose coins!\n\nYou lost: ");
    EXPECT_EQ(TextOf(end->ADSLose_TEXT), "Reduce losses:");
}

// The bonus is 50 percent of the last riddle's stake: 20 gives 10, while the duel's stake of 40
// would give 20.
TEST_F(ResultsTest, AdvertisementBonusOncePerAdvertisementClosed) {
    DataHelper::ActivateAds = true;
    DataHelper::MaxAdsCount = 0;  // the rule never shows one by itself
    DataHelper::StartAdsIncome = 50;
    DataHelper::RefreshStats();
    DataHelper::CurStake = 20;  // the duel's last riddle
    PvpGameEndController* end = Show("Win", 40);
    EXPECT_TRUE(Shown(end->WinAdsVideo));
    EXPECT_FALSE(engine::AdService::CardShown());
    EXPECT_EQ(engine::Prefs::GetInt("AdsCounter", -1), 1);  // counted all the same

    // A closed event without an advertisement of this screen pays nothing.
    end->Gift();
    Advance(1);
    EXPECT_EQ(server().Count("/pvp_ads_gift.php"), 0);

    // The win's own coins (40 * 1.1 = 44) are already in the score, so the bonus is measured from
    // here and not from 1000.
    const int before = DataHelper::Score;
    engine::ui::Click(end->WinAdsVideo.get());
    ASSERT_TRUE(engine::AdService::CardShown());
    engine::AdService::Close();
    Advance(1);
    ASSERT_EQ(server().Count("/pvp_ads_gift.php"), 1);
    EXPECT_EQ(server().Last("/pvp_ads_gift.php").fields,
              (Fields{{"playerid", "7"}, {"roomid", "room42"}, {"newcurstake", "10"}}));
    EXPECT_EQ(TextOf(end->WinAdsText), "+ Бонус: 10");
    Advance(3);
    EXPECT_EQ(DataHelper::Score, before + 10);
    EXPECT_EQ(Progress().back(), "Uroboros=1");

    // A second press with nothing loaded shows nothing and pays nothing more.
    engine::ui::Click(end->WinAdsVideo.get());
    end->Gift();
    Advance(1);
    EXPECT_EQ(server().Count("/pvp_ads_gift.php"), 1);
}

// The stored count of 2 becomes 3, which reaches the limit, so the advertisement opens without a
// press and the counter goes back to 0. Closing it asks for the bonus just as the button's
// advertisement does.
TEST_F(ResultsTest, InterstitialRuleShowsTheThirdAdvertisement) {
    DataHelper::ActivateAds = true;
    DataHelper::MaxAdsCount = 3;
    DataHelper::CurAdsCount = 2;
    Show("Lose", 10);
    EXPECT_TRUE(engine::AdService::CardShown());
    EXPECT_EQ(engine::Prefs::GetInt("AdsCounter", -1), 0);
    engine::AdService::Close();
    Advance(1);
    EXPECT_EQ(server().Count("/pvp_ads_gift.php"), 1);
}

TEST_F(ResultsTest, BonusRefusedByTheServerAddsNothing) {
    server().Reply("/pvp_ads_gift.php", "NO");
    InterstitialAfterTheDuel();
    PvpGameEndController* end = Show("Draw", 10);
    engine::AdService::Close();
    Advance(3);
    EXPECT_EQ(server().Count("/pvp_ads_gift.php"), 1);
    EXPECT_FALSE(Shown(end->DrawAdsText));
    EXPECT_EQ(DataHelper::Score, 1000);
}

TEST_F(ResultsTest, ABonusWhoseReplyIsLostIsNotUndoneByTheNextSave) {
    vtest::ServerTotal bank(server(), 1000);
    // The server adds the bonus, but its answer is lost.
    server().On("/pvp_ads_gift.php", [&](const engine::web::Request&) {
        bank.total += 10;
        return vtest::FakeReply::Error();
    });
    InterstitialAfterTheDuel();
    Show("Draw", 10);
    engine::AdService::Close();
    Advance(3);
    ASSERT_EQ(server().Count("/pvp_ads_gift.php"), 1);
    EXPECT_EQ(DataHelper::Score, 1000);
    DataHelper::UpdateScore(-15);  // the next score save
    Advance(1);
    EXPECT_EQ(server().Count("/top_user.php"), 1);
    EXPECT_EQ(Field(server().Last("/save_info.php"), "prevvalue"), "1010");
    EXPECT_EQ(bank.total, 995);
    EXPECT_EQ(DataHelper::Score, 995);
}

TEST_F(ResultsTest, FriendButtonSendsTheRequestOnce) {
    PvpGameEndController* end = Show("Win", 10);
    ASSERT_TRUE(Shown(end->FriendButton));
    engine::ui::Click(end->FriendButton.get());
    Advance(1);
    const auto r = server().Last("/new_friend.php");
    EXPECT_EQ(Field(r, "player2"), "88");
    EXPECT_FALSE(end->FriendButton->GetComponent<engine::Button>()->interactable);
}

TEST_F(ResultsTest, AFriendAlreadyHidesTheFriendButton) {
    DataHelper::RiddlerISFRIEND = true;
    PvpGameEndController* end = Show("Win", 10);
    EXPECT_FALSE(Shown(end->FriendButton));
    EXPECT_TRUE(Played("BackButton", "BigBackMidStart"));
    end->Exit();
    Advance(1.5);
    EXPECT_FALSE(DataHelper::RiddlerISFRIEND);
    EXPECT_EQ(engine::ActiveSceneName(), "Main");
}

// The duel record's ResetVars keeps techExit, so the results screen has to clear it. Although the
// result says "Win", no coins are paid, and two frames are enough to reach the menu.
TEST_F(ResultsTest, TechnicalExitReturnsToTheMenuAtOnce) {
    MakeRecord();
    MultiplayerSession::techExit = true;
    MultiplayerSession::GameResult = "Win";
    LoadScene("PVPAFTERGAME");
    Frame();
    Frame();
    EXPECT_EQ(engine::ActiveSceneName(), "Main");
    EXPECT_FALSE(MultiplayerSession::techExit);
    EXPECT_EQ(DataHelper::Score, 1000);
}

}  // namespace
}  // namespace dueltest
