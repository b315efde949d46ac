// Counted lists against replies that count more rows than any screen should build,
// and the leaderboard's guest names at the largest ids.
#include <string>
#include <vector>

#include "community/GetRepost.h"
#include "community/GetTop.h"
#include "community/bl_TopUserInfo.h"
#include "engine/runtime/Engine.h"
#include "engine/text/Counted.h"
#include "tests/community/riddle_support.h"

namespace {

// n leaderboard records of seven fields each, after the count.
std::string TopReply(int count, int records, const std::string& name = "Вера") {
    // The count and the number of records are given apart, so a reply can claim more than it
    // holds: TopReply(2, 1) gives 2|Вера|100|1|0|10|0|0.
    std::string s = std::to_string(count);
    for (int i = 0; i < records; ++i) s += "|" + name + "|" + std::to_string(100 + i) + "|1|0|10|0|0";
    return s;
}

class HostileListsTest : public riddletest::RiddleTest {
protected:
    HostileListsTest() {
        DataHelper::TournamentAllowed = true;
        DataHelper::SecretKey = "s3cr3t";
        server().Reply("/top_user.php", "NONE");
    }
    // Counts just the children that carry a bl_TopUserInfo, so anything else placed in the table
    // does not add to the number.
    int BoardRows() {
        int n = 0;
        for (engine::GameObject* child : engine::Find("Canvas")->GetComponent<GetTop>()->TableRanking->children())
            n += child->GetComponent<bl_TopUserInfo>() != nullptr;
        return n;
    }
};

TEST_F(HostileListsTest, TheLeaderboardBuildsAtMostTheRowCap) {
    // More records are sent than the cap allows, 1200 against 1000, so it is the cap that stops
    // the building and not the end of the data.
    server().Reply("/top.php", TopReply(2000000000, engine::text::kMaxListRows + 200));
    Open("LeaderBoard");
    Advance(0.5);
    EXPECT_EQ(BoardRows(), engine::text::kMaxListRows);
    EXPECT_TRUE(log().Contains("the first 1000 are shown"));
}

TEST_F(HostileListsTest, GuestNamesAtTheLargestIdsDoNotOverflow) {
    // The empty name between two bars makes a player a guest, shown with the id plus one. For
    // 2147483647 that is 2147483648, which does not fit a 32-bit int, so the sum has to be made in
    // a wider type.
    server().Reply("/top.php", "2||2147483647|1|0|10|0|0||-2147483648|1|0|10|0|0");
    Open("LeaderBoard");
    Advance(0.5);
    std::vector<std::string> names;
    for (engine::GameObject* child : engine::Find("Canvas")->GetComponent<GetTop>()->TableRanking->children())
        if (child->GetComponent<bl_TopUserInfo>()) names.push_back(child->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Guest 2147483648", "Guest -2147483647"}));
}

TEST_F(HostileListsTest, TheReviewListBuildsAtMostTheRowCap) {
    std::string reply = "99999999";
    // Four fields to a review, and again more reviews than the cap, under a count that is far
    // larger still.
    for (int i = 0; i < engine::text::kMaxListRows + 50; ++i) reply += "|Борис|5|Отлично!|Кто мурлычет?";
    server().Reply("/get_reposts.php", reply);
    Open("ListOfRiddles");
    Advance(0.5);
    Press("RepostListButton");
    Frame();
    Frame();
    auto* reviews = engine::Find("Canvas")->GetComponent<GetRepost>();
    EXPECT_EQ(static_cast<int>(reviews->TableMessage->children().size()), engine::text::kMaxListRows);
}

TEST_F(HostileListsTest, AMissingLeaderboardPageLeavesWithTheNoConnectionMessage) {
    // Cleared so that a text left by an earlier test cannot pass for this one.
    DataHelper::ShowErrorAtMain.clear();
    server().On("/top.php", vtest::FakeReply::Text("<html>Not Found</html>").WithStatus(404));
    Open("LeaderBoard");
    AwaitScene("Main");
    EXPECT_TRUE(log().ContainsError("the leaderboard could not be had: the server answered with status 404"));
    // Main may already have taken the text over and shown it, or not yet; whichever place holds it
    // is read.
    const std::string shown = DataHelper::ShowErrorAtMain.empty() ? Message() : DataHelper::ShowErrorAtMain;
    EXPECT_EQ(shown, "Не удаётся получить данные о турнирной таблице!\nВозможно вы не в сети!");
}

// Negative counts become 0 and counts up to the cap pass unchanged.
TEST(ListRowsTest, CountsAreClampedToTheCap) {
    engine::LogCapture log;
    EXPECT_EQ(engine::text::ListRows(-5, "x"), 0);
    EXPECT_EQ(engine::text::ListRows(0, "x"), 0);
    EXPECT_EQ(engine::text::ListRows(7, "x"), 7);
    EXPECT_EQ(engine::text::ListRows(engine::text::kMaxListRows, "x"), engine::text::kMaxListRows);
    // Has to come before the call with the huge count, as the capture keeps what was logged. A
    // count equal to the cap loses nothing and so is not reported.
    EXPECT_FALSE(log.Contains("shown"));
    EXPECT_EQ(engine::text::ListRows(2147483647, "friends"), engine::text::kMaxListRows);
    EXPECT_TRUE(log.Contains("friends: the reply counts 2147483647 rows"));
}

}  // namespace
