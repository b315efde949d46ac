// Bot duels: the hop through the results screen's bot look-up, the duel played to its end
// against the bot on the device, the room's close request and the results.
#include "tests/duel/duel_support.h"

#include "engine/runtime/Log.h"

namespace dueltest {
namespace {

TEST_F(DuelTest, BotDuelWonThreeRiddlesClosesTheRoomAndShowsTheWin) {
    MakeRecord();
    // The argument is the game type: 2 is the contest for riddles, 3 the cooperation. The same
    // number goes out later as the close request's gametype.
    EnterBotDuel(2);
    const auto look = server().Last("/pvp_find_bot.php");
    EXPECT_EQ(look.fields, (Fields{{"playerid", "7"}, {"room", "room42"}}));
    MultiplayerSession* rec = MultiplayerSession::Find();
    ASSERT_NE(rec, nullptr);
    // Against a bot the player is the host, and the host is the side that reports a riddle nobody
    // solved in time.
    EXPECT_TRUE(MultiplayerSession::IMHOST);
    EXPECT_EQ(rec->Player1id, 7);
    EXPECT_EQ(rec->Player1AvatarID, 3);
    EXPECT_EQ(rec->Player2id, 501);
    EXPECT_EQ(rec->Opponentname, "Бот Вася");
    EXPECT_EQ(rec->OpponentAvatarID, 9);
    EXPECT_EQ(DataHelper::CurrentScene, "PVPRiddle");

    GameHandler* room = Room();
    PvPController* play = Play();
    ASSERT_TRUE(room && play);
    EXPECT_TRUE(room->BotGameStarted);
    EXPECT_FALSE(MultiplayerSession::botGame);  // consumed by the room
    // Steady draws of 0: the bot is of type 1 (silent) and never takes a riddle.
    EXPECT_EQ(room->BotType, 1);
    // The steady draw of 0 adds nothing to the base of 30; with draws of 20, as in the next test,
    // the opponent's timer becomes 32.
    EXPECT_FLOAT_EQ(rec->MyTimer, 30);
    EXPECT_FLOAT_EQ(rec->OpponentTimer, 30);
    EXPECT_TRUE(DataHelper::NeedToCheckExit);
    EXPECT_EQ(TextOf(play->StakeText), "50");
    EXPECT_EQ(TextOf(play->pTimer), "01:00");
    EXPECT_EQ(TextOf(play->YourOpponentINFOScroll), "Ваш соперник:\nБот Вася");
    EXPECT_EQ(TextOf(play->GameTypeINFOScroll), "Режим:\nПревосходство!");
    // The friendship check with the bot.
    EXPECT_EQ(Field(server().Last("/new_friend.php"), "player2"), "501");

    ASSERT_TRUE(RiddleOpen(1, 9));
    EXPECT_EQ(TextOf(play->pTextOfRiddle), "Загадка\nномер 101");
    EXPECT_EQ(play->aBlocks.size(), 3u);
    // A three-letter answer asks for 4 * 3 = 12 tiles, the minimum lifts that to 16, and filling
    // three equal rows rounds it up to 18, six in a row.
    EXPECT_EQ(play->vBlocks.size(), 18u);  // Russian: 4 tiles a letter, at least 16, 3 rows
    // With the bot out of the race, the three wins below depend on the player's solving alone.
    EXPECT_TRUE(log().Contains("BOT CAN'T WIN!"));
    // The fallback of -1 keeps a missing key from passing for a stored stake.
    EXPECT_EQ(engine::Prefs::GetInt("NewGameStake", -1), 50);  // the duel's stake, for the menu's check
    Solve();
    EXPECT_EQ(play->Player1Wins, 1);
    EXPECT_TRUE(Played("Lamp1", "LampStart"));
    EXPECT_EQ(TextOf(play->Scroll_Text), "Правильный ответ!\n\nПриготовьтесь к новому вопросу!");

    ASSERT_TRUE(RiddleOpen(2, 4));
    Solve();
    ASSERT_TRUE(RiddleOpen(3, 4));
    Solve();
    // Three wins decide the duel, so it finishes here without riddles 4 and 5, and the close below
    // reports riddleplayed as 3.
    EXPECT_EQ(play->Player1Wins, 3);
    EXPECT_TRUE(play->GameFinished);
    EXPECT_EQ(MultiplayerSession::GameResult, "Win");

    // The result is set first, then the close goes out, and the results screen loads after it. The
    // close has to be awaited before its fields can be read.
    ASSERT_TRUE(AdvanceUntil([&] { return server().Count("/pvp_close.php") == 1; }, 2));
    EXPECT_EQ(server().Last("/pvp_close.php").fields, (Fields{{"playerid", "7"},
                                                             {"room", "room42"},
                                                             {"winnerid", "7"},
                                                             {"gametype", "2"},
                                                             {"player1receive", "1"},
                                                             {"player2receive", "1"},
                                                             {"riddleplayed", "3"}}));
    ASSERT_TRUE(AdvanceUntil([] { return engine::ActiveSceneName() == "PVPAFTERGAME"; }, 3));
    EXPECT_FALSE(DataHelper::NeedToCheckExit);
    // PVPAFTERGAME has two uses: with botGame set it looks for a bot, otherwise it shows the
    // results. The room clears the flag on entry, so coming back here does not start another
    // search.
    EXPECT_EQ(server().Count("/pvp_find_bot.php"), 1);  // the results, not a second look-up

    Advance(1.5);
    PvpGameEndController* end = Results();
    ASSERT_NE(end, nullptr);
    EXPECT_TRUE(end->Win);
    EXPECT_EQ(TextOf(end->WinResults_TEXT), "Вы отгадали серию загадок!\n\nВаш выигрыш: ");
    EXPECT_EQ(TextOf(end->CoinsWinResult_TEXT), "+55");  // ceil(110 % of 50)
    EXPECT_EQ(TextOf(end->ProgressLevel_TEXT), "+50");
    EXPECT_EQ(DataHelper::CurrentScene, "PVPAFTERGAME");
    EXPECT_EQ(DataHelper::PreviosScene, "PVPRiddle");
    Advance(3);
    // The player starts with 1000 coins, and the win adds the 55 shown on the screen.
    EXPECT_EQ(DataHelper::Score, 1055);
    // The duel's coins were settled by the close; the screen posts no score.
    for (const auto& r : server().requests()) {
        // Other values may be saved through the same address, so the check rejects only a post
        // whose valuetype is the score.
        if (r.url.find("/save_info.php") != std::string::npos) {
            EXPECT_NE(Field(r, "valuetype"), "score");
        }
    }
}

TEST_F(DuelTest, BotTakesEveryRiddleAfterItsDelayAndTheDuelIsLost) {
    // Draws of 20: the bot is of type 1 and answers every riddle (21 > 20), 10 + 20 % 51 = 30 s in.
    random->Set(20);
    MakeRecord();
    // The draws are set before this call because the bot's type and the opponent's timer are
    // already drawn when it returns.
    EnterBotDuel(2);
    MultiplayerSession* rec = MultiplayerSession::Find();
    EXPECT_FLOAT_EQ(rec->OpponentTimer, 32);  // GR(0, 10) + 30
    ASSERT_TRUE(RiddleOpen(1, 9));
    EXPECT_TRUE(log().Contains("BOT WILL WIN Q = 1 IN 30SEC!"));
    // The two steps bracket the 30 s delay: at 29.5 s the bot must not have scored yet, at 30.5 s
    // it must have.
    Advance(29.5);
    EXPECT_EQ(Play()->Player2Wins, 0);
    Advance(1);
    EXPECT_EQ(Play()->Player2Wins, 1);
    EXPECT_TRUE(Played("Lamp5", "LampStart"));  // the bot's wins light from the right
    EXPECT_EQ(TextOf(Play()->Scroll_Text),
              "Ваш соперник дал верный ответ:\n\nКОТ\n\nПриготовьтесь к новому вопросу!");
    // Two more bot answers take 2 * 30 = 60 s, and the other 20 s leave room for the pauses
    // between riddles. Play() is fetched anew at each check, and the null test covers a moment
    // without a room.
    ASSERT_TRUE(AdvanceUntil([] { return Play() && Play()->GameFinished; }, 80));
    EXPECT_EQ(MultiplayerSession::GameResult, "Lose");
    ASSERT_TRUE(AdvanceUntil([] { return engine::ActiveSceneName() == "PVPAFTERGAME"; }, 3));
    EXPECT_EQ(Field(server().Last("/pvp_close.php"), "winnerid"), "501");

    Advance(1.5);
    PvpGameEndController* end = Results();
    ASSERT_TRUE(end && end->Lose);
    EXPECT_EQ(TextOf(end->LoseResults_TEXT), "Вы проиграли, Аня!\n\nВыигрыш вашего соперника: ");
    EXPECT_EQ(TextOf(end->CoinsLoseResult_TEXT), "45");  // ceil(90 % of 50)
    EXPECT_TRUE(LearningGame::LoseOn);
    Advance(3);
    // The loss costs the 45 coins the opponent is shown to win: 1000 - 45 = 955.
    EXPECT_EQ(DataHelper::Score, 955);
}

TEST_F(DuelTest, OneAllAndThreeExpiredRiddlesEndInADraw) {
    MakeRecord();
    EnterBotDuel(2);
    ASSERT_TRUE(RiddleOpen(1, 9));
    Solve();
    ASSERT_TRUE(RiddleOpen(2, 5));
    // Iwin takes the id of the side that solved the riddle, so 501 scores for the bot and makes it
    // one all.
    Room()->Iwin(501);  // the bot's report, as its timer makes it
    EXPECT_EQ(Play()->Player2Wins, 1);
    // Riddles 3 and 4 expire with another one to follow, so the scroll announces the next
    // question. The fifth is handled apart because its expiry ends the duel.
    for (int k = 3; k <= 4; ++k) {
        ASSERT_TRUE(RiddleOpen(k, 5)) << k;
        // 60 s of countdown, then the tick that finds it at zero: the host reports nobody.
        Advance(61.5);
        EXPECT_TRUE(Play()->DrawReset) << k;
        EXPECT_EQ(TextOf(Play()->Scroll_Text),
                  "Никто не смог дать правильный ответ:\n\n" + Play()->SLOVO + "\n\nПриготовьтесь к новому вопросу!");
    }
    ASSERT_TRUE(RiddleOpen(5, 5));
    // GameResult stays empty while the duel is undecided, which makes it the signal to wait for.
    // The 63 s cover the 60 s countdown and the tick after it.
    ASSERT_TRUE(AdvanceUntil([] { return !MultiplayerSession::GameResult.empty(); }, 63));
    EXPECT_TRUE(Play()->Draw);
    // A winner id of 0 means that no single player won. A cooperation won together closes with 0
    // as well, so the id has to be read along with the game type.
    EXPECT_EQ(Play()->WinnerId, 0);
    EXPECT_EQ(MultiplayerSession::GameResult, "Draw");
    ASSERT_TRUE(AdvanceUntil([] { return engine::ActiveSceneName() == "PVPAFTERGAME"; }, 3));
    EXPECT_EQ(Field(server().Last("/pvp_close.php"), "winnerid"), "0");
    Advance(1.5);
    EXPECT_TRUE(Results()->Draw);
    EXPECT_EQ(TextOf(Results()->DrawResults_TEXT),
              "Ничья!\n\nВы не смогли разгадать всю серию загадок!\n\nВы не теряете монеты!");
    Advance(3);
    EXPECT_EQ(DataHelper::Score, 1000);
}

TEST_F(DuelTest, AtTwoAllTheBotAlwaysAnswersTheLastRiddle) {
    MakeRecord();
    EnterBotDuel(2);
    for (int k = 1; k <= 4; ++k) {
        ASSERT_TRUE(RiddleOpen(k, 9)) << k;
        // Odd riddles go to the player and even ones to the bot, which gives 2:2 after four.
        if (k % 2 == 1)
            Solve();
        else
            Room()->Iwin(501);
    }
    ASSERT_TRUE(RiddleOpen(5, 5));
    // The draw is still 0, with which the bot could not win riddle 1. At two all it answers
    // regardless of the draw, and the 0 only gives it the shortest delay, 10 + 0 % 51 = 10 s.
    EXPECT_TRUE(log().Contains("BOT SURELLY CAN WIN!"));
    EXPECT_TRUE(log().Contains("BOT WILL WIN Q = 5 IN 10SEC!"));
    // 9.9 s is just short of the bot's answer and 10.1 s just past it, so the loss is tied to the
    // bot's timer and not to the riddle's countdown.
    Advance(9.9);
    EXPECT_EQ(MultiplayerSession::GameResult, "");
    Advance(0.2);
    EXPECT_EQ(MultiplayerSession::GameResult, "Lose");
    ASSERT_TRUE(AdvanceUntil([&] { return server().Count("/pvp_close.php") == 1; }, 2));
    EXPECT_EQ(Field(server().Last("/pvp_close.php"), "winnerid"), "501");
}

TEST_F(DuelTest, ASecondReportForADecidedRiddleDoesNotCount) {
    MakeRecord();
    EnterBotDuel(2);
    ASSERT_TRUE(RiddleOpen(1, 9));
    Solve();
    Room()->Iwin(501);  // the bot's late answer to the same riddle
    // A valid report counts at once, as the draw test shows, so an unchanged score here means the
    // second report was refused and not merely delayed.
    EXPECT_EQ(Play()->Player1Wins, 1);
    EXPECT_EQ(Play()->Player2Wins, 0);
    EXPECT_EQ(Play()->curRiddlePlayed, 1);
}

TEST_F(DuelTest, CooperationWithTheBotLosesOnAWrongQuizAnswer) {
    // Only the opening quiz riddle is reached; the four letter riddles fill up the series of five.
    MakeRecord({{kQuiz, ""}, {kLetter, "ДОМ"}, {kLetter, "ЛЕС"}, {kLetter, "СОК"}, {kLetter, "МЯЧ"}});
    EnterBotDuel(3);
    EXPECT_EQ(TextOf(Play()->GameTypeINFOScroll), "Режим:\nКооперация!");
    EXPECT_EQ(TextOf(Play()->YourOpponentINFOScroll), "Ваш напарник:\nБот Вася");
    ASSERT_TRUE(RiddleOpen(1, 9));
    Advance(1);
    EXPECT_EQ(Play()->Answer2->text, "Два");
    Play()->VictorinaClicked(3);
    // In cooperation a single wrong quiz answer loses the whole series, even on the first riddle.
    // Neither player is the winner then, which the close reports as -1.
    EXPECT_TRUE(Play()->Lose);
    EXPECT_EQ(Play()->WinnerId, -1);
    ASSERT_TRUE(AdvanceUntil([&] { return server().Count("/pvp_close.php") == 1; }, 2));
    EXPECT_EQ(Field(server().Last("/pvp_close.php"), "winnerid"), "-1");
    EXPECT_EQ(Field(server().Last("/pvp_close.php"), "gametype"), "3");
    ASSERT_TRUE(AdvanceUntil([] { return engine::ActiveSceneName() == "PVPAFTERGAME"; }, 3));
    Advance(1.5);
    EXPECT_EQ(TextOf(Results()->LoseResults_TEXT),
              "Вы с напарником не смогли разгадать всю серию загадок!\n\nВы оба потеряли: ");
}

TEST_F(DuelTest, CooperationWonAfterFiveSolvedRiddles) {
    MakeRecord();
    EnterBotDuel(3);
    for (int k = 1; k <= 5; ++k) {
        // Riddles 4 and 5 must still open after three solved ones: cooperation needs the full
        // series, where the contest stops at three wins.
        ASSERT_TRUE(RiddleOpen(k, 9)) << k;
        Solve();
    }
    EXPECT_TRUE(Play()->Win);
    EXPECT_EQ(Play()->WinnerId, 0);
    ASSERT_TRUE(AdvanceUntil([] { return engine::ActiveSceneName() == "PVPAFTERGAME"; }, 3));
    EXPECT_EQ(Field(server().Last("/pvp_close.php"), "winnerid"), "0");
    EXPECT_EQ(Field(server().Last("/pvp_close.php"), "riddleplayed"), "5");
    Advance(1.5);
    EXPECT_EQ(TextOf(Results()->WinResults_TEXT),
              "Вы с напарником отгадали серию загадок!\n\nВаш совместный выигрыш: ");
}

TEST_F(DuelTest, SurrenderClosesWithTheOpponentAsWinnerAndShowsTheLeftLine) {
    MakeRecord();
    EnterBotDuel(2);
    ASSERT_TRUE(RiddleOpen(1, 9));
    GameHandler* room = Room();
    room->TurnExitPanel();
    EXPECT_TRUE(room->ExitPanelPanelOn);
    EXPECT_EQ(room->ExitPanelText->text, "Вы желаете сдаться своему сопернику?");
    // Despite its name the call does not toggle: a second one leaves the open panel open.
    room->TurnExitPanel();  // the back key again: the panel stays
    EXPECT_TRUE(room->ExitPanelPanelOn);
    room->ImExit();
    ASSERT_TRUE(AdvanceUntil([&] { return server().Count("/pvp_close.php") == 1; }, 2));
    const auto close = server().Last("/pvp_close.php");
    // Surrendering names the opponent as winner whatever the score, here after no solved riddle at
    // all.
    EXPECT_EQ(Field(close, "winnerid"), "501");
    EXPECT_EQ(Field(close, "player1receive"), "1");
    EXPECT_EQ(Field(close, "player2receive"), "1");
    ASSERT_TRUE(AdvanceUntil([] { return engine::ActiveSceneName() == "PVPAFTERGAME"; }, 3));
    Advance(1.5);
    EXPECT_EQ(TextOf(Results()->LoseResults_TEXT), "Вы вышли из игры, Аня!\n\nВыигрыш вашего соперника: ");
}

// Once the duel is decided, leaving it changes nothing: the exit panel does not open and a
// surrender while the close is out keeps the win, its coins and its achievements.
TEST_F(DuelTest, LeavingADecidedDuelKeepsItsResult) {
    // The reply is held back for 2 s so that the close is still pending when the test tries to
    // leave. That is also why the wait for the results screen is 5 s here and not 3.
    server().On("/pvp_close.php", [](const engine::web::Request&) { return vtest::FakeReply::Text("OK").After(2.0); });
    MakeRecord();
    EnterBotDuel(2);
    for (int k = 1; k <= 3; ++k) {
        ASSERT_TRUE(RiddleOpen(k, 9)) << k;
        Solve();
    }
    ASSERT_EQ(MultiplayerSession::GameResult, "Win");
    Frame();  // the close is out
    Room()->TurnExitPanel();
    EXPECT_FALSE(Room()->ExitPanelPanelOn);
    // ImExit is called directly although the panel stayed shut, since the surrender itself must
    // also respect a decided result.
    Room()->ImExit();
    EXPECT_EQ(MultiplayerSession::GameResult, "Win");
    EXPECT_EQ(MultiplayerSession::LoseReason, "");
    ASSERT_TRUE(AdvanceUntil([] { return engine::ActiveSceneName() == "PVPAFTERGAME"; }, 5));
    Advance(1.5);
    EXPECT_EQ(server().Count("/pvp_close.php"), 1);
    EXPECT_EQ(Field(server().Last("/pvp_close.php"), "winnerid"), "7");
    EXPECT_TRUE(Results()->Win);
    EXPECT_EQ(TextOf(Results()->CoinsWinResult_TEXT), "+55");
    EXPECT_TRUE(Sent("Overmind"));
    // Granit is progress that a lost duel counts, so its absence shows that the late surrender did
    // not turn the win into a loss.
    EXPECT_FALSE(Sent("Granit"));
}

// A surrender ends the duel there: a riddle result that comes after it changes nothing.
TEST_F(DuelTest, ASurrenderedDuelTakesNoLaterResult) {
    server().On("/pvp_close.php", [](const engine::web::Request&) { return vtest::FakeReply::Text("OK").After(2.0); });
    MakeRecord();
    EnterBotDuel(2);
    ASSERT_TRUE(RiddleOpen(1, 9));
    Room()->TurnExitPanel();
    Room()->ImExit();
    Solve();
    // The win is also handed straight to the handler, so the refusal is checked there too and not
    // only on the way through a solved riddle.
    Play()->WinHandle(DataHelper::PlayerID);
    EXPECT_EQ(Play()->Player1Wins, 0);
    EXPECT_EQ(MultiplayerSession::GameResult, "Lose");
    ASSERT_TRUE(AdvanceUntil([] { return engine::ActiveSceneName() == "PVPAFTERGAME"; }, 5));
    EXPECT_EQ(Field(server().Last("/pvp_close.php"), "winnerid"), "501");
}

TEST_F(DuelTest, SurrenderInCooperationSendsMinusThreeForPlayerOne) {
    MakeRecord();
    EnterBotDuel(3);
    ASSERT_TRUE(RiddleOpen(1, 9));
    Room()->TurnExitPanel();
    EXPECT_EQ(Room()->ExitPanelText->text, "Вашему напарнику будет засчитана ничья!\nВы желаете выйти?");
    Room()->ImExit();
    Room()->ImExit();  // a second close while the first is pending is ignored
    ASSERT_TRUE(AdvanceUntil([] { return engine::ActiveSceneName() == "PVPAFTERGAME"; }, 3));
    EXPECT_EQ(server().Count("/pvp_close.php"), 1);
    // In cooperation there is no opponent to award the duel to, so the close carries -3 in place
    // of a player's id.
    EXPECT_EQ(Field(server().Last("/pvp_close.php"), "winnerid"), "-3");
    Advance(1.5);
    EXPECT_EQ(TextOf(Results()->LoseResults_TEXT),
              "Вы вышли из игры, Аня!\nВаш напарник не потерял монет!\n\nВы потеряли: ");
}

TEST_F(DuelTest, AFailedCloseKeepsTheExitCheckForTheNextSearch) {
    server().Fail("/pvp_close.php");
    MakeRecord();
    EnterBotDuel(2);
    ASSERT_TRUE(RiddleOpen(1, 9));
    Room()->ImExit();
    ASSERT_TRUE(AdvanceUntil([] { return engine::ActiveSceneName() == "PVPAFTERGAME"; }, 3));
    // A close that succeeds clears this flag; a failed one leaves it set, yet the player still
    // reaches the results. The flag is what makes the main menu ask the server later.
    EXPECT_TRUE(DataHelper::NeedToCheckExit);

    // The results count the lost duel; the main menu's exit check (failed once, then
    // settled) does not count it again, nor as a desertion.
    Advance(1.5);
    ASSERT_TRUE(Results()->Lose);
    int checks = 0;
    // The handler counts its calls through a reference to the local counter, so it may only run
    // while this test's scope is alive.
    server().On("/check_exit.php", [&checks](const engine::web::Request&) {
        return ++checks == 1 ? vtest::FakeReply::Error() : vtest::FakeReply::Text("DONE|955");
    });
    // The first visit gets the error and must leave the flag set, otherwise the second would not
    // ask again. The second gets DONE and clears it.
    for (int i = 0; i < 2; ++i) {
        DataHelper::CurrentScene = "Main";
        LoadScene("Main");
        Advance(1.5);
    }
    EXPECT_EQ(checks, 2);
    EXPECT_EQ(Field(server().Last("/check_exit.php"), "sessionwinned"), "1");
    EXPECT_FALSE(DataHelper::NeedToCheckExit);
    int granit = 0;
    // rfind with position 0 matches only at the start of the text, so this counts the entries that
    // begin with "Granit=".
    for (const auto& p : Progress()) granit += p.rfind("Granit=", 0) == 0 ? 1 : 0;
    EXPECT_EQ(granit, 1);
    EXPECT_FALSE(Sent("Desertir"));
}

TEST_F(DuelTest, BotLookUpThatFindsNoBotStaysOnTheResultsScreen) {
    server().Reply("/pvp_find_bot.php", "NO BOT");
    MakeRecord();
    // The flag is set by hand and the screen loaded directly, because this look-up never leads to
    // a room.
    MultiplayerSession::botGame = true;
    LoadScene("PVPAFTERGAME");
    Advance(2);
    EXPECT_EQ(engine::ActiveSceneName(), "PVPAFTERGAME");
    // The flag is cleared even when the search fails, so it cannot send a later visit to this
    // screen into another search.
    EXPECT_FALSE(MultiplayerSession::botGame);
    EXPECT_FALSE(Shown(Results()->pResults));
}

TEST_F(DuelTest, BotWithoutANameIsCalledGuestAndItsNumber) {
    // The fields after the status are the id, the name and the avatar. The name between the two
    // bars is empty, and the guest number comes out one above the id: 41 gives Guest42.
    server().Reply("/pvp_find_bot.php", "BOT FINDED|41||2");
    MakeRecord();
    EnterBotDuel(2);
    EXPECT_EQ(MultiplayerSession::Find()->Opponentname, "Guest42");
}

TEST_F(DuelTest, NewDuelButtonOpensTheLobbyAndBackReturnsToTheMenu) {
    MakeRecord();
    EnterBotDuel(2);
    // Surrendering before any riddle has opened is the shortest way to the results screen and its
    // buttons.
    Room()->ImExit();
    ASSERT_TRUE(AdvanceUntil([] { return engine::ActiveSceneName() == "PVPAFTERGAME"; }, 3));
    Advance(1.5);
    engine::ui::Click(Results()->NewGameButton.get());
    ASSERT_TRUE(AdvanceUntil([] { return engine::ActiveSceneName() == "Lobby"; }, 3));
}

}  // namespace
}  // namespace dueltest
