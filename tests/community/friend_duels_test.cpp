// The poll while the friends panel is open: the rows' ages, badges and duel buttons, the
// duel invitations with Accept and Decline, the withdrawal, and broken replies.
#include <string>
#include <vector>

#include "play/ContinueGame.h"
#include "tests/community/friends_support.h"

namespace {

using namespace friendstest;

// The poll ticks one second after the friends button is pressed and every five seconds from then
// on. OpenFriends returns at 1.2 seconds, with the first poll already sent, so the Advance steps
// in these tests count from there: five more seconds end at 6.2, just past the tick at 6. A change
// to either period shifts the expected poll counts.
class FriendDuelTest : public FriendsTest {
protected:
    // Gives the listed friends one common stamp and unseen count: Listed({7, 9}, s, 2) makes "PVP
    // FINDED|2|7|s|2|9|s|2".
    static std::string Listed(const std::vector<int>& ids, int stamp, int unseen = 0) {
        std::string out = "PVP FINDED|" + std::to_string(ids.size());
        for (int id : ids) out += "|" + std::to_string(id) + "|" + std::to_string(stamp) + "|" + std::to_string(unseen);
        return out;
    }
    // RowOf returns nullptr for a name that is not in the list, so the row has to be loaded before
    // this is asked.
    bool Raised(const std::string& row) { return RowOf(row)->rdyforpvp == 1; }
    static std::vector<Row> Three() {
        // Олег is not accepted yet, which keeps his id 11 out of the poll's friends field: it
        // reads "7,9".
        return {Row{1, 1, 7, "Вера"}, Row{2, 1, 9, "Boris"}, Row{3, 0, 11, "Олег"}};
    }
};

TEST_F(FriendDuelTest, ThePollKeepsTheRowsCurrent) {
    server().Reply(kPoll, Listed({7, 9}, kNow - 3 * 3600, 2));
    OpenFriends(ListReply(Three()));
    // The first tick came a second after the press.
    ASSERT_EQ(server().Count(kPoll), 1);
    EXPECT_EQ(server().Last(kPoll).fields, (Fields{{"player1", "42"}, {"hash", Hash()}, {"friends", "7,9"}}));
    EXPECT_TRUE(Raised("Вера"));
    EXPECT_TRUE(Raised("Boris"));
    EXPECT_EQ(TextOf("Вера/t_LastSeen"), "3 ч.");
    EXPECT_EQ(TextOf("Boris/Comments_obj/t_Unseen"), "2");
    EXPECT_TRUE(Shown("Вера/PVP_obj"));

    // Listed again: no second rise; dropped: lowered once.
    eng().ClearAnimationLog();
    server().Reply(kPoll, Listed({7}, kNow - 3 * 3600, 2));
    Advance(5);
    EXPECT_EQ(server().Count(kPoll), 2);
    EXPECT_TRUE(Raised("Вера"));
    EXPECT_FALSE(Raised("Boris"));
    // Played goes by the bare object name, so it gathers the clips of PVP_obj from every row. A
    // single FadeObject therefore proves two things: Boris was lowered, and Вера got no second
    // rise.
    EXPECT_EQ(Played("PVP_obj"), "FadeObject");
    Advance(5);
    // The log still runs from the clearing above, so lowering Boris again at the tick at 11
    // seconds would give "FadeObject,FadeObject".
    EXPECT_EQ(Played("PVP_obj"), "FadeObject");
    EXPECT_FALSE(Shown("Boris/PVP_obj")) << "a lowered button cannot be pressed";

    // None listed lowers every raised button and leaves the ages and counts.
    server().Reply(kPoll, "PVP FINDED|0");
    Advance(5);
    EXPECT_FALSE(Raised("Вера"));
    EXPECT_EQ(TextOf("Вера/t_LastSeen"), "3 ч.");
    // So does a reply without a known marker.
    server().Reply(kPoll, Listed({7, 9}, kNow, 0));
    // Runs from 16.2 to 21.7 seconds, past the tick at 21. The 4.5 seconds further down then end
    // at 26.2, again just after a tick.
    Advance(5.5);
    ASSERT_TRUE(Raised("Вера"));
    EXPECT_EQ(TextOf("Boris/t_LastSeen"), "< мин.");
    EXPECT_FALSE(Shown("Boris/Comments_obj/t_Unseen")) << "a count back to 0 takes the badge away";
    server().Reply(kPoll, "SOMETHING");
    Advance(4.5);
    EXPECT_FALSE(Raised("Вера"));
    EXPECT_FALSE(Raised("Boris"));

    // A lost connection changes nothing; the next tick tries again.
    server().Fail(kPoll);
    // Ten seconds from 26.2 take in the ticks at 31 and 36. Both must send, so a failed poll may
    // not leave the next one blocked.
    const int polls = server().Count(kPoll);
    Advance(10);
    EXPECT_EQ(server().Count(kPoll), polls + 2);

    // Closed: the withdrawal, and the poll stops.
    Press("CloseFriendsButton");
    EXPECT_EQ(server().Count(kWithdraw), 1);
    Advance(20);
    EXPECT_EQ(server().Count(kPoll), polls + 2);
    ExpectEveryClipFound();
}

TEST_F(FriendDuelTest, ThePollWaitsForItsLastReply) {
    // Sent at 1 second, answered at 13. The ticks at 6 and 11 pass without a request because the
    // reply is still due; once it has come and raised the row, the tick at 16 sends the second
    // poll.
    server().On(kPoll, vtest::FakeReply::Text(Listed({7}, kNow)).After(12));
    OpenFriends(ListReply(Three()));
    Advance(10);
    EXPECT_EQ(server().Count(kPoll), 1);
    Advance(3);
    EXPECT_TRUE(Raised("Вера"));
    Advance(5);
    EXPECT_EQ(server().Count(kPoll), 2);
}

TEST_F(FriendDuelTest, AnInvitationArrivingAfterThePanelClosedIsNotShown) {
    // An invitation carries, after its marker, the friend's id, the name, the room, the mode, the
    // language and the avatar. This one is asked for at 1 second and arrives at 3, while the panel
    // is told to close at 1.2.
    server().On(kPoll, vtest::FakeReply::Text("ACCESS GRANTED|7|Вера|12|3|ENGLISH|3").After(2));
    OpenFriends(ListReply(Three()));
    Press("CloseFriendsButton");
    Advance(3);
    EXPECT_FALSE(Ctl().DuelPanelShowed);
    EXPECT_FALSE(Shown("DuelPanel"));
    // The fixture empties the language before each test, so a late invitation that stored its
    // fields without showing the panel would be noticed here.
    EXPECT_EQ(FriendsController::DuelLanguage, "");
}

TEST_F(FriendDuelTest, AnInvitationIsShownAndDeclined) {
    server().Reply(kPoll, "ACCESS GRANTED|7|Вера|12|3|ENGLISH|4");
    OpenFriends(ListReply(Three()));
    FriendsController& f = Ctl();
    EXPECT_TRUE(f.DuelPanelShowed);
    EXPECT_TRUE(Shown("DuelPanel"));
    EXPECT_TRUE(Shown("DuelShadowPanel"));
    EXPECT_EQ(f.DuelFriendID, 7);
    EXPECT_EQ(f.DuelRoom, 12);
    EXPECT_EQ(FriendsController::DuelLanguage, "ENGLISH");
    // The mode is the field after the room: 3 reads as cooperation, and the 1 used for Boris below
    // as domination. The last field, 4, picks the sprite Avatar_4.
    EXPECT_EQ(TextOf("Duelist_Meeting_t"), "Вера приглашает вас на состязание!\n\nРежим:\nКооперация");
    EXPECT_EQ(engine::Find("Duelist_Avatar")->GetComponent<engine::Image>()->sprite, "Avatar_4");
    // The poll is silent while the invitation is shown.
    Advance(10);
    EXPECT_EQ(server().Count(kPoll), 1);

    // A refused decline hides the panel but keeps the poll silent.
    server().Reply(kDecline, "NO");
    Press("DeclineDuelButton");
    Advance(1.2);
    // The decline names the room, not the friend, so DuelRoom has to survive until the request is
    // built.
    EXPECT_EQ(server().Last(kDecline).fields, (Fields{{"player1", "42"}, {"room", "12"}, {"hash", Hash()}}));
    EXPECT_FALSE(f.DuelPanelShowed);
    EXPECT_FALSE(Shown("DuelPanel"));
    EXPECT_EQ(f.DuelFriendID, 7);
    // RequestPVP is what lets a tick send. The refused decline leaves it false, and loading must
    // be released all the same or the panel would stay busy.
    EXPECT_FALSE(f.RequestPVP);
    EXPECT_FALSE(f.loading);

    // A new list lets the poll send; a confirmed decline lets it go on.
    server().Reply(kPoll, "ACCESS GRANTED|9|Boris|13|1|RUSSIAN|0");
    // Loading the list sets RequestPVP again. It is now 12.4 seconds, so the 5.1 seconds that
    // follow include the tick at 16, which brings Boris's invitation.
    Press("Accept_Button");  // the tab shown: the lists again
    Advance(5.1);
    ASSERT_TRUE(f.DuelPanelShowed);
    EXPECT_EQ(TextOf("Duelist_Meeting_t"), "Boris приглашает вас на состязание!\n\nРежим:\nПревосходство");
    // The reply is judged by its first field, so the extra "|ok" does no harm. "DECLINED " with a
    // trailing space, tried in the last test, is not taken as a confirmation.
    server().Reply(kDecline, "DECLINED|ok");
    server().Reply(kPoll, "NOTHING");
    Press("DeclineDuelButton");
    Advance(1.2);
    // A confirmed decline clears the friend, the room and the name, where the refused one above
    // kept the id. The language is left alone.
    EXPECT_EQ(f.DuelFriendID, 0);
    EXPECT_EQ(f.DuelRoom, 0);
    EXPECT_EQ(f.DuelFriendName, "");
    EXPECT_TRUE(f.RequestPVP);
    EXPECT_EQ(FriendsController::DuelLanguage, "RUSSIAN") << "kept after the decline";
    const int polls = server().Count(kPoll);
    Advance(5);
    EXPECT_EQ(server().Count(kPoll), polls + 1);
}

TEST_F(FriendDuelTest, AnInvitationRightAfterADeclineStaysShown) {
    server().Reply(kPoll, "ACCESS GRANTED|7|Вера|12|3|ENGLISH|4");
    OpenFriends(ListReply(Three()));
    ASSERT_TRUE(Ctl().DuelPanelShowed);
    // Declined half a second before the next tick, which brings a new invitation while
    // the old one fades out.
    Advance(4.3);
    // It is 5.5 seconds now and the next tick is at 6, so the new invitation lands inside the fade
    // of the old one. When that fade ends, its hiding step must not take away the panel that has
    // been shown anew.
    server().Reply(kDecline, "DECLINED");
    server().Reply(kPoll, "ACCESS GRANTED|9|Boris|13|1|RUSSIAN|2");
    Press("DeclineDuelButton");
    Advance(2);
    EXPECT_EQ(server().Count(kPoll), 2);
    EXPECT_TRUE(Ctl().DuelPanelShowed);
    EXPECT_TRUE(Shown("DuelPanel"));
    EXPECT_TRUE(Shown("DuelShadowPanel"));
    EXPECT_EQ(TextOf("Duelist_Meeting_t"), "Boris приглашает вас на состязание!\n\nРежим:\nПревосходство");
    // It can be declined in turn, and goes.
    server().Reply(kPoll, "NOTHING");
    Press("DeclineDuelButton");
    Advance(1.2);
    EXPECT_FALSE(Ctl().DuelPanelShowed);
    EXPECT_FALSE(Shown("DuelPanel"));
}

TEST_F(FriendDuelTest, AFailedDeclineSaysSoAndThePollGoesOn) {
    server().Reply(kPoll, "ACCESS GRANTED|7|Вера|12|3|ENGLISH|4");
    OpenFriends(ListReply(Three()));
    ASSERT_TRUE(Ctl().DuelPanelShowed);
    // A lost connection differs from a refusal: the poll may send again although the server never
    // confirmed the decline, and the player gets a message.
    server().Fail(kDecline);
    server().Reply(kPoll, "ACCESS GRANTED|9|Boris|13|1|RUSSIAN|2");
    Press("DeclineDuelButton");
    Advance(0.2);
    EXPECT_EQ(Message(), "Возникла ошибка при отправке запроса!\n Возможно вы не в сети!");
    EXPECT_FALSE(Ctl().loading);
    // The next tick asks again, and a second invitation shows.
    Advance(5);
    EXPECT_EQ(server().Count(kPoll), 2);
    EXPECT_TRUE(Ctl().DuelPanelShowed);
    EXPECT_TRUE(Shown("DuelPanel"));
    // The lost decline left the old invitation's data in place; the new one has to overwrite it,
    // here 7 with 9.
    EXPECT_EQ(Ctl().DuelFriendID, 9);
}

TEST_F(FriendDuelTest, InvitationTextsInEnglishAndTheBackKeyDeclines) {
    DataHelper::CurLanguage = "English";
    // Mode 3 has a text of its own, while 1, 2 and 0 share one. The invitation's language field
    // says RUSSIAN throughout, which shows that the wording follows CurLanguage and not the duel's
    // language.
    for (const auto& [mode, line] : std::vector<std::pair<int, std::string>>{
             {3, "Mode:\nСooperation"}, {1, "Mode:\nDomination"}, {2, "Mode:\nDomination"}, {0, "Mode:\nDomination"}}) {
        SCOPED_TRACE(mode);
        server().Reply(kPoll, "ACCESS GRANTED|7|Vera|12|" + std::to_string(mode) + "|RUSSIAN|4");
        OpenFriends(ListReply(Three()));
        EXPECT_EQ(TextOf("Duelist_Meeting_t"), "Vera Invites you to a contest!\n\n" + line);
    }
    server().Reply(kDecline, "DECLINED");
    // The invitation lies over the open friends panel, so the back key has to reach it first and
    // send a decline, just as the button does.
    EXPECT_TRUE(Hub().ClosePanels());
    Advance(1.2);
    EXPECT_EQ(server().Count(kDecline), 1);
    EXPECT_FALSE(Ctl().DuelPanelShowed);
}

TEST_F(FriendDuelTest, AcceptingStartsTheFriendDuel) {
    server().Reply(kPoll, "ACCESS GRANTED|7|Вера|12|1|ENGLISH|4");
    OpenFriends(ListReply(Three()));
    ASSERT_TRUE(Ctl().DuelPanelShowed);
    eng().ClearAnimationLog();
    // Accept leads into the duel lobby, once the game has it.
    auto* accept = engine::Find("AcceptDuelButton")->GetComponent<engine::Button>();
    // The button can be pressed exactly when the Lobby scene is registered. The test runs in both
    // setups: without the scene it calls AcceptDuel directly, since the button is not
    // interactable.
    EXPECT_EQ(accept->interactable, engine::Scenes::Has("Lobby"));
    if (accept->interactable)
        Press("AcceptDuelButton");
    else
        Ctl().AcceptDuel();
    // The duel's settings are checked before any time passes: they have to be in DataHelper before
    // a scene change that reads them.
    EXPECT_EQ(DataHelper::RiddleType, "PVPONLINE");
    EXPECT_EQ(DataHelper::FriendID, 7);
    EXPECT_EQ(DataHelper::DuelLanguage, "ENGLISH");
    EXPECT_EQ(server().Count(kDecline), 0);
    // Only the start of the clip list is compared, so further clips after the fade are allowed. An
    // empty list fails, because rfind then gives npos.
    EXPECT_EQ(Played("DuelPanel").rfind("FadeObject", 0), 0u) << "the invitation goes";
    if (engine::Scenes::Has("Lobby")) {
        Advance(1.2);
        EXPECT_EQ(engine::ActiveSceneName(), "Lobby");
    } else {
        Advance(1.2);
        EXPECT_FALSE(Ctl().DuelPanelShowed);
    }
}

TEST_F(FriendDuelTest, ARowsDuelButtonStartsTheFriendDuel) {
    server().Reply(kPoll, Listed({9}, kNow));
    OpenFriends(ListReply(Three()));
    ASSERT_TRUE(Raised("Boris"));
    // Not while a thread is open.
    server().Reply(kComments, "ACCESS GRANTED|0");
    Press("Вера/CommentsButton");
    Advance(1.2);
    // Duel is called on the row itself, so the refusal has to come from the method and not from a
    // covered button. It must leave RequestSending false, or the second call below would be
    // refused too.
    RowOf("Boris")->Duel();
    EXPECT_FALSE(RowOf("Boris")->RequestSending);
    EXPECT_NE(DataHelper::RiddleType, "PVPONLINE");
    Press("CloseCommentsButton");
    Advance(1.2);

    RowOf("Boris")->Duel();
    EXPECT_TRUE(RowOf("Boris")->RequestSending);
    EXPECT_EQ(DataHelper::RiddleType, "PVPONLINE");
    EXPECT_EQ(DataHelper::FriendID, 9);
    // A duel begun from a row has no invitation to take a language from, so the value stays empty
    // instead of ENGLISH or RUSSIAN.
    EXPECT_EQ(DataHelper::DuelLanguage, "") << "no invitation came";
}

TEST_F(FriendDuelTest, UnseenCountsAreBoundedForTheBadge) {
    struct Case {
        int count;
        const char* badge;  // nullptr: no badge
    };
    // The cases surround both limits: nothing is shown up to 0, and 99 is the last exact number
    // before "99+". The extreme values check that large counts of either sign are handled without
    // overflow.
    const Case cases[] = {{-1, nullptr}, {-2147483647, nullptr}, {0, nullptr}, {7, "7"},
                          {99, "99"},    {100, "99+"},         {2147483647, "99+"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        // From the list (the poll says nothing), and from the poll over a badge of 3.
        const std::pair<std::string, int> ways[] = {{"NOTHING", c.count}, {Listed({7}, kNow, c.count), 3}};
        for (const auto& [poll, listed] : ways) {
            server().Reply(kPoll, poll);
            OpenFriends(ListReply({Row{1, 1, 7, "Вера", 3, listed}}));
            Advance(0.5);
            EXPECT_EQ(Shown("Вера/Comments_obj"), c.badge != nullptr);
            if (c.badge) {
                EXPECT_EQ(TextOf("Вера/Comments_obj/t_Unseen"), c.badge);
            }
            Press("CloseFriendsButton");
            Advance(1.2);
        }
    }
}

TEST_F(FriendDuelTest, BrokenPollAndDeclineReplies) {
    struct Case {
        const char* name;
        std::string reply;
    };
    // The button state is applied after the whole reply has been read. In the third case friend 7
    // is complete and only friend 9 lacks its count, yet neither button rises.
    const Case cases[] = {
        {"count without friends", "PVP FINDED|2"},
        {"count not a number", "PVP FINDED|zwei|7|0|0"},
        {"second friend cut short", "PVP FINDED|2|7|0|0|9|0"},
        {"stamp not a number", "PVP FINDED|1|7|gestern|0"},
        {"marker only", "PVP FINDED"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server().Reply(kPoll, c.reply);
        OpenFriends(ListReply(Three()));
        EXPECT_FALSE(Raised("Вера")) << "the reading stopped before the buttons";
        EXPECT_FALSE(Raised("Boris"));
        Advance(5);
        EXPECT_EQ(server().Count(kPoll), 2) << "the next tick goes on";
        // Counts add up over the loop, so without this the second case would find four polls
        // instead of 2.
        server().ClearRequests();
    }

    // A short invitation stores what it has and shows nothing.
    server().Reply(kPoll, "ACCESS GRANTED|7|Вера|12");
    OpenFriends(ListReply(Three()));
    // The id and the room come before the point where the reply ends, so they are stored; the
    // panel waits for the mode, language and avatar too.
    EXPECT_EQ(Ctl().DuelFriendID, 7);
    EXPECT_EQ(Ctl().DuelRoom, 12);
    EXPECT_FALSE(Ctl().DuelPanelShowed);
    server().Reply(kPoll, "ACCESS GRANTED|x|Вера|12|1|RUSSIAN|1");
    Advance(5);
    EXPECT_FALSE(Ctl().DuelPanelShowed);

    // Declines that fail or say something else still hide the panel.
    for (const char* decline : {"", "DECLINED ", "NOPE"}) {
        SCOPED_TRACE(decline);
        server().Reply(kPoll, "ACCESS GRANTED|7|Вера|12|1|RUSSIAN|1");
        OpenFriends(ListReply(Three()));
        ASSERT_TRUE(Ctl().DuelPanelShowed);
        if (*decline)
            server().Reply(kDecline, decline);
        else
            server().Fail(kDecline);
        Press("DeclineDuelButton");
        Advance(1.2);
        EXPECT_FALSE(Ctl().DuelPanelShowed);
        EXPECT_FALSE(Ctl().loading);
        EXPECT_EQ(Ctl().DuelFriendID, 7);
        // A refused decline keeps the poll silent; a lost one lets it ask again.
        EXPECT_EQ(Ctl().RequestPVP, !*decline);
    }
}

}  // namespace
