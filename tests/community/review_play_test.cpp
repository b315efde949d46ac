// The review of a riddle just played: the author banner, the stars, sending the review
// and adding the author as a friend.
#include "tests/play/game_support.h"

#include "community/Repost.h"
#include "core/Buttons.h"
#include "engine/ui/Ui.h"

namespace gametest {
namespace {

constexpr const char* kRepost = "/make_repost.php";
constexpr const char* kSpeller = "/services/spellservice/checkText";

// The tests drive the review panel through its named buttons and then look at three places: the
// Repost component's state, the requests the fake server recorded, and the message shown by the
// hub. A test sets its DataHelper values and server replies before Play, because the scene reads
// them from there on.
class ReviewTest : public RiddleGameTest {
protected:
    // The base SetUp runs first and the author's data is laid over it. "Done" is only the default
    // answer; a test that needs a refusal, a delay or a failure replaces it for the same address.
    void SetUp() override {
        RiddleGameTest::SetUp();
        DataHelper::RiddlerName = "Борис";
        DataHelper::OpponentAvatarID = 5;
        DataHelper::StrongSpellCheck = 0;
        server().Reply(kRepost, "Done");
    }

    // Looks the component up afresh at each call and dereferences it unchecked, so it may be used
    // only while a scene with the Canvas is loaded.
    Repost& Review() { return *engine::Find("Canvas")->GetComponent<Repost>(); }
    // A panel under an inactive parent counts as closed too, and so does a missing one.
    bool Open() { return Review().RepostPanel && Review().RepostPanel->activeInHierarchy(); }

    // The game won, then the review button.
    void PlayAndOpenReview() {
        // The riddle has to be won before the review button can be pressed. A failed ASSERT in
        // here leaves only this helper, not the test that called it, so the checks after the call
        // still run.
        Play();
        Advance(3);
        Tap("КОТ");
        Advance(2);
        ASSERT_TRUE(engine::ui::Click("RepostButton"));
        Frame();
        ASSERT_TRUE(Open());
    }
    void Write(const std::string& text) { ASSERT_TRUE(engine::ui::Type("RepostText", text)); }
    void Send() { ASSERT_TRUE(engine::ui::Click("SendRepostButton")); }
    // The text is read only while the hub has its message switched on, so words left over from an
    // earlier message come back as an empty string.
    std::string Message() {
        Buttons* hub = engine::Find("Canvas")->GetComponent<Buttons>();
        return hub->ErrorDescrSwitchedON ? hub->ErrorMessageText->text : std::string();
    }
};

TEST_F(ReviewTest, TheBannerNamesTheAuthorForFiveSeconds) {
    Play();
    Repost& r = Review();
    EXPECT_EQ(TextOf(r.RepostRecipient), "Оставьте отзыв для: Борис");
    EXPECT_EQ(TextOf(r.RiddlerFromText), "Борис!");
    EXPECT_EQ(r.OpponentAvatar->GetComponent<engine::Image>()->sprite, "avatar_5");
    EXPECT_TRUE(Shown(r.RiddlerFromPanel));
    EXPECT_TRUE(r.FriendButton->activeSelf());
    Advance(4.5);
    EXPECT_FALSE(Shown(r.RiddlerFromPanel));
}

TEST_F(ReviewTest, ARiddleWithoutAnAuthorNameHasTheGenericHeadingAndNoBanner) {
    DataHelper::RiddlerName = "";
    // The friend flag is set together with the empty name, so the hidden friend button below is
    // checked for the two combined.
    DataHelper::RiddlerISFRIEND = true;
    Play();
    EXPECT_EQ(TextOf(Review().RepostRecipient), "Оставьте свой отзыв о загадке");
    EXPECT_FALSE(Shown(Review().RiddlerFromPanel));
    EXPECT_FALSE(Review().FriendButton->activeSelf());
}

TEST_F(ReviewTest, StarsAboveTheChoiceAreHalfTransparent) {
    PlayAndOpenReview();
    Repost& r = Review();
    EXPECT_EQ(r.curRatingSelected, 3);
    const GameControl::ObjRef stars[] = {r.RatingStar1, r.RatingStar2, r.RatingStar3, r.RatingStar4, r.RatingStar5};
    // The lambda reads the colours when it is called, so it has to be called again after each
    // click to see the new state.
    auto alphas = [&] {
        std::vector<float> out;
        for (const auto& s : stars) out.push_back(s->GetComponent<engine::Image>()->color.a);
        return out;
    };
    // The expected values are taken from the component's own colours, which lets the floats be
    // compared exactly.
    const float full = r.FullColor.a, half = r.HalfTransparent.a;
    // The starting rating is 3, so stars 1 to 3 are full and 4 and 5 are half transparent.
    EXPECT_EQ(alphas(), (std::vector<float>{full, full, full, half, half}));
    struct Case {
        const char* star;
        int rating;
        std::vector<float> alphas;
    };
    // The choices go 3, 1, 5, 2, so stars have to dim, light up and dim again. A panel that only
    // ever lit stars would fail at the first case, where stars 2 and 3 must fade.
    for (const Case& c : {Case{"RatingStar1", 1, {full, half, half, half, half}},
                          Case{"RatingStar5", 5, {full, full, full, full, full}},
                          Case{"RatingStar2", 2, {full, full, half, half, half}}}) {
        ASSERT_TRUE(engine::ui::Click(c.star));
        EXPECT_EQ(r.curRatingSelected, c.rating) << c.star;
        EXPECT_EQ(alphas(), c.alphas) << c.star;
    }
}

TEST_F(ReviewTest, AnAcceptedReviewGoesOutInOrderThanksAndTheButtonNoLongerOpensThePanel) {
    // The key goes into the expected hash below: player id 7 followed by "k3y" gives the hashed
    // string "7k3y".
    DataHelper::SecretKey = "k3y";
    PlayAndOpenReview();
    ASSERT_TRUE(engine::ui::Click("RatingStar4"));
    // The ampersand and the equals sign separate fields in a form body, so this text arrives whole
    // only if it is encoded on the way out.
    Write("Отличная загадка & всё =");
    // Winning the riddle has already sent requests of its own. Dropping them leaves only what the
    // review causes for the counts and the achievement list below.
    server().ClearRequests();
    Send();
    Frame();
    Frame();
    ASSERT_EQ(server().Count(kRepost), 1);
    // The whole field list is compared, so an extra, missing or renamed field fails as well as a
    // wrong value.
    EXPECT_EQ(server().Last(kRepost).fields,
              (Fields{{"sessionid", "11"},
                      {"name", "Аня"},
                      {"playerid", "7"},
                      {"riddleid", "22"},
                      {"riddlerid", "33"},
                      {"hash", DataHelper::RequestHash("7k3y")},
                      {"rating", "4"},
                      {"reposttext", "Отличная загадка & всё ="}}));
    EXPECT_TRUE(log().Contains("Repost sended!"));
    EXPECT_TRUE(Review().RepostSended);
    // The flag drops as soon as the answer is handled, while the panel object is checked only
    // after the wait further down.
    EXPECT_FALSE(Review().RepostPanelSwitchedON);
    EXPECT_FALSE(Review().RepostButton->GetComponent<engine::Button>()->interactable);
    EXPECT_EQ(Saves("/save_achieve_progress.php"), (std::vector<std::string>{"Author=1"}));
    EXPECT_EQ(Message(), "Спасибо за ваш отзыв!");
    // Long enough for both the thanks and the panel to be gone.
    Advance(1.6);
    EXPECT_EQ(Message(), "");
    EXPECT_FALSE(Open());

    // The click itself is accepted here, so the panel stays shut because of how the press is
    // handled and not because the button is dead.
    ASSERT_TRUE(engine::ui::Click("RepostButton"));
    Advance(1);
    EXPECT_FALSE(Open());
    EXPECT_FALSE(Review().RepostPanelSwitchedON);
}

TEST_F(ReviewTest, TheAuthorAchievementDoneIsNotSentAgain) {
    // With the achievement already marked as done, the review must still be accepted but no
    // progress save may follow it.
    AchievementData::Achieve_Author = true;
    PlayAndOpenReview();
    server().ClearRequests();
    Send();
    Advance(0.1);
    EXPECT_TRUE(Review().RepostSended);
    EXPECT_EQ(server().Count("/save_achieve_progress.php"), 0);
}

TEST_F(ReviewTest, ARefusedReviewClosesThePanelSilentlyAndMaySendAgain) {
    // The server answers here, only with something other than "Done". That is a different path
    // from the transport failure, which keeps the panel open.
    server().Reply(kRepost, "Error");
    PlayAndOpenReview();
    Send();
    // Waits past the delay with which the panel is switched off, so that the closed state is final
    // when it is checked.
    Advance(1.2);
    EXPECT_FALSE(Open());
    EXPECT_FALSE(Review().RepostSended);
    EXPECT_EQ(Message(), "");
    EXPECT_TRUE(Review().RepostButton->GetComponent<engine::Button>()->interactable);

    server().Reply(kRepost, "Done");
    ASSERT_TRUE(engine::ui::Click("RepostButton"));
    Frame();
    EXPECT_TRUE(Open());
    Send();
    Advance(0.1);
    EXPECT_TRUE(Review().RepostSended);
    // The requests were not cleared in between, so 2 is the refused review plus the accepted one.
    EXPECT_EQ(server().Count(kRepost), 2);
}

TEST_F(ReviewTest, ATransportErrorLeavesThePanelOpenWithTextAndRating) {
    // No answer body arrives at all, so what the player typed and chose must survive for another
    // try.
    server().Fail(kRepost);
    PlayAndOpenReview();
    ASSERT_TRUE(engine::ui::Click("RatingStar5"));
    Write("Хорошо");
    Send();
    Advance(1.5);
    EXPECT_TRUE(Open());
    EXPECT_TRUE(Review().RepostPanelSwitchedON);
    // With this flag down again the second Send below goes through, without reopening the panel or
    // typing anything anew.
    EXPECT_FALSE(Review().CoroutineStarted);
    EXPECT_EQ(Review().curRatingSelected, 5);
    EXPECT_EQ(Review().RepostText->GetComponent<engine::InputField>()->text(), "Хорошо");
    EXPECT_EQ(Message(), "");

    server().Reply(kRepost, "Done");
    Send();
    Advance(0.1);
    EXPECT_TRUE(Review().RepostSended);
}

TEST_F(ReviewTest, ASecondPressWhileSendingDoesNothing) {
    // The answer is held back for 2 seconds, so the presses at 0 and at 0.5 seconds both fall
    // while the first request is still out. By 2.5 seconds it has been answered.
    server().On(kRepost, vtest::FakeReply::Text("Done").After(2));
    PlayAndOpenReview();
    Send();
    Send();
    Advance(0.5);
    Send();
    EXPECT_EQ(server().Count(kRepost), 1);
    Advance(2);
    EXPECT_TRUE(Review().RepostSended);
    EXPECT_EQ(server().Count(kRepost), 1);
}

TEST_F(ReviewTest, APanelClosedWhileItsReviewIsOutStaysClosed) {
    for (const char* answer : {"Done", "Nope"}) {
        SCOPED_TRACE(answer);
        // gtest calls SetUp once per test, so the second pass resets the state and calls it by
        // hand to start like the first.
        ResetState();
        SetUp();
        server().On(kRepost, vtest::FakeReply::Text(answer).After(2));
        PlayAndOpenReview();
        Write("Отличная загадка");
        Send();
        ASSERT_TRUE(engine::ui::Click("RepostCloseButton"));  // closed before the answer
        // The review goes out at 0 and its answer comes at 2 seconds. The checks fall at 1.5,
        // before it, at 2.5, just after it, and at 4.5, when a late reopening would have shown.
        Advance(1.5);
        EXPECT_FALSE(Open());
        Advance(1);  // the answer comes: the panel is not reopened
        EXPECT_FALSE(Open());
        EXPECT_FALSE(Review().RepostPanelSwitchedON);
        Advance(2);
        EXPECT_FALSE(Open());
    }
}

TEST_F(ReviewTest, StrictSpellingSendsTheCorrectedTextAndWithoutTheSpellerTheTextAsWritten) {
    config().Set("speller", "base", "http://speller.test/");
    DataHelper::StrongSpellCheck = 1;
    server().Reply(kSpeller,
                   R"(<?xml version="1.0" encoding="utf-8"?><ArrayOfSpellError><SpellError code="1"><word>загатка</word>)"
                   R"(<s>загадка</s></SpellError></ArrayOfSpellError>)");
    // A refusal leaves the review unsent, which lets the second half of the test send another one
    // in the same game.
    server().Reply(kRepost, "Error");
    PlayAndOpenReview();
    Write("Хорошая загатка");
    Send();
    Advance(0.1);
    EXPECT_EQ(server().Count(kSpeller), 1);
    EXPECT_EQ(Field(server().Last(kRepost), "reposttext"), "Хорошая загадка");

    // The speller out of reach: the review goes as typed, not with the speller's error text.
    Advance(1.2);
    // Only the speller fails; the review address still answers, so the second review must reach it
    // with the misspelled word unchanged.
    server().Fail(kSpeller);
    ASSERT_TRUE(engine::ui::Click("RepostButton"));
    Frame();
    Write("Хорошая загатка");
    Send();
    Advance(0.1);
    EXPECT_EQ(server().Count(kRepost), 2);
    EXPECT_EQ(Field(server().Last(kRepost), "reposttext"), "Хорошая загатка");
}

TEST_F(ReviewTest, OtherSpellCheckLevelsSendTheTextUnchecked) {
    // The speller has an address here, so the missing request below comes from the level and not
    // from a lack of configuration.
    config().Set("speller", "base", "http://speller.test/");
    DataHelper::StrongSpellCheck = 2;
    PlayAndOpenReview();
    Write("загатка");
    Send();
    Advance(0.1);
    EXPECT_EQ(server().Count(kSpeller), 0);
    EXPECT_EQ(Field(server().Last(kRepost), "reposttext"), "загатка");
}

TEST_F(ReviewTest, AddingTheAuthorSendsOneFriendshipRequestAndDisablesTheButton) {
    // The request fails on purpose: the button has to stay disabled even when the friendship was
    // not recorded.
    server().Fail("/new_friend.php");
    PlayAndOpenReview();
    ASSERT_TRUE(engine::ui::Click("FriendButton"));
    Advance(0.1);
    ASSERT_EQ(server().Count("/new_friend.php"), 1);
    EXPECT_EQ(Field(server().Last("/new_friend.php"), "player2"), "33");
    EXPECT_EQ(Field(server().Last("/new_friend.php"), "sendrequest"), "1");
    EXPECT_FALSE(Review().FriendButton->GetComponent<engine::Button>()->interactable);
    // The result of this press is not checked, since the button is disabled. What counts is that
    // the request count stays at 1.
    engine::ui::Click("FriendButton");
    Advance(0.1);
    EXPECT_EQ(server().Count("/new_friend.php"), 1);
}

TEST_F(ReviewTest, ReopeningWithinTheSwitchOffDelayKeepsThePanelOn) {
    PlayAndOpenReview();
    EXPECT_TRUE(LearningGame::RateOn);
    ASSERT_TRUE(engine::ui::Click("RepostCloseButton"));
    // This flag drops with the press itself and does not wait for the panel to be switched off.
    EXPECT_FALSE(LearningGame::RateOn);
    Advance(0.5);
    ASSERT_TRUE(engine::ui::Click("RepostButton"));
    // The panel was closed at 0 and reopened at 0.5 seconds, so by 1.5 the switch-off left over
    // from the closing has had its time. It must not take the reopened panel with it.
    Advance(1);
    EXPECT_TRUE(Open());
    EXPECT_TRUE(Review().RepostPanelSwitchedON);
}

}  // namespace
}  // namespace gametest
