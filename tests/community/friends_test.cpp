// The friends panel as a player meets it: the two tabs filled from one list, the request
// by login, approving and declining requests, the last-visit ages, and the replies that
// fail or are cut short.
#include <string>
#include <vector>

#include "tests/community/friends_support.h"

namespace {

using friendstest::Fields;
using friendstest::FriendsTest;
using friendstest::ListReply;
using friendstest::Row;
using namespace friendstest;

// Two friends, the player's own request and a request to the player.
std::vector<Row> Mixed() {
    // Friends and requests alternate on purpose. Вера and Boris stand at positions 0 and 2, so
    // colouring by position in the list would give both Color1; only counting the shown rows gives
    // Color1 and Color2.
    return {Row{1, 1, 7, "Вера", 3, 2}, Row{2, 0, 8, "Олег", 0, 0, kNow, 1}, Row{3, 1, 9, "Boris", 0},
            Row{4, 0, 10, "Stranger", 6, 0, kNow, 0}};
}

TEST_F(FriendsTest, OneListFillsBothTabs) {
    OpenFriends(ListReply(Mixed()));

    EXPECT_EQ(server().Last(kFriends).fields, (Fields{{"playerid", "42"}, {"hash", Hash()}}));
    FriendsController& f = Ctl();
    // Holds the friendId of accepted rows only; the poll sends it as it is, so 8 and 10 must stay
    // out.
    EXPECT_EQ(f.friends_str, "7,9");
    EXPECT_EQ(f.FriendsQTY, 2);
    EXPECT_TRUE(f.RequestPVP);
    EXPECT_FALSE(f.loading);
    EXPECT_EQ(TextOf("Accept_Button/Text"), "Друзья (2)");
    // Counts requests in both directions, the one sent to Олег and the one from Stranger.
    EXPECT_EQ(TextOf("UnAccept_Button/Text"), "Запросы (2)");
    EXPECT_FALSE(Shown("EmptyList"));
    EXPECT_FALSE(Shown("SearchElement"));
    EXPECT_EQ(f.Login_t->text, "Кому отправить запрос:");
    EXPECT_EQ(f.Login_input->placeholder, "Введите логин");

    // The friends tab: friends only, coloured in turn over the shown rows.
    EXPECT_EQ(ShownRows(), (std::vector<std::string>{"Вера", "Boris"}));
    EXPECT_EQ(RowOf("Вера")->background->color, f.Color1);
    EXPECT_EQ(RowOf("Boris")->background->color, f.Color2);
    EXPECT_EQ(TextOf("Вера/t_Name"), "Вера");
    EXPECT_FALSE(RowOf("Вера")->t_Name->richText) << "names are shown as written, never as mark-up";
    EXPECT_EQ(TextOf("Вера/Comments_obj/t_Unseen"), "2");
    EXPECT_EQ(engine::Find("Вера/Avatar_img")->GetComponent<engine::Image>()->sprite, "Avatar_3");
    // Boris has avatar 0 and no unseen comments, so both the picture and the whole badge object
    // are hidden, not left blank.
    EXPECT_FALSE(Shown("Boris/Avatar_img"));
    EXPECT_FALSE(Shown("Boris/Comments_obj"));
    EXPECT_FALSE(Shown("Вера/Yes_obj"));
    EXPECT_FALSE(Shown("Вера/t_Status"));

    // The requests tab: the player's own request waits, one to the player has Yes and No.
    eng().ClearAnimationLog();
    Press("UnAccept_Button");
    // No time passes after the press: switching tabs filters the rows already loaded. The count of
    // 1 below confirms that no second download was made.
    EXPECT_EQ(ShownRows(), (std::vector<std::string>{"Олег", "Stranger"}));
    EXPECT_EQ(RowOf("Олег")->background->color, f.Color1);
    EXPECT_EQ(RowOf("Stranger")->background->color, f.Color2);
    EXPECT_EQ(TextOf("Олег/t_Status"), "В ожидании...");
    EXPECT_FALSE(Shown("Олег/Yes_obj"));
    EXPECT_FALSE(Shown("Олег/No_obj"));
    EXPECT_TRUE(Shown("Stranger/Yes_obj"));
    EXPECT_TRUE(Shown("Stranger/No_obj"));
    EXPECT_FALSE(Shown("Stranger/t_Status"));
    EXPECT_TRUE(Shown("SearchElement"));
    EXPECT_EQ(Played("UnAccept_Button"), "QueueFriendsStart");
    EXPECT_EQ(Played("Accept_Button"), "FriendsEnd");
    EXPECT_EQ(server().Count(kFriends), 1);

    // The tab shown, pressed again, asks for the list again and plays nothing.
    eng().ClearAnimationLog();
    Press("UnAccept_Button");
    Advance(0.1);
    EXPECT_EQ(server().Count(kFriends), 2);
    EXPECT_EQ(Played("UnAccept_Button"), "");
    EXPECT_EQ(ShownRows(), (std::vector<std::string>{"Олег", "Stranger"}));
    // The reload replaces the rows. Adding to them would give eight.
    EXPECT_EQ(f.FriendListGO.size(), 4u);

    // The other tab again, so this press switches and plays the clips instead of asking the
    // server.
    Press("Accept_Button");
    EXPECT_EQ(ShownRows(), (std::vector<std::string>{"Вера", "Boris"}));
    EXPECT_EQ(Played("Accept_Button"), "FriendsStart");
    EXPECT_EQ(Played("UnAccept_Button"), "QueueFriendsEnd");
    EXPECT_FALSE(Shown("SearchElement"));
    ExpectEveryClipFound();
}

TEST_F(FriendsTest, EmptyAndRequestOnlyLists) {
    // A valid list of zero rows is not the same as the reply "NO FRIENDS" below: the captions get
    // "(0)" and the hint about an empty list stays hidden.
    OpenFriends("ACCESS GRANTED|0");
    EXPECT_EQ(TextOf("Accept_Button/Text"), "Друзья (0)");
    EXPECT_EQ(TextOf("UnAccept_Button/Text"), "Запросы (0)");
    EXPECT_FALSE(Shown("EmptyList"));
    EXPECT_EQ(Ctl().friends_str, "");
    EXPECT_FALSE(Ctl().RequestPVP);
    // Twelve seconds cover the ticks at 6 and 11 as well; with no friend to ask about, they must
    // pass without a request.
    Advance(12);
    EXPECT_EQ(server().Count(kPoll), 0) << "no friends: the poll never sends";

    // The same button closes an open panel. The wait lets the closing clip end before the menu is
    // loaded again.
    Press("FriendsButton");
    Advance(1.2);
    OpenFriends(ListReply({Row{1, 0, 8, "Олег"}}));
    // A lone request fills a row but is no friend, so the poll stays off as it does for an empty
    // list.
    EXPECT_EQ(Ctl().FriendsQTY, 0);
    EXPECT_FALSE(Ctl().RequestPVP);

    Press("FriendsButton");
    Advance(1.2);
    OpenFriends("NO FRIENDS");
    // Without a count in the reply the captions stay bare, and the hint is shown instead.
    EXPECT_EQ(TextOf("Accept_Button/Text"), "Друзья");
    EXPECT_EQ(TextOf("UnAccept_Button/Text"), "Запросы");
    EXPECT_EQ(TextOf("EmptyList"), "Список друзей пока пуст! Отправьте запрос чтобы найти своего друга...");
}

TEST_F(FriendsTest, OpeningAndClosingThePanel) {
    server().Reply(kFriends, ListReply(Mixed()));
    OpenMain();
    eng().ClearAnimationLog();
    Press("FriendsButton");
    // The pause starts with the press, before the list has come, so every way out of the panel has
    // to end it again.
    EXPECT_TRUE(LearningMain::Pause);
    Advance(0.1);
    // While opening is set the panel does not yet count as switched on; the flag is what turns
    // away the second press below.
    EXPECT_TRUE(Ctl().opening);
    EXPECT_FALSE(Ctl().FriendPanelSwitchedON);
    EXPECT_EQ(Played("Friends"), "DynamicsStart");
    // Refused while the clip runs.
    Press("FriendsButton");
    // A press that got through would have requested the list a second time.
    EXPECT_EQ(server().Count(kFriends), 1);
    Advance(1);
    EXPECT_TRUE(Ctl().FriendPanelSwitchedON);

    Press("CloseFriendsButton");
    EXPECT_FALSE(LearningMain::Pause);
    // The withdrawal goes out with the press, not when the closing clip has ended, and RequestPVP
    // drops at once so that no later tick sends.
    EXPECT_EQ(server().Last(kWithdraw).fields, (Fields{{"player1", "42"}, {"hash", Hash()}}));
    EXPECT_FALSE(Ctl().RequestPVP);
    Advance(1.1);
    EXPECT_FALSE(Shown("Friends"));
    EXPECT_FALSE(Ctl().FriendPanelSwitchedON);
    EXPECT_FALSE(Ctl().opening);
    // The log covers the whole cycle since it was cleared, so this also proves that the refused
    // press started no clip.
    EXPECT_EQ(Played("Friends"), "DynamicsStart,DynamicsEnd");

    // The back key closes an open panel.
    Press("FriendsButton");
    Advance(1.2);
    EXPECT_TRUE(Hub().ClosePanels());
    Advance(1.1);
    EXPECT_FALSE(Shown("Friends"));
    // One withdrawal for each of the two closings; the back key takes the same route as the
    // button.
    EXPECT_EQ(server().Count(kWithdraw), 2);
}

TEST_F(FriendsTest, AFailedListDownloadSaysSoAndThePanelOpensAgain) {
    server().Fail(kFriends);
    OpenMain();
    Press("FriendsButton");
    Advance(0.2);
    EXPECT_EQ(Message(), "Возникла ошибка при получении списка друзей!\n Возможно вы не в сети!");
    // The download's flag must be released on failure, or the next press could not load the list.
    EXPECT_FALSE(Ctl().loading);
    EXPECT_FALSE(Ctl().FriendPanelSwitchedON);
    // Long enough for the panel to go by itself and for several poll ticks to pass without
    // sending.
    Advance(8);
    EXPECT_FALSE(Shown("Friends"));
    EXPECT_EQ(server().Count(kPoll), 0);

    server().Reply(kFriends, ListReply(Mixed()));
    Press("FriendsButton");
    Advance(1.2);
    EXPECT_TRUE(Ctl().FriendPanelSwitchedON);
    EXPECT_EQ(ShownRows().size(), 2u);
}

TEST_F(FriendsTest, EveryWayThePanelClosesEndsTheLessonPause) {
    struct Case {
        const char* name;
        // For the two failing downloads this is false and close is null: the panel has to go, and
        // end the pause, without any help from the player.
        bool opens;  // the list comes and the panel opens before it is closed
        std::string reply;
        void (*close)(FriendsController&, Buttons&);
    };
    const Case cases[] = {
        {"lost download", false, "", nullptr},
        {"malformed download", false, "ACCESS GRANTED|3", nullptr},
        {"back key", true, ListReply(Mixed()), [](FriendsController&, Buttons& hub) { hub.ClosePanels(); }},
        {"the menu's block closes", true, ListReply(Mixed()), [](FriendsController& f, Buttons&) { f.BlockClosing(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty reply in the table selects a lost connection; the others are sent as text,
        // among them a list that promises three rows and has none.
        if (c.reply.empty())
            server().Fail(kFriends);
        else
            server().Reply(kFriends, c.reply);
        OpenMain();
        Press("FriendsButton");
        // Checked in each case before the close, so that the false at the end shows a pause that
        // really was ended.
        EXPECT_TRUE(LearningMain::Pause);
        Advance(1.2);
        ASSERT_EQ(Ctl().FriendPanelSwitchedON, c.opens);
        if (c.close) c.close(Ctl(), Hub());
        // Gives the closing clip time to finish, since the panel counts as switched on until then.
        Advance(1.2);
        EXPECT_FALSE(Ctl().FriendPanelSwitchedON);
        EXPECT_FALSE(LearningMain::Pause);
    }
}

TEST_F(FriendsTest, RequestByLogin) {
    OpenFriends(ListReply(Mixed()));
    Press("UnAccept_Button");

    // Nothing typed: a message, nothing sent.
    Press("SendRequestButton");
    EXPECT_EQ(Message(), "Выберите искомый логин!");
    EXPECT_EQ(server().Count(kNewFriend), 0);

    struct Case {
        const char* reply;
        const char* russian;
        const char* english;
    };
    // The replies are matched exactly: "SENDED " with a trailing space gives no message. The lists
    // are still asked for again, as they are after each reply that arrives.
    const Case cases[] = {
        {"SENDED", "Запрос дружбы успешно отправлен!", "A friendship request has been successfully sent!"},
        {"NOT FOUNDED",
         "К сожалению мы не нашли игрока с таким Логином! Проверьте пожалуйста правильность заполнения!",
         "Unfortunately, we haven't found a player with such a Login! Please check the correctness of filling in!"},
        {"ALREADY FRIEND", "Игрок уже является вашим другом!", "The player is already your friend!"},
        {"ALREADY SENDED", "Вы уже отправляли запрос этому игроку!", "You've already sent a request to this player!"},
        {"SENDED ", "", ""},
    };
    for (const char* language : {"Russian", "English"}) {
        DataHelper::CurLanguage = language;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(language) + " " + c.reply);
            // Message() returns whatever is still showing, so without this wait the last case,
            // which expects no text, would see the message of the one before.
            Advance(2.5);  // the last message is gone
            server().Reply(kNewFriend, c.reply);
            // The count grows through all ten passes, so each one compares with its own starting
            // value.
            const int lists = server().Count(kFriends);
            Type("Login_input", "Катя 1");
            Press("SendRequestButton");
            // Set by the press and still held, as no time has passed for the reply; it has to be
            // false again once the reply is handled.
            EXPECT_TRUE(Ctl().RequestSending);
            Advance(0.1);
            EXPECT_EQ(server().Last(kNewFriend).fields,
                      (Fields{{"player1", "42"}, {"searchname", "Катя 1"}, {"hash", Hash()}, {"sendrequest", "1"}}));
            EXPECT_EQ(Message(), std::string(language) == "Russian" ? c.russian : c.english);
            EXPECT_EQ(server().Count(kFriends), lists + 1) << "the lists come again";
            EXPECT_FALSE(Ctl().RequestSending);
            // Reloading the lists must not empty the field, so that a mistyped login can be
            // corrected.
            EXPECT_EQ(Ctl().Login_input->text(), "Катя 1");
        }
    }
}

TEST_F(FriendsTest, ALostConnectionLetsTheRequestBeSentAgain) {
    OpenFriends(ListReply(Mixed()));
    Press("UnAccept_Button");
    server().Fail(kNewFriend);
    Type("Login_input", "Катя");
    Press("SendRequestButton");
    Advance(0.1);
    EXPECT_EQ(Message(), "Возникла ошибка при отправке запроса!\n Возможно вы не в сети!");
    // Has to be reset on failure too, or the second press below would send nothing.
    EXPECT_FALSE(Ctl().RequestSending);
    EXPECT_EQ(server().Count(kFriends), 1);

    server().Reply(kNewFriend, "SENDED");
    // Nothing is typed again: the login is still in the field. The count of 2 includes the request
    // that was lost.
    Press("SendRequestButton");
    Advance(0.1);
    EXPECT_EQ(server().Count(kNewFriend), 2);
    EXPECT_EQ(Message(), "Запрос дружбы успешно отправлен!");
}

TEST_F(FriendsTest, ApprovingAndDecliningARequest) {
    OpenFriends(ListReply(Mixed()));
    Press("UnAccept_Button");

    // Approved: the lists come again with the new friend.
    server().Reply(kApprove, "OK");
    // Scripted before the press on Yes, because the OK makes the panel fetch the list at once.
    server().Reply(kFriends, ListReply({Row{1, 1, 7, "Вера"}, Row{4, 1, 10, "Stranger"}}));
    Press("Stranger/Yes_obj");
    Advance(0.1);
    EXPECT_EQ(server().Last(kApprove).fields,
              (Fields{{"player1", "42"}, {"id", "4"}, {"hash", Hash()}, {"approve", "1"}}));
    EXPECT_EQ(server().Count(kFriends), 2);
    // Friend 10 joins the poll through the new list; the approval sent the entry's id 4.
    EXPECT_EQ(Ctl().friends_str, "7,10");
    EXPECT_EQ(TextOf("UnAccept_Button/Text"), "Запросы (0)");
    EXPECT_TRUE(ShownRows().empty());

    // Declined with No: another value; a reply other than OK changes nothing.
    server().Reply(kFriends, ListReply(Mixed()));
    // The requests tab is already the one shown, so this press only reloads and brings Stranger's
    // request back. It is the third list request.
    Press("UnAccept_Button");
    Advance(0.1);
    server().Reply(kApprove, "NO");
    Press("Stranger/No_obj");
    Advance(0.1);
    EXPECT_EQ(server().Last(kApprove).fields,
              (Fields{{"player1", "42"}, {"id", "4"}, {"hash", Hash()}, {"approve", "0"}}));
    // Still three: without an OK the lists are not fetched, and the row stays, free to send again.
    EXPECT_EQ(server().Count(kFriends), 3);
    EXPECT_FALSE(RowOf("Stranger")->RequestSending);

    // A lost connection: the message, and the row may try again.
    server().Fail(kApprove);
    Press("Stranger/Yes_obj");
    Advance(0.1);
    EXPECT_EQ(Message(), "Возникла ошибка при отправке запроса!\n Возможно вы не в сети!");
    EXPECT_FALSE(RowOf("Stranger")->RequestSending);
    server().Reply(kApprove, "OK");
    Press("Stranger/Yes_obj");
    Advance(0.1);
    // The failed attempt counts as a request: Yes, No, the lost Yes and the last Yes make four.
    EXPECT_EQ(server().Count(kApprove), 4);
    // The opening, the first OK, the reload by hand and the last OK; the refusal and the lost
    // connection add none.
    EXPECT_EQ(server().Count(kFriends), 4);
}

TEST_F(FriendsTest, LastVisitAgesAtTheirBoundaries) {
    struct Case {
        int ago;  // seconds before now; negative: in the future
        const char* russian;
        const char* english;
    };
    // Minutes are what is left after full hours: 5410 seconds are 90 minutes, shown as 30 because
    // one hour is below the two from which hours appear. 100 seconds still count as less than a
    // minute's entry, while 130 give 2. The spare ten seconds keep a case on its side of the limit
    // while the panel opens.
    const Case cases[] = {
        {-100, "Только что", "Right now"},
        {100, "< мин.", "< min."},
        {130, "2 мин.", "2 min."},
        {90 * 60 + 10, "30 мин.", "30 min."},  // hours show from 2 on
        {2 * 3600 + 5 * 60, "2 ч.", "2 h."},
        {86400 + 10, "1 д.", "1 d."},
        {30 * 86400 + 10, "30 д.", "30 d."},
        {31 * 86400 + 10, "> мес.", "> mon."},
    };
    for (const char* language : {"Russian", "English"}) {
        SCOPED_TRACE(language);
        DataHelper::CurLanguage = language;
        // Read anew for each language, because the first pass has moved the clock on.
        const int now = static_cast<int>(clock().UtcSeconds());
        std::vector<Row> rows;
        for (const Case& c : cases)
            rows.push_back(Row{1, 1, 7, "F" + std::to_string(c.ago), 0, 0, now - c.ago});
        // The rows share id and friendId; they are told apart by names such as "F130" and "F-100",
        // which are unique.
        OpenFriends(ListReply(rows));
        for (const Case& c : cases)
            EXPECT_EQ(TextOf("F" + std::to_string(c.ago) + "/t_LastSeen"),
                      std::string(language) == "Russian" ? c.russian : c.english)
                << c.ago;
        Press("CloseFriendsButton");
        Advance(1.2);
    }
}

TEST_F(FriendsTest, AShortOrMalformedListStopsWhereItBreaks) {
    const Row good{1, 1, 7, "Вера"};
    struct Case {
        const char* name;
        std::string reply;
        // The rows read before the break, which are kept.
        size_t rows;
    };
    // The cut of four characters takes "|0|0" off the second row, so it ends after the last visit
    // and lacks two fields. Such a row is left out, and the complete one before it stays.
    const Case cases[] = {
        {"count without rows", "ACCESS GRANTED|3", 0},
        {"count not a number", "ACCESS GRANTED|x|" + good.Text(), 0},
        {"second row cut short", ListReply({good, good}).substr(0, ListReply({good, good}).size() - 4), 1},
        {"id not a number", "ACCESS GRANTED|2|" + good.Text() + "|z|0|0|1|8|Олег|0|0|0|0|0", 1},
        {"marker only", "ACCESS GRANTED", 0},
        {"empty", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server().Reply(kFriends, c.reply);
        OpenMain();
        Press("FriendsButton");
        Advance(1.2);
        EXPECT_EQ(Ctl().FriendListGO.size(), c.rows);
        // Reading can stop at any field, and the flag has to be released in each case so that the
        // list can be requested again.
        EXPECT_FALSE(Ctl().loading);
        if (c.reply.empty()) {
            EXPECT_TRUE(Shown("EmptyList")) << "an empty reply is an empty list";
            continue;
        }
        // The half-opened panel goes again, and the player may open it once more.
        EXPECT_FALSE(Ctl().FriendPanelSwitchedON);
        EXPECT_FALSE(Shown("Friends"));
        EXPECT_EQ(Ctl().Friends_t->text, "Друзья") << "captions keep their text";
        // Polls from earlier cases are still counted, so the check needs its own starting value;
        // six seconds are sure to include a tick.
        const int polls = server().Count(kPoll);
        Advance(6);
        EXPECT_EQ(server().Count(kPoll), polls);
        server().Reply(kFriends, ListReply({good}));
        Press("FriendsButton");
        Advance(1.2);
        EXPECT_TRUE(Ctl().FriendPanelSwitchedON);
        // The good list replaces what the broken one left: where one row had been kept, adding to
        // it would give two.
        EXPECT_EQ(Ctl().FriendListGO.size(), 1u);
    }
}

TEST_F(FriendsTest, AListThatComesAfterThePanelClosedLeavesItClosed) {
    OpenFriends(ListReply(Mixed()));
    // The delay is set after the opening, so it applies to the reload alone. The list arrives two
    // seconds after the close, when the panel is already hidden, and must not bring it back.
    server().On(kFriends, vtest::FakeReply::Text(ListReply(Mixed())).After(2));
    Press("Accept_Button");  // the tab shown: the lists again
    Press("CloseFriendsButton");
    Advance(3);
    EXPECT_FALSE(Shown("Friends"));
    // Four rows either way, whether the old ones stay or the late list replaces them; what must
    // not happen is that they double or vanish.
    EXPECT_EQ(Ctl().FriendListGO.size(), 4u);
}

}  // namespace
