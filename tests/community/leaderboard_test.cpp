// The leaderboard as a player meets it: the top list and the own row from the server,
// the scroll to the own row, the tournament sign-up, and replies that are cut short.
#include <string>
#include <vector>

#include "community/GetTop.h"
#include "community/bl_TopUserInfo.h"
#include "engine/runtime/Engine.h"
#include "engine/text/Text.h"
#include "tests/community/riddle_support.h"

namespace {

using riddletest::Fields;

// The fake server picks its scripted reply by these paths, and the tests count or look up the
// requests sent under the same ones.
const char* const kTop = "/top.php";
const char* const kTopUser = "/top_user.php";
const char* const kSignUp = "/start_tournament.php";

constexpr double kDay = 86400;
// A whole number of days since 1970 (20819 * 86400), so this is midnight UTC and adding n * kDay
// lands n days after January 1.
constexpr double kJanuary1 = 1798761600.0;  // 2027-01-01, the fake clock's start

// Tests script the replies, open the scene, let the fake clock run and then read the objects that
// were built. The screen asks for the list first; once that is read to its end without the player
// in it, a second request asks for the player's own row. Both replies must therefore be in place
// before the scene opens.
class LeaderBoardTest : public riddletest::RiddleTest {
protected:
    LeaderBoardTest() {
        DataHelper::TournamentAllowed = true;
        DataHelper::SecretKey = "s3cr3t";
        // The default for tests that do not care about the own row: "NONE" adds no row. A test
        // that wants one scripts this path again before opening the board.
        server().Reply(kTopUser, "NONE");
    }
    // Scripts the list before the scene opens, because opening is what sends the request. The half
    // second covers both round trips, list and own row. It overwrites whatever was set for kTop,
    // so a test that makes that path fail has to open the scene itself.
    void OpenBoard(const std::string& topReply) {
        server().Reply(kTop, topReply);
        Open("LeaderBoard");
        Advance(0.5);
    }
    // Looked up anew on each call, so it follows a scene that a test opens again. The board must
    // be open: the result is dereferenced directly.
    GetTop& Board() { return *engine::Find("Canvas")->GetComponent<GetTop>(); }
    // Rows in the order they hang under the table, which is the order of places, with the own row
    // last. Children without a bl_TopUserInfo are passed over.
    std::vector<bl_TopUserInfo*> Rows() {
        std::vector<bl_TopUserInfo*> out;
        for (engine::GameObject* child : Board().TableRanking->children())
            if (auto* row = child->GetComponent<bl_TopUserInfo>()) out.push_back(row);
        return out;
    }
    // What a row shows: place, name, wins, losses, score, rating, badge.
    static std::vector<std::string> Cells(bl_TopUserInfo* r) {
        // The name cell keeps its colour tags, so comparing it also checks the role and the player
        // mark. The badge is read from its object's active flag and becomes "+" or an empty
        // string.
        return {r->m_number->text,
                r->m_name->text,
                r->m_wins->text,
                r->m_losses->text,
                r->m_score->text,
                r->m_rating->text,
                r->znak->activeSelf() ? "+" : ""};
    }
    bool Interactable(const std::string& name) { return Get<engine::Button>(name)->interactable; }
    void OpenTournamentPanel() {
        Press("TournamentButton");
        Advance(0.5);
        ASSERT_TRUE(Hub().TournamentPanelSwitchedON);
    }
};

TEST_F(LeaderBoardTest, TheTopListShowsTheRowsAndMarksThePlayer) {
    // The count, then seven fields a row: name, id, wins, losses, score, role, badge. Here role 2
    // gives [Admin], 1 gives [Banned] and 0 no tag. Id 42 is the player and gets [Player], and the
    // empty third name becomes a guest name.
    OpenBoard("3|Вера|7|10|2|500|2|1|Анна|42|5|5|300|0|0||41|1|0|10|1|0");

    EXPECT_EQ(server().Last(kTop).fields, (Fields{{"playerid", "42"}}));
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(Cells(rows[0]),
              (std::vector<std::string>{"1", "Вера <color=#83853CFF>[Admin]</color>", "10", "2", "500", "10", "+"}));
    EXPECT_EQ(Cells(rows[1]),
              (std::vector<std::string>{"2", "Анна <color=#FFD700>[Player]</color>", "5", "5", "300", "5", ""}));
    EXPECT_EQ(Cells(rows[2]),
              (std::vector<std::string>{"3", "Guest 42 <color=red>[Banned]</color>", "1", "0", "10", "1", ""}));
    EXPECT_TRUE(log().Contains("Detect a Ban"));
    // The object carries the plain name, without the tags of the visible cell.
    EXPECT_EQ(rows[0]->gameObject()->name, "Вера");
    EXPECT_EQ(rows[2]->gameObject()->name, "Guest 42");
    // Odd rows in the first colour, even rows in the second.
    const GetTop& board = Board();
    EXPECT_EQ(rows[0]->background->color, board.colorA);
    EXPECT_EQ(rows[1]->background->color, board.colorD);
    EXPECT_EQ(rows[2]->background->color, board.colorA);

    // The place of the row whose id is the player's. Because it was found in the list, the own-row
    // request is not sent.
    EXPECT_EQ(board.UserPosition, 2);
    EXPECT_EQ(server().Count(kTopUser), 0) << "the player is in the list";
    EXPECT_FLOAT_EQ(board.ScrollContent->transform.position().y, 1 * 0.28117332f + 4.2024174f);
    // The second of three rows: the view stands half way down.
    EXPECT_FLOAT_EQ(Get<engine::ScrollRect>("TableScroll")->verticalNormalizedPosition(), 0.5f);
    // Captions in the current language.
    EXPECT_EQ(TextOf("Player_TEXT"), "Игрок");
    EXPECT_EQ(TextOf("TournamentSign"), "Турнир");
    ExpectEveryClipFound();
}

TEST_F(LeaderBoardTest, APlayerOutsideTheListGetsTheOwnRowAtPlace101) {
    // Wins, losses, score, role, badge: no name and no place. The name comes from the player's
    // local data, role 3 gives [Moderator], and the place is a fixed 101, although the list holds
    // just one row.
    server().Reply(kTopUser, "DONE|3|4|150|3|1");
    OpenBoard("1|Вера|7|10|2|500|0|0");

    EXPECT_EQ(server().Last(kTopUser).fields, (Fields{{"playerid", "42"}}));
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(Cells(rows[1]), (std::vector<std::string>{"101",
                                                        "Анна <color=#B8BC3EFF>[Moderator]</color> <color=#FFD700>"
                                                        "[Player]</color>",
                                                        "3", "4", "150", "3", "+"}));
    EXPECT_EQ(rows[1]->gameObject()->name, "Анна");
    EXPECT_EQ(Board().UserPosition, 101);
    // The scroll happened before the own row came: no scroll to place 101.
    EXPECT_NE(Board().ScrollContent->transform.position().y, 101 * 0.28117332f + 4.2024174f);
}

TEST_F(LeaderBoardTest, AnEmptyListShowsOnlyTheOwnRow) {
    server().Reply(kTopUser, "DONE|0|0|0|0|0");
    // A count of 0 is a valid list, so reading goes on to the own-row request.
    OpenBoard("0");
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->m_number->text, "101");
    EXPECT_EQ(rows[0]->m_name->text, "Анна <color=#FFD700>[Player]</color>");
    EXPECT_EQ(server().Count(kTopUser), 1);
}

// The offset is a base plus a number of steps that depends on the place. Up to 19 it is place - 1,
// so place 5 gives 4 * 0.28117332 + 4.2024174 = 5.3271107; from 20 on it is the place itself.
// Cases 19 and 20 stand on both sides of that change.
TEST_F(LeaderBoardTest, SearchScrollsToTheOwnPlace) {
    OpenBoard("0");
    GetTop& board = Board();
    struct Case {
        int place;
        float steps;
    };
    for (const Case c : {Case{5, 4}, Case{19, 18}, Case{20, 20}, Case{101, 101}}) {
        // Set by hand, so the search needs no real rows and works from the number alone.
        board.UserPosition = c.place;
        const float x = board.ScrollContent->transform.position().x;
        board.Search();
        EXPECT_FLOAT_EQ(board.ScrollContent->transform.position().y, c.steps * 0.28117332f + 4.2024174f) << c.place;
        EXPECT_FLOAT_EQ(board.ScrollContent->transform.position().x, x);
    }
    // No own row: the table stays where it is.
    board.UserPosition = 0;
    // Read after the loop, so the table still stands at place 101 and a move to any default
    // position would show.
    const float y = board.ScrollContent->transform.position().y;
    board.Search();
    EXPECT_FLOAT_EQ(board.ScrollContent->transform.position().y, y);
}

TEST_F(LeaderBoardTest, TheSignUpIsAcceptedAndTheTableComesAgainWithTheBadge) {
    OpenBoard("1|Анна|42|5|5|300|0|0");
    ASSERT_TRUE(Interactable("TournamentButton"));
    OpenTournamentPanel();
    // Replaced before the press, because an accepted sign-up loads the list again at once. The
    // last field turns from 0 to 1, which is how the badge reaches the row.
    server().Reply(kTop, "1|Анна|42|5|5|300|0|1");
    server().Reply(kSignUp, "Done");
    Press("AgreeTournamentButton");
    Advance(1.5);

    // The hash is the MD5 of the player id followed directly by SecretKey, with nothing between
    // them. The fields are compared in order.
    EXPECT_EQ(server().Last(kSignUp).fields,
              (Fields{{"name", "Анна"}, {"playerid", "42"}, {"hash", engine::text::Md5Hex("42s3cr3t")}}));
    EXPECT_TRUE(DataHelper::TournamentAccepted);
    EXPECT_FALSE(Interactable("TournamentButton"));
    EXPECT_TRUE(engine::Find("TournamentAgreed") != nullptr);
    EXPECT_TRUE(log().Contains("Tournament Accepted!"));
    EXPECT_FALSE(Hub().TournamentPanelSwitchedON);
    // One request from opening the board and one from the accepted sign-up.
    EXPECT_EQ(server().Count(kTop), 2);
    const auto rows = Rows();
    // Still one row: the reload replaces the old rows and does not append to them.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(rows[0]->znak->activeSelf());
}

// The match with "Done" is case-sensitive, so "done" is a refusal. An answer from the server
// closes the panel whatever it says; a transport failure leaves it open, so the player can press
// again. The list is not reloaded in these cases.
TEST_F(LeaderBoardTest, ARefusedOrFailedSignUpChangesNothing) {
    struct Case {
        const char* name;
        bool fail;
        const char* reply;
        bool panelOpenAfter;
    };
    for (const Case c : {Case{"refused", false, "done", false}, Case{"error text", false, "Error|1", false},
                         Case{"transport", true, "", true}}) {
        SCOPED_TRACE(c.name);
        DataHelper::TournamentAccepted = false;
        OpenBoard("0");
        OpenTournamentPanel();
        if (c.fail)
            server().Fail(kSignUp);
        else
            server().Reply(kSignUp, c.reply);
        Press("AgreeTournamentButton");
        Advance(1.5);
        EXPECT_FALSE(DataHelper::TournamentAccepted);
        EXPECT_TRUE(Interactable("TournamentButton"));
        EXPECT_EQ(Hub().TournamentPanelSwitchedON, c.panelOpenAfter);
        EXPECT_EQ(server().Count(kTop), 1);
        if (c.fail) {
            EXPECT_TRUE(log().Contains("the tournament sign-up did not get through"));
        }
        // Leaving for the main menu drops this board, and clearing the requests lets the next case
        // expect exactly one list request again.
        Open("Main");
        Advance(0.5);
        server().ClearRequests();
    }
}

TEST_F(LeaderBoardTest, DecliningClosesThePanel) {
    OpenBoard("0");
    OpenTournamentPanel();
    Press("DisagreeTournamentButton");
    Advance(1.5);
    EXPECT_FALSE(Hub().TournamentPanelSwitchedON);
    EXPECT_EQ(server().Count(kSignUp), 0);
    // Called directly, since the panel and its button are already closed.
    Board().DisagreeTournament();  // a second decline does not reopen it
    EXPECT_FALSE(Hub().TournamentPanelSwitchedON);
}

TEST_F(LeaderBoardTest, TheSignUpControlsFollowTheSettingsAndTheDate) {
    struct Case {
        const char* name;
        bool allowed, accepted;
        int day;
        // The last three are compared only where button is true; with the button hidden there is
        // nothing to read them from.
        bool button, buttonInteractable, sign, agreed;
    };
    const Case cases[] = {
        {"not allowed", false, false, 1, false, false, false, false},
        {"signed up", true, true, 1, true, false, false, true},
        {"the 15th", true, false, 15, true, true, true, false},
        {"the 16th", true, false, 16, true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataHelper::TournamentAllowed = c.allowed;
        DataHelper::TournamentAccepted = c.accepted;
        // Noon of the given day: day 15 is 14 * 86400 + 43200 seconds after January 1. It must be
        // set before the board opens. The 15th is the last day that still allows a sign-up; on the
        // 16th the button shows but cannot be pressed.
        clock().Set(kJanuary1 + (c.day - 1) * kDay + 12 * 3600);
        OpenBoard("0");
        EXPECT_EQ(Shown("TournamentButton"), c.button);
        EXPECT_EQ(Shown("HelpButton"), c.allowed);
        if (c.button) {
            EXPECT_EQ(Interactable("TournamentButton"), c.buttonInteractable);
            EXPECT_EQ(Shown("TournamentSign"), c.sign);
            EXPECT_EQ(Shown("TournamentAgreed"), c.agreed);
        }
        EXPECT_EQ(server().Count(kTop), 1) << "the list comes in every case";
        server().ClearRequests();
        server().Reply(kTopUser, "NONE");
    }
}

TEST_F(LeaderBoardTest, ATransportErrorLeavesForTheMainMenuWithAMessage) {
    // The list is scripted as "0" first, so that in the second round it succeeds and the own-row
    // request is reached and fails. In the first round Fail replaces that reply.
    for (const char* path : {kTop, kTopUser}) {
        SCOPED_TRACE(path);
        DataHelper::ShowErrorAtMain.clear();
        server().Reply(kTop, "0");
        server().Fail(path);
        DataHelper::BoostersUpdated = true;
        // Not OpenBoard, which would script kTop anew and undo the failure.
        Open("LeaderBoard");
        AwaitScene("Main");
        // The main menu shows the message left for it, once.
        EXPECT_TRUE(Hub().ErrorDescrSwitchedON);
        EXPECT_EQ(Hub().ErrorMessageText->text,
                  "Не удаётся получить данные о турнирной таблице!\nВозможно вы не в сети!");
        // Showing the message empties it, so a later visit to the main menu does not repeat it.
        EXPECT_TRUE(DataHelper::ShowErrorAtMain.empty());
        server().ClearRequests();
        server().Reply(kTopUser, "NONE");
    }
}

// Reading stops at the first field that is missing or not a number. Complete rows before it stay,
// and the own row is asked for only if the list was read to its end. So "2|Вера|...|Олег" keeps
// one row and sends no second request, while "-3" counts as an empty list and does. Fields beyond
// the count are ignored.
TEST_F(LeaderBoardTest, MalformedRepliesKeepWhatWasBuilt) {
    struct Case {
        const char* top;
        const char* own;
        size_t rows;
        int ownRequests;
    };
    const Case cases[] = {
        {"", "NONE", 0, 0},
        {"abc", "NONE", 0, 0},
        {"2|Вера|7|10|2|500|0|0|Олег", "NONE", 1, 0},
        {"2|Вера|7|10|2|500|0|0|Олег|x|1|1|1|0|0", "NONE", 1, 0},
        {"1|Вера|7|10|2|500|0|0|extra|fields", "DONE|1|x", 1, 1},
        {"0", "DONE|1|2", 0, 1},
        {"0", "", 0, 1},
        {"-3", "DONE", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.top) + " / " + c.own);
        server().ClearRequests();
        server().Reply(kTopUser, c.own);
        OpenBoard(c.top);
        EXPECT_EQ(Rows().size(), c.rows);
        EXPECT_EQ(server().Count(kTopUser), c.ownRequests);
        // A malformed reply leaves the player on the board, unlike a transport error, which leads
        // to the main menu.
        EXPECT_EQ(engine::ActiveSceneName(), "LeaderBoard");
    }
}

TEST_F(LeaderBoardTest, FromTheMainMenuToTheLeaderBoardAndBack) {
    // Scripted before the main menu opens, because here the button loads the board and OpenBoard
    // is not involved.
    server().Reply(kTop, "0");
    Open("Main");
    ASSERT_TRUE(Interactable("TournamentButton")) << "the leaderboard exists";
    Press("TournamentButton");
    AwaitScene("LeaderBoard");
    EXPECT_EQ(DataHelper::CurrentScene, "LeaderBoard");
    EXPECT_EQ(server().Count(kTop), 1);
    // The achievements panel opens over the table.
    Press("AchievementButton");
    Advance(0.5);
    EXPECT_TRUE(Shown("AchievementPanel"));
    Press("AchieveCloseButton");
    Advance(1.5);
    EXPECT_FALSE(Shown("AchievementPanel"));
    Press("BackButton");
    AwaitScene("Main");
    EXPECT_EQ(DataHelper::CurrentScene, "Main");
    ExpectEveryClipFound();
}

}  // namespace
