// The score-event feed of the main menu: the download at the menu's start, the rows of
// each kind of event, the single-entry panel with its stars, and broken replies.
#include <string>
#include <vector>

#include "tests/community/friends_support.h"

namespace {

using namespace friendstest;

// One event: name, id, change, advertising, hints, (unused), rating, message, reason, type.
std::string Event(const std::string& name, int id, int change, int ads, int hints, int rating,
                  const std::string& message, const std::string& reason, int type) {
    return name + "|" + std::to_string(id) + "|" + std::to_string(change) + "|" + std::to_string(ads) + "|" +
           std::to_string(hints) + "|0|" + std::to_string(rating) + "|" + message + "|" + reason + "|" +
           std::to_string(type);
}

class FeedTest : public FriendsTest {
protected:
    // The main menu, its feed downloaded by the menu's start.
    void OpenWithFeed(const std::string& reply) {
        server().Reply(kFeed, reply);
        OpenMain();
        Advance(0.1);
    }
    void OpenFeed() {
        Press("DynamicsButton");
        Advance(0.5);
        ASSERT_TRUE(Feed().DynamicsPanelSwitchedON);
    }
    struct Shows {
        std::string name, cost;
        std::string icons;  // "+" or "-", then "d" duel, "m" message, "b" ban
        bool operator==(const Shows&) const = default;
    };
    std::vector<Shows> Rows() {
        std::vector<Shows> out;
        for (const auto& r : Feed().Top) {
            if (!r) continue;
            auto on = [](const engine::Ref<engine::GameObject>& o) { return o && o->activeSelf(); };
            std::string icons = on(r->Plus) ? "+" : on(r->Minus) ? "-" : "?";
            if (on(r->PVP)) icons += "d";
            if (on(r->MessageIcon)) icons += "m";
            if (on(r->BanIcon)) icons += "b";
            out.push_back({r->m_name->text, r->m_cost->text, icons});
        }
        return out;
    }
    void Tap(int row) { ASSERT_TRUE(engine::ui::Click(Feed().Top.at(row)->gameObject())); }
    std::vector<bool> Stars() {
        std::vector<bool> out;
        for (int i = 1; i <= 5; ++i) out.push_back(Shown("RatingStar" + std::to_string(i)));
        return out;
    }
};

std::string Sample() {
    return "4|" + Event("Вера", 7, 20, 5, 3, 3, "Хорошая загадка!", "", 0) + "|" + Event("", 41, -15, 0, 0, 0, "", "Спам", 0) +
           "|" + Event("Boris", 8, 12, 0, 0, 5, "GG", "", 2) + "|" + Event("Олег", 10, 0, 0, 0, 0, "", "", 1);
}

TEST_F(FeedTest, NothingOpensBeforeTheDownload) {
    server().Fail(kFeed);
    OpenMain();
    Advance(0.1);
    EXPECT_EQ(server().Last(kFeed).fields, (Fields{{"playerid", "42"}}));
    Press("DynamicsButton");
    Advance(0.5);
    EXPECT_FALSE(Feed().DynamicsPanelSwitchedON);
    EXPECT_FALSE(Shown("Dynamycs"));
}

TEST_F(FeedTest, AFailedDownloadSaysSoAndTheButtonTriesAgain) {
    server().Fail(kFeed);
    OpenMain();
    Advance(0.1);
    Press("DynamicsButton");
    Advance(0.2);
    EXPECT_EQ(server().Count(kFeed), 2) << "the press asks again";
    EXPECT_EQ(Message(), "Возникла ошибка при получении событий!\n Возможно вы не в сети!");
    EXPECT_FALSE(Feed().DynamicsPanelSwitchedON);
    EXPECT_FALSE(Shown("Dynamycs"));
    EXPECT_FALSE(LearningMain::Pause);

    // Back online: the next press opens the feed as soon as it has come.
    server().Reply(kFeed, Sample());
    Press("DynamicsButton");
    Advance(0.5);
    EXPECT_EQ(server().Count(kFeed), 3);
    EXPECT_TRUE(Feed().DynamicsPanelSwitchedON);
    EXPECT_TRUE(LearningMain::Pause);
    EXPECT_EQ(Rows().size(), 6u);
    // Once it is there, it is not asked for again.
    Press("CloseDynamicsButton");
    Advance(1.1);
    OpenFeed();
    EXPECT_EQ(server().Count(kFeed), 3);
}

TEST_F(FeedTest, NoEventsSaysSo) {
    for (const char* language : {"Russian", "English"}) {
        SCOPED_TRACE(language);
        DataHelper::CurLanguage = language;
        OpenWithFeed("0");
        OpenFeed();
        EXPECT_TRUE(Rows().empty());
        EXPECT_EQ(TextOf("DynamicsEmpty"), DataHelper::LR("Событий пока нет", "No events yet"));
    }
    // With events the line is not there.
    OpenWithFeed(Sample());
    OpenFeed();
    EXPECT_FALSE(Shown("DynamicsEmpty"));
}

TEST_F(FeedTest, EveryKindOfEventMakesItsRows) {
    OpenWithFeed(Sample());
    eng().ClearAnimationLog();
    OpenFeed();
    EXPECT_TRUE(LearningMain::Pause);
    EXPECT_EQ(Played("Dynamycs"), "DynamicsStart");
    EXPECT_EQ(Rows(), (std::vector<Shows>{{"Вера (Реклама)", "5", "+"},
                                          {"Вера (Подсказки)", "3", "+"},
                                          {"Вера", "20", "+m"},
                                          {"Guest 42", "15", "-b"},
                                          {"Boris", "12", "+d"},
                                          {"Олег", "0", "+"}}));
    const GetDynamics& feed = Feed();
    EXPECT_EQ(feed.Top[0]->Type, 0);
    EXPECT_EQ(feed.Top[0]->background->color, feed.colorR);
    EXPECT_EQ(feed.Top[1]->background->color, feed.colorR);
    EXPECT_EQ(feed.Top[2]->background->color, feed.colorA);
    EXPECT_EQ(feed.Top[3]->background->color, feed.colorD);
    EXPECT_EQ(feed.Top[4]->background->color, feed.colorA);
    EXPECT_EQ(feed.Top[2]->gameObject()->name, "Вера");
    EXPECT_EQ(feed.Top[3]->gameObject()->name, "Guest 42");

    // Every opening builds the rows again from the stored reply.
    Press("CloseDynamicsButton");
    EXPECT_FALSE(LearningMain::Pause);
    Advance(1.1);
    EXPECT_FALSE(Shown("Dynamycs"));
    OpenFeed();
    EXPECT_EQ(Rows().size(), 6u);
    EXPECT_EQ(Feed().TableDynamic->children().size(), 6u);
    EXPECT_EQ(server().Count(kFeed), 1);

    DataHelper::CurLanguage = "English";
    Press("CloseDynamicsButton");
    Advance(1.1);
    OpenFeed();
    EXPECT_EQ(Rows()[0].name, "Вера (Advertising)");
    EXPECT_EQ(Rows()[1].name, "Вера (Hints)");
    ExpectEveryClipFound();
}

TEST_F(FeedTest, TheSingleEntryPanel) {
    OpenWithFeed(Sample());
    OpenFeed();
    // A row with a message opens it, with the review's stars.
    Tap(2);
    EXPECT_TRUE(Feed().SingleRepostPanelSwitchedON);
    EXPECT_TRUE(Shown("SingleDynamicsPanel"));
    EXPECT_EQ(TextOf("RepostText"), "Хорошая загадка!");
    EXPECT_EQ(Stars(), (std::vector<bool>{true, true, true, false, false}));
    // Another row's text: it stays open with the new text; a ban reason shows without stars.
    Tap(3);
    EXPECT_TRUE(Feed().SingleRepostPanelSwitchedON);
    EXPECT_EQ(TextOf("RepostText"), "Спам");
    EXPECT_EQ(Stars(), (std::vector<bool>(5, false)));
    // The same row again closes it.
    Tap(3);
    EXPECT_FALSE(Feed().SingleRepostPanelSwitchedON);
    Advance(1.1);
    EXPECT_FALSE(Shown("SingleDynamicsPanel"));
    // A duel's message opens too, and a row without text closes it.
    Tap(4);
    EXPECT_TRUE(Feed().SingleRepostPanelSwitchedON);
    EXPECT_EQ(Stars(), (std::vector<bool>(5, true)));
    Tap(5);
    EXPECT_FALSE(Feed().SingleRepostPanelSwitchedON);
    Tap(5);
    EXPECT_FALSE(Feed().SingleRepostPanelSwitchedON);

    // Closing the feed closes the entry too.
    Tap(2);
    Press("CloseDynamicsButton");
    EXPECT_FALSE(Feed().SingleRepostPanelSwitchedON);
    Advance(1.1);
    EXPECT_FALSE(Shown("SingleDynamicsPanel"));
    EXPECT_FALSE(Shown("Dynamycs"));
}

TEST_F(FeedTest, TheFeedAndTheFriendsPanelTakeTurns) {
    server().Reply(kFriends, ListReply({Row{}}));
    OpenWithFeed(Sample());
    Press("FriendsButton");
    Advance(1.2);
    ASSERT_TRUE(Ctl().FriendPanelSwitchedON);
    OpenFeed();
    EXPECT_EQ(server().Count(kWithdraw), 1);
    Advance(1.1);
    EXPECT_FALSE(Ctl().FriendPanelSwitchedON);
    Press("FriendsButton");
    EXPECT_FALSE(Feed().DynamicsPanelSwitchedON);
    Advance(1.2);
    EXPECT_TRUE(Ctl().FriendPanelSwitchedON);
    // The back key closes the feed.
    Press("FriendsButton");
    Advance(1.2);
    OpenFeed();
    Tap(2);
    EXPECT_TRUE(Hub().ClosePanels());
    EXPECT_FALSE(Feed().DynamicsPanelSwitchedON);
    EXPECT_FALSE(Feed().SingleRepostPanelSwitchedON);
}

TEST_F(FeedTest, ShortAndMalformedFeeds) {
    struct Case {
        const char* name;
        std::string reply;
        size_t rows;
    };
    const std::string one = Event("Вера", 7, 20, 5, 0, 3, "Ура", "", 0);
    const Case cases[] = {
        {"no events", "0", 0},
        {"count without events", "3", 0},
        {"count not a number", "два|" + one, 0},
        {"second event cut short", "2|" + one + "|Boris|8|1", 2},
        {"change not a number", "2|" + one + "|Boris|8|много|0|0|0|0|||0", 2},
        {"empty", "", 0},
        {"huge count", "2147483647|" + one, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenWithFeed(c.reply);
        OpenFeed();
        EXPECT_EQ(Rows().size(), c.rows);
        EXPECT_FALSE(Feed().dynamicsLoading);
        // It opens and builds again.
        Press("CloseDynamicsButton");
        Advance(1.1);
        OpenFeed();
        EXPECT_EQ(Rows().size(), c.rows);
    }
}

}  // namespace

namespace {

using namespace friendstest;

TEST_F(FriendsTest, SwipesCloseTheFeedTheEntryAndTheFriendsPanel) {
    server().Reply(kFeed, "1|Вера|7|20|0|0|0|4|Ура||0");
    OpenFriends(ListReply({Row{}}));
    // An up swipe on the friends panel closes it.
    ASSERT_TRUE(engine::ui::DragBy(engine::Find("Friends"), {0, 60}));
    EXPECT_EQ(server().Count(kWithdraw), 1);
    Advance(1.2);
    EXPECT_FALSE(Ctl().FriendPanelSwitchedON);

    Press("DynamicsButton");
    Advance(0.5);
    ASSERT_TRUE(engine::ui::Click(Feed().Top.at(0)->gameObject()));
    ASSERT_TRUE(Feed().SingleRepostPanelSwitchedON);
    // A down swipe on the single entry closes it; an up swipe on the feed closes the feed.
    ASSERT_TRUE(engine::ui::DragBy(engine::Find("SingleDynamicsPanel"), {0, -60}));
    EXPECT_FALSE(Feed().SingleRepostPanelSwitchedON);
    EXPECT_TRUE(Feed().DynamicsPanelSwitchedON);
    ASSERT_TRUE(engine::ui::DragBy(engine::Find("Dynamycs"), {0, 60}));
    EXPECT_FALSE(Feed().DynamicsPanelSwitchedON);
}

}  // namespace
