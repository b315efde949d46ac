// The riddle search of the main menu: the exit check, the search request with the
// filters, a hit that opens the game, a miss, and the screen closing behind the
// loading indicator while the server is slow.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "community/FriendsController.h"
#include "duel/MultiplayerSession.h"
#include "tests/play/search_support.h"
#include "tests/support/ServerTotal.h"

namespace {

using engine::Prefs::GetInt;
using engine::Prefs::SetInt;
using vtest::FakeReply;
using vtest::FakeServer;
using Fields = std::vector<std::pair<std::string, std::string>>;

// Googletest builds a new fixture object for each test, so the MenuTest constructor sets the
// Russian interface, player 42, the two topics and a cleared exit check again before each body
// runs. A test that needs other values sets them itself, before Open when the menu's start must
// see them.
class SearchTest : public searchtest::MenuTest {};

// The reply is registered before the press, and the click starts the search at once, but the
// fields are checked after time has advanced, when the reply has been handled.
TEST_F(SearchTest, AHitStoresTheRiddleAndOpensTheGame) {
    server().Reply("/find_riddle.php", searchtest::kHit);
    Open("Main");
    Play();
    EXPECT_TRUE(ContinueGame::CoroutineStarted);
    Advance(0.1);
    EXPECT_EQ(DataHelper::SessionID, 901);
    EXPECT_EQ(DataHelper::RiddlerID, 55);
    EXPECT_EQ(DataHelper::RiddleID, 1234);
    EXPECT_EQ(DataHelper::RiddleGameType, "ЗАГАДКА");
    // The reply carries its line breaks as a backslash and a letter. The parser turns backslash-n
    // and backslash-r into real control characters and drops a backslash before another character,
    // so the final \x becomes a plain x.
    EXPECT_EQ(DataHelper::RiddleText, "Что\nэто\r?x");
    EXPECT_EQ(DataHelper::RiddleAnswer, "ОТВЕТ");
    EXPECT_EQ(DataHelper::RiddleAnswer2, "");
    EXPECT_EQ(DataHelper::RiddleCorrectAnswer, 0);
    EXPECT_EQ(DataHelper::CurStake, 25);
    EXPECT_EQ(DataHelper::RiddleCategory, "ИСТОРИЯ");
    EXPECT_EQ(DataHelper::RiddleTip, "Подсказка");
    EXPECT_EQ(DataHelper::RiddlerName, "Анна");
    EXPECT_EQ(DataHelper::RiddlerIsBot, 0);
    EXPECT_EQ(DataHelper::CurRiddleLanguage, "RUSSIAN");
    EXPECT_EQ(DataHelper::OpponentAvatarID, 7);
    EXPECT_TRUE(DataHelper::RiddlerISFRIEND);
    EXPECT_EQ(DataHelper::RiddleLevel, 1);
    EXPECT_EQ(DataHelper::RiddleType, "ONLINE");
    EXPECT_TRUE(log().Contains("Доступ разрешен. Загадка получена!"));
    // CurrentScene names the target as soon as the hit is parsed, while the load itself comes
    // later. That is why the active scene is checked after another 1.1 s, and the search flag
    // stays set in between so that no second search can start.
    EXPECT_EQ(DataHelper::CurrentScene, "PlayRiddle");
    EXPECT_TRUE(ContinueGame::CoroutineStarted) << "until the play screen takes over";
    Advance(1.1);
    EXPECT_EQ(Scene(), "PlayRiddle");
}

// All five replies end in the same message, and a damaged hit must not throw or open the game with
// half-filled fields. The menu is opened once for the whole table, so a search flag left set by
// one case would block the press of the next.
TEST_F(SearchTest, AMissShowsItsMessageAndTheNextSearchMayStart) {
    const struct {
        const char* reply;
    } cases[] = {{"NOT FOUND"},
                 {""},
                 // An empty question counts as none found.
                 {"ACCESS GRANTED|901|55|1234|ЗАГАДКА||ОТВЕТ||||0|25|ИСТОРИЯ|||0|RUSSIAN|7|0"},
                 // A damaged hit too: short, or a word where a number goes.
                 {"ACCESS GRANTED|901|55|1234|ЗАГАДКА|Вопрос"},
                 {"ACCESS GRANTED|x|55|1234|ЗАГАДКА|Вопрос|ОТВЕТ||||0|25|ИСТОРИЯ|||0|RUSSIAN|7|0"}};
    Open("Main");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        server().Reply("/find_riddle.php", c.reply);
        Play();
        Advance(0.1);
        EXPECT_EQ(Message(),
                  "Загадки с выбранными фильтрами не найдены! \n Измените пожалуйста фильтры и повторите попытку!");
        EXPECT_FALSE(ContinueGame::CoroutineStarted);
        EXPECT_EQ(DataHelper::CurrentScene, "Main");
        // Message() returns text while the error panel is open, so closing it here makes the next
        // case show a message of its own.
        Hub().CloseError();
        // Three seconds is longer than both the 2 s after which a search closes the screen and the
        // delay of a scene load, so a late effect of the finished search would show in the scene
        // check.
        Advance(3);
        EXPECT_EQ(Scene(), "Main");
    }
    // One request for each of the five cases: a press swallowed by a stuck flag would lower the
    // count.
    EXPECT_EQ(server().Count("/find_riddle.php"), 5);
    EXPECT_TRUE(log().Contains("Загадки не найдены!"));
}

// A request that fails is told apart from an empty result: it has its own text and an error in the
// log, yet it frees the play button just as a miss does.
TEST_F(SearchTest, ATransportErrorShowsTheOfflineMessage) {
    DataHelper::CurLanguage = "English";
    server().Fail("/find_riddle.php");
    Open("Main");
    Play();
    Advance(0.1);
    EXPECT_EQ(Message(), "An error occurred when retrieving the puzzles!\n Maybe you're not online!");
    EXPECT_TRUE(log().ContainsError("riddle search"));
    EXPECT_FALSE(ContinueGame::CoroutineStarted);
}

// Timeline from the press: the screen closes at 2 s, the reply comes at 3 s. The checks stand at
// 1.9 s (still open), 2.3 s (closed, indicator up) and 3.3 s (miss handled, open again).
TEST_F(SearchTest, ASlowReplyFindsTheScreenClosedAndAMissReopensIt) {
    server().On("/find_riddle.php", FakeReply::Text("NOT FOUND").After(3));
    Open("Main");
    // Clips played while the menu opened would otherwise stand in front of the ones compared
    // below.
    eng().ClearAnimationLog();
    Play();
    Advance(1.9);
    EXPECT_FALSE(Search().ClosingBegins);
    EXPECT_EQ(Played("QuestionBlock"), "");
    Advance(0.4);
    EXPECT_TRUE(Search().ClosingBegins);
    EXPECT_EQ(Played("QuestionBlock"), "StandartSliderUp");
    EXPECT_TRUE(engine::Find("BigGear") != nullptr) << "the loading indicator is up";
    EXPECT_EQ(engine::Find("GearText")->GetComponent<engine::Text>()->text, "Идёт поиск подходящих загадок...");

    // A second press while the search runs does nothing.
    Hub().PlayRiddle();
    // The clock is now at 3.3 s, past the reply. A single request shows that the second press was
    // ignored, not queued until the first search ended.
    Advance(1);
    EXPECT_EQ(server().Count("/find_riddle.php"), 1);
    EXPECT_EQ(Played("QuestionBlock"), "StandartSliderUp,StandartSliderDown") << "reopened after the miss";
    EXPECT_EQ(engine::Find("BigGear"), nullptr);
    EXPECT_FALSE(ContinueGame::CoroutineStarted);
}

TEST_F(SearchTest, ANewSearchSoonAfterAMissClosesTheScreenOnItsOwnTime) {
    Open("Main");
    server().Reply("/find_riddle.php", "NOT FOUND");
    Play();
    Advance(0.5);  // the miss
    Hub().CloseError();
    server().On("/find_riddle.php", FakeReply::Text("NOT FOUND").After(5));
    Play();  // t = 0.5: this search closes the screen at t = 2.5, not at the first one's t = 2
    eng().ClearAnimationLog();
    // Now t = 2.3, between the first search's closing time of 2 and the second's of 2.5. A timer
    // left running by the first search would already have closed the screen.
    Advance(1.8);
    EXPECT_FALSE(Search().ClosingBegins);
    EXPECT_EQ(Played("QuestionBlock"), "");
    // At t = 2.7 the second search's own 2 s are over, while its reply is not due until t = 5.5.
    Advance(0.4);
    EXPECT_TRUE(Search().ClosingBegins);
    EXPECT_EQ(Played("QuestionBlock"), "StandartSliderUp");
}

// The hit comes at 0.5 s and the load takes about a second more, so the game is up by 1.6 s, ahead
// of the 2 s mark at which the screen would close.
TEST_F(SearchTest, AQuickHitLoadsTheGameBeforeTheScreenClosesBehindTheIndicator) {
    server().On("/find_riddle.php", FakeReply::Text(searchtest::kHit).After(0.5));
    Open("Main");
    Play();
    Advance(1.6);
    EXPECT_EQ(Scene(), "PlayRiddle");
}

// Option 0 of a dropdown means no filter, and its field is left out of the request, as in the
// first case. Other options are sent by position in fixed server words: with the English
// interface, topic 1 is shown from the English list but travels as ИСТОРИЯ, the first entry of the
// Russian one.
TEST_F(SearchTest, TheFiltersTravelInRussianAndTheLanguageInEnglish) {
    struct Case {
        const char* language;  // interface
        int type, lang, topic;  // option indexes
        const char* min;
        const char* max;
        Fields expected;
    };
    const Case cases[] = {
        {"Russian", 0, 0, 0, "1", "100",
         {{"playerid", "42"}, {"costmin", "1"}, {"costmax", "100"}, {"moderation", "1"}}},
        {"Russian", 2, 1, 2, "10", "60",
         {{"playerid", "42"},
          {"costmin", "10"},
          {"costmax", "60"},
          {"moderation", "1"},
          {"language", "RUSSIAN"},
          {"typeofriddle", "ВИКТОРИНА"},
          {"topic", "НАУКА"}}},
        {"English", 3, 2, 1, "5", "50",
         {{"playerid", "42"},
          {"costmin", "5"},
          {"costmax", "50"},
          {"moderation", "1"},
          {"language", "ENGLISH"},
          {"typeofriddle", "СЕКРЕТ"},
          {"topic", "ИСТОРИЯ"}}},
    };
    server().Reply("/find_riddle.php", "NOT FOUND");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.type));
        // The language is set before the menu opens, so the menu starts in the language of the
        // case.
        DataHelper::CurLanguage = c.language;
        Open("Main");
        OpenSettings();
        ASSERT_TRUE(engine::ui::SelectOption("TypeDropDown", c.type));
        ASSERT_TRUE(engine::ui::SelectOption("LanguageDropDown", c.lang));
        ASSERT_TRUE(engine::ui::SelectOption("TopicDropDown", c.topic));
        ASSERT_TRUE(engine::ui::Type("CostMinInput", c.min));
        ASSERT_TRUE(engine::ui::Type("CostMaxInput", c.max));
        // The settings panel is still open and its OK button was never clicked, so the search
        // takes the filters from the controls as they stand, not from stored choices.
        Play();
        // The request is recorded during the click, so no time has to pass first. Fields is a
        // vector of pairs, so the comparison covers the order of the fields and finds extra ones
        // too.
        EXPECT_EQ(server().Last("/find_riddle.php").fields, c.expected);
        Advance(0.1);
        Hub().CloseError();
        Advance(1.2);
    }
}

// A maximum of 0 or 150 becomes 100, and a minimum of 0 or -5 becomes 1. When the two cross, the
// minimum gives way: with 50 already in the maximum box, typing 80 as the minimum leaves 50 and
// 50.
TEST_F(SearchTest, TheCostRangeStaysBetweenOneAndAHundred) {
    const struct {
        const char* min;
        const char* max;
        const char* shownMin;
        const char* shownMax;
    } cases[] = {
        {"1", "0", "1", "100"},   {"1", "150", "1", "100"}, {"0", "100", "1", "100"},
        {"80", "50", "50", "50"}, {"-5", "20", "1", "20"},  {"abc", "40", "", "40"},
        {"30", "", "30", ""},
    };
    Open("Main");
    OpenSettings();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.min) + ".." + c.max);
        // Typed in this order: the maximum first, then the minimum. Letters are refused by
        // the number boxes, and an empty box leaves the other as it is.
        ASSERT_TRUE(engine::ui::Type("CostMaxInput", c.max));
        ASSERT_TRUE(engine::ui::Type("CostMinInput", c.min));
        EXPECT_EQ(Filters().CostMinInput->text(), c.shownMin);
        EXPECT_EQ(Filters().CostMaxInput->text(), c.shownMax);
        // Back to the full range, so that the next maximum is judged against a minimum of 1.
        // Without this the 50 left by the 80..50 case would meet the next case's maximum of 20.
        ASSERT_TRUE(engine::ui::Type("CostMinInput", "1"));
        ASSERT_TRUE(engine::ui::Type("CostMaxInput", "100"));
    }
}

// Topic and type are stored as their text, the language and duel filters as option indexes. Stored
// costs outside the range are corrected as they are shown: "0" appears as 1 and an empty maximum
// as 100.
TEST_F(SearchTest, TheStoredFiltersComeBackAndOnlyChangesAreStored) {
    engine::Prefs::SetString("TopicDropDownAnswer", "НАУКА");
    engine::Prefs::SetString("TypeDropDownAnswer", "ВИКТОРИНА");
    SetInt("LanguageDropDownAnswerInt", 2);
    SetInt("PVPDropDownAnswer", 1);
    engine::Prefs::SetString("MinCostAnswer", "0");
    engine::Prefs::SetString("MaxCostAnswer", "");
    Open("Main");
    EXPECT_EQ(Filters().TopicDropDown->caption, "НАУКА");
    EXPECT_EQ(Filters().TypeDropDown->caption, "ВИКТОРИНА");
    EXPECT_EQ(Filters().LanguageDropDown->caption, "АНГЛИЙСКИЙ");
    EXPECT_EQ(Filters().PVPTypeDropDown->caption, "ПРЕВОСХОДСТВО");
    EXPECT_EQ(Filters().CostMinInput->text(), "1");
    EXPECT_EQ(Filters().CostMaxInput->text(), "100");
    // The two topics of the fixture's list plus the entry for any topic.
    EXPECT_EQ(Filters().TopicDropDown->options.size(), 3u);

    // Opened and closed without a change: nothing is written.
    OpenSettings();
    ASSERT_TRUE(engine::ui::Click("AnswerSettingsOk"));
    // The boxes show 1 and 100, yet the stored "0" and empty text stay: the correction made for
    // display does not count as a change by the player.
    EXPECT_EQ(engine::Prefs::GetString("MinCostAnswer"), "0");
    EXPECT_EQ(engine::Prefs::GetString("MaxCostAnswer"), "");

    Advance(1.1);
    OpenSettings();
    ASSERT_TRUE(engine::ui::SelectOption("LanguageDropDown", 1));
    ASSERT_TRUE(engine::ui::Type("CostMaxInput", "70"));
    ASSERT_TRUE(engine::ui::Click("AnswerSettingsOk"));
    EXPECT_EQ(GetInt("LanguageDropDownAnswerInt"), 1);
    EXPECT_EQ(engine::Prefs::GetString("MaxCostAnswer"), "70");
    // The topic was not touched, so it keeps its stored value while the two changed filters are
    // written.
    EXPECT_EQ(engine::Prefs::GetString("TopicDropDownAnswer"), "НАУКА");
}

// The two lists number their options differently: index 1 is English in LanguageDrop, the
// interface setting, but Russian in LanguageDropDown, the riddle filter. A shared stored value or
// handler would let one choice overwrite the other.
TEST_F(SearchTest, TheInterfaceLanguageAndTheLanguageFilterKeepTheirOwnChoice) {
    SetInt("LanguageDropDownAnswerInt", 0);
    Open("Main");
    // The interface switches to English from the settings panel.
    ASSERT_TRUE(engine::ui::Click("ScoreArrow"));
    ASSERT_TRUE(engine::ui::Click("ScoreSettingsButton"));
    ASSERT_TRUE(engine::ui::SelectOption("LanguageDrop", 1));
    EXPECT_EQ(DataHelper::CurLanguage, "English");
    Advance(1.1);
    Frame();
    ASSERT_EQ(Scene(), "Main");
    // The default of -1 tells a stored 0 from a missing key, which a default of 0 would hide.
    EXPECT_EQ(GetInt("LanguageDropDownAnswerInt", -1), 0) << "the filter still searches any language";
    EXPECT_EQ(Filters().LanguageDropDown->caption, "ANY");

    // Choosing Russian riddles leaves the interface in English.
    OpenSettings();
    ASSERT_TRUE(engine::ui::SelectOption("LanguageDropDown", 1));
    ASSERT_TRUE(engine::ui::Click("AnswerSettingsOk"));
    EXPECT_EQ(GetInt("LanguageDropDownAnswerInt"), 1);
    EXPECT_EQ(DataHelper::CurLanguage, "English");
    EXPECT_EQ(engine::Prefs::GetString("CurLanguage"), "English");
}

// ---------------------------------------------------------------- the exit check

TEST_F(SearchTest, TheExitCheckRunsFirstWhenDueAndItsReplyDecidesTheSearch) {
    struct Case {
        const char* name;
        std::optional<std::string> reply;  // nullopt: transport error
        int sessionWinned;
        bool searched;
        bool stillDue;
        int score;  // afterwards (starts at 500)
        int achievementPosts;
    };
    // A settled reply replaces the score with its number, cut to a whole one: 120.7 gives 120, and
    // -40 is accepted. Achievements are posted when such a reply meets a SessionWinned of 0. A
    // reply that cannot be read stops the search and clears the due flag without touching the
    // score, while a transport error lets the search go on and keeps the check due for later.
    const Case cases[] = {
        {"none open", "NoExitsFind", 1, true, false, 500, 0},
        {"settled after a loss", "DONE|120.7|3", 1, true, false, 120, 0},
        {"settled after a desertion", "DONE|120.7", 0, true, false, 120, 3},
        {"settled as a whole number", "DONE|-40", 1, true, false, -40, 0},
        {"not understood", "WHAT", 1, false, false, 500, 0},
        {"settled but damaged", "DONE|lots", 1, false, false, 500, 0},
        {"settled but cut", "DONE", 0, false, false, 500, 0},
        {"unreachable", std::nullopt, 1, true, true, 500, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The counts below are per case, so requests of the previous one must go.
        server().ClearRequests();
        DataHelper::Score = 500;
        DataHelper::NeedToCheckExit = false;  // the menu's own entry check has nothing to do
        SetInt("SessionWinned", c.sessionWinned);
        if (c.reply)
            server().Reply("/check_exit.php", *c.reply);
        else
            server().Fail("/check_exit.php");
        server().Reply("/find_riddle.php", "NOT FOUND");
        server().Reply("/save_achieve_progress.php", "fail");
        Open("Main");
        // Raised after the menu has opened, so the check is started by the press of the play
        // button and not by the menu's entry.
        DataHelper::NeedToCheckExit = true;
        Play();
        Play();  // a second press while the check is out
        Advance(0.2);

        EXPECT_EQ(server().Count("/check_exit.php"), 1);
        const auto check = server().Last("/check_exit.php");
        EXPECT_EQ(check.fields, (Fields{{"playerid", "42"}, {"sessionwinned", std::to_string(c.sessionWinned)}}));
        EXPECT_EQ(server().Count("/find_riddle.php"), c.searched ? 1 : 0);
        EXPECT_EQ(DataHelper::NeedToCheckExit, c.stillDue);
        EXPECT_EQ(DataHelper::Score, c.score);
        // SessionWinned is reset to 0 once a reply has been understood, which in this table is
        // when a reply came and the search followed. After an unreadable reply or a transport
        // error it keeps the value the case set.
        EXPECT_EQ(GetInt("SessionWinned", -1), c.reply && c.searched ? 0 : c.sessionWinned);
        EXPECT_EQ(server().Count("/save_achieve_progress.php"), c.achievementPosts);
        EXPECT_FALSE(ContinueGame::CoroutineStarted) << "the play button works again";
        EXPECT_EQ(Message(), c.searched ? "Загадки с выбранными фильтрами не найдены! \n Измените пожалуйста фильтры "
                                          "и повторите попытку!"
                                        : "")
            << "the exit check itself shows nothing";
    }
}

// The client still believes in 500 while the server holds 470. A save built on the local number
// would write 510 and give the 30 coins back, so the save must start from the server's total.
TEST_F(SearchTest, APenaltyWhoseReplyIsLostIsNotUndoneByTheNextSave) {
    vtest::ServerTotal bank(server(), 500);
    DataHelper::Score = 500;
    // The server settles the abandoned game (30 coins), but its answer is lost.
    server().On("/check_exit.php", [&](const engine::web::Request&) {
        // The total changes before the error is returned, as when the server has done its work and
        // the answer gets lost on the way.
        bank.total -= 30;
        return vtest::FakeReply::Error();
    });
    server().Reply("/find_riddle.php", "NOT FOUND");
    Open("Main");
    DataHelper::NeedToCheckExit = true;
    Play();
    Advance(0.5);
    ASSERT_EQ(server().Count("/find_riddle.php"), 1);
    EXPECT_EQ(DataHelper::Score, 500);
    // The save asks for the total first, gets 470, sends that as prevvalue and adds 10, so server
    // and client meet at 480.
    DataHelper::UpdateScore(10);  // the next score save
    Advance(1);
    EXPECT_EQ(server().Count("/top_user.php"), 1);
    EXPECT_EQ(FakeServer::Field(server().Last("/save_info.php"), "prevvalue"), "470");
    EXPECT_EQ(bank.total, 480);
    EXPECT_EQ(DataHelper::Score, 480);
}

TEST_F(SearchTest, ADesertionCountsTowardsItsAchievements) {
    AchievementData::AchieveProgress_Desertir = 2;
    AchievementData::AchieveProgress_Granit = 4;
    AchievementData::Achieve_CheredaPobed = true;  // done: not sent again
    // Unlike in the table of exit checks, the check is already due when the menu opens, so the
    // menu's entry check finds it waiting.
    DataHelper::NeedToCheckExit = true;
    SetInt("SessionWinned", 0);
    server().Reply("/check_exit.php", "DONE|300");
    server().Reply("/find_riddle.php", "NOT FOUND");
    server().Reply("/save_achieve_progress.php", "fail");
    Open("Main");
    Play();
    Advance(0.2);
    std::vector<std::pair<std::string, std::string>> sent;
    for (const auto& r : server().requests())
        if (r.url.find("/save_achieve_progress.php") != std::string::npos)
            sent.emplace_back(*FakeServer::Field(r, "achieveid"), *FakeServer::Field(r, "progressamount"));
    // Both counters go up by one, 2 to 3 and 4 to 5. Comparing the whole list also shows that the
    // finished achievement, the third post in the desertion case of the exit check table, was left
    // out.
    EXPECT_EQ(sent, (std::vector<std::pair<std::string, std::string>>{{"Desertir", "3"}, {"Granit", "5"}}));
    EXPECT_TRUE(log().Contains("Сессии завершены не корректно! С игрока списаны очки!"));

    // Offline play never asks.
    server().ClearRequests();
    // The check is due again, so its absence from the requests comes from the offline flag alone.
    // The riddle search itself is still sent.
    DataHelper::NeedToCheckExit = true;
    DataHelper::OFFLINEGAME = true;
    Open("Main");
    Play();
    Advance(0.2);
    EXPECT_EQ(server().Count("/check_exit.php"), 0);
    EXPECT_EQ(server().Count("/find_riddle.php"), 1);
}

TEST_F(SearchTest, TheDuelButtonStartsADuelWithTheSameFilters) {
    // The lobby is another screen's; the button stays greyed out until a lobby exists.
    if (!engine::Scenes::Has("Lobby")) {
        Open("Main");
        EXPECT_FALSE(engine::ui::Click("DuelButton"));
        EXPECT_EQ(DataHelper::CurrentScene, "Main");
        // An empty builder is enough to make the scene known. The menu is opened again below
        // because the button was greyed out in the one already open.
        engine::Scenes::Register("Lobby", [] {});
    }
    Open("Main");
    OpenSettings();
    ASSERT_TRUE(engine::ui::SelectOption("PVPDropDown", 2));
    ASSERT_TRUE(engine::ui::SelectOption("TypeDropDown", 1));
    ASSERT_TRUE(engine::ui::Click("AnswerSettingsOk"));
    ASSERT_TRUE(engine::ui::Click("DuelButton"));
    EXPECT_EQ(DataHelper::RiddleType, "PVPONLINE");
    EXPECT_EQ(DataHelper::RiddleGameType, "ЗАГАДКА");
    EXPECT_EQ(DataHelper::FriendID, 0);
    EXPECT_EQ(DataHelper::DuelLanguage, "");
    // The third duel option, index 2, is handed to the session as game type 3, so this value
    // counts from one.
    EXPECT_EQ(MultiplayerSession::PVPGameType, 3);
    EXPECT_EQ(DataHelper::CurrentScene, "Lobby");

    // A friend's duel carries the invitation's language.
    Open("Main");
    FriendsController::DuelLanguage = "ENGLISH";
    // Called directly with the friend's id, where the duel button gave 0 for a duel with no chosen
    // friend.
    Filters().StartOnlineSession(99);
    EXPECT_EQ(DataHelper::FriendID, 99);
    EXPECT_EQ(DataHelper::DuelLanguage, "ENGLISH");
    // A static member outlives the fixture, so the invitation's language is cleared before another
    // test can start a duel with it.
    FriendsController::DuelLanguage.clear();
}

}  // namespace
