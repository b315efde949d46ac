// The riddle game played through: wins, losses, the countdown, the solve report,
// the offline game and the advertisement reward.
#include "tests/play/game_support.h"

#include "engine/runtime/Log.h"
#include "play/LatinProverbs.h"
#include "play/PlayOnlineLocalization.h"

namespace gametest {
namespace {

using engine::Prefs::GetInt;

// ---------------------------------------------------------------- an online letter riddle won

TEST_F(RiddleGameTest, OnlineLetterRiddleWonReportsPaysAndShowsResults) {
    // The standard game is a letter riddle with the answer КОТ, hence three empty slots, and a
    // stake of 40. Fallback -1 in GetInt tells a stored 0 from a key that was not written.
    GameControl* g = Play();
    EXPECT_EQ(TextOf(g->pTextOfRiddle), "Кто мурлычет?");
    EXPECT_EQ(TextOf(g->Stake_TEXT), "40");
    EXPECT_EQ(Slots(), (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(GetInt("SessionWinned", -1), 0);
    EXPECT_TRUE(DataHelper::NeedToCheckExit);
    EXPECT_FALSE(Shown(g->ScorePanel));

    Advance(3);
    Tap("КОТ");
    // An assertion that stops the test, since the checks below mean nothing while the game still
    // runs.
    ASSERT_TRUE(g->GameFinished);
    EXPECT_TRUE(g->Win);
    EXPECT_TRUE(Shown(g->pResults));
    EXPECT_TRUE(Shown(g->WinImage));
    EXPECT_FALSE(Shown(g->LoseImage));
    EXPECT_TRUE(Shown(g->ScorePanel));
    EXPECT_TRUE(Shown(g->NewRiddleButton));
    EXPECT_TRUE(Shown(g->RepostButton));

    // Progress first, then the level points, then the report.
    EXPECT_EQ(Saves("/save_achieve_progress.php"),
              (std::vector<std::string>{"Overmind=1", "CheredaPobed=1", "Potok=1", "Genius=1", "Allknown=1"}));
    EXPECT_EQ(Saves("/save_info.php"), (std::vector<std::string>{"CurrentLevelProgress=40"}));
    EXPECT_EQ(DataHelper::CurrentLevelPoints, 40);
    ASSERT_EQ(server().Count("/solve_riddle.php"), 1);
    const auto report = server().Last("/solve_riddle.php");
    EXPECT_EQ(report.fields, Report(1, 0, 0, 0, 0, 0, 44, "3"));
    // The report has to be the last request of the end, after the progress and level saves.
    EXPECT_EQ(Paths().back(), "/solve_riddle.php");

    // Half a second lets the report's answer arrive. Once it is confirmed, SessionWinned is back
    // at 0, the exit check is dropped and the main achievements are asked for; an unconfirmed
    // report leaves all three undone.
    Advance(0.5);
    EXPECT_FALSE(DataHelper::NeedToCheckExit);
    EXPECT_EQ(GetInt("SessionWinned", -1), 0);
    EXPECT_TRUE(log().Contains("Загадка успешно решена."));
    EXPECT_EQ(server().Count("/check_main_achieves.php"), 1);

    // The results 1.2 s after the end: +W (no achievement adds to it) and the stake as level points.
    Advance(1.0);
    EXPECT_EQ(TextOf(g->WinResults_TEXT), "Поздравляем, Аня!\nВы выиграли: ");
    EXPECT_TRUE(Shown(g->CoinsWinResult_TEXT));
    EXPECT_EQ(TextOf(g->CoinsWinResult_TEXT), "+44");
    EXPECT_TRUE(Shown(g->ProgressLevel));
    EXPECT_FALSE(Shown(g->MidProgressLevel));
    EXPECT_EQ(TextOf(g->ProgressLevel_TEXT), "+40");
    EXPECT_EQ(TextOf(g->CorrectAnswer_TEXT), "Ответ: КОТ");
    EXPECT_TRUE(LearningGame::WinOn);
    ASSERT_GE(g->ProverbNumber(), 1);
    EXPECT_EQ(TextOf(g->LatinProverb_TEXT), LatinProverbs::WinText(g->ProverbNumber()));

    // The coins are saved separately and after the results: 1000 + 44 = 1044. The end of the game
    // itself saved nothing but the level points.
    Advance(2);
    EXPECT_EQ(Saves("/save_info.php"), (std::vector<std::string>{"CurrentLevelProgress=40", "score=1044"}));
    EXPECT_EQ(DataHelper::Score, 1044);
    EXPECT_EQ(server().Count("/solve_riddle.php"), 1);
}

TEST_F(RiddleGameTest, WinCoinsWaitForTheSaveStillInFlight) {
    // The saves of the end answer late: the counter would drop a change meanwhile.
    server().On("/save_achieve_progress.php", vtest::FakeReply::Text("noted").After(4));
    // A score save is answered at once with the value it sent, while any other save takes four
    // seconds. That keeps the level points in flight when the coins become due.
    server().On("/save_info.php", [](const engine::web::Request& r) {
        const std::string type = Field(r, "valuetype");
        if (type == "score") return vtest::FakeReply::Text(Field(r, "value"));
        return vtest::FakeReply::Text("success").After(4);
    });
    GameControl* g = Play();
    Tap("КОТ");
    ASSERT_TRUE(g->GameFinished);
    // At two seconds the results already show +44, but the level save is still open, so no score
    // save may have gone out yet.
    Advance(2);
    EXPECT_EQ(DataHelper::NameCourutineStarted, "CurrentLevelProgress");
    EXPECT_EQ(TextOf(g->CoinsWinResult_TEXT), "+44");
    EXPECT_EQ(Saves("/save_info.php"), (std::vector<std::string>{"CurrentLevelProgress=40"}));
    // Five seconds in all is past the four-second answer, so the waiting coins are now sent and
    // counted.
    Advance(3);
    EXPECT_EQ(Saves("/save_info.php"), (std::vector<std::string>{"CurrentLevelProgress=40", "score=1044"}));
    EXPECT_EQ(DataHelper::Score, 1044);
}

// Plays one win per row and checks what the finished achievements add to the basic 44 coins, and
// which progress goes to the server in which order.
TEST_F(RiddleGameTest, RewardsFollowTheAchievementsDone) {
    struct Case {
        const char* name;
        // A plain function pointer, so the setups below can't capture anything; they work on the
        // static game data alone.
        void (*setup)();
        int coins;          // R shown and paid
        std::vector<std::string> progress;  // sent at the end
    };
    const std::vector<Case> cases = {
        {"none", [] {}, 44, {"Overmind=1", "CheredaPobed=1", "Potok=1", "Genius=1", "Allknown=1"}},
        {"overmind, topic and omniscience done",
         [] {
             // A finished achievement adds its bonus and drops out of the progress sent: the three
             // done here leave just the streak and Potok in the list.
             AchievementData::Achieve_Overmind = true;
             AchievementData::Achieve_Genius = true;
             AchievementData::Achieve_Allknown = true;
         },
         44 + 5 + 5 + 1,
         {"CheredaPobed=1", "Potok=1"}},
        {"a long streak pays 15 and starts over",
         [] {
             // The streak is still counted after it is done. This win takes it from 5 to 6, pays
             // 15 and then sends 0, so the same save appears twice with different values.
             AchievementData::Achieve_CheredaPobed = true;
             AchievementData::AchieveProgress_CheredaPobed = 5;
         },
         44 + 15,
         {"Overmind=1", "CheredaPobed=6", "Potok=1", "Genius=1", "Allknown=1", "CheredaPobed=0"}},
        {"insatiable at 20 a day",
         [] {
             // At a progress of 20 the win pays 100 more, and no Nenasitniy progress is sent.
             AchievementData::Achieve_Nenasitniy = true;
             AchievementData::AchieveProgress_Nenasitniy = 20;
         },
         144,
         {"Overmind=1", "CheredaPobed=1", "Potok=1", "Genius=1", "Allknown=1"}},
        {"a riddle in another language",
         [] {
             // The answer changes along with the language so that it fits the riddle. The bonus is
             // 10 coins on top of 44.
             AchievementData::Achieve_Polyglot = true;
             DataHelper::CurRiddleLanguage = "ENGLISH";
             DataHelper::RiddleAnswer = "CAT";
         },
         54,
         {"Overmind=1", "CheredaPobed=1", "Potok=1", "Genius=1", "Allknown=1"}},
        {"omniscience counts the topics with a win",
         [] {
             // The charade win takes Shaman from 1 to 2. Allknown is then 2 because Skald and
             // Shaman both have a win; adding up the wins themselves would give 5.
             AchievementData::AchieveProgress_Skald = 3;
             AchievementData::AchieveProgress_Shaman = 1;
             DataHelper::RiddleCategory = "ШАРАДА";
         },
         44,
         {"Overmind=1", "CheredaPobed=1", "Potok=1", "Shaman=2", "Allknown=2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Several games run inside one test, so the state and the recorded requests have to start
        // over before the row's setup is applied.
        ResetState();
        c.setup();
        GameControl* g = Play();
        Tap(DataHelper::RiddleAnswer);
        // Just past the 1.2 seconds after which the results appear; the score itself is checked a
        // second later.
        Advance(1.3);
        EXPECT_EQ(TextOf(g->CoinsWinResult_TEXT), "+" + std::to_string(c.coins));
        EXPECT_EQ(Saves("/save_achieve_progress.php"), c.progress);
        // The report carries the plain 44 whatever the bonuses are. The difference reaches the
        // score through the player's own coins.
        EXPECT_EQ(Field(server().Last("/solve_riddle.php"), "newcurstake"), "44");
        Advance(1);
        EXPECT_EQ(DataHelper::Score, 1000 + c.coins);
    }
}

TEST_F(RiddleGameTest, NewLevelShowsThePerkPoint) {
    // Enough points for the next level: the save service confirms it before the results.
    DataHelper::CurrentLevelPoints = DataHelper::LevelPointsToLevelUp - 10;
    GameControl* g = Play();
    Tap("КОТ");
    Advance(1.3);
    // The level is the first save, taking the player from 10 to 11. The results then show the new
    // perk point in place of the level progress.
    EXPECT_EQ(Saves("/save_info.php").front(), "Level=11");
    EXPECT_EQ(DataHelper::LevelOfPlayer, 11);
    EXPECT_EQ(TextOf(g->WinResults_TEXT), "Поздравляем, Аня!\nВы получили новый уровень!");
    EXPECT_TRUE(Shown(g->PerkProgress));
    EXPECT_EQ(TextOf(g->PerkProgress_TEXT), "+ 1");
    EXPECT_FALSE(Shown(g->ProgressLevel));
}

// ---------------------------------------------------------------- a quiz lost by a wrong answer

TEST_F(RiddleGameTest, QuizLostByAWrongAnswer) {
    // The rows differ in language and in what the player loses; the game and the wrong answer are
    // the same in all of them.
    struct Case {
        const char* name;
        std::string language;
        int level;
        bool perfect;
        std::string text;
        std::string coins;  // "" when the money part is hidden
        int score;
    };
    // The loss is 75 percent of the stake of 40, which is 30, so 1000 becomes 970. At level 5 or
    // with Perfect done the score stays at 1000 and the money part is hidden.
    const std::vector<Case> cases = {
        {"coins lost", "Russian", 10, false, "Неправильный ответ!\nВыигрыш вашего соперника: ", "30", 970},
        {"english", "English", 10, false, "Incorrect answer!!\nYour opponent's income: ", "30", 970},
        {"level 5 loses nothing", "Russian", 5, false, "Неправильный ответ!\nНа этом уровне вы не теряете монеты!", "",
         1000},
        {"perfect loses nothing", "Russian", 10, true,
         "Неправильный ответ!\nБлагодаря достижению - Совершенный вы не теряете монеты!", "", 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetState();
        DataHelper::CurLanguage = c.language;
        DataHelper::LevelOfPlayer = c.level;
        AchievementData::Achieve_Perfect = c.perfect;
        DataHelper::RiddleGameType = kQuiz;
        DataHelper::RiddleAnswer = "Кит";
        DataHelper::RiddleAnswer2 = "Кот";
        DataHelper::RiddleAnswer3 = "Кое-кто";
        DataHelper::RiddleAnswer4 = "Никто";
        // The number counts from 1, so 2 means RiddleAnswer2 and AnswerObject2; the other three
        // become the wrong variants in their own order.
        DataHelper::RiddleCorrectAnswer = 2;

        GameControl* g = Play();
        // The answers rise one after another, so the game gets a second to bring all four up
        // before one is clicked.
        Advance(1);
        EXPECT_TRUE(Shown(g->VictorinaPanel));
        EXPECT_FALSE(Shown(g->pVariants));
        EXPECT_EQ(g->CorrectAnswerObject, g->AnswerObject2);
        EXPECT_EQ(g->WrongVariants, (std::vector<GameControl::ObjRef>{g->AnswerObject1, g->AnswerObject3, g->AnswerObject4}));
        EXPECT_EQ(g->Answer3->text, "Кое-кто");
        ASSERT_TRUE(Shown(g->AnswerObject4));

        engine::ui::Click(g->AnswerObject3.get());
        Frame();
        ASSERT_TRUE(g->GameFinished);
        EXPECT_EQ(g->loseReason, "WRONGANSWER");
        // A loss sets the streak back to 0 and counts one step towards Granit.
        EXPECT_EQ(Saves("/save_achieve_progress.php"), (std::vector<std::string>{"CheredaPobed=0", "Granit=1"}));
        ASSERT_EQ(server().Count("/solve_riddle.php"), 1);
        // The report names 30 in every row, even where the player loses nothing: the opponent's
        // income does not depend on the player's protection.
        EXPECT_EQ(server().Last("/solve_riddle.php").fields, Report(0, 0, 0, 0, 0, 0, 30, "1"));

        // Another answer after the end changes nothing.
        engine::ui::Click(g->AnswerObject2.get());
        Frame();
        EXPECT_FALSE(g->Win);

        Advance(1.3);
        EXPECT_TRUE(LearningGame::LoseOn);
        EXPECT_TRUE(Shown(g->LoseResults));
        EXPECT_EQ(TextOf(g->LoseResults_TEXT), c.text);
        EXPECT_EQ(Shown(g->LoseResults_money), !c.coins.empty());
        if (!c.coins.empty()) {
            EXPECT_EQ(TextOf(g->CoinsLoseResult_TEXT), c.coins);
        }
        EXPECT_EQ(TextOf(g->CorrectAnswer_TEXT), c.language == "English" ? "Answer: Кот" : "Ответ: Кот");
        EXPECT_EQ(TextOf(g->LatinProverb_TEXT), LatinProverbs::LossText(g->ProverbNumber()));
        Advance(1);
        // The score is read a second after the results, when a loss would have been taken off.
        EXPECT_EQ(DataHelper::Score, c.score);
        EXPECT_EQ(server().Count("/solve_riddle.php"), 1);
    }
}

TEST_F(RiddleGameTest, ALossNeverPaysThePlayer) {
    // "Granit" takes 5 coins off the loss: with a small stake the loss would turn into a gain.
    AchievementData::Achieve_Granit = true;
    DataHelper::CurStake = 4;  // B = nearest(75 x 4 / 100) = 3, L = 3 - 5 -> 0
    DataHelper::RiddleGameType = kQuiz;
    DataHelper::RiddleAnswer = "Кит";
    DataHelper::RiddleAnswer2 = "Кот";
    DataHelper::RiddleCorrectAnswer = 2;
    GameControl* g = Play();
    Advance(1);
    engine::ui::Click(g->AnswerObject1.get());
    Frame();
    ASSERT_TRUE(g->GameFinished);
    // The opponent still gets the full 3. The achievement lowers just the player's own loss.
    EXPECT_EQ(Field(server().Last("/solve_riddle.php"), "newcurstake"), "3");
    Advance(2.5);
    // A loss worked out to 0 still shows the money part with "0", unlike the level 5 and Perfect
    // cases, which hide it.
    EXPECT_TRUE(Shown(g->LoseResults_money));
    EXPECT_EQ(TextOf(g->CoinsLoseResult_TEXT), "0");
    EXPECT_EQ(DataHelper::Score, 1000);
}

TEST_F(RiddleGameTest, QuizAnswersComeOneByOne) {
    DataHelper::RiddleGameType = kQuiz;
    DataHelper::RiddleAnswer = "1";
    DataHelper::RiddleAnswer2 = "2";
    DataHelper::RiddleAnswer3 = "3";
    DataHelper::RiddleAnswer4 = "4";
    DataHelper::RiddleCorrectAnswer = 3;
    // The scene is loaded directly and the log emptied straight away, so the times below come from
    // this game's answers.
    LoadScene("PlayRiddle");
    eng().ClearAnimationLog();
    Advance(2);
    std::vector<double> at;
    for (const auto& p : eng().animationLog())
        if (p.clip == "RiseObject") at.push_back(p.time);
    // Stops the test here if a clip is missing, because the loop below indexes all four times.
    ASSERT_EQ(at.size(), 4u);
    // Times are compared with the first answer: 0.2, 0.4 and 0.6 seconds later, with a small
    // allowance for the length of a frame.
    for (int k = 1; k < 4; ++k) EXPECT_NEAR(at[k] - at[0], 0.2 * k, 0.03);
    GameControl* g = Game();
    engine::ui::Click(g->AnswerObject3.get());
    Frame();
    EXPECT_TRUE(g->Win);
    EXPECT_EQ(Field(server().Last("/solve_riddle.php"), "success"), "1");
}

// ---------------------------------------------------------------- a secret won

TEST_F(RiddleGameTest, SecretRiddleWonByUncoveringEveryLetter) {
    DataHelper::RiddleGameType = kSecret;
    DataHelper::RiddleAnswer = "АННА";
    GameControl* g = Play();
    // One tap uncovers both places of the letter, so the count of answered letters goes up by 2
    // and not by 1.
    Tap("А");
    EXPECT_EQ(Slots(), (std::vector<std::string>{"А", "", "", "А"}));
    EXPECT_EQ(DataHelper::SlovoLenghtAnswered, 2);
    EXPECT_FALSE(g->GameFinished);
    // A wrong letter costs a quarter of the answer time plus the penalty.
    engine::ui::Click(WrongTile());
    // The right letter tapped before left -10 here, and the two costs of the wrong one are added
    // to it: -10 + 15 + 30 = 35.
    EXPECT_FLOAT_EQ(DataHelper::TimeToDecrease, -10.0f + 15.0f + 30.0f);
    Tap("Н");
    // The game is won when the count reaches the length of the answer, here 2 + 2 = 4.
    EXPECT_EQ(DataHelper::SlovoLenghtAnswered, 4);
    ASSERT_TRUE(g->GameFinished);
    EXPECT_TRUE(g->Win);
    EXPECT_EQ(Field(server().Last("/solve_riddle.php"), "success"), "1");
}

TEST_F(RiddleGameTest, SecretOpenLetterCountsEverySlotItUncovers) {
    DataHelper::RiddleGameType = kSecret;
    DataHelper::RiddleAnswer = "АННА";
    GameControl* g = Play();
    engine::ui::Click("HelpButton");
    engine::ui::Click("OpenLetterButton");
    EXPECT_EQ(Slots(), (std::vector<std::string>{"А", "", "", "А"}));
    // The hint must count both uncovered places. With a count of 1 the tap on Н would reach 3 of
    // 4, and the fully uncovered word would not end the game.
    EXPECT_EQ(DataHelper::SlovoLenghtAnswered, 2);
    // Opening a letter costs two help points, and the final report passes the same number on.
    EXPECT_EQ(g->helppointsused, 2);
    EXPECT_FLOAT_EQ(DataHelper::TimeToDecrease, -5.0f);
    Tap("Н");
    EXPECT_TRUE(g->GameFinished);
    EXPECT_EQ(Field(server().Last("/solve_riddle.php"), "helppointsused"), "2");
}

// ---------------------------------------------------------------- the countdown

TEST_F(RiddleGameTest, CountdownRunsOutAndLosesTheGameOnce) {
    // The start time is followed by RefreshStats so that the derived answer time picks up the 10
    // seconds before the game starts.
    DataHelper::StartTimeToAnswer = 10;
    DataHelper::RefreshStats();
    GameControl* g = Play();
    EXPECT_FLOAT_EQ(g->TimeAtStart, 10.0f);
    Advance(4);
    EXPECT_EQ(TextOf(g->pTimer), "00:06");
    EXPECT_FALSE(g->GameFinished);
    // 10.1 seconds have passed: the display has reached zero but the game goes on until the next
    // tick.
    Advance(6.1);
    EXPECT_EQ(TextOf(g->pTimer), "00:00");
    EXPECT_FALSE(g->GameFinished);  // the tick after the one that found no time loses
    Advance(1);
    ASSERT_TRUE(g->GameFinished);
    EXPECT_EQ(g->loseReason, "TIME");
    // Several more ticks go by without a second end; the loss is reported once.
    Advance(5);
    EXPECT_EQ(server().Count("/solve_riddle.php"), 1);
    EXPECT_EQ(Field(server().Last("/solve_riddle.php"), "success"), "0");
    EXPECT_EQ(TextOf(g->LoseResults_TEXT), "Время истекло, Аня\nВыигрыш вашего соперника: ");
}

// Both the game's own starting time and the shared answer time must come out at 80, or the display
// and the time costs would work from different figures.
TEST_F(RiddleGameTest, AchievementsLengthenTheAnswerTime) {
    AchievementData::Achieve_Tochniy = true;
    AchievementData::Achieve_Potok = true;
    GameControl* g = Play();
    EXPECT_FLOAT_EQ(g->TimeAtStart, 80.0f);
    EXPECT_FLOAT_EQ(DataHelper::curTimeToAnswer, 80.0f);
}

TEST_F(RiddleGameTest, AskingFriendsFreezesTheCountdown) {
    DataHelper::StartTimeToAnswer = 10;
    DataHelper::RefreshStats();
    GameControl* g = Play();
    Advance(2.5);
    // Called directly in place of a real share. It freezes the countdown and counts one step for
    // United.
    g->HelpSent();
    EXPECT_TRUE(g->TimeFreezed);
    EXPECT_EQ(Saves("/save_achieve_progress.php"), (std::vector<std::string>{"United=1"}));
    const std::string shown = TextOf(g->pTimer);
    // Three times the whole answer time: a countdown still running would have lost the game long
    // before.
    Advance(30);
    EXPECT_FALSE(g->GameFinished);
    EXPECT_EQ(TextOf(g->pTimer), shown);
    Tap("КОТ");
    // A frozen game can still be won, and the report says that the time was frozen.
    EXPECT_EQ(Field(server().Last("/solve_riddle.php"), "timefreezed"), "1");
}

TEST_F(RiddleGameTest, AFinishedGameOffersNoHints) {
    GameControl* g = Play();
    Tap("КОТ");
    ASSERT_TRUE(g->GameFinished);
    Advance(2);
    // Forgets the requests of the win, so the empty list at the end speaks for the late share
    // alone.
    server().ClearRequests();
    // The results show no Hints button: there is nothing left to hint at.
    EXPECT_EQ(engine::Find("HelpButton"), nullptr);
    // The button is gone, so the click's result is ignored; what matters is that no panel and no
    // hint lesson comes up.
    engine::ui::Click("HelpButton");
    Frame();
    EXPECT_FALSE(g->HelpPanelSwitchedON);
    EXPECT_FALSE(Shown(g->HelpPanel));
    EXPECT_FALSE(LearningGame::HintsOn);
    // A share that asked friends and came back after the end counts for nothing.
    g->HelpSent();
    EXPECT_FALSE(g->TimeFreezed);
    EXPECT_FALSE(g->HelpPanelSwitchedON);
    EXPECT_TRUE(Saves("/save_achieve_progress.php").empty());
}

TEST_F(RiddleGameTest, EveryCaptionOfTheOnlineScreenIsOnScreenInBothLanguages) {
    struct Case {
        const char* language;
        const char* from;
        const char* rating;
        const char* placeholder;
    };
    for (const Case c : {Case{"Russian", "Получена загадка от: ", "Рейтинг загадки", "Введите текст вашего отзыва"},
                         Case{"English", "A riddle from:", "Riddle Rating", "Enter your feedback here"}}) {
        SCOPED_TRACE(c.language);
        ResetState();
        DataHelper::CurLanguage = c.language;
        DataHelper::RiddlerName = "Борис";
        Play();
        auto* captions = engine::Find("Canvas")->GetComponent<PlayOnlineLocalization>();
        ASSERT_NE(captions, nullptr);
        // Checks that the handles were connected before their texts are read through them.
        for (const auto* field : {&captions->Rating_TEXT, &captions->RiddleRecieved_TEXT, &captions->RecievedPlayer_TEXT,
                                  &captions->Error_TEXT})
            EXPECT_TRUE(*field);
        // The placeholder belongs to an input field and is dereferenced next, so an unconnected
        // field stops the test here.
        ASSERT_TRUE(captions->MakeRepostPlaceholder_TEXT);
        EXPECT_EQ(captions->MakeRepostPlaceholder_TEXT->placeholder, c.placeholder);
        EXPECT_EQ(captions->Rating_TEXT->text, c.rating);
        // The author banner: the game's caption over the author's name.
        EXPECT_EQ(captions->RiddleRecieved_TEXT->text, c.from);
        EXPECT_EQ(captions->RecievedPlayer_TEXT->text, "Борис!");
        // The caption must sit directly under the author banner and not merely exist somewhere on
        // the canvas.
        EXPECT_EQ(captions->RiddleRecieved_TEXT->gameObject()->parent(), engine::Find("RiddlerFromPanel"));
    }
}

TEST_F(RiddleGameTest, TimeIsShownAsMinutesAndSeconds) {
    // Seconds are rounded to the nearest whole number, and a half goes to the even one: 2.5 gives
    // 2 and 59.5 gives 60. Rounding comes before the split into minutes, so 59.5 reads 01:00 and
    // not 00:60.
    const std::vector<std::pair<float, std::string>> cases = {
        {0.4f, "00:00"}, {2.5f, "00:02"}, {9.0f, "00:09"}, {59.5f, "01:00"}, {61.0f, "01:01"}, {600.0f, "10:00"}};
    for (const auto& [seconds, shown] : cases) EXPECT_EQ(GameControl::NiceTime(seconds), shown) << seconds;
}

// ---------------------------------------------------------------- win and loss together

TEST_F(RiddleGameTest, AWinAndALossInOneFrameEndTheGameOnce) {
    DataHelper::RiddleGameType = kQuiz;
    DataHelper::RiddleAnswer = "а";
    DataHelper::RiddleAnswer2 = "б";
    DataHelper::RiddleAnswer3 = "в";
    DataHelper::RiddleAnswer4 = "г";
    DataHelper::RiddleCorrectAnswer = 1;
    GameControl* g = Play();
    Advance(1);
    // A wrong answer and the open-the-word hint before the frame looks at them.
    engine::ui::Click(g->AnswerObject4.get());
    // No frame runs between the click and this call, so both flags are up when the game next looks
    // at them.
    g->UseOpenWord();
    EXPECT_TRUE(g->Win && g->lose);
    Frame();
    Advance(3);
    EXPECT_TRUE(g->GameFinished);
    // The loss takes precedence and the win flag is cleared, so the report, the texts and the
    // panel all tell the same story.
    EXPECT_FALSE(g->Win);
    EXPECT_EQ(server().Count("/solve_riddle.php"), 1);
    EXPECT_EQ(Field(server().Last("/solve_riddle.php"), "success"), "0");
    EXPECT_TRUE(Shown(g->LoseResults));
    EXPECT_FALSE(Shown(g->WinResults));
    // Counts the starts of the end panel; a second one would mean the game ended twice.
    int ends = 0;
    for (const auto& p : eng().animationLog())
        if (p.clip == "WinLosePanelStart") ++ends;
    EXPECT_EQ(ends, 1);
}

// ---------------------------------------------------------------- the solve report not confirmed

TEST_F(RiddleGameTest, AnUnconfirmedReportLeavesSessionWinned) {
    struct Case {
        const char* name;
        vtest::FakeReply reply;
    };
    // Three ways for a report to go unconfirmed. Some text in the reply is not enough: "Points
    // saved" counts no more than an empty reply or a broken connection.
    const std::vector<Case> cases = {{"another reply", vtest::FakeReply::Text("Points saved")},
                                     {"empty reply", vtest::FakeReply::Text("")},
                                     {"transport error", vtest::FakeReply::Error()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetState();
        server().On("/solve_riddle.php", c.reply);
        GameControl* g = Play();
        Tap("КОТ");
        Advance(2);
        // The win writes 1 and a confirmed report turns it back to 0, so a 1 left here marks a win
        // the server has not acknowledged.
        EXPECT_EQ(GetInt("SessionWinned", -1), 1);
        EXPECT_TRUE(DataHelper::NeedToCheckExit);
        EXPECT_EQ(server().Count("/check_main_achieves.php"), 0);
        // The results come all the same.
        EXPECT_EQ(TextOf(g->CoinsWinResult_TEXT), "+44");
    }
}

TEST_F(RiddleGameTest, AWonRiddleWithoutAnIdIsLeftUnconfirmed) {
    // With id 0 no report is sent at all, so nothing can confirm the win and SessionWinned stays
    // at 1.
    DataHelper::RiddleID = 0;
    Play();
    Tap("КОТ");
    Advance(2);
    EXPECT_EQ(server().Count("/solve_riddle.php"), 0);
    EXPECT_EQ(GetInt("SessionWinned", -1), 1);
}

// ---------------------------------------------------------------- offline

TEST_F(RiddleGameTest, OfflineRiddleWonWithoutCountdownOrReportAndRemoved) {
    // Keeps a copy of the riddle to compare with the stored list after the game. Picking it also
    // fills the stake and level the scene reads.
    const DataHelper::Riddle picked = PickOfflineRiddle();
    ASSERT_TRUE(DataHelper::CurRiddle.has_value());
    EXPECT_EQ(DataHelper::CurStake, 50);
    EXPECT_EQ(DataHelper::RiddleLevel, 5);
    // From here on the whole offline game must run without a single request.
    server().ClearRequests();

    GameControl* g = Play("PlayRiddleOffline");
    EXPECT_EQ(g->Level, 5);
    EXPECT_EQ(static_cast<int>(g->vBlocks.size()), 18);  // 3 letters x 5 = 15, at least 16 -> 3 rows of 6
    // Five minutes without an answer must not lose the game, since offline play has no countdown.
    Advance(300);
    EXPECT_FALSE(g->GameFinished);

    Tap(picked.Answer);
    ASSERT_TRUE(g->GameFinished);
    Advance(2);
    // The stake of 50 pays 55. Offline, the sentence and the sum share one text, while the online
    // screen shows "+44" on its own.
    EXPECT_EQ(TextOf(g->CoinsWinResult_TEXT), "Вы выиграли: 55");
    EXPECT_TRUE(Shown(g->CoinsWinResult_TEXT));
    EXPECT_TRUE(Shown(g->ScorePanel));
    EXPECT_EQ(DataHelper::Score, 1055);
    // The score goes to the local preferences, as no server save takes place.
    EXPECT_EQ(GetInt("Score"), 1055);
    EXPECT_EQ(g->ProverbNumber(), 0);
    EXPECT_TRUE(server().requests().empty());

    // The stored list is read back: one riddle remains and it is not the one just solved, so it
    // can't be offered again.
    const auto left = DataHelper::LoadObjectFromStr(engine::Prefs::GetString("UnAnsweredRiddles"));
    ASSERT_EQ(left.size(), 1u);
    EXPECT_NE(left[0], picked);
}

TEST_F(RiddleGameTest, OfflineWinWithOpenWordPaysNothing) {
    DataHelper::OFFLINEGAME = true;
    DataHelper::RiddleType = "OFFLINE";
    GameControl* g = Play("PlayRiddleOffline");
    engine::ui::Click("HelpButton");
    // The hint takes its price at once, 1000 - 120 = 880, and uncovering the whole word wins the
    // game in the next frame.
    engine::ui::Click("OpenWordButton");  // 3 x 40 = 120 coins
    Frame();
    ASSERT_TRUE(g->GameFinished);
    EXPECT_EQ(DataHelper::Score, 880);
    Advance(2);
    // A bought win pays no coins. The win text without a sum goes into the field otherwise used
    // for the coins of a loss, and the score stays at 880.
    EXPECT_FALSE(Shown(g->CoinsWinResult_TEXT));
    EXPECT_EQ(TextOf(g->CoinsLoseResult_TEXT), "Вы выиграли!");
    EXPECT_EQ(DataHelper::Score, 880);
}

TEST_F(RiddleGameTest, OfflineStreakBonusIsPaidWithoutReportingTheStreak) {
    DataHelper::OFFLINEGAME = true;
    DataHelper::RiddleType = "OFFLINE";
    AchievementData::Achieve_CheredaPobed = true;
    // The same streak of 5 that pays 15 online. Offline the bonus is still added, but neither the
    // new count nor the reset to 0 is sent.
    AchievementData::AchieveProgress_CheredaPobed = 5;
    GameControl* g = Play("PlayRiddleOffline");
    Tap("КОТ");
    ASSERT_TRUE(g->GameFinished);
    Advance(2);
    EXPECT_EQ(TextOf(g->CoinsWinResult_TEXT), "Вы выиграли: 59");  // 44 + 15
    EXPECT_EQ(DataHelper::Score, 1059);
    EXPECT_TRUE(server().requests().empty());
}

// ---------------------------------------------------------------- the advertisement and its reward

TEST_F(RiddleGameTest, AdvertisementOfferPaysItsRewardOnDone) {
    DataHelper::ActivateAds = true;
    server().Reply("/ads_gift.php", "Done");
    GameControl* g = Play();
    Tap("КОТ");
    // Leaves time for the results and the offer that follows them.
    Advance(3);
    ASSERT_TRUE(Shown(g->WinAdsVideo));
    const int before = DataHelper::Score;
    // Drops the requests of the win so that the counts below belong to the advertisement.
    server().ClearRequests();

    engine::ui::Click(g->WinAdsVideo.get());
    ASSERT_TRUE(engine::AdService::CardShown());
    EXPECT_EQ(GetInt("AdsCounter", -1), 0);
    // The reward is asked for after the advertisement is closed, so the request is looked for only
    // now.
    engine::AdService::Close();
    Advance(0.5);
    ASSERT_EQ(server().Count("/ads_gift.php"), 1);
    EXPECT_EQ(server().Last("/ads_gift.php").fields, (Fields{{"playerid", "7"}, {"sessionid", "11"}, {"newcurstake", "4"}}));
    EXPECT_EQ(Saves("/save_achieve_progress.php"), (std::vector<std::string>{"Uroboros=1"}));
    EXPECT_TRUE(Shown(g->WinAdsText));
    EXPECT_EQ(TextOf(g->WinAdsText), "+ Бонус: 4");
    // The 4 coins are added to the local score straight away. Sending them as a score save too
    // would count them twice.
    EXPECT_EQ(DataHelper::Score, before + 4);
    Advance(2);
    EXPECT_EQ(server().Count("/save_info.php"), 0);  // the server already added it
    EXPECT_EQ(DataHelper::Score, before + 4);
}

TEST_F(RiddleGameTest, AdvertisementRewardRefusedChangesNothing) {
    DataHelper::ActivateAds = true;
    server().Reply("/ads_gift.php", "Fail");
    GameControl* g = Play();
    Tap("КОТ");
    Advance(3);
    const int before = DataHelper::Score;
    // The advertisement is opened and closed as before. The server's "Fail" alone must hold back
    // the bonus text, while the request itself still goes out.
    engine::ui::Click(g->WinAdsVideo.get());
    engine::AdService::Close();
    Advance(1);
    EXPECT_EQ(server().Count("/ads_gift.php"), 1);
    EXPECT_FALSE(Shown(g->WinAdsText));
    EXPECT_EQ(DataHelper::Score, before);
}

TEST_F(RiddleGameTest, EveryThirdReportedGameShowsTheInterstitial) {
    DataHelper::ActivateAds = true;
    DataHelper::MaxAdsCount = 3;
    // This game raises the counter from 1 to 2, below the limit of 3, so no card appears and the 2
    // is stored.
    DataHelper::CurAdsCount = 1;
    Play();
    Tap("КОТ");
    Advance(1);
    EXPECT_FALSE(engine::AdService::CardShown());
    EXPECT_EQ(GetInt("AdsCounter", -1), 2);

    // A second game in the same test, started from clean state so that the counter and the
    // advertisement service carry nothing over.
    ResetState();
    DataHelper::ActivateAds = true;
    DataHelper::MaxAdsCount = 3;
    DataHelper::CurAdsCount = 2;
    Play();
    Advance(1);  // the interstitial has loaded
    Tap("КОТ");
    Advance(1);
    EXPECT_TRUE(engine::AdService::CardShown());
    // The game takes the counter from 2 to the limit of 3, which shows the card and starts the
    // count again from 0.
    EXPECT_EQ(GetInt("AdsCounter", -1), 0);
}

}  // namespace
}  // namespace gametest
