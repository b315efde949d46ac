// The competition progress panel of the main menu: the days left in each of the three
// monthly competitions (from the device's local calendar) and their leaders.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/Buttons.h"
#include "core/DataHelper.h"
#include "duel/FinishTournament.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Log.h"
#include "engine/text/Counted.h"
#include "engine/text/Text.h"
#include "engine/ui/Wired.h"
#include "engine/web/Web.h"

namespace txt = engine::text;

namespace {

const auto LR = DataHelper::LR;

// An empty name falls back to the id plus one, so id 0 gives "Guest1". The sum is done in 64 bits
// because adding 1 to the largest int would overflow.
std::string NameOrGuest(const std::string& name, int id) {
    return name.empty() ? "Guest" + std::to_string(static_cast<int64_t>(id) + 1) : name;
}

// Gives the month's length in the Gregorian calendar: February 2024 and 2000 have 29 days, 2100
// has 28. A month outside 1 to 12 gets 30 before the table is indexed, so the lookup can't run
// past its ends.
int DaysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 30;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

std::string EndsIn(int n) { return LR("До завершения:", "Ends in:") + "\n " + std::to_string(n) + LR("дн.", "d."); }
std::string StartsIn(int n) { return LR("До начала:", "Starts in:") + "\n " + std::to_string(n) + LR("дн.", "d."); }
std::string EndsTomorrow() { return LR("Завершится завтра!", "Ends tomorrow!"); }
std::string Completed() { return LR("Завершено!", "Completed!"); }

// One test's leader and the player's own score.
struct TestBlock {
    // The defaults stand when the reply lacks the part: an own score of "0" is shown to a player
    // for whom no own block was sent.
    int leaderId = 0;
    std::string leader, leaderScore, own = "0";
};

// Reads a test's block at `at` when its marker is there; `next` is where the block after it is looked for.
bool ReadTestBlock(const txt::ReplyFields& f, int at, const char* marker, const char* ownMarker, TestBlock& b,
                   int& next) {
    next = at;
    if (!f.Has(at) || f.Str(at) != marker) return false;
    b.leaderId = f.Int(at + 1);
    b.leader = NameOrGuest(f.Str(at + 2), b.leaderId);
    b.leaderScore = f.Str(at + 3);
    next = at + 4;
    if (f.Has(at + 4) && f.Str(at + 4) == ownMarker) {
        b.own = f.Str(at + 5);
        if (b.own.empty()) b.own = "0";
        next = at + 6;
    }
    return true;
}

// A leading player sees only their own score, taken from the own part of the block and not from
// leaderScore. Everyone else sees the leader's name and score with their own below.
std::string TestText(const TestBlock& b, bool riddle) {
    if (b.leaderId == DataHelper::PlayerID)
        return (riddle ? LR("Вы лидер испытания\nИзобретатель!\n\nВаш счет: ",
                            "You are the leader of the test\nInventor!\n\nYour score:")
                       : LR("Вы лидер испытания\nВоля к Победе!\n\nВаш счет: ",
                            "You are the leader of the test\nThe will to win!\n\nYour score:")) +
               b.own;
    const std::string head =
        riddle ? LR("Лидер испытания\nИзобретатель:\n\n", "Leader of the test\nInventor:\n\n")
               : LR("Лидер испытания\nВоля к Победе:\n\n", "Leader of the test\nThe will to win:\n\n");
    return head + b.leader + LR("!\n\nЕго счет: ", "!\n\nHis score:") + b.leaderScore +
           LR("\nВаш счёт: ", "\nYour score:") + b.own;
}

// Last month's winners of the tournament.
std::string WinnersText() {
    // Reads the statics that hold the last results reply, not the progress reply. An id of 0 means
    // an empty place; the heading depends on first place alone.
    std::string s = FinishTournament::MainWinnerId1 != 0 ? LR("Победители турнира:\n", "Winners of the tournament:\n")
                                                         : LR("Турнир не проводился!", "The tournament was not held!");
    const std::string none = LR("Не определен!", "Indefined!");
    const std::pair<int, const std::string*> places[] = {{FinishTournament::MainWinnerId1, &FinishTournament::MainWinnerName1},
                                                         {FinishTournament::MainWinnerId2, &FinishTournament::MainWinnerName2},
                                                         {FinishTournament::MainWinnerId3, &FinishTournament::MainWinnerName3}};
    for (int k = 0; k < 3; ++k)
        s += "\n" + std::to_string(k + 1) + " - " + (places[k].first == 0 ? none : *places[k].second);
    return s;
}

}  // namespace

// d is the day of the month and D the month's length. For d = 9 and D = 30 the tournament starts
// in 15 - 9 = 6 days, the PvP test has 10 - 9 = 1 left and so ends tomorrow, and the riddle test
// has 20 - 9 = 11. From day 15 the tournament counts down to the month's end, while the tests turn
// to completed on days 10 and 20.
FinishTournament::DayCounts FinishTournament::DayCountTexts(int d, int D) {
    DayCounts c;
    if (d < 15)
        c.tour = 15 - d == 1 ? LR("Начнётся завтра!", "Starts tomorrow!") : StartsIn(15 - d);
    else
        c.tour = D - d == 0 ? EndsTomorrow() : EndsIn(D - d);
    c.pvp = d < 10 ? (10 - d == 1 ? EndsTomorrow() : EndsIn(10 - d)) : Completed();
    c.riddle = d < 20 ? (20 - d == 1 ? EndsTomorrow() : EndsIn(20 - d)) : Completed();
    return c;
}

// One button both opens and closes. Presses are dropped while the closing clip runs, since
// TournamentProgresON is still true then and a press would start a second close.
void FinishTournament::TournamentProgressClick() {
    if (!TournamentProgressAnimFinished) return;
    if (TournamentProgresON) {
        TournamentProgressClose();
        return;
    }
    StartRoutine(ProgressRoutine(), "TournamentProgress");
}

// Only starts the close: the panel stays active and TournamentProgresON stays true until
// ProgressCloseRoutine ends.
void FinishTournament::TournamentProgressClose() {
    if (!TournamentProgresON) return;
    TournamentProgressAnimFinished = false;
    if (TournamentProgressPanel) Buttons::PlayClip(TournamentProgressPanel.get(), "RiddleTextUp");
    StartRoutine(ProgressCloseRoutine(), "TournamentProgressClose");
}

engine::Routine FinishTournament::ProgressCloseRoutine() {
    // The wait leaves the clip time to play; switching the panel off at once would cut it short.
    co_await engine::Seconds(1.2);
    engine::SwitchOn(TournamentProgressPanel, false);
    TournamentProgresON = false;
    TournamentProgressAnimFinished = true;
}

engine::Routine FinishTournament::ProgressRoutine() {
    engine::web::Fields fields = {{"playerid", std::to_string(DataHelper::PlayerID)}};
    // Nothing is shown until the reply arrives, so the panel never opens on a failed request.
    const auto reply = co_await engine::web::Post(PHP_TournamentProgress_Url, std::move(fields));
    if (reply.isError) {
        // The panel stays closed; the player hears of it and may press again.
        engine::LogWarning("competition progress: " + reply.error);
        if (Buttons* hub = Hub())
            hub->MakeAndCloseMessage(2, "Возникла ошибка при получении данных о состязаниях!\n Возможно вы не в сети!",
                                     "An error occurred while getting the competitions' progress!\n"
                                     " Maybe you're not online!");
    } else {
        const engine::LocalDateTime now = engine::Clock::Wall().LocalNow();
        // The day captions come from the device's date alone, so they are set even when the reply
        // turns out to be malformed.
        const DayCounts days = DayCountTexts(now.day, DaysInMonth(now.year, now.month));
        engine::Caption(TournamentProgressTourDays, days.tour);
        engine::Caption(TournamentProgressPVPDays, days.pvp);
        engine::Caption(TournamentProgressRIDDLEDays, days.riddle);
        // The panel counts as open before the reply is parsed, so it can still be closed after a
        // parsing error.
        TournamentProgresON = true;
        engine::SwitchOn(TournamentProgressPanel, true);
        try {
            FillProgress(reply.text);
        } catch (const txt::ReplyError& e) {
            // What was filled before stays; the blocks after it keep their texts.
            engine::LogWarning(std::string("competition progress: malformed reply: ") + e.what());
        }
    }
    // Shared by both outcomes: after a failed request the panel is normally still inactive, and
    // the check then skips the opening clip. After a reply it must already be switched on here.
    if (TournamentProgressPanel && TournamentProgressPanel->activeInHierarchy())
        Buttons::PlayClip(TournamentProgressPanel.get(), "RiddleTextDown");
}

// Walks the reply by position: tournament block, PvP block, riddle block, each starting where the
// one before ended. A ReplyError thrown on the way is caught in ProgressRoutine.
void FinishTournament::FillProgress(const std::string& text) {
    const txt::ReplyFields f(text);
    const engine::LocalDateTime now = engine::Clock::Wall().LocalNow();

    // The tournament's block: its leaders.
    int pvpAt = 0;
    bool tourBlock = false;
    std::vector<std::string> leaders;
    // Without this marker pvpAt stays 0, and the PvP block is looked for at the very start of the
    // reply.
    if (f.Has(0) && f.Str(0) == "TOURNAMENT PROGRESS") {
        tourBlock = true;
        const int count = f.Int(1);
        const int n = txt::ListRows(count, "competition progress");
        // Each record read whole, in order: a reply shorter than its count ends here.
        for (int i = 0; i < n; ++i) {
            // Two header fields, then six per record, of which only the id and name are used here.
            // With two records they start at 2 and 8, and the next block at 2 + 6 * 2 = 14.
            const int at = 2 + 6 * i;
            // Checking the record's last field covers the whole record. Throwing here comes before
            // any of the three leader captions is set, so all of them keep their earlier texts.
            if (!f.Has(at + 5)) throw txt::ReplyError("the tournament block holds fewer records than it counts");
            const int id = f.Int(at);
            leaders.push_back(NameOrGuest(f.Str(at + 1), id));
        }
        pvpAt = count < 1 ? 2 : 2 + 6 * n;
    }
    std::string list = LR("Лидеры турнира:\n", "The leaders of tournament:\n");
    if (!tourBlock || leaders.empty()) {
        list += LR("\nПретендентов нет!", "\nThere are no challengers!");
    } else {
        for (size_t k = 0; k < leaders.size(); ++k) list += std::to_string(k + 1) + " - " + leaders[k] + "\n";
        // Pads the list to three places: one leader gets both filler lines, two leaders get only
        // the third.
        if (leaders.size() == 1) list += LR("\n2 - нет претендента!", "\n2 - no challenger!");
        if (leaders.size() <= 2) list += LR("\n3 - нет претендента!", "\n3 - no challenger!");
    }
    // Before the 16th the tournament is still open for sign-up: last month's winners show.
    engine::Caption(TournamentProgressTour, now.day < 16 ? WinnersText() : list);

    TestBlock pvp, riddle;
    int riddleAt = pvpAt;
    // Also moves riddleAt past the PvP block: from 14 to 20 if the player's own score is included,
    // to 18 if not, and it stays at 14 if there is no PvP block. A test whose block is missing
    // keeps the caption it had.
    if (ReadTestBlock(f, pvpAt, "PVP PROGRESS", "MY PVP PROGRESS", pvp, riddleAt))
        engine::Caption(TournamentProgressPVP, TestText(pvp, false));
    int end = riddleAt;
    if (ReadTestBlock(f, riddleAt, "RIDDLE PROGRESS", "MY RIDDLE PROGRESS", riddle, end))
        engine::Caption(TournamentProgressRIDDLE, TestText(riddle, true));
}
