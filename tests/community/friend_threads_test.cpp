// Comment threads between friends: opening one from a row, the comments with their
// authors and ages, sending a comment, the poll's reload, and broken replies.
#include <string>
#include <vector>

#include "tests/community/friends_support.h"

namespace {

using namespace friendstest;

class ThreadTest : public FriendsTest {
protected:
    // Call it with no thread open: a row's press is ignored while one is, and the scripted reply
    // would then wait for some later request.
    void OpenThread(const std::string& row, const std::string& reply) {
        server().Reply(kComments, reply);
        Press(row + "/CommentsButton");
        Advance(1.2);
    }
    // Any part other than "text" gives the line with author and age. The argument becomes a
    // std::string because == on two char pointers would compare addresses.
    std::vector<std::string> Comments(const char* part) {
        std::vector<std::string> out;
        for (const auto& c : Ctl().CommentsListGO)
            if (c) out.push_back(std::string(part) == "text" ? c->Comment_t->text : c->Last_t->text);
        return out;
    }
};

TEST_F(ThreadTest, ARowOpensItsThread) {
    // The last two numbers of Вера's row are her avatar, 3, and her unseen messages, 2. The first
    // turns up in curFriendAvatarID, the second is cleared by opening the thread.
    OpenFriends(ListReply({Row{1, 1, 7, "Вера", 3, 2}, Row{2, 1, 9, "Boris"}}));
    // Read after the panel has opened, since opening it moves the test clock and the ages are
    // counted from the present moment.
    const int now = static_cast<int>(clock().UtcSeconds());
    eng().ClearAnimationLog();
    OpenThread("Вера", ThreadReply({Comment{1, now - 3 * 86400, "Привет!\\nКак дела?", 7},
                                    Comment{2, now - 600, "It\\'s fine \\\\o/", 42}, Comment{3, 0, "Без даты", 42}}));

    EXPECT_EQ(server().Last(kComments).fields, (Fields{{"PlayerID", "42"}, {"FriendID", "7"}, {"hash", Hash()}}));
    FriendsController& f = Ctl();
    EXPECT_TRUE(f.CommentsPanelOpen);
    EXPECT_FALSE(f.CommentsUpdating);
    EXPECT_EQ(f.curFriendName, "Вера");
    EXPECT_EQ(f.curFriendAvatarID, 3);
    EXPECT_EQ(f.Comment_Input->placeholder, "Напишите для: Вера");
    // The server sends escaped text. A backslash followed by n becomes a line break and a
    // backslash before an apostrophe is dropped, while the doubled backslash before o/ stays as it
    // came.
    EXPECT_EQ(Comments("text"), (std::vector<std::string>{"Привет!\nКак дела?", "It's fine \\\\o/", "Без даты"}));
    // The author's id picks the wording: 42 is the player, so Вы; 7 is the friend, so her name. A
    // stamp of 0 means no date, which leaves the age out but keeps the sentence and its full stop.
    EXPECT_EQ(Comments("last"), (std::vector<std::string>{"Вера написал 3 дня назад.", "Вы написали 10 минут назад.",
                                                          "Вы написали ."}));
    EXPECT_EQ(f.CommentsListGO[0]->gameObject()->name, "Вера");
    EXPECT_EQ(f.CommentsListGO[0]->background->color, f.CommentsListGO[0]->Colot_FriendComment);
    EXPECT_EQ(f.CommentsListGO[1]->background->color, f.CommentsListGO[1]->Color_MyComment);
    // The row's badge goes.
    EXPECT_EQ(RowOf("Вера")->UnSeenMessages, 0);
    EXPECT_EQ(RowOf("Вера")->t_Unseen->text, "");
    EXPECT_EQ(Played("Comments_obj"), "FadeObject");
    EXPECT_EQ(Played("CommentsPanel"), "DynamicsStart");
    EXPECT_EQ(Played("CommentInputPanel"), "CommentsInputStart");

    // Another row does nothing while the thread is open; the duel buttons neither.
    Press("Boris/CommentsButton");
    Advance(0.2);
    EXPECT_EQ(server().Count(kComments), 1);

    Press("CloseCommentsButton");
    Advance(1.1);
    EXPECT_FALSE(f.CommentsPanelOpen);
    EXPECT_FALSE(Shown("CommentsPanel"));
    EXPECT_FALSE(Shown("CommentInputPanel"));
    // A count of 0 is a valid empty thread: it opens, and the three comments of the previous one
    // are gone.
    OpenThread("Boris", "ACCESS GRANTED|0");
    EXPECT_EQ(f.curFriendID, 9);
    EXPECT_TRUE(f.CommentsListGO.empty());
    EXPECT_EQ(f.Comment_Input->placeholder, "Напишите для: Boris");
    ExpectEveryClipFound();
}

TEST_F(ThreadTest, WhileAThreadComesAnotherRowDoesNotTakeItsPlace) {
    OpenFriends(ListReply({Row{1, 1, 7, "Вера", 3, 2}, Row{2, 1, 9, "Boris", 0, 4}}));
    // The delay keeps the first request open while the second row is pressed.
    server().On(kComments, vtest::FakeReply::Text(ThreadReply({Comment{}})).After(1));
    Press("Вера/CommentsButton");
    Press("Boris/CommentsButton");
    Advance(2.5);
    EXPECT_EQ(server().Count(kComments), 1);
    EXPECT_EQ(Ctl().curFriendID, 7);
    EXPECT_EQ(Ctl().curFriendName, "Вера");
    // The line takes its name from the current friend, so had Boris replaced her, Вера's comment
    // would carry his name.
    EXPECT_EQ(Ctl().CommentsListGO[0]->Last_t->text, "Вера написал 10 минут назад.");
    EXPECT_EQ(RowOf("Boris")->UnSeenMessages, 4) << "the refused row keeps its badge";
}

TEST_F(ThreadTest, CommentAgesInBothLanguages) {
    struct Case {
        int ago;
        const char* russian;
        const char* english;
    };
    // A negative age is a stamp in the future. The 10 seconds added to most ages keep them clear
    // of the boundary: 5 * 60 + 10 is still 5 minutes after the wait in OpenThread. The hours 2, 5
    // and 21 ask for the three Russian forms часа, часов and час.
    const Case cases[] = {
        {-100, "только что", "right now"},
        {100, "< минуты назад", "< less than a minute ago"},
        {130, "2 минуты назад", "2 minute ago"},
        {5 * 60 + 10, "5 минут назад", "5 minutes ago"},
        {61 * 60, "< минуты назад", "< less than a minute ago"},
        {90 * 60 + 10, "30 минут назад", "30 minutes ago"},
        {2 * 3600 + 10, "2 часа назад", "2 hour ago"},
        {5 * 3600 + 10, "5 часов назад", "5 hours ago"},
        {21 * 3600 + 10, "21 час назад", "21 hour ago"},
        {86400 + 10, "1 день назад", "1 day ago"},
        {3 * 86400 + 10, "3 дня назад", "3 day ago"},
        {31 * 86400 + 10, "> месяца назад", ">month ago"},
    };
    for (const char* language : {"Russian", "English"}) {
        SCOPED_TRACE(language);
        DataHelper::CurLanguage = language;
        OpenFriends(ListReply({Row{}}));
        const int now = static_cast<int>(clock().UtcSeconds());
        std::vector<Comment> comments;
        // All are written by player 42, so each line has the same beginning and only the age
        // differs.
        for (const Case& c : cases) comments.push_back(Comment{1, now - c.ago, "x", 42});
        OpenThread("Вера", ThreadReply(comments));
        const std::string mine = std::string(language) == "Russian" ? "Вы написали " : "You wrote ";
        const auto lines = Comments("last");
        // Must stop the test on a mismatch, because the loop below uses the index of lines to read
        // cases.
        ASSERT_EQ(lines.size(), std::size(cases));
        for (size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(lines[i], mine + (std::string(language) == "Russian" ? cases[i].russian : cases[i].english) + ".")
                << cases[i].ago;
    }
}

TEST_F(ThreadTest, SendingAComment) {
    OpenFriends(ListReply({Row{}}));
    OpenThread("Вера", "ACCESS GRANTED|0");

    // The empty field is caught before anything is sent, hence the count of 0.
    Press("SendCommentButton");
    EXPECT_EQ(Message(), "Поле комментария не может быть пустым!");
    EXPECT_EQ(server().Count(kNewComment), 0);

    server().Reply(kNewComment, "SUCCESS");
    // Scripted before sending, because a SUCCESS makes the controller fetch the thread again at
    // once. That is the second kComments request; the first one opened the thread.
    server().Reply(kComments, ThreadReply({Comment{5, 0, "Сыграем?", 42}}));
    Type("Comment_Input", "Сыграем?");
    Press("SendCommentButton");
    Advance(0.2);
    EXPECT_EQ(server().Last(kNewComment).fields,
              (Fields{{"player1", "42"}, {"player2", "7"}, {"comment", "Сыграем?"}, {"hash", Hash()}}));
    EXPECT_EQ(Ctl().Comment_Input->text(), "");
    EXPECT_EQ(server().Count(kComments), 2);
    EXPECT_EQ(Comments("text"), (std::vector<std::string>{"Сыграем?"}));
    EXPECT_TRUE(Ctl().CommentsPanelOpen);
    EXPECT_FALSE(Ctl().NewCommentsRequestSending);

    // Refused by the server: nothing changes.
    Advance(2.5);
    server().Reply(kNewComment, "ERROR");
    Type("Comment_Input", "Ещё");
    Press("SendCommentButton");
    Advance(0.2);
    // The input is emptied only after SUCCESS, so a refused comment is not lost.
    EXPECT_EQ(Ctl().Comment_Input->text(), "Ещё");
    EXPECT_EQ(server().Count(kComments), 2);
    EXPECT_EQ(Message(), "");

    // A lost connection: the message; the text stays and may be sent again.
    server().Fail(kNewComment);
    Press("SendCommentButton");
    Advance(0.2);
    EXPECT_EQ(Message(), "Возникла ошибка при отправке комментария!\n Возможно вы не в сети!");
    // The flag has to drop after a failure too, so that the comment can be sent again, as the next
    // press does.
    EXPECT_FALSE(Ctl().NewCommentsRequestSending);
    EXPECT_EQ(Ctl().Comment_Input->text(), "Ещё");
    server().Reply(kNewComment, "SUCCESS");
    Press("SendCommentButton");
    Advance(0.2);
    // The four are the first success, the refusal, the lost connection and the repeat. The press
    // with an empty field never reached the server.
    EXPECT_EQ(server().Count(kNewComment), 4);
    EXPECT_EQ(Ctl().Comment_Input->text(), "");
}

TEST_F(ThreadTest, ThePollReloadsAnOpenThreadWhenTheFriendHasWritten) {
    OpenFriends(ListReply({Row{1, 1, 7, "Вера"}, Row{2, 1, 9, "Boris"}}));
    OpenThread("Вера", ThreadReply({Comment{}}));
    const int now = static_cast<int>(clock().UtcSeconds());
    // The thread on screen has one comment and this reply has two, so the size of the list tells
    // whether a reload took place.
    server().Reply(kComments, ThreadReply({Comment{}, Comment{2, now, "Новое", 7}}));
    // Boris wrote: only his badge.
    server().Reply(kPoll, "PVP FINDED|2|7|" + std::to_string(now) + "|0|9|" + std::to_string(now) + "|3");
    // This poll lists Вера as well, but with 0 unseen, so her open thread is not fetched again.
    Advance(5);
    EXPECT_EQ(server().Count(kComments), 1);
    EXPECT_EQ(RowOf("Boris")->t_Unseen->text, "3");
    // Вера wrote: the open thread comes again, at every such poll.
    server().Reply(kPoll, "PVP FINDED|1|7|" + std::to_string(now) + "|1");
    // The friend's unseen count stays at 1 in each reply, so each tick fetches again, from 1
    // request to 2 and then 3. The list stays at two comments because a reload replaces them and
    // does not append.
    Advance(5);
    EXPECT_EQ(server().Count(kComments), 2);
    EXPECT_EQ(Ctl().CommentsListGO.size(), 2u);
    Advance(5);
    EXPECT_EQ(server().Count(kComments), 3);
    EXPECT_EQ(Ctl().CommentsListGO.size(), 2u);
    // With the thread closed the count only shows on the row.
    Press("CloseCommentsButton");
    // Her count is still 1, but with no thread open the tick only writes it on the row.
    Advance(5);
    EXPECT_EQ(server().Count(kComments), 3);
    EXPECT_EQ(RowOf("Вера")->t_Unseen->text, "1");
}

TEST_F(ThreadTest, FailedAndBrokenThreadReplies) {
    OpenFriends(ListReply({Row{}}));
    server().Fail(kComments);
    Press("Вера/CommentsButton");
    Advance(0.2);
    EXPECT_EQ(Message(), "Возникла ошибка при получении комментариев!\n Возможно вы не в сети!");
    // Had the flag stayed set after the failure, the thread would count as still loading.
    EXPECT_FALSE(Ctl().CommentsUpdating);
    EXPECT_FALSE(Shown("CommentsPanel"));

    struct Case {
        const char* name;
        std::string reply;
        size_t comments;
    };
    // A comment takes five fields, with the stamp second, the text fourth and the author last. In
    // the cut-short case the second comment has only three, so the first one stays in the list and
    // reading stops there.
    const Case cases[] = {
        {"another marker empties the thread", "DENIED", 0},
        {"count without comments", "ACCESS GRANTED|2", 0},
        {"second comment cut short", "ACCESS GRANTED|2|1|0|x|Раз|7|2|0|x", 1},
        {"author not a number", "ACCESS GRANTED|1|1|0|x|Раз|Вера", 0},
        {"stamp not a number", "ACCESS GRANTED|1|1|вчера|x|Раз|7", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Opening the panel anew in each pass gives a fresh start, since every case ends with a
        // thread open, which would block the row's button.
        OpenFriends(ListReply({Row{}}));
        OpenThread("Вера", c.reply);
        EXPECT_EQ(Ctl().CommentsListGO.size(), c.comments);
        EXPECT_FALSE(Ctl().CommentsUpdating);
        // An unknown marker is read as an empty thread and not as a broken one: the panel stays
        // open, so the reopening below does not apply.
        if (c.reply == "DENIED") {
            EXPECT_TRUE(Ctl().CommentsPanelOpen);
            continue;
        }
        // A broken thread does not stay on screen half opened; the row opens it again.
        EXPECT_FALSE(Shown("CommentsPanel"));
        EXPECT_FALSE(Shown("CommentInputPanel"));
        OpenThread("Вера", "ACCESS GRANTED|0");
        EXPECT_TRUE(Ctl().CommentsPanelOpen);
    }
}

TEST_F(ThreadTest, AReloadThatComesAfterTheThreadClosedLeavesItClosed) {
    OpenFriends(ListReply({Row{}}));
    OpenThread("Вера", ThreadReply({Comment{}}));
    server().Reply(kNewComment, "SUCCESS");
    // The reload needs 2 seconds and the thread is closed right after sending, so the reply
    // arrives during the 3-second wait with the panel already gone.
    server().On(kComments, vtest::FakeReply::Text(ThreadReply({Comment{}, Comment{}})).After(2));
    Type("Comment_Input", "Пока");
    Press("SendCommentButton");
    Press("CloseCommentsButton");
    Advance(3);
    EXPECT_FALSE(Shown("CommentsPanel"));
    EXPECT_FALSE(Shown("CommentInputPanel"));
    // Two comments instead of the one it opened with prove that the late reply did arrive and was
    // stored. Without this the panel checks would also pass if nothing had come.
    EXPECT_EQ(Ctl().CommentsListGO.size(), 2u);
    // The late reload must not block the row either: the thread opens again as usual.
    OpenThread("Вера", ThreadReply({Comment{}}));
    EXPECT_TRUE(Shown("CommentsPanel"));
}

}  // namespace
