// What the player buys on the level-up screen: a perk level for level points, a
// booster for coins or for watching an advertisement, the reset of every perk, and
// the level points for rating the game; with the server confirming or refusing.
#include "tests/play/levelup_support.h"

namespace leveluptest {
namespace {

// ---------------------------------------------------------------- improving a perk

TEST_F(LevelUpTest, AnImprovementConfirmedByTheServerRaisesThePerkAndRedrawsIt) {
    LevelUp& screen = Open();
    Show("LevelUpHead");
    ASSERT_TRUE(Press("LevelUpButton"));

    ASSERT_EQ(server().Count("/save_info.php"), 1);
    // The request carries the new level, not the step: the perk is at 2, so "value" is 3. The
    // fields are compared as a whole, so an extra or missing one fails too.
    EXPECT_EQ(server().Last("/save_info.php").fields,
              (Fields{{"playerid", "7"},
                      {"name", "Аня"},
                      {"nIP", "203.0.113.5"},
                      {"typ", "1"},
                      {"hash", Hash()},
                      {"prevvalue", "0"},
                      {"changevalue", "0"},
                      {"valuetype", "TimeToAnswer"},
                      {"value", "3"}}));
    // Remembers which part to redraw when the reply arrives, because the save ends in a later
    // frame than the tap.
    EXPECT_EQ(LevelUp::UpdateObject, "LevelUpHead");
    EXPECT_EQ(DataHelper::LevelOfTimeToAnswer, 2) << "nothing changes before the server confirms";

    Settle();
    EXPECT_EQ(DataHelper::LevelOfTimeToAnswer, 3);
    // The first improvement of the head costs one point, so 17 becomes 16.
    EXPECT_EQ(TextOf(screen.PerksAvailableText), "16");
    Details d = Read();
    // The figure in brackets is the booster level, kept apart from the perk's own. The effect uses
    // their sum at 5 s a level: 3 + 1 gives 80 s now, and one more level gives 85 s.
    EXPECT_EQ(d.level, "Текущий уровень:  3(+1)");
    EXPECT_EQ(d.present, "80 сек.");
    EXPECT_EQ(d.next, "85 сек.");
    EXPECT_EQ(screen.LastClikedLevel.get(), Part("LevelUpHead")) << "the redraw keeps the details open";
    EXPECT_EQ(Saves("score").size(), 0u) << "level points cost no coins";

    // A tap on the redrawn part now closes it.
    Tap("LevelUpHead");
    EXPECT_EQ(screen.LastClikedLevel.get(), nullptr);
}

TEST_F(LevelUpTest, AnImprovementTheServerRefusesOrCannotTakeChangesNothing) {
    struct Case {
        const char* name;
        // Arranges the server for one case. It runs before the screen opens and the button is
        // pressed, so the save meets the prepared reply.
        std::function<void(LevelUpTest&)> script;
        // Empty for a refusal, which is silent. A server that cannot be reached shows an error
        // instead.
        const char* message;
    };
    const Case cases[] = {
        {"refused", [](LevelUpTest& t) { t.perkReply = "fail"; }, ""},
        {"offline", [](LevelUpTest& t) { t.server().Fail("/save_info.php"); },
         "Возникла ошибка при изменении игровых значений!\nВозможно вы не в сети!\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.script(*this);
        LevelUp& screen = Open();
        Show("LevelUpHead");
        // Kept to compare all the details at once, so a failed save that altered any caption would
        // be noticed.
        const Details before = Read();
        Press("LevelUpButton");
        Settle();
        EXPECT_EQ(DataHelper::LevelOfTimeToAnswer, 2);
        EXPECT_EQ(Read(), before);
        EXPECT_EQ(TextOf(screen.PerksAvailableText), "17");
        EXPECT_EQ(Message(), c.message);
        // A failed save must leave no coroutine name behind, just like a completed one.
        EXPECT_EQ(DataHelper::NameCourutineStarted, "");
    }
}

TEST_F(LevelUpTest, ImprovementsThatCannotBeBoughtSayWhyAndSendNothing) {
    struct Case {
        const char* language;
        int unspentLevel;  // the player's level, which sets the unspent points
        const char* tag;
        bool limit;        // asked through the screen while the perk is at its limit
        const char* message;
    };
    // Each of the two refusals is tried in both languages. The limit cases use level 40, which
    // leaves 17 points, so a shortage of points cannot be the reason there.
    const Case cases[] = {
        {"Russian", 23, "LevelUpTorso", false, "Недостаточно свободных очков Совершенства для улучшения Умения!"},
        {"English", 23, "LevelUpTorso", false, "You do not have enough free Perfection points to improve the Perk!"},
        {"Russian", 40, "LevelUpLeftLegFar", true, "Для выбранного умения достигнут предел улучшения!"},
        {"English", 40, "LevelUpLeftLegFar", true, "For the chosen Perk the limit of improvement is reached!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.tag);
        // Drops what earlier cases sent, so the zero expected below is about this case alone.
        server().ClearRequests();
        DataHelper::CurLanguage = c.language;
        // At level 40 the player has 17 unspent points and each player level is worth one, so 17
        // levels lower nothing is left.
        DataHelper::LevelOfPlayer = c.unspentLevel;  // 23: 0 unspent, the riddle slots cost 5
        LevelUp& screen = Open();
        Show(c.tag);
        if (c.limit) {
            // The buy panel is away at the limit; the request can only come from the screen itself.
            EXPECT_FALSE(screen.BuyPanelSwithcedON);
            screen.LevelUpButtonPressed();
        } else {
            ASSERT_TRUE(Press("LevelUpButton"));
        }
        // Read straight after the press, with no waiting: the screen refuses by itself and does
        // not ask the server.
        EXPECT_EQ(Message(), c.message);
        EXPECT_EQ(server().Count("/save_info.php"), 0);
    }
}

TEST_F(LevelUpTest, TheImproveAndBoosterButtonsWaitForASaveInFlight) {
    // The reply never comes, so the first save stays in flight for the rest of the test.
    server().Never("/save_info.php");
    Open();
    Show("LevelUpHead");
    Press("LevelUpButton");
    Press("LevelUpButton");
    // A different button and a different request, yet it has to wait for the same save as the
    // second improvement tap.
    Press("BoosterButton");
    EXPECT_EQ(server().Count("/save_info.php"), 1);
    EXPECT_EQ(server().Count("/save_booster.php"), 0);
    // The blocked taps are dropped silently, without telling the player to wait.
    EXPECT_EQ(Message(), "");
}

// ---------------------------------------------------------------- boosters for coins

TEST_F(LevelUpTest, ABoosterBoughtForCoinsRaisesThePerkAndTakesItsPriceOffTheScore) {
    DataHelper::StartCostDecrease = 5;  // 150 coins less 5 %: 142.5, to the even 142
    LevelUp& screen = Open();
    Show("LevelUpHead");
    // The caption must show the same rounded price that the request below sends as its cost.
    EXPECT_EQ(Read().booster, "Купить бустер: 142");
    ASSERT_TRUE(Press("BoosterButton"));

    ASSERT_EQ(server().Count("/save_booster.php"), 1);
    EXPECT_EQ(server().Last("/save_booster.php").fields, (Fields{{"playerid", "7"},
                                                                 {"name", "Аня"},
                                                                 {"nameofperk", "TimeToAnswer"},
                                                                 {"hash", Hash()},
                                                                 {"amount", "1"},
                                                                 {"cost", "142"}}));
    // Still the old level: the booster counts once the server has confirmed it.
    EXPECT_EQ(DataHelper::BoostedLevelOfTimeToAnswer, 1);

    Settle();  // "Done", then the next frame takes the coins
    EXPECT_EQ(DataHelper::BoostedLevelOfTimeToAnswer, 2);
    // The perk's own level stays 2 and the booster part goes from 1 to 2, so the sum is 4 and the
    // effect 80 s, the same as one bought level would give.
    EXPECT_EQ(Read().level, "Текущий уровень:  2(+2)");
    EXPECT_EQ(Read().present, "80 сек.");
    // The save sends the score after payment, 20000 - 142 = 19858, along with the old score and
    // the signed change.
    ASSERT_EQ(Saves("score"), (std::vector<std::string>{"19858"}));
    const auto score = server().Last("/save_info.php");
    EXPECT_EQ(vtest::FakeServer::Field(score, "prevvalue"), "20000");
    EXPECT_EQ(vtest::FakeServer::Field(score, "changevalue"), "-142");
    Advance(2);
    EXPECT_EQ(DataHelper::Score, 19858);
    // The price waits here until the coins are taken. It has to be zero afterwards, or a later
    // redraw would charge it again.
    EXPECT_EQ(LevelUp::DecreaseScore, 0);
    EXPECT_EQ(TextOf("LevelScorePanel/ScoreText"), "19858");

    // The purchase counts for "Solncevorot" (boosters) and "TimeIsMoney" (coins spent).
    std::vector<std::string> progress;
    for (const auto& r : server().requests())
        if (r.url.find("/save_achieve_progress.php") != std::string::npos)
            progress.push_back(vtest::FakeServer::Field(r, "achieveid").value_or("") + "=" +
                               vtest::FakeServer::Field(r, "progressamount").value_or(""));
    // Vectors compare in order, so the booster's progress must be sent before that of the coins
    // spent.
    EXPECT_EQ(progress, (std::vector<std::string>{"Solncevorot=1", "TimeIsMoney=142"}));
    EXPECT_EQ(screen.LastClikedLevel.get(), Part("LevelUpHead"));
}

TEST_F(LevelUpTest, BoostersThatCannotBeBoughtSayWhy) {
    struct Case {
        const char* language;
        // 149 is one coin short of the head's booster price of 150.
        int score;
        int boosted;  // the head's booster level: 2 + 3 reaches its limit of 5
        const char* message;
    };
    // Each case leaves one reason to refuse. With 149 coins the level is 2 + 1 = 3, below the
    // limit, and at the limit of 5 the player has far more coins than needed.
    const Case cases[] = {
        {"Russian", 149, 1, "Не хватает монет для покупки бустера!"},
        {"English", 149, 1, "You do not have enough coins to buy a booster!"},
        {"Russian", 20000, 3, "Достигнут предел уровня для данного умения!"},
        {"English", 20000, 3, "The level limit for this Perk has been reached!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.message);
        server().ClearRequests();
        DataHelper::CurLanguage = c.language;
        DataHelper::Score = c.score;
        DataHelper::BoostedLevelOfTimeToAnswer = c.boosted;
        Open();
        Show("LevelUpHead");
        ASSERT_TRUE(Press("BoosterButton"));
        EXPECT_EQ(Message(), c.message);
        EXPECT_EQ(server().Count("/save_booster.php"), 0);
    }
}

TEST_F(LevelUpTest, ABoosterIsPaidOnceEvenWhenTheScoreSaveFails) {
    // The booster save still succeeds and only the payment after it fails, so the player has the
    // booster while the coins were not saved.
    scoreFails = true;
    Open();
    Show("LevelUpHead");
    Press("BoosterButton");
    Settle();
    ASSERT_EQ(Saves("score").size(), 1u);
    EXPECT_EQ(Message(), "Возникла ошибка при изменении игровых значений!\nВозможно вы не в сети!\n");
    // Clears the error before the next button is pressed.
    CloseMessage();

    // The next redraw (an improvement) must not take the booster's price a second time.
    scoreFails = false;
    Press("LevelUpButton");
    Settle();
    EXPECT_EQ(DataHelper::LevelOfTimeToAnswer, 3);
    // Gives a second payment time to appear before the saves are counted.
    Advance(1);
    EXPECT_EQ(Saves("score").size(), 1u);
    EXPECT_EQ(LevelUp::DecreaseScore, 0);
}

// ---------------------------------------------------------------- boosters by advertisement

TEST_F(LevelUpTest, ABoosterForAnAdvertisementIsFreeAndOncePerVisit) {
    // The cap holds for all visits together, while each visit gives one booster at most. Two makes
    // both limits visible in one test.
    LevelUp::MaxAdsCount = 2;
    DataHelper::TestAds = true;
    LevelUp& screen = Open();
    ASSERT_NE(screen.interstitial, nullptr);
    // With TestAds on, the request names the simulator and this device, whose id is sent in upper
    // case.
    EXPECT_EQ(screen.interstitial->lastRequest().testDevices,
              (std::vector<std::string>{"SIMULATOR", engine::text::ToUpper(services().deviceId)}));
    Advance(1);  // the advertisement loads
    Show("LevelUpLevelRightHandUp");
    ASSERT_TRUE(Press("AdsButton"));
    ASSERT_TRUE(engine::AdService::CardShown());
    EXPECT_EQ(server().Count("/save_booster.php"), 0) << "nothing before the advertisement is closed";

    // Leaving through the advertisement reports two events, left and closed. The pair must still
    // count as one view and grant one booster.
    ASSERT_TRUE(engine::AdService::LeaveApplication());
    Frame();
    EXPECT_TRUE(log().Contains("HandleAdLeftApplication event received"));
    EXPECT_TRUE(log().Contains("HandleAdClosed event received"));
    EXPECT_EQ(LevelUp::AdsCounted, 1);
    ASSERT_EQ(server().Count("/save_booster.php"), 1);
    EXPECT_EQ(vtest::FakeServer::Field(server().Last("/save_booster.php"), "nameofperk"), "PercentBonusScore");
    // A price of zero marks the booster as free, and the amount is the same as for a bought one.
    EXPECT_EQ(vtest::FakeServer::Field(server().Last("/save_booster.php"), "cost"), "0");
    EXPECT_EQ(vtest::FakeServer::Field(server().Last("/save_booster.php"), "amount"), "1");
    EXPECT_EQ(LevelUp::UpdateObject, "LevelUpLevelRightHandUp");
    // Switched off as soon as the advertisement closes, before the server has answered, so a
    // second one cannot be started while waiting.
    EXPECT_FALSE(screen.AdsButton->GetComponent<engine::Button>()->interactable);

    Settle();
    EXPECT_EQ(DataHelper::BoostedLevelOfBonusScore, 1);
    EXPECT_EQ(Read().level, "Текущий уровень:  3(+1)");
    // A payment would follow in a later frame, so time passes before the absence of one is
    // checked.
    Advance(1);
    EXPECT_EQ(Saves("score").size(), 0u) << "a free booster costs no coins";
    EXPECT_EQ(DataHelper::Score, 20000);

    // The next visit may have one more; after that the run's count is reached.
    LevelUp& second = Open();
    EXPECT_TRUE(second.AdsButton->GetComponent<engine::Button>()->interactable);
    // Sets the count to the cap by hand instead of watching a second advertisement. At the cap a
    // new visit does not even create one.
    LevelUp::AdsCounted = 2;
    LevelUp& third = Open();
    EXPECT_EQ(third.interstitial, nullptr);
    EXPECT_FALSE(third.AdsButton->GetComponent<engine::Button>()->interactable);
}

TEST_F(LevelUpTest, AnAdvertisementThatHasNotLoadedGrantsNothingUntilOneIsShown) {
    LevelUp::MaxAdsCount = 1;
    // Loading takes 5 s, so both presses below come too early. They must not be stored up, or the
    // first close would grant more than one booster.
    engine::AdService::script().loadSeconds = 5;
    Open();
    Show("LevelUpHead");
    Press("AdsButton");
    Press("AdsButton");
    EXPECT_FALSE(engine::AdService::CardShown());
    EXPECT_EQ(server().Count("/save_booster.php"), 0);

    Advance(5);  // loaded now: the next press shows it; one close grants one booster
    Press("AdsButton");
    ASSERT_TRUE(engine::AdService::Close());
    Frame();
    EXPECT_EQ(server().Count("/save_booster.php"), 1);
    EXPECT_EQ(LevelUp::AdsCounted, 1);
}

// ---------------------------------------------------------------- reset

TEST_F(LevelUpTest, AResetForCoinsSetsEveryPerkBackAndTakesItsPrice) {
    struct Case {
        // This achievement takes 30 % off, so the price falls from 10000 to 7000.
        bool vershina;
        int price;
    };
    for (const Case& c : {Case{false, 10000}, Case{true, 7000}}) {
        SCOPED_TRACE(c.vershina ? "with Vershina" : "without Vershina");
        server().ClearRequests();
        AchievementData::Achieve_Vershina = c.vershina;
        // The previous case spent the coins and cleared the perks, and these values are static, so
        // they are filled in again for each case.
        DataHelper::Score = 20000;
        DataHelper::LevelOfTimeToAnswer = 2;
        DataHelper::LevelOfBonusScore = 3;
        LevelUp& screen = Open();
        EXPECT_EQ(TextOf(screen.ResetPerks_TEXT), "Сброс Умений: 10000") << "the caption shows no Vershina discount";
        ASSERT_TRUE(Press("ResetButton"));
        EXPECT_EQ(server().Last("/reset_stats.php").fields,
                  (Fields{{"playerid", "7"}, {"cost", std::to_string(c.price)}}));
        Settle();
        EXPECT_EQ(DataHelper::LevelOfTimeToAnswer, 0);
        EXPECT_EQ(DataHelper::LevelOfBonusScore, 0);
        EXPECT_EQ(DataHelper::LevelOfBoosterLong, 0);
        EXPECT_EQ(DataHelper::BoostedLevelOfTimeToAnswer, 1) << "boosters outlive the reset";
        EXPECT_EQ(DataHelper::LevelOfPlayer, 40);
        // All spent points come back: 17 were free before, and after the reset the count is the
        // player's level less one, 40 - 1 = 39.
        EXPECT_EQ(TextOf(screen.PerksAvailableText), "39");
        // The saved score is 10000 at full price and 13000 with the discount, so the lower price
        // is really what is charged.
        EXPECT_EQ(Saves("score"), (std::vector<std::string>{std::to_string(20000 - c.price)}));
        Advance(2);
        EXPECT_EQ(DataHelper::Score, 20000 - c.price);
    }
}

TEST_F(LevelUpTest, AResetThePlayerCannotPayForSaysSo) {
    for (const char* language : {"Russian", "English"}) {
        server().ClearRequests();
        DataHelper::CurLanguage = language;
        // One coin below the full price of 10000.
        DataHelper::Score = 9999;
        Open();
        ASSERT_TRUE(Press("ResetButton"));
        EXPECT_EQ(Message(), std::string(language) == "Russian" ? "Не хватает монет для сброса Умений!"
                                                                : "You do not have enough coins to Reset Perks!");
        EXPECT_EQ(server().Count("/reset_stats.php"), 0);
    }
}

TEST_F(LevelUpTest, ASecondResetTapWhileTheFirstIsUnderWayIsIgnored) {
    // Holds the reply back for a second, so that the second tap falls while the first request is
    // still open.
    server().On("/reset_stats.php", vtest::FakeReply::Text("success").After(1));
    Open();
    Press("ResetButton");
    Press("ResetButton");
    Advance(2);
    EXPECT_EQ(server().Count("/reset_stats.php"), 1);
    // One payment of 10000 from 20000. A second would have brought the score to zero.
    EXPECT_EQ(Saves("score"), (std::vector<std::string>{"10000"}));
}

// ---------------------------------------------------------------- rating the game

TEST_F(LevelUpTest, RatingTheGameOpensTheStoreAndEarnsThreeLevelPointsOnce) {
    for (const char* language : {"Russian", "English"}) {
        SCOPED_TRACE(language);
        server().ClearRequests();
        services().openedUrls.clear();
        DataHelper::CurLanguage = language;
        // The first language has already earned the reward, so the rating and its points are taken
        // back to let the second one earn it too.
        DataHelper::GameRated = false;
        DataHelper::PurshasedLevelPoints = 0;
        const bool ru = std::string(language) == "Russian";
        LevelUp& screen = Open();
        ASSERT_TRUE(Press("RatePerkButton"));
        EXPECT_EQ(services().openedUrls, (std::vector<std::string>{"https://store.test/vardelo"}));
        EXPECT_EQ(Message(), ru ? "Спасибо за ваш отзыв!" : "Thanks for your feedback!");
        EXPECT_EQ(TextOf(screen.RateInvite_perkpoints_TEXT), ru ? ": Приглашение" : ": Invitation");
        // The offer moves on to the invitation at the press itself, before the server has stored
        // the reward.
        EXPECT_FALSE(screen.RatePerkButton->activeSelf());
        EXPECT_TRUE(screen.InvitePerkButton->activeSelf());
        EXPECT_EQ(server().Last("/save_purchase.php").fields, (Fields{{"playerid", "7"},
                                                                       {"name", "Аня"},
                                                                       {"hash", Hash()},
                                                                       {"value", "3"},
                                                                       {"typeofpurchase", "Rate"}}));
        Settle();
        EXPECT_TRUE(DataHelper::GameRated);
        // The three points are added to the 17 that were free.
        EXPECT_EQ(TextOf(screen.PerksAvailableText), "20");
        EXPECT_EQ(server().Count("/save_purchase.php"), 1);
    }
}

}  // namespace
}  // namespace leveluptest
