// The reviews other players left on the player's riddles: the list, one review in full
// and the help panel of My riddles.
#include "tests/community/riddle_support.h"

#include "community/GetRepost.h"
#include "community/MessageInfo.h"

namespace riddletest {
namespace {

// The tests script this one address, open the list through its button or reload it directly, and
// read the rows back from the scene. Opening the list starts a download that replaces the rows,
// and tapping rows drives a second panel with one review in full. The reviews and the help exclude
// each other, and both hold the lessons paused while open. Closing clears a panel's flag at once,
// but its object is switched off about a second later, so the tests check the two separately.
constexpr const char* kReposts = "/get_reposts.php";

class ReviewListTest : public RiddleTest {
protected:
    // The reply begins with the number of reviews, then gives four fields for each: name, stars,
    // review text, riddle. It has to be set before a test opens the list, as the download starts
    // there.
    void SetUp() override {
        server().Reply(kReposts, "2|Борис|5|Отлично!|Кто мурлычет?|Вера|2|Сложно|Что растёт?");
        Open("ListOfRiddles");
        Advance(0.5);
    }

    GetRepost& Reviews() { return *engine::Find("Canvas")->GetComponent<GetRepost>(); }
    // Looks at the object's own switch, not at its parents, and a missing object counts as off.
    static bool On(const GetRepost::Obj& o) { return o && o->activeSelf(); }

    // Each row as "name stars riddle content".
    std::vector<std::string> Rows() {
        // The rows are read in child order, which is the order of the reply. The player's name
        // comes from the row object itself, and the riddle stands before the review text although
        // the reply sends them the other way round.
        std::vector<std::string> out;
        for (engine::GameObject* row : Reviews().TableMessage->children()) {
            MessageInfo* m = row->GetComponent<MessageInfo>();
            out.push_back(row->name + " " + m->m_rank->text + " " + m->m_riddle->text + " " + m->m_content->text);
        }
        return out;
    }
    // An index with no row throws, which fails the test instead of reading past the end.
    engine::GameObject* Row(int i) { return Reviews().TableMessage->children().at(static_cast<size_t>(i)); }
    // The button is a toggle, so the list must be closed before this is called. The two frames let
    // the reply arrive and the rows be built.
    void OpenReviews() {
        Press("RepostListButton");
        Frame();
        Frame();
    }
    void Tap(int row) {
        ASSERT_TRUE(engine::ui::Click(Row(row)));
        Frame();
    }
    // Gives the text even while its panel is hidden, which lets a test see what the first tap has
    // prepared.
    std::string Single() { return Reviews().RepostText->GetComponent<engine::Text>()->text; }
};

TEST_F(ReviewListTest, OpeningDownloadsTheReviewsIntoRowsOfAlternatingColours) {
    EXPECT_FALSE(On(Reviews().RepostPanel));
    OpenReviews();
    EXPECT_TRUE(On(Reviews().RepostPanel));
    EXPECT_TRUE(Reviews().RepostPanelSwitchedON);
    EXPECT_TRUE(LearningListOfRiddles::Pause);
    ASSERT_EQ(server().Count(kReposts), 1);
    EXPECT_EQ(server().Last(kReposts).fields, (Fields{{"playerid", "42"}}));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Борис 5 Кто мурлычет? Отлично!", "Вера 2 Что растёт? Сложно"}));
    const MessageInfo* first = Row(0)->GetComponent<MessageInfo>();
    EXPECT_EQ(first->rank, 5);
    EXPECT_EQ(first->nameuser, "Борис");
    // Only the blue part is compared, for the first row with colorA and for the second with
    // colorD.
    EXPECT_EQ(Row(0)->GetComponent<engine::Image>()->color.b, Reviews().colorA.b);
    EXPECT_EQ(Row(1)->GetComponent<engine::Image>()->color.b, Reviews().colorD.b);

    // Closing and opening again downloads afresh; a count of 0 empties the list.
    Press("RepostListButton");
    EXPECT_FALSE(Reviews().RepostPanelSwitchedON);
    EXPECT_FALSE(LearningListOfRiddles::Pause);
    Advance(1);
    EXPECT_FALSE(On(Reviews().RepostPanel));
    // Closing hides the list but keeps its rows; they are replaced only when the next download
    // arrives.
    EXPECT_EQ(Rows().size(), 2u);
    server().Reply(kReposts, "0");
    OpenReviews();
    EXPECT_EQ(server().Count(kReposts), 2);
    EXPECT_TRUE(Rows().empty());
    ExpectEveryClipFound();
}

TEST_F(ReviewListTest, ATransportErrorKeepsTheRowsAndMalformedRepliesStopWhereTheyBreak) {
    OpenReviews();
    ASSERT_EQ(Rows().size(), 2u);
    server().Fail(kReposts);
    // Called directly so that the download is repeated without closing the panel in between. With
    // no reply to read, the old rows are left alone.
    Reviews().GetAllRepostsButton();
    Advance(0.1);
    EXPECT_EQ(Rows().size(), 2u);

    struct Case {
        const char* reply;
        std::vector<std::string> rows;
    };
    // Reading stops at the first review that is cut short or has unreadable stars, and the
    // complete ones before it stay. Fields beyond the announced count are ignored. Blank texts are
    // valid, so the last case still gives three rows.
    const Case cases[] = {
        {"", {}},
        {"два|Борис|5|Отлично!|Кто?", {}},
        {"2|Борис|5|Отлично!|Кто?|Вера|2", {"Борис 5 Кто? Отлично!"}},
        {"2|Борис|пять|Отлично!|Кто?", {}},
        {"1|Борис|5|Отлично!|Кто?|лишнее", {"Борис 5 Кто? Отлично!"}},
        {"3|А|1|||Б|3|x|y|В|4|z|w", {"А 1  ", "Б 3 y x", "В 4 w z"}},
    };
    for (const Case& c : cases) {
        // Each after the two rows of a good reply.
        server().Reply(kReposts, "2|Борис|5|Отлично!|Кто мурлычет?|Вера|2|Сложно|Что растёт?");
        Reviews().GetAllRepostsButton();
        Advance(0.1);
        ASSERT_EQ(Rows().size(), 2u);
        server().Reply(kReposts, c.reply);
        Reviews().GetAllRepostsButton();
        Advance(0.1);
        EXPECT_EQ(Rows(), c.rows) << c.reply;
    }
    EXPECT_NE(engine::Find("Canvas"), nullptr);
}

TEST_F(ReviewListTest, TheSingleReviewOpensOnTheSecondTapOfARow) {
    OpenReviews();
    // The first tap on a row selects it and fills in its text; only a second tap on the same row
    // opens the panel.
    Tap(0);
    EXPECT_EQ(Single(), "Отлично!");
    EXPECT_FALSE(On(Reviews().SingleRepostPanel));
    Tap(0);
    EXPECT_TRUE(On(Reviews().SingleRepostPanel));
    EXPECT_TRUE(Reviews().SingleRepostPanelSwitchedON);
    // Another row while it is open: its text, the panel stays.
    Tap(1);
    EXPECT_EQ(Single(), "Сложно");
    EXPECT_TRUE(Reviews().SingleRepostPanelSwitchedON);
    Advance(1);
    EXPECT_TRUE(On(Reviews().SingleRepostPanel));
    // Row 1 is both selected and open, so tapping it once more closes the panel.
    Tap(1);
    EXPECT_FALSE(Reviews().SingleRepostPanelSwitchedON);
    Advance(1);
    EXPECT_FALSE(On(Reviews().SingleRepostPanel));

    // The close button; then closing the list closes an open review with it.
    Tap(1);
    EXPECT_TRUE(Reviews().SingleRepostPanelSwitchedON);
    Press("SwitchButton");
    EXPECT_FALSE(Reviews().SingleRepostPanelSwitchedON);
    Advance(1);
    Tap(1);
    ASSERT_TRUE(Reviews().SingleRepostPanelSwitchedON);
    Press("RepostListButton");
    EXPECT_FALSE(Reviews().SingleRepostPanelSwitchedON);
    EXPECT_FALSE(Reviews().RepostPanelSwitchedON);
    Advance(1);
    EXPECT_FALSE(On(Reviews().SingleRepostPanel));
    EXPECT_FALSE(On(Reviews().RepostPanel));
    ExpectEveryClipFound();
}

TEST_F(ReviewListTest, TheBackKeyOnTheReviewsOrTheHelpLetsTheLessonsGoOn) {
    for (const char* button : {"RepostListButton", "HelpButton2"}) {
        SCOPED_TRACE(button);
        Press(button);
        Frame();
        Frame();
        ASSERT_TRUE(LearningListOfRiddles::Pause);
        // One frame after the key the flags and the pause must already be cleared, though the
        // panel itself goes off later. A pause left set would keep the lessons stopped.
        eng().QueueKey(engine::Key::Escape);
        Frame();
        EXPECT_FALSE(Reviews().RepostPanelSwitchedON);
        EXPECT_FALSE(Reviews().HelpPanelSwitchedON);
        EXPECT_FALSE(LearningListOfRiddles::Pause);
        EXPECT_EQ(DataHelper::CurrentScene, "ListOfRiddles");  // only the panel closed
        Advance(1.5);
        // Gone from sight, the panel is off: it takes no clicks meant for the list under it.
        EXPECT_FALSE(On(Reviews().RepostPanel));
        EXPECT_FALSE(On(Reviews().HelpPanel));
    }
}

TEST_F(ReviewListTest, TheHelpPanelClosesTheReviewsFirstAndStaysOnWhenReopenedQuickly) {
    OpenReviews();
    // Pressed while the reviews are open: they close, yet the pause has to stay set because the
    // help now needs it.
    Press("HelpButton2");
    EXPECT_FALSE(Reviews().RepostPanelSwitchedON);
    EXPECT_TRUE(Reviews().HelpPanelSwitchedON);
    EXPECT_TRUE(LearningListOfRiddles::Pause);
    Advance(1);
    EXPECT_FALSE(On(Reviews().RepostPanel));
    EXPECT_TRUE(On(Reviews().HelpPanel));

    Press("HelpButton2");
    EXPECT_FALSE(Reviews().HelpPanelSwitchedON);
    EXPECT_FALSE(LearningListOfRiddles::Pause);
    Advance(0.5);
    // Half a second after the close, its switch-off is still pending. One more second takes the
    // clock past it, and the reopened panel must still be on.
    Press("HelpButton2");
    Advance(1);
    EXPECT_TRUE(On(Reviews().HelpPanel));

    // Opening the reviews closes the help.
    OpenReviews();
    EXPECT_FALSE(Reviews().HelpPanelSwitchedON);
    Advance(1.1);
    EXPECT_FALSE(On(Reviews().HelpPanel));
    EXPECT_TRUE(On(Reviews().RepostPanel));
}

}  // namespace
}  // namespace riddletest
