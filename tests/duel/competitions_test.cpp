// The monthly competitions on the main menu: last month's results on a scroll once per
// run, the rules scrolls, the update offer, and the buttons each role sees.
#include <algorithm>
#include <optional>
#include <string>

#include "core/UISwipe.h"
#include "tests/duel/mainmenu_support.h"

namespace {

using menutest::Fields;
using menutest::kProgressSave;
using menutest::kResults;
using vtest::FakeReply;
using vtest::FakeServer;

// Opens the main menu against prepared server replies and checks what the competition scroll, the
// progress panel, the update offer and the role buttons do. The helpers reduce the scroll to
// values that can be compared: its visible texts, its single emblem and the number of times it
// rose. That the results were already asked for is kept in static state that outlives
// Open("Main"), so tables of cases call ResetStatics before each opening. Simulated time then
// carries a scroll through showing, fading and closing.
class CompetitionsTest : public menutest::MainMenuTest {
protected:
    bool ScrollUp() { return Shown(Ft().ScrollImage); }
    // The scroll as the player reads it: the shown texts from top to bottom.
    std::string Scroll() {
        FinishTournament& f = Ft();
        std::string out;
        // The order of this list is the order of the expected strings. Hidden texts are left out,
        // so comparing the result also proves that nothing else is visible.
        for (const auto& t : {f.TournamentType, f.PlaceMIDDLE, f.Place1Text, f.Place2Text, f.Place3Text,
                              f.PlaceMYText, f.WinPointsText, f.DescriptionMIDDLE, f.UpdateDescription,
                              f.BottomQuestion})
            if (Shown(t)) out += (out.empty() ? "" : " | ") + t->text;
        return out;
    }
    // Returns 1 to 3 for the one emblem shown, 0 for none and -1 for several, so an emblem left
    // over from an earlier scroll cannot pass as the right one.
    int Emblem() {
        FinishTournament& f = Ft();
        int shown = 0, which = 0;
        for (int k = 1; k <= 3; ++k) {
            const auto& e = k == 1 ? f.TournamentType1Image : k == 2 ? f.TournamentType2Image : f.TournamentType3Image;
            // The comma keeps both assignments under the condition.
            if (Shown(e)) ++shown, which = k;
        }
        return shown == 1 ? which : shown == 0 ? 0 : -1;
    }
    int Raised() {
        int n = 0;
        // Counts from the last ClearAnimationLog, not from the start of the current scroll.
        for (const auto& p : eng().animationLog())
            if (p.object == "TOURNAMENT_info" && p.clip == "RiseObject") ++n;
        return n;
    }
    void Swipe(const char* object) {
        engine::GameObject* o = engine::Find(object);
        // A fatal assertion leaves only this helper; the calling test goes on. It protects the
        // call below from a null object.
        ASSERT_NE(o, nullptr) << object;
        o->GetComponent<UISwipe>()->Swipe(0, -50);
    }
};

// A record of the results reply: name, id, type, place, prize, marker.
std::string Rec(const std::string& name, int id, int type, int place, int prize, const std::string& marker) {
    // The leading bar lets a record follow the count directly: Rec("Борис", 7, 1, 1, 300, "")
    // gives "|Борис|7|1|1|300|". Each record holds six bars, even with an empty marker, provided
    // the name has none.
    return "|" + name + "|" + std::to_string(id) + "|" + std::to_string(type) + "|" + std::to_string(place) + "|" +
           std::to_string(prize) + "|" + marker;
}

TEST_F(CompetitionsTest, TheNewestResultIsShownOnceARunTournamentFirstThenDuelsThenRiddles) {
    const std::string tour = Rec("Борис", 7, 1, 1, 300, "") + Rec("Вера", 8, 1, 2, 200, "");
    const std::string tourSeen = Rec("Борис", 7, 1, 1, 300, "seen") + Rec("Вера", 8, 1, 2, 200, "seen");
    const std::string pvp = Rec("Глеб", 9, 2, 1, 40, "");
    const std::string pvpSeen = Rec("Глеб", 9, 2, 1, 40, "seen");
    const std::string riddle = Rec("", 11, 3, 1, 50, "");
    // Only two places are taken, so the third reads as vacant. The player has id 42 and is in no
    // record, hence the last line.
    const std::string tourScroll =
        "Турнир завершён! | 1 - Борис | 2 - Вера | 3 - Не занято! | Вы не приняли участие в турнире!";
    const std::string pvpScroll = "Завершёно испытание\nВоля к победе! | Победитель:\nГлеб\n\n Он оказался сильнее и "
                                  "искушеннее всех прочих игроков! | Его выигрыш: 40";
    // A winner without a name is shown as Guest and the id plus one: 11 becomes Guest12.
    const std::string riddleScroll = "Завершёно испытание\nИзобретатель! | Победитель:\nGuest12\n\nОн составил "
                                     "наиболее сложные и интересные загадки! | Его выигрыш: 50";
    // An empty scroll text means that no scroll may appear, and a missing reply stands for a
    // failed connection. The count is in records, not competitions: the tournament brings two, so
    // all three together make 4.
    const struct {
        const char* name;
        std::optional<std::string> reply;
        std::string scroll;
        int emblem;
    } cases[] = {
        {"all three new", "DONE|4" + tour + pvp + riddle, tourScroll, 1},
        {"the tournament seen", "DONE|4" + tourSeen + pvp + riddle, pvpScroll, 2},
        {"only the riddle test new", "DONE|4" + tourSeen + pvpSeen + riddle, riddleScroll, 3},
        {"an unknown type is skipped", "DONE|2" + Rec("X", 5, 4, 1, 9, "") + riddle, riddleScroll, 3},
        {"all seen", "DONE|3" + tourSeen + pvpSeen, "", 0},
        {"no records", "DONE|0", "", 0},
        {"a negative count", "DONE|-2" + riddle, "", 0},
        {"counts more than it holds", "DONE|2" + riddle, "", 0},
        {"a record cut short", "DONE|1|Вера|8|3|1|50", "", 0},
        {"an id that is not a number", "DONE|1|Вера|x|3|1|50|", "", 0},
        {"a count that is not a number", "DONE|many" + riddle, "", 0},
        {"not understood", "NONE", "", 0},
        {"no connection", std::nullopt, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without the reset, the first case would mark the results as asked for and the later
        // cases would send nothing.
        FinishTournament::ResetStatics();
        server().ClearRequests();
        if (c.reply)
            server().Reply(kResults, *c.reply);
        else
            server().Fail(kResults);
        Open("Main");
        ASSERT_EQ(server().Count(kResults), 1);
        EXPECT_EQ(server().Last(kResults).fields, (Fields{{"playerid", "42"}}));
        Advance(0.1);
        // Checked 0.1 s after opening, and again at 4.1 s, when the scroll is fading but still
        // counts as shown. By 5.2 s it must be gone.
        EXPECT_EQ(ScrollUp(), !c.scroll.empty());
        if (!c.scroll.empty()) {
            EXPECT_EQ(Scroll(), c.scroll);
            EXPECT_EQ(Emblem(), c.emblem);
        }
        EXPECT_EQ(Message(), "-") << "a bad reply shows nothing";
        // Set after a failure or an unreadable reply too, so the menu does not ask again on the
        // next visit.
        EXPECT_TRUE(FinishTournament::ResultsChecked);

        // The scroll fades after 4 s and is gone 1 s later; the next visit asks nothing.
        Advance(4);
        EXPECT_EQ(ScrollUp(), !c.scroll.empty());
        Advance(1.1);
        EXPECT_FALSE(ScrollUp());
        Open("Main");
        Advance(0.1);
        EXPECT_EQ(server().Count(kResults), 1) << "once per run";
        EXPECT_FALSE(ScrollUp());
    }

    // The language switch asks again.
    Hub().LanguageChange();
    // The requests were last cleared at the start of the final case, which sent one; the language
    // switch brings the count to 2.
    ASSERT_TRUE(AdvanceUntil([&] { return server().Count(kResults) == 2; }, 3));
}

TEST_F(CompetitionsTest, TheTournamentScrollTellsThePlayerTheirPlace) {
    const struct {
        const char* name;
        std::string records;
        std::string mine;
        std::string champion;  // the "Champion" progress sent
    } cases[] = {
        {"first", Rec("Anna", 42, 1, 1, 300, "") + Rec("Борис", 7, 1, 2, 200, "") + Rec("Вера", 8, 1, 3, 100, ""),
         "1 - Anna | 2 - Борис | 3 - Вера | Вы выиграли: 300", "1"},
        {"second", Rec("Борис", 7, 1, 1, 300, "") + Rec("Anna", 42, 1, 2, 200, ""),
         "1 - Борис | 2 - Anna | 3 - Не занято! | Вы выиграли: 200", ""},
        {"fifth", Rec("Борис", 7, 1, 1, 300, "") + Rec("Anna", 42, 1, 5, 0, ""),
         "1 - Борис | 2 - Не занято! | 3 - Не занято! | Вы заняли 5 место!", ""},
        {"first, seen before", Rec("Anna", 42, 1, 1, 300, "seen") + Rec("Борис", 7, 1, 2, 200, ""),
         "1 - Anna | 2 - Борис | 3 - Не занято! | Вы выиграли: 300", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FinishTournament::ResetStatics();
        // The progress is set back so that the amount expected for a first place is 1 in every
        // case, whatever an earlier one added.
        AchievementData::AchieveProgress_Champion = 0;
        server().ClearRequests();
        // Six bars make a record, so 18 bars give a count of 3.
        const int n = static_cast<int>(std::count(c.records.begin(), c.records.end(), '|') / 6);
        server().Reply(kResults, "DONE|" + std::to_string(n) + c.records);
        Open("Main");
        Advance(0.1);
        EXPECT_EQ(Scroll(), "Турнир завершён! | " + c.mine);
        std::string champion;
        // The text stays empty when no Champion progress was sent and becomes "?" when a request
        // lacks its amount. In the last case the player's own record is already seen, so nothing
        // is sent, although the unseen second record still raises the scroll.
        for (const auto& r : server().requests())
            if (r.url.ends_with(kProgressSave) && FakeServer::Field(r, "achieveid") == "Champion")
                champion = FakeServer::Field(r, "progressamount").value_or("?");
        EXPECT_EQ(champion, c.champion);
        // Together with the 0.1 s above this passes the 5 s a scroll lasts, so the next case
        // starts with none on screen.
        Advance(5.2);
    }
    // The winners stay for the progress panel.
    EXPECT_EQ(FinishTournament::MainWinnerName1, "Anna");
    // These values come from the last case of the table and are still held after its scroll has
    // gone.
    EXPECT_EQ(FinishTournament::MainWinnerId2, 7);
    EXPECT_EQ(FinishTournament::MainWinnerPrize2, 200);

    // In English.
    FinishTournament::ResetStatics();
    DataHelper::CurLanguage = "English";
    server().Reply(kResults, "DONE|1" + Rec("Борис", 7, 1, 1, 300, ""));
    Open("Main");
    Advance(0.1);
    // Only the fixed wording changes with the language; the winner's name stays as it was sent.
    EXPECT_EQ(Scroll(), "Tournament finished! | 1 - Борис | 2 - Is not occupied! | 3 - Is not occupied! | You did "
                        "not take part in the tournament!");
}

TEST_F(CompetitionsTest, TheResultScrollWaitsForAMessageOnScreen) {
    DataHelper::ShowErrorAtMain = "Не удаётся получить данные о загадках!";
    // The record carries the player's id, 42, under another name. The congratulation shows that
    // the id decides who won.
    server().Reply(kResults, "DONE|1" + Rec("Глеб", 42, 2, 1, 40, ""));
    Open("Main");
    Advance(1);
    EXPECT_FALSE(ScrollUp());
    ASSERT_TRUE(engine::ui::Click("ErrorOkButton"));
    // The message needs time to close before the waiting scroll may rise.
    Advance(1.1);
    ASSERT_TRUE(ScrollUp());
    EXPECT_EQ(Scroll(),
              "Завершёно испытание\nВоля к победе! | Поздравляем!\nВы победили в состязаниях против других игроков! | "
              "Вы выиграли: 40");
}

TEST_F(CompetitionsTest, ARulesScrollShowsOnceUntilItHasFaded) {
    Open("Main");
    Advance(0.1);
    server().Reply(menutest::kProgress, "NONE");
    // The rules buttons are reached through the progress panel, so it is opened first, and the log
    // is cleared afterwards to leave its clips out of the counts.
    ASSERT_TRUE(engine::ui::Click("TournamentProgressButton"));
    Advance(0.1);
    eng().ClearAnimationLog();
    ASSERT_TRUE(engine::ui::Click("RulesPVPButton"));
    EXPECT_EQ(Emblem(), 2);
    EXPECT_EQ(Scroll(),
              "Для победы в испытании Воли необходимо одержать наибольшее количество побед в режиме PVP до 10 числа "
              "каждого месяца!\n\nПобедитель получит дополнительные очки Навыков!");
    Advance(5);
    Ft().ShowDescription(2);
    Ft().ShowDescription(3);
    EXPECT_EQ(Emblem(), 2) << "blocked while the first is up";
    Advance(5.5);
    // A rules scroll stays for about 10 s, longer than the 4 s of a result, and then fades for one
    // more. At 10.5 s it has risen once and begun to fade.
    EXPECT_EQ(Played("TOURNAMENT_info"), "RiseObject,FadeObject");
    Ft().ShowDescription(3);
    EXPECT_EQ(Emblem(), 2) << "still blocked during its fade";
    Advance(0.6);
    // The refused calls were dropped, not queued: nothing rises when the first scroll has gone.
    EXPECT_FALSE(ScrollUp());
    Ft().ShowDescription(1);
    EXPECT_EQ(Emblem(), 1);
    // Two rises, for types 2 and 1. The three refused calls played no clip.
    EXPECT_EQ(Raised(), 2);

    DataHelper::CurLanguage = "English";
    Ft().DirectCloseScroll();
    // An early close also fades for 1 s, and until that is over the next description would be
    // refused.
    Advance(1.1);
    Ft().ShowDescription(3);
    EXPECT_EQ(Scroll(), "\n\nTo win in the test of Inventions, it is necessary that your riddles get the most wins "
                        "before the 20th day of each month!\n\nWinner will get additional Perk Point!");
}

TEST_F(CompetitionsTest, ClosingAScrollStopsOnlyTheScroll) {
    // The results are still on their way when the player swipes a rules scroll away.
    server().On(kResults, FakeReply::Text("DONE|1" + Rec("Глеб", 9, 2, 1, 40, "")).After(3));
    server().Reply(menutest::kProgress, "NONE");
    Open("Main");
    ASSERT_TRUE(engine::ui::Click("TournamentProgressButton"));
    Advance(0.1);
    ASSERT_TRUE(Ft().TournamentProgresON);
    ASSERT_TRUE(engine::ui::Click("RulesTourButton"));
    // The same button closes the panel. The swipe below therefore comes while the panel's closing,
    // the scroll and the results request are all in progress, and may end only the scroll.
    ASSERT_TRUE(engine::ui::Click("TournamentProgressButton"));  // the panel starts closing
    EXPECT_FALSE(Ft().TournamentProgressAnimFinished);
    Swipe("TOURNAMENT_info");
    Advance(1.3);
    EXPECT_FALSE(ScrollUp());
    EXPECT_FALSE(Shown(Ft().TournamentProgressPanel)) << "the panel's close went on";
    EXPECT_TRUE(Ft().TournamentProgressAnimFinished) << "its button works again";
    // About 3.4 s have now passed, so the reply delayed by 3 s has arrived and raised its own
    // scroll.
    Advance(2);
    EXPECT_TRUE(ScrollUp()) << "the results request went on";
    EXPECT_EQ(Emblem(), 2);

    // A notice closed just before: its clean-up goes on too.
    Advance(5.2);
    Ft().DelayedDelta(500, 480, 3);
    Advance(0.1);
    ASSERT_TRUE(Shown(Ft().CongratsText));
    // Closing the notice and raising a scroll at once makes the two overlap. If the swipe stopped
    // the notice's clean-up too, its text and avatar would stay up and ThisIsCongrats would remain
    // set.
    ASSERT_TRUE(engine::ui::Click("ErrorOkButton"));
    Ft().ShowDescription(3);
    Swipe("TOURNAMENT_info");
    Advance(1.1);
    EXPECT_FALSE(Shown(Ft().CongratsText));
    EXPECT_FALSE(Shown(Ft().AvatarImage));
    EXPECT_FALSE(FinishTournament::ThisIsCongrats);
}

TEST_F(CompetitionsTest, TheUpdateOfferLeadsToTheStorePage) {
    DataHelper::UpdateReleased = false;
    Open("Main");
    EXPECT_FALSE(Shown(Start().UpdateButton));

    DataHelper::UpdateReleased = true;
    // The text holds a backslash and an n as two characters, and backslashes before the quotes.
    // The scroll must turn them into a real line break and plain quotes.
    DataHelper::UpdateDescription = "Новые загадки\\nи \\\"дуэли\\\"";
    DataHelper::UpdateDescriptionEng = "New riddles\\nand duels";
    Open("Main");
    ASSERT_TRUE(Shown(Start().UpdateButton));
    ASSERT_TRUE(engine::ui::Click("UpdateButton"));
    EXPECT_EQ(Emblem(), 0);
    EXPECT_EQ(Scroll(), "Важное обновление! | Новые загадки\nи \"дуэли\" | Вы желаете обновиться?");
    // Far longer than the 4 s of a result or the 10 s of the rules, so no timer closes this
    // scroll.
    Advance(30);
    EXPECT_TRUE(ScrollUp()) << "it waits for the player's answer";
    ASSERT_TRUE(engine::ui::Click("UpdateAgree"));
    EXPECT_EQ(services().openedUrls, (std::vector<std::string>{"https://store.test/vardelo"}));
    Advance(1.1);
    EXPECT_FALSE(ScrollUp());
    // The flag must drop with the scroll, or later descriptions would be held back.
    EXPECT_FALSE(Ft().DescriptionShowed);

    DataHelper::CurLanguage = "English";
    Open("Main");
    ASSERT_TRUE(engine::ui::Click("UpdateButton"));
    EXPECT_EQ(Scroll(), "Important update! | New riddles\nand duels | Would you like to update?");
    ASSERT_TRUE(engine::ui::Click("UpdateDecline"));
    Advance(1.1);
    EXPECT_FALSE(ScrollUp());
    // Still the one address from the accepted offer above: declining opens nothing.
    EXPECT_EQ(services().openedUrls.size(), 1u);
}

// ---------------------------------------------------------------- roles

TEST_F(CompetitionsTest, EachRoleSeesItsButtons) {
    const char* const admin[] = {"FinishTournamentButton", "FinishPVPTournamentButton", "FinishRiddleTournamentButton",
                                 "AddNewRiddleButton", "BotMoneyButton"};
    // Moderation is open to all three special roles, the other buttons to the administrator alone.
    const struct {
        const char* name;
        bool isAdmin, isModerator, author;
        bool adminButtons, moderation;
    } cases[] = {
        {"administrator", true, false, false, true, true},
        {"moderator", false, true, false, false, true},
        {"author of riddles", false, false, true, false, true},
        {"player", false, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The roles are set before the menu opens, since its buttons are checked right after that.
        DataHelper::isAdmin = c.isAdmin;
        DataHelper::isModerator = c.isModerator;
        AchievementData::Achieve_Author = c.author;
        Open("Main");
        Frame();
        for (const char* b : admin) EXPECT_EQ(engine::Find(b) != nullptr, c.adminButtons) << b;
        EXPECT_EQ(engine::Find("ModerateRiddleButton") != nullptr, c.moderation);
        // Leaving the menu plays their closing clips.
        eng().ClearAnimationLog();
        Hub().CloseMainScene(1);
        // An empty string means that no clip was played on the button, so leaving the menu must
        // not animate one that this role does not have.
        EXPECT_EQ(Played("FinishTournamentButton"), c.adminButtons ? "LesserEnd" : "");
        EXPECT_EQ(Played("ModerateRiddleButton"), c.moderation ? "ModerationButtonEnd" : "");
    }
}

TEST_F(CompetitionsTest, TheAdministratorsRequestsAreSignedAndSentOncePerPress) {
    DataHelper::isAdmin = true;
    Open("Main");
    Frame();
    // The name comes first and the key after it. In the reverse order the hash would differ from
    // the one sent.
    const std::string hash = DataHelper::RequestHash("Anna" + std::string("k3y"));
    const struct {
        const char* button;
        const char* path;
    } cases[] = {{"FinishTournamentButton", "/finish_tournament.php"},
                 {"FinishPVPTournamentButton", "/finish_tournament_pvp.php"},
                 {"FinishRiddleTournamentButton", "/finish_tournament_riddles.php"},
                 {"BotMoneyButton", "/bot_money.php"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // The reply is held back for 1 s so that the second click falls while the first request is
        // still out.
        server().On(c.path, FakeReply::Text("DONE").After(1));
        ASSERT_TRUE(engine::ui::Click(c.button));
        ASSERT_TRUE(engine::ui::Click(c.button));  // again while it is out
        Advance(0.5);
        EXPECT_EQ(server().Count(c.path), 1);
        EXPECT_EQ(server().Last(c.path).fields, (Fields{{"name", "Anna"}, {"hash", hash}}));
        // 1.1 s after the click the reply is in, and the button accepts a press again.
        Advance(0.6);
        // An empty or unknown reply must free the button just as DONE does. The first press and
        // these three make the 4 counted below.
        for (const char* reply : {"", "WHAT|x", "DONE"}) {
            server().Reply(c.path, reply);
            ASSERT_TRUE(engine::ui::Click(c.button));
            Advance(0.1);
        }
        EXPECT_EQ(server().Count(c.path), 4) << "each press after the reply sends again";
        server().Fail(c.path);
        ASSERT_TRUE(engine::ui::Click(c.button));
        Advance(0.1);
        EXPECT_EQ(Message(), "-") << "the outcome is not shown";
    }
}

}  // namespace
