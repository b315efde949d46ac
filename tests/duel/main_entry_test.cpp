// The main menu's entry checks as a player meets them: the offline coins, the persistent
// player object, the boosters, waiting messages, the unfinished-session check and the
// results settled while away, with their notices in the message panel.
#include <optional>
#include <string>
#include <vector>

#include "core/bl_SaveInfo.h"
#include "tests/duel/mainmenu_support.h"
#include "tests/support/ServerTotal.h"

namespace {

using menutest::Fields;
using menutest::kBoosters;
using menutest::kCheckExit;
using menutest::kMainAchieves;
using menutest::kProgressSave;
using menutest::kWinLose;
using vtest::FakeReply;
using vtest::FakeServer;

// Adds a compact form of the achievement traffic, so that a table row can state all the expected
// saves, and their order, in one string.
class MainEntryTest : public menutest::MainMenuTest {
protected:
    // The achievement ids whose progress was sent, in order.
    std::string ProgressSent() {
        // Covers the requests still in the log, so a test that loops over cases clears the log
        // first. A missing field shows as "?", and no requests at all give an empty string.
        std::string out;
        for (const auto& r : server().requests())
            if (r.url.ends_with(kProgressSave))
                out += (out.empty() ? "" : ",") + FakeServer::Field(r, "achieveid").value_or("?") + "=" +
                       FakeServer::Field(r, "progressamount").value_or("?");
        return out;
    }
};

TEST_F(MainEntryTest, OfflineCoinsComeFromTheStoreAtEachOfflineMenuStart) {
    DataHelper::OFFLINEGAME = true;
    Open("MainOffline");
    EXPECT_EQ(DataHelper::Score, 500) << "nothing stored yet: the offline purse starts at 500";
    EXPECT_EQ(Start().Score->text, "500");

    // Coins won offline were stored; a restart (or a trip to the login scene) clears the state.
    engine::Prefs::SetInt("Score", 730);
    // Plays the part of the restart: the static state goes while the stored 730 stays, so the
    // score checked below can only come from the store. The offline flag and the language are
    // cleared with the rest and have to be set again before the menu opens.
    vtest::ResetGameState();
    DataHelper::OFFLINEGAME = true;
    DataHelper::CurLanguage = "Russian";
    Open("MainOffline");
    EXPECT_EQ(DataHelper::Score, 730);
    Advance(0.3);
    EXPECT_EQ(Start().Score->text, "730");
    EXPECT_TRUE(server().requests().empty()) << "the offline menu asks the server nothing";
}

TEST_F(MainEntryTest, TheMenuMakesThePlayerObjectWhenItIsMissingAndKeepsTheOneThere) {
    Open("Main");
    // The fixture's player object is already there, so a count of one shows that the menu did not
    // add a second.
    EXPECT_EQ(engine::FindObjectsOfType<bl_SaveInfo>().size(), 1u);
    EXPECT_EQ(Start().m_SaveInfo.get(), engine::Find("PlayerInfo")->GetComponent<bl_SaveInfo>());

    engine::Destroy(engine::Find("PlayerInfo"));
    // The destroyed object goes away with the frame. The check after it makes sure that the Find
    // further down cannot return the old object.
    Frame();
    ASSERT_EQ(engine::Find("PlayerInfo"), nullptr);
    Open("Main");
    engine::GameObject* made = engine::Find("PlayerInfo");
    ASSERT_NE(made, nullptr) << "made from the template, named without \"(Clone)\"";
    ASSERT_NE(Start().m_SaveInfo.get(), nullptr);
    EXPECT_FALSE(Start().m_SaveInfo->GetBoosterPHP_Url.empty()) << "a configured save service";
    Open("MainOffline");
    // Compares pointers, so an object rebuilt under the same name would fail here.
    EXPECT_EQ(engine::Find("PlayerInfo"), made) << "it outlives the scene";
}

TEST_F(MainEntryTest, BoostersBoughtOnlineComeBackAfterARestart) {
    // This flag decides whether the menu asks. The reply sets it, which is why the second opening
    // below leaves the request count at 1.
    DataHelper::BoostersUpdated = false;  // a fresh run
    DataHelper::BoostedLevelOfTimeToAnswer = 0;
    server().Reply(kBoosters, "Boosters Done|1|TimeToAnswer|2");
    Open("Main");
    EXPECT_EQ(server().Count(kBoosters), 1) << "asked for at the menu's creation";
    // The request goes out during Open, but its reply is applied only as time advances, so the
    // level is checked after this step.
    Advance(0.1);
    EXPECT_EQ(DataHelper::BoostedLevelOfTimeToAnswer, 2);
    EXPECT_TRUE(DataHelper::BoostersUpdated);

    Open("Main");
    Advance(0.1);
    EXPECT_EQ(server().Count(kBoosters), 1) << "once per run";
}

TEST_F(MainEntryTest, MessagesLeftForTheMenuAreShownOnce) {
    const std::string noRiddles =
        "Загадки с выбранными фильтрами не найдены! \n Измените пожалуйста фильтры и повторите попытку!";
    // Each row sets up one source of a waiting message: a text in ShowErrorAtMain, or the
    // NoGamesFound flag, for which the menu supplies its own text. "-" is what Message() gives
    // when the panel shows none.
    const struct {
        const char* name;
        std::string atMain;
        bool noGames;
        std::string shown;
    } cases[] = {
        {"left by the leaderboard", "Не удаётся получить данные о турнирной таблице!", false,
         "Не удаётся получить данные о турнирной таблице!"},
        {"the duel search found nothing", "", true, noRiddles},
        {"nothing waiting", "", false, "-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DataHelper::ShowErrorAtMain = c.atMain;
        MultiplayerSession::NoGamesFound = c.noGames;
        Open("Main");
        EXPECT_EQ(Message(), c.shown);
        // Both sources are emptied by the opening itself, before the player closes anything; the
        // second visit below relies on that.
        EXPECT_TRUE(DataHelper::ShowErrorAtMain.empty());
        EXPECT_FALSE(MultiplayerSession::NoGamesFound);
        if (Hub().ErrorDescrSwitchedON) Hub().CloseError();
        // Longer than the panel's 1 s fade, so the next opening does not meet a message that is
        // still closing.
        Advance(1.1);
        Open("Main");
        EXPECT_EQ(Message(), "-") << "not again at the next visit";
    }
}

TEST_F(MainEntryTest, TheFirstEntranceAfterASilentGuestRegistrationRunsNoChecks) {
    DataHelper::FirstEntrance = true;
    // Left set through the first visit, which skips the check without using it up; the second
    // visit then sends it. The log is not cleared in between, so the counts of 1 below cover both
    // visits.
    DataHelper::NeedToCheckExit = true;
    Open("Main");
    Advance(0.5);
    EXPECT_FALSE(DataHelper::FirstEntrance);
    EXPECT_EQ(server().Count(kCheckExit), 0);
    EXPECT_EQ(server().Count(kWinLose), 0);
    EXPECT_EQ(server().Count(menutest::kResults), 0);
    EXPECT_EQ(server().Count("/get_dynamics.php"), 0);

    Open("Main");
    Advance(0.5);
    EXPECT_EQ(server().Count(kCheckExit), 1);
    EXPECT_EQ(server().Count(kWinLose), 1);
    EXPECT_EQ(server().Count(menutest::kResults), 1);
    EXPECT_EQ(server().Count("/get_dynamics.php"), 1) << "the feed is refreshed at each start";
}

TEST_F(MainEntryTest, TheServerCountedAchievementsAreAskedForWhileAnyOfThemIsOpen) {
    // The third row is the special one: with every flag done, a Nenasitniy counter of 19 still
    // makes the menu ask, while 30 does not.
    const struct {
        const char* name;
        bool allDone;
        int nenasitniy;
        int asked;
    } cases[] = {{"some open", false, 30, 1}, {"all done", true, 30, 0}, {"all done, Nenasitniy below 20", true, 19, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        using A = AchievementData;
        // The flags are static members, so their addresses are plain bool pointers and one loop
        // can set all seven.
        for (bool* done : {&A::Achieve_Champion, &A::Achieve_Uchastie, &A::Achieve_Prevoshodstvo, &A::Achieve_Riddler,
                           &A::Achieve_Znamenit, &A::Achieve_Nenasitniy, &A::Achieve_OldFriend})
            *done = c.allDone;
        A::AchieveProgress_Nenasitniy = c.nenasitniy;
        // Without this the second row would still count the first row's request and fail its
        // expected 0.
        server().ClearRequests();
        Open("Main");
        EXPECT_EQ(server().Count(kMainAchieves), c.asked);
    }
}

TEST_F(MainEntryTest, BackFromADuelTheMenuClearsTheDuelRecordAndKeepsItsType) {
    engine::GameObject* record = nullptr;
    {
        engine::BuildScope scope;
        record = engine::Instantiate(engine::Template{"MultiplayerObject"});
        ASSERT_NE(record, nullptr);
        record->name = "MultiplayerObject";
        // Keeps the record alive across the scene loads below, so the session pointer stays valid
        // through both passes.
        engine::DontDestroyOnLoad(record);
    }
    // Lets the new object start before the test writes to it, as its start resets the record.
    Frame();
    auto* session = record->GetComponent<MultiplayerSession>();
    ASSERT_NE(session, nullptr);
    // Type 0 leaves the room and the total alone; type 3 has them cleared. Both fields are written
    // again in each pass, so the passes do not depend on each other.
    for (int type : {0, 3}) {
        SCOPED_TRACE(type);
        session->GameRoom = "room-7";
        session->TotalCost = 40;
        MultiplayerSession::PVPGameType = type;
        Open("Main");
        EXPECT_EQ(session->GameRoom, type == 0 ? "room-7" : "");
        EXPECT_EQ(session->TotalCost, type == 0 ? 40 : 0);
        EXPECT_EQ(MultiplayerSession::PVPGameType, type) << "the duel type stays";
    }
}

// ---------------------------------------------------------------- unfinished session

TEST_F(MainEntryTest, AnUnfinishedSessionIsSettledAtTheMenuStart) {
    // The winnings in the text are the coins lost: 500 before, 480 after, hence 20.
    const std::string lost = "Ваш соперник выиграл! | В этот раз фортуна на его стороне... | Его выигрыш: 20";
    // The stored SessionWinned decides about the penalty: 0 with a readable loss sends the three
    // achievement saves, 1 sends none. Only a lost connection leaves the check due for another
    // visit. An answer that is not understood ends the check but leaves the stored value at 1,
    // whereas the DONE and NoExitsFind rows end with 0.
    const struct {
        const char* name;
        std::optional<std::string> reply;  // nullopt: no connection
        int sessionWinned;                 // stored before
        int score;                         // afterwards (500 before)
        std::string notice;
        std::string avatar;
        std::string progress;  // the achievement progress sent
        bool stillDue;
        int sessionWinnedAfter;
    } cases[] = {
        {"abandoned, coins lost", "DONE|480|7", 0, 480, lost, "avatar_7", "Desertir=3,CheredaPobed=0,Granit=1", false, 0},
        {"lost after its end", "DONE|480|7", 1, 480, lost, "avatar_7", "", false, 0},
        {"a decimal score", "DONE|512.75|7", 1, 512, "", "", "", false, 0},
        {"a score of 0", "DONE|0|3", 1, 0, "", "", "", false, 0},
        {"no avatar", "DONE|480", 1, 480, lost, "avatar_1", "", false, 0},
        {"nothing open", "NoExitsFind", 1, 500, "", "", "", false, 0},
        {"no connection", std::nullopt, 1, 500, "", "", "", true, 1},
        {"not understood", "WHAT", 1, 500, "", "", "", false, 1},
        {"score not a number", "DONE|lots|7", 0, 500, "", "", "", false, 0},
        {"avatar not a number", "DONE|480|x", 0, 500, "", "", "", false, 0},
        {"cut short", "DONE", 0, 500, "", "", "", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server().ClearRequests();
        // Set again for each row because a penalty raises them. Starting from 2 and 0 gives the
        // expected Desertir=3 and Granit=1.
        AchievementData::AchieveProgress_Desertir = 2;
        AchievementData::AchieveProgress_Granit = 0;
        DataHelper::Score = 500;
        DataHelper::NeedToCheckExit = true;
        engine::Prefs::SetInt("SessionWinned", c.sessionWinned);
        if (c.reply)
            server().Reply(kCheckExit, *c.reply);
        else
            server().Fail(kCheckExit);
        Open("Main");
        ASSERT_EQ(server().Count(kCheckExit), 1);
        // Compares the whole field list, order included, so an extra field would fail too. The
        // value sent is the one stored before the reply changes it.
        EXPECT_EQ(server().Last(kCheckExit).fields,
                  (Fields{{"playerid", "42"}, {"sessionwinned", std::to_string(c.sessionWinned)}}));
        Advance(0.1);
        EXPECT_EQ(DataHelper::Score, c.score);
        EXPECT_EQ(Notice(), c.notice);
        if (!c.avatar.empty()) {
            EXPECT_EQ(ShownAvatar(), c.avatar);
        }
        EXPECT_EQ(ProgressSent(), c.progress);
        EXPECT_EQ(DataHelper::NeedToCheckExit, c.stillDue);
        // The default of -1 tells a missing key from a stored 0.
        EXPECT_EQ(engine::Prefs::GetInt("SessionWinned", -1), c.sessionWinnedAfter);
        // A malformed reply is dropped with a warning, never shown as a result.
        if (c.notice.empty()) {
            EXPECT_EQ(Message(), "-");
        }

        // Together with the 0.1 s above this makes 5.1 s, just past the notice's own closing time.
        Advance(5);
        EXPECT_FALSE(Hub().ErrorDescrSwitchedON) << "the notice closes itself after 5 s";
        // Outlasts the 1 s fade. The flag and the texts have to be off by then, or they would show
        // in the next row's message.
        Advance(1.1);
        EXPECT_FALSE(FinishTournament::ThisIsCongrats);
        EXPECT_FALSE(Shown(Ft().CongratsText));
        EXPECT_FALSE(Shown(Ft().CommonText)) << "nothing of it shows through the next message";
    }
    // Offline there is nothing to settle.
    DataHelper::OFFLINEGAME = true;
    // The check is marked as due here, so the count of 0 comes from the offline flag and not from
    // a check already done.
    DataHelper::NeedToCheckExit = true;
    server().ClearRequests();
    Open("MainOffline");
    EXPECT_EQ(server().Count(kCheckExit), 0);
}

TEST_F(MainEntryTest, APenaltyWhoseReplyIsLostIsNotUndoneByTheNextSave) {
    // The server settles the abandoned game (30 coins) but its answer does not arrive whole.
    struct Case {
        const char* name;
        FakeReply reply;
    };
    for (const Case& c : {Case{"transport error", FakeReply::Error()}, Case{"unreadable", FakeReply::Text("DONE|lots")},
                          Case{"not understood", FakeReply::Text("<html>")}}) {
        SCOPED_TRACE(c.name);
        DataHelper::Score = 500;
        DataHelper::NeedToCheckExit = true;
        // A new total for each pass, because the penalty and the two saves change it.
        vtest::ServerTotal bank(server(), 500);
        // The handler holds references to bank and c, which live for this pass only. The next pass
        // registers its own handler before it opens the menu.
        server().On(kCheckExit, [&](const engine::web::Request&) {
            bank.total -= 30;
            return c.reply;
        });
        Open("Main");
        Advance(1);
        // The two sides now differ: the server's total is 470 while the game, having no readable
        // answer, still shows 500.
        EXPECT_EQ(DataHelper::Score, 500);
        server().ClearRequests();
        // The game has to ask for the real total before it saves. It gets 470, adds 10 and sends
        // prevvalue 470 with value 480. Adding to its own 500 would have sent 510 and given the 30
        // coins back.
        DataHelper::UpdateScore(10);  // the next score save
        Advance(1);
        EXPECT_EQ(server().Count("/top_user.php"), 1);
        ASSERT_EQ(server().Count("/save_info.php"), 1);
        EXPECT_EQ(FakeServer::Field(server().Last("/save_info.php"), "prevvalue"), "470");
        EXPECT_EQ(FakeServer::Field(server().Last("/save_info.php"), "value"), "480");
        EXPECT_EQ(bank.total, 480);
        EXPECT_EQ(DataHelper::Score, 480);
        // Known again: the save after goes as before.
        DataHelper::UpdateScore(5);
        Advance(1);
        // The log was last cleared before the first save, so a count still at 1 means that the
        // second save did not ask again: 480 + 5 = 485.
        EXPECT_EQ(server().Count("/top_user.php"), 1);
        EXPECT_EQ(bank.total, 485);
    }
}

TEST_F(MainEntryTest, ACheckOutAtTheMenuStartIsNotSentAgainByThePlayButton) {
    DataHelper::NeedToCheckExit = true;
    engine::Prefs::SetInt("SessionWinned", 0);
    // Held back for 1 s so that the click below lands while the check is still out.
    server().On(kCheckExit, FakeReply::Text("DONE|480|7").After(1));
    server().Reply("/find_riddle.php", "NOT FOUND");
    Open("Main");
    ASSERT_TRUE(engine::ui::Click("BigButton"));  // while the menu's own check is out
    // Runs past the reply at 1 s and leaves time for the riddle search that follows it.
    Advance(1.5);
    EXPECT_EQ(server().Count(kCheckExit), 1) << "the session is settled once";
    EXPECT_EQ(server().Count("/find_riddle.php"), 1) << "the search goes on after it";
    // A second settlement would add another three entries to this string.
    EXPECT_EQ(ProgressSent(), "Desertir=1,CheredaPobed=0,Granit=1") << "one desertion counted";
    EXPECT_EQ(DataHelper::Score, 480);
}

TEST_F(MainEntryTest, AGainedScoreLeavesNoNoticeObjectOverTheNextMessage) {
    DataHelper::Score = 500;
    DataHelper::NeedToCheckExit = true;
    engine::Prefs::SetInt("SessionWinned", 1);
    // 600 is more than the 500 before, so the score is taken over without a notice.
    server().Reply(kCheckExit, "DONE|600|7");
    Open("Main");
    Advance(0.1);
    EXPECT_EQ(DataHelper::Score, 600);
    EXPECT_EQ(Message(), "-") << "nothing to tell";
    // An unrelated message opens the same panel, which would bring to light any part of the notice
    // that had been left switched on.
    Hub().ShowError("Проверка", false);
    Frame();
    EXPECT_EQ(Message(), "Проверка");
    for (const auto& t : {Ft().CongratsText, Ft().CommonText, Ft().MoneyPointsText})
        EXPECT_FALSE(Shown(t)) << t->gameObject()->name;
    EXPECT_FALSE(Shown(Ft().LeoImage));
    EXPECT_FALSE(Shown(Ft().AvatarImage));
}

// ---------------------------------------------------------------- results while away

TEST_F(MainEntryTest, AResultSettledWhileAwayIsShownForTenSeconds) {
    // After "DONE" comes the riddle's word, then avatar, player id, name and coin change; "DONE
    // PVP" has no word. A negative change means a loss and is shown without its sign, so -30 reads
    // 30, and a change of 0 counts as a win. An empty name becomes "Guest" and the id plus one: 17
    // gives Guest18. Unlike the score in the session check, a fractional change such as 5.5 is
    // refused.
    const struct {
        const char* name;
        const char* language;
        std::optional<std::string> reply;
        std::string notice;
        std::string avatar;
    } cases[] = {
        {"my riddle was solved", "Russian", "DONE|СЛОВО|4|17|Борис|-30",
         "Ваш соперник 'Борис' выиграл! | Он отгадал загадку - 'СЛОВО'! | Его выигрыш: 30", "avatar_4"},
        {"a duel lost to a guest", "Russian", "DONE PVP|4|17||-30",
         "Ваш соперник 'Guest18' выиграл! | Он успешно отгадал серию загадок! | Его выигрыш: 30", "avatar_4"},
        {"a duel lost, in English", "English", "DONE PVP|4|17||-30",
         "Your opponent 'Guest18' won! | He successfully solved a series of riddles! | His winnings: 30", "avatar_4"},
        {"my riddle won", "Russian", "DONE|СЛОВО|5|17|Борис|25",
         "'Борис' Побеждён! | Выиграла ваша загадка - 'СЛОВО'! | Ваш выигрыш: 25", "avatar_5"},
        {"my riddle won, in English", "English", "DONE|WORD|5|17|Boris|25",
         "'Boris' has been defeated! | Your riddle 'WORD' won! | Your winnings: 25", "avatar_5"},
        {"a duel won", "Russian", "DONE PVP|6|17|Борис|0",
         "'Борис' Побеждён! | Вы успешно отгадали серию загадок! | Ваш выигрыш: 0", "avatar_6"},
        {"cut short", "Russian", "DONE|СЛОВО|5|17|Борис", "", ""},
        {"avatar not a number", "Russian", "DONE PVP|x|17|Борис|5", "", ""},
        {"change not a number", "Russian", "DONE PVP|4|17|Борис|5.5", "", ""},
        {"nothing settled", "Russian", "NONE", "", ""},
        {"no connection", "Russian", std::nullopt, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DataHelper::CurLanguage = c.language;
        // The notice only reports a result, so the score has to be 500 after every row, whatever
        // change the reply names.
        DataHelper::Score = 500;
        server().ClearRequests();
        if (c.reply)
            server().Reply(kWinLose, *c.reply);
        else
            server().Fail(kWinLose);
        Open("Main");
        ASSERT_EQ(server().Count(kWinLose), 1);
        EXPECT_EQ(server().Last(kWinLose).fields, (Fields{{"playerid", "42"}}));
        Advance(0.1);
        EXPECT_EQ(Notice(), c.notice);
        if (!c.avatar.empty()) {
            EXPECT_EQ(ShownAvatar(), c.avatar);
        }
        if (c.notice.empty()) {
            EXPECT_EQ(Message(), "-");
        }
        EXPECT_EQ(DataHelper::Score, 500) << "the check changes no coins";
        // 0.1 + 9.8 = 9.9 s, just short of the 10 s; the 0.3 s after it brings the total to 10.2
        // s.
        Advance(9.8);
        EXPECT_EQ(Notice(), c.notice) << "still up after 9.9 s";
        Advance(0.3);
        EXPECT_FALSE(Hub().ErrorDescrSwitchedON);
        Advance(1.1);
    }
}

// ---------------------------------------------------------------- both at once

TEST_F(MainEntryTest, BothNoticesAreShownOneAfterTheOther) {
    const std::string lost = "Ваш соперник выиграл! | В этот раз фортуна на его стороне... | Его выигрыш: 20";
    const std::string away = "Ваш соперник 'Борис' выиграл! | Он успешно отгадал серию загадок! | Его выигрыш: 30";
    // One pass closes the first notice early and the other lets it time out, since the second has
    // to follow it either way.
    for (bool playerCloses : {false, true}) {
        SCOPED_TRACE(playerCloses ? "the player closes the first" : "each closes itself");
        DataHelper::Score = 500;
        DataHelper::NeedToCheckExit = true;
        engine::Prefs::SetInt("SessionWinned", 1);
        // Both replies are ready at the same opening, so the two notices compete for one panel;
        // the settled session goes first.
        server().Reply(kCheckExit, "DONE|480|7");
        server().Reply(kWinLose, "DONE PVP|4|17|Борис|-30");
        Open("Main");
        Advance(0.1);
        EXPECT_EQ(Notice(), lost);
        EXPECT_EQ(ShownAvatar(), "avatar_7");
        if (playerCloses) {
            Advance(1);
            ASSERT_TRUE(engine::ui::Click("ErrorOkButton"));
        } else {
            // 4.9 s in total, still inside the first notice's 5 s; the 0.3 s further down passes
            // it.
            Advance(4.8);
            EXPECT_EQ(Notice(), lost) << "the second waits for the first";
            Advance(0.3);
        }
        EXPECT_FALSE(Hub().ErrorDescrSwitchedON);
        // The first fades for 1 s; then the second shows, whole, with its own avatar.
        Advance(1.1);
        EXPECT_EQ(Notice(), away);
        EXPECT_EQ(ShownAvatar(), "avatar_4");
        // The first one's timed close (at 5 s) does not close it: it stays its 10 s.
        Advance(9.6);
        EXPECT_EQ(Notice(), away);
        Advance(0.5);
        EXPECT_FALSE(Hub().ErrorDescrSwitchedON);
        Advance(1.1);
        EXPECT_FALSE(FinishTournament::ThisIsCongrats);
    }
}

TEST_F(MainEntryTest, ANoticeWaitsForAMessageOnScreenAndAMessageReplacesANotice) {
    // A message left for the menu is up when the settled session comes in.
    DataHelper::ShowErrorAtMain = "Не удаётся получить данные о загадках!";
    DataHelper::NeedToCheckExit = true;
    DataHelper::Score = 500;
    engine::Prefs::SetInt("SessionWinned", 1);
    // Late enough for the waiting message to be on screen first.
    server().On(kCheckExit, FakeReply::Text("DONE|480|7").After(0.5));
    Open("Main");
    // Covers the reply at 0.5 s and the 5 s that a notice stays up, so a notice timer started too
    // early would have closed the message by now.
    Advance(7);
    EXPECT_EQ(Message(), "Не удаётся получить данные о загадках!") << "neither replaced nor closed by the notice";
    EXPECT_FALSE(Shown(Ft().CongratsText));
    // Closing the message is what lets the waiting notice through, once the 1 s fade is over.
    Hub().CloseError();
    Advance(1.1);
    EXPECT_EQ(Notice(), "Ваш соперник выиграл! | В этот раз фортуна на его стороне... | Его выигрыш: 20");

    // A message that takes the panel from the notice is not closed by the notice's timer.
    Advance(1);
    Hub().ShowError("Запрос дружбы успешно отправлен!", false);
    Frame();
    EXPECT_FALSE(Shown(Ft().CongratsText)) << "the notice gives way";
    // The notice opened a little over 1 s before the message took the panel, so its 5 s end falls
    // within this wait.
    Advance(5);
    EXPECT_EQ(Message(), "Запрос дружбы успешно отправлен!");
}

// ---------------------------------------------------------------- offline play

TEST_F(MainEntryTest, TheOfflinePlayButtonPicksABankRiddle) {
    DataHelper::OFFLINEGAME = true;
    Open("MainOffline");
    ASSERT_TRUE(engine::ui::Click("BigButton"));
    // Checked straight after the click with no time advanced: the riddle is chosen at once, and
    // only the search text and the scene change come later.
    EXPECT_EQ(DataHelper::RiddleType, "OFFLINE");
    EXPECT_EQ(DataHelper::RiddleGameType, "ЗАГАДКА");
    EXPECT_FALSE(DataHelper::RiddleText.empty());
    // Stops part of the way, while the search text is still up and before the play scene loads.
    Advance(0.45);
    auto* gear = Hub().TextMessageObject->GetComponent<engine::Text>();
    EXPECT_TRUE(Hub().TextMessageObject->activeInHierarchy());
    EXPECT_EQ(gear->text, "Идёт поиск подходящих загадок...");
    ASSERT_TRUE(AdvanceUntil([] { return engine::ActiveSceneName() == "PlayRiddleOffline"; }, 3));
}

}  // namespace
