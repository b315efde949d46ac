// The competition progress panel of the main menu: day counts from the local calendar,
// the leaders of the three competitions, and the ways it closes.
#include <string>

#include "core/UISwipe.h"
#include "tests/duel/mainmenu_support.h"

namespace {

using menutest::Fields;
using menutest::kProgress;

// Seconds in a day, so day arithmetic on the clock is plain addition.
constexpr double kDay = 86400;
constexpr double kJanuary1 = 1798761600.0;  // 2027-01-01 00:00 UTC

// A complete reply. After the tournament heading comes the number of leaders, then six fields for
// each, starting with id and name. The second leader, id 8, has an empty name on purpose. The duel
// and riddle blocks give one leader and then the player's own score. The riddle leader's id, 42,
// is the player's own.
const std::string kFull =
    "TOURNAMENT PROGRESS|2|7|Борис|900|x|y|z|8||800|x|y|z|PVP PROGRESS|9|Глеб|12|MY PVP PROGRESS|3|RIDDLE "
    "PROGRESS|42|Anna|7|MY RIDDLE PROGRESS|7";

// Drives the panel through its button and a settable clock, and reads back the three day counts
// and three leader texts.
class ProgressTest : public menutest::MainMenuTest {
protected:
    // Noon of a day of 2027 (day of the year from 1), local time.
    void SetDay(int dayOfYear, double year = 0) { clock().Set(kJanuary1 + year + (dayOfYear - 1) * kDay + kDay / 2); }
    // Queues the reply before the click, because the click sends the request. The same button
    // closes an open panel, so call this only while the panel is closed. A failed ASSERT here
    // leaves only this helper, and the calling test runs on.
    void OpenPanel(const std::string& reply) {
        server().Reply(kProgress, reply);
        ASSERT_TRUE(engine::ui::Click("TournamentProgressButton"));
        Advance(0.1);
    }
    // The wait outlasts the closing animation, which still shows the panel after 1.1 seconds. With
    // a shorter wait the next click would be ignored.
    void ClosePanel() {
        ASSERT_TRUE(engine::ui::Click("TournamentProgressButton"));
        Advance(1.3);
    }
    // Joins the tournament, duel and riddle counts in that order, so one string in a case covers
    // all three.
    std::string Days() {
        FinishTournament& f = Ft();
        return TextOf(f.TournamentProgressTourDays) + " | " + TextOf(f.TournamentProgressPVPDays) + " | " +
               TextOf(f.TournamentProgressRIDDLEDays);
    }
    std::string Tour() { return TextOf(Ft().TournamentProgressTour); }
    std::string Pvp() { return TextOf(Ft().TournamentProgressPVP); }
    std::string Riddle() { return TextOf(Ft().TournamentProgressRIDDLE); }
};

TEST_F(ProgressTest, TheDayCountsFollowTheLocalCalendar) {
    // Before the 15th the tournament counts 15 minus the day: the 1st gives 14, and 1 reads as
    // "tomorrow". From the 15th it counts the month's last day minus the day: the 30th of 31 gives
    // 1, and here 0 is "tomorrow". Duels count 10 minus the day and riddles 20 minus the day, both
    // with "tomorrow" at 1. Adding 365 days to 2027 lands in 2028, where February has 29 days, so
    // the 28th still has one to go.
    const struct {
        const char* name;
        int dayOfYear;
        double year;  // seconds added for a later year
        const char* language;
        std::string days;
    } cases[] = {
        {"the 1st", 1, 0, "Russian", "До начала:\n 14дн. | До завершения:\n 9дн. | До завершения:\n 19дн."},
        {"the 1st, in English", 1, 0, "English", "Starts in:\n 14d. | Ends in:\n 9d. | Ends in:\n 19d."},
        {"the 9th", 9, 0, "Russian", "До начала:\n 6дн. | Завершится завтра! | До завершения:\n 11дн."},
        {"the 14th", 14, 0, "English", "Starts tomorrow! | Completed! | Ends in:\n 6d."},
        {"the 15th", 15, 0, "Russian", "До завершения:\n 16дн. | Завершено! | До завершения:\n 5дн."},
        {"the 16th", 16, 0, "Russian", "До завершения:\n 15дн. | Завершено! | До завершения:\n 4дн."},
        {"the 19th", 19, 0, "English", "Ends in:\n 12d. | Completed! | Ends tomorrow!"},
        {"the 30th of 31", 30, 0, "English", "Ends in:\n 1d. | Completed! | Completed!"},
        {"the last of 31", 31, 0, "Russian", "Завершится завтра! | Завершено! | Завершено!"},
        {"the last of February", 31 + 28, 0, "English", "Ends tomorrow! | Completed! | Completed!"},
        {"the 28th of a leap February", 31 + 28, 365 * kDay, "English", "Ends in:\n 1d. | Completed! | Completed!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DataHelper::CurLanguage = c.language;
        SetDay(c.dayOfYear, c.year);
        Open("Main");
        // A reply with no blocks at all still gives all the day counts, which come from the clock.
        OpenPanel("NONE");
        ASSERT_TRUE(Ft().TournamentProgresON);
        EXPECT_EQ(Days(), c.days);
        // The request carries the player's id and nothing else, no date included.
        EXPECT_EQ(server().Last(kProgress).fields, (Fields{{"playerid", "42"}}));
    }
    // Local time decides the day: late on the 15th in UTC is already the 16th here.
    clock().Set(kJanuary1 + 14 * kDay + 23 * 3600);
    // 23:00 on the 15th plus two hours is 01:00 on the 16th, so the counts are 31 - 16 = 15 and 20
    // - 16 = 4. The text is English because the last case above left that language set.
    clock().SetLocalOffset(2 * 3600);
    Open("Main");
    OpenPanel("NONE");
    EXPECT_EQ(Days(), "Ends in:\n 15d. | Completed! | Ends in:\n 4d.");
}

TEST_F(ProgressTest, TheLeadersOfEachCompetitionAreShown) {
    SetDay(16);
    Open("Main");
    OpenPanel(kFull);
    // A leader without a name is shown as "Guest" and the id plus one, so id 8 becomes Guest9. The
    // third place is not in the reply and gets the "no challenger" line.
    EXPECT_EQ(Tour(), "Лидеры турнира:\n1 - Борис\n2 - Guest9\n\n3 - нет претендента!");
    EXPECT_EQ(Pvp(), "Лидер испытания\nВоля к Победе:\n\nГлеб!\n\nЕго счет: 12\nВаш счёт: 3");
    // The leader's id equals the player's, so the text addresses the player and gives one score
    // instead of two.
    EXPECT_EQ(Riddle(), "Вы лидер испытания\nИзобретатель!\n\nВаш счет: 7");
    ClosePanel();

    // A missing tournament block reads as no challengers, while a missing duel or riddle block
    // leaves its text empty. An own score that is empty or absent counts as 0. The case on the
    // 10th sends the full reply again, and only the tournament text differs from that of the 16th.
    const struct {
        const char* name;
        int day;
        const char* language;
        std::string reply;
        std::string tour, pvp, riddle;
    } cases[] = {
        {"one leader", 20, "Russian", "TOURNAMENT PROGRESS|1|7|Борис|900|x|y|z",
         "Лидеры турнира:\n1 - Борис\n\n2 - нет претендента!\n3 - нет претендента!", "", ""},
        {"no tournament block, the player leads the duels", 20, "English",
         "PVP PROGRESS|42|Anna|12|MY PVP PROGRESS|12|RIDDLE PROGRESS|9|Глеб|5",
         "The leaders of tournament:\n\nThere are no challengers!",
         "You are the leader of the test\nThe will to win!\n\nYour score:12",
         "Leader of the test\nInventor:\n\nГлеб!\n\nHis score:5\nYour score:0"},
        {"no leaders, own scores empty", 20, "Russian",
         "TOURNAMENT PROGRESS|0|PVP PROGRESS|9||12|MY PVP PROGRESS||RIDDLE PROGRESS|9|Глеб|5",
         "Лидеры турнира:\n\nПретендентов нет!",
         "Лидер испытания\nВоля к Победе:\n\nGuest10!\n\nЕго счет: 12\nВаш счёт: 0",
         "Лидер испытания\nИзобретатель:\n\nГлеб!\n\nЕго счет: 5\nВаш счёт: 0"},
        {"before the 16th: no winners last month", 10, "Russian", kFull,
         "Турнир не проводился!\n1 - Не определен!\n2 - Не определен!\n3 - Не определен!",
         "Лидер испытания\nВоля к Победе:\n\nГлеб!\n\nЕго счет: 12\nВаш счёт: 3", "Вы лидер испытания\nИзобретатель!\n\nВаш счет: 7"},
        {"the riddle block alone", 20, "Russian", "RIDDLE PROGRESS|9|Глеб|5",
         "Лидеры турнира:\n\nПретендентов нет!", "", "Лидер испытания\nИзобретатель:\n\nГлеб!\n\nЕго счет: 5\nВаш счёт: 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DataHelper::CurLanguage = c.language;
        SetDay(c.day);
        Open("Main");
        OpenPanel(c.reply);
        EXPECT_EQ(Tour(), c.tour);
        EXPECT_EQ(Pvp(), c.pvp);
        EXPECT_EQ(Riddle(), c.riddle);
    }

    // Last month's winners from this run's results, before the 16th.
    FinishTournament::MainWinnerName1 = "Борис";
    FinishTournament::MainWinnerId1 = 7;
    FinishTournament::MainWinnerName3 = "Вера";
    FinishTournament::MainWinnerId3 = 8;
    DataHelper::CurLanguage = "English";
    SetDay(3);
    Open("Main");
    OpenPanel(kFull);
    // The leaders in the reply are passed over at this date. The second winner was never set, so
    // that place alone gets the placeholder.
    EXPECT_EQ(Tour(), "Winners of the tournament:\n\n1 - Борис\n2 - Indefined!\n3 - Вера");
}

TEST_F(ProgressTest, ABadReplyFillsWhatCameBeforeAndShowsNothingWrong) {
    // Blocks are handled in order, and a text changes only once its own block has been read whole.
    // A duel block that breaks off therefore keeps the old duel text, though the tournament text
    // before it has already become "no challengers". The huge count is the largest 32-bit int, so
    // multiplying it by the fields per leader would overflow.
    const struct {
        const char* name;
        std::string reply;
        bool tour, pvp, riddle;  // which texts changed from the full reply's
    } cases[] = {
        {"counts more leaders than it holds", "TOURNAMENT PROGRESS|3|7|Борис|900|x|y|z", false, false, false},
        {"a count that is not a number", "TOURNAMENT PROGRESS|abc|7|Борис", false, false, false},
        {"a leader id that is not a number", "TOURNAMENT PROGRESS|1|x|Борис|900|x|y|z", false, false, false},
        {"a duel leader id that is not a number", "PVP PROGRESS|x|Глеб|12|RIDDLE PROGRESS|9|Глеб|5", true, false,
         false},
        {"the own duel score cut off", "PVP PROGRESS|9|Глеб|12|MY PVP PROGRESS", true, false, false},
        {"a riddle block cut short", "PVP PROGRESS|9|Глеб|15|RIDDLE PROGRESS|9|Глеб", true, true, false},
        {"a huge count", "TOURNAMENT PROGRESS|2147483647|7|Борис|900|x|y|z", false, false, false},
    };
    // Past the 16th, so the tournament text comes from the reply and not from last month's
    // winners.
    SetDay(20);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open("Main");
        OpenPanel(kFull);
        // The full reply's texts are the baseline. The panel is reopened in the same scene, so a
        // block that fails to parse leaves exactly these strings in place.
        const std::string tour = Tour(), pvp = Pvp(), riddle = Riddle();
        ClosePanel();
        OpenPanel(c.reply);
        EXPECT_TRUE(Ft().TournamentProgresON) << "the panel opens with its day counts";
        EXPECT_EQ(Tour() != tour, c.tour);
        EXPECT_EQ(Pvp() != pvp, c.pvp);
        EXPECT_EQ(Riddle() != riddle, c.riddle);
        // A malformed reply raises no message, unlike the failed connection below.
        EXPECT_EQ(Message(), "-");
    }
    // No connection: the panel stays closed and the player hears of it; the button tries again.
    Open("Main");
    server().Fail(kProgress);
    ASSERT_TRUE(engine::ui::Click("TournamentProgressButton"));
    Advance(0.1);
    EXPECT_FALSE(Ft().TournamentProgresON);
    EXPECT_FALSE(Shown(Ft().TournamentProgressPanel));
    EXPECT_EQ(Message(), "Возникла ошибка при получении данных о состязаниях!\n Возможно вы не в сети!");
    // Taken after the failed request, so the retry has to add exactly one more.
    const int asked = server().Count(kProgress);
    OpenPanel(kFull);
    EXPECT_EQ(server().Count(kProgress), asked + 1);
    EXPECT_TRUE(Ft().TournamentProgresON);
    EXPECT_TRUE(Shown(Ft().TournamentProgressPanel));
}

TEST_F(ProgressTest, ThePanelClosesByItsButtonASwipeAndTheBackKey) {
    const struct {
        const char* name;
        int way;
    } cases[] = {{"button", 0}, {"swipe up", 1}, {"swipe down", 2}, {"back key", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open("Main");
        eng().ClearAnimationLog();
        OpenPanel("NONE");
        ASSERT_TRUE(Shown(Ft().TournamentProgressPanel));
        EXPECT_EQ(Played("TournamentProgress"), "RiddleTextDown");
        eng().ClearAnimationLog();
        switch (c.way) {
            case 0: ASSERT_TRUE(engine::ui::Click("TournamentProgressButton")); break;
            case 1: engine::Find("TournamentProgress")->GetComponent<UISwipe>()->Swipe(0, 40); break;
            // A little sideways drift must not stop a mostly vertical swipe from closing the
            // panel.
            case 2: engine::Find("TournamentProgress")->GetComponent<UISwipe>()->Swipe(5, -40); break;
            case 3: eng().QueueKey(engine::Key::Escape); break;
        }
        // The queued key takes effect only when a frame runs.
        Frame();
        EXPECT_EQ(Played("TournamentProgress"), "RiddleTextUp");
        // This flag stays false for the whole close, and presses made meanwhile do nothing.
        EXPECT_FALSE(Ft().TournamentProgressAnimFinished);
        // Presses during the close are ignored.
        ASSERT_TRUE(engine::ui::Click("TournamentProgressButton"));
        // Together the two waits place the end of the close between 1.1 and 1.3 seconds: still
        // shown after the first, hidden after the second.
        Advance(1.1);
        EXPECT_TRUE(Shown(Ft().TournamentProgressPanel));
        Advance(0.2);
        EXPECT_FALSE(Shown(Ft().TournamentProgressPanel));
        EXPECT_FALSE(Ft().TournamentProgresON);
        EXPECT_TRUE(Ft().TournamentProgressAnimFinished);
        EXPECT_EQ(DataHelper::CurrentScene, "Main") << "the back key closed the panel only";
        EXPECT_EQ(server().Count(kProgress), 1) << "nothing was asked during the close";
        server().ClearRequests();
        // Opening again asks afresh.
        OpenPanel("NONE");
        EXPECT_TRUE(Ft().TournamentProgresON);
        // Drops the reopening's request, since the next pass expects to count exactly one.
        server().ClearRequests();
    }
}

TEST_F(ProgressTest, TheBackKeyClosesTheRulesOverThePanelBeforeTheMenuIsLeft) {
    // All three buttons open the same scroll, so one set of checks serves for each.
    for (const char* rules : {"RulesTourButton", "RulesPVPButton", "RulesRIDDLEButton"}) {
        SCOPED_TRACE(rules);
        Open("Main");
        OpenPanel("NONE");
        // Lets the panel finish coming down before the rules are opened over it.
        Advance(1.2);
        ASSERT_TRUE(engine::ui::Click(rules));
        ASSERT_TRUE(Shown(Ft().ScrollImage));
        eng().ClearAnimationLog();
        eng().QueueKey(engine::Key::Escape);
        Frame();
        // One press starts both closings in the same frame: the rules fade while the panel goes
        // up.
        EXPECT_EQ(Played("TOURNAMENT_info"), "FadeObject");
        EXPECT_EQ(Played("TournamentProgress"), "RiddleTextUp");
        Advance(1.3);
        EXPECT_FALSE(Shown(Ft().ScrollImage));
        EXPECT_FALSE(Shown(Ft().TournamentProgressPanel));
        EXPECT_EQ(DataHelper::CurrentScene, "Main") << "the back key closed the panels only";
        // With nothing left open, the next press leaves the menu.
        eng().QueueKey(engine::Key::Escape);
        Frame();
        EXPECT_EQ(DataHelper::CurrentScene, "LoginMain");
        Advance(1.5);
    }
}

}  // namespace
