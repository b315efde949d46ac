// Asking friends for help, and sharing the riddle, from the play screen.
#include "community/NativeShareSC.h"
#include "engine/services/Share.h"
#include "tests/play/game_support.h"

namespace gametest {
namespace {

using engine::SharingResult;

// The share sheet is scripted: a test sets its outcome, presses a button, then advances time until
// the sheet reports. What was shared can be read from ShareSheet::Last straight after the press,
// but rewards only after the report.
class ShareHelpTest : public RiddleGameTest {
protected:
    NativeShareSC* Share() { return engine::Find("Canvas")->GetComponent<NativeShareSC>(); }
};

TEST_F(ShareHelpTest, AskingFriendsCountsAsTheHintOnlyWhenTheShareGoesThrough) {
    struct Case {
        SharingResult result;
        bool paid;
    };
    // An unknown outcome pays like a success; only a cancelled or failed share leaves the hint
    // unpaid.
    for (const Case& c : {Case{SharingResult::Success, true}, Case{SharingResult::Unknown, true},
                          Case{SharingResult::Cancel, false}, Case{SharingResult::Fail, false}}) {
        SCOPED_TRACE(engine::SharingResultName(c.result));
        // A paid pass leaves the time frozen and progress saved, so each outcome starts from a
        // clean state. The scripted result is set after the reset and before the press.
        ResetState();
        engine::ShareSheet::script().result = c.result;
        GameControl* g = Play();
        ASSERT_NE(g, nullptr);
        engine::ui::Click("HelpButton");
        ASSERT_TRUE(g->HelpPanelSwitchedON);
        ASSERT_TRUE(engine::ui::Click("AskFriendsButton"));
        EXPECT_EQ(engine::ShareSheet::Last().subject, "Загадай свои загадки!");
        EXPECT_EQ(engine::ShareSheet::Last().message, "Привет! Помоги отгадать загадку!\n\nКто мурлычет?");
        EXPECT_EQ(Share()->ShareCause, "Help");
        EXPECT_FALSE(g->TimeFreezed);  // nothing before the sheet reports

        Advance(1);
        // Opinion moves on with every outcome, while United is saved only when the hint was paid
        // for. The frozen time and the closed help panel go with the payment too.
        std::vector<std::string> progress = Saves("/save_achieve_progress.php");
        EXPECT_NE(std::find(progress.begin(), progress.end(), "Opinion=1"), progress.end());
        EXPECT_EQ(std::find(progress.begin(), progress.end(), "United=1") != progress.end(), c.paid);
        EXPECT_EQ(g->TimeFreezed, c.paid);
        EXPECT_EQ(g->HelpPanelSwitchedON, !c.paid);  // a paid hint closes the panel
        EXPECT_EQ(Share()->ShareCause, "Help");     // the cause outlives the share
    }
}

TEST_F(ShareHelpTest, WithoutARiddleTextNoSheetOpens) {
    Play();
    NativeShareSC* share = Share();
    // Cleared after Play, which loads a riddle with its text.
    DataHelper::RiddleText = "";
    const int before = engine::ShareSheet::ShareCount();

    // A value that neither call sets, so it shows which of them touches the cause: the first
    // leaves it, the second empties it.
    share->ShareCause = "Invite";
    share->HelpShareRiddle();
    EXPECT_EQ(share->ShareCause, "Invite");  // asking for help leaves the cause as it was
    share->ShareRiddle();
    EXPECT_EQ(share->ShareCause, "");  // sharing the riddle clears it all the same
    EXPECT_EQ(engine::ShareSheet::ShareCount(), before);
    EXPECT_FALSE(engine::ShareSheet::Sharing());
}

TEST_F(ShareHelpTest, TheRiddleIsSharedInTheInterfaceLanguageAndPaysNothing) {
    // Set before the game starts. Only the subject and the greeting follow the language; the
    // riddle's own text is sent as it was written.
    DataHelper::CurLanguage = "English";
    GameControl* g = Play();
    Share()->ShareRiddle();
    EXPECT_EQ(engine::ShareSheet::Last().subject, "Make your riddles!");
    EXPECT_EQ(engine::ShareSheet::Last().message, "Hi! Guess the Riddle?\n\nКто мурлычет?");
    Advance(1);
    // The sheet reports success here as well, yet the hint is not given and no purchase is saved,
    // because only a share for help or an invitation pays.
    EXPECT_FALSE(g->TimeFreezed);
    EXPECT_EQ(server().Count("/save_purchase.php"), 0);
    EXPECT_TRUE(log().Contains("OnShareCompleted Callback: Success"));
}

TEST_F(ShareHelpTest, TheReviewPanelSharesTheRiddleAndLeadsToTheComplaint) {
    server().Reply("/ban_riddle.php", "Done");
    Play();
    Advance(3);
    Tap("КОТ");
    Advance(2);
    // The share and complaint buttons used below are reached through the review panel, so the
    // riddle has to be won first.
    ASSERT_TRUE(engine::ui::Click("RepostButton"));
    Frame();

    ASSERT_TRUE(engine::ui::Click("ShareButton"));
    EXPECT_EQ(engine::ShareSheet::Last().message, "Привет! Отгадаешь загадку?\n\nКто мурлычет?");
    EXPECT_FALSE(engine::ui::Click("BanButton"));  // the screen is locked while the sheet prepares
    Advance(1);

    ASSERT_TRUE(engine::ui::Click("BanButton"));
    // The complaint has a scene of its own, and its button can be pressed only once that scene has
    // loaded and started.
    ASSERT_TRUE(AdvanceUntil([&] { return eng().sceneName() == "BanRiddle"; }, 5));
    Frame();
    Frame();
    ASSERT_TRUE(engine::ui::Click("BanRiddleButton"));
    Frame();
    // The riddle's id 22 travels as "questionid" in this request, while a review sends it as
    // "riddleid".
    EXPECT_EQ(server().Last("/ban_riddle.php").fields, (Fields{{"sessionid", "11"},
                                                              {"playerid", "7"},
                                                              {"questionid", "22"},
                                                              {"reason", "ТЕКСТ СОСТАВЛЕН НЕКОРРЕКТНО"}}));
}

TEST_F(ShareHelpTest, AHelpShareEndingWhereThereIsNoCanvasOnlyAdvancesOpinion) {
    NativeShareSC* share = nullptr;
    {
        engine::BuildScope scope;
        // The component sits on a bare object, with none of the play screen around it. The frame
        // after the scope lets it start.
        share = engine::NewObject("Sharer")->AddComponent<NativeShareSC>();
    }
    Frame();
    // The point of the test rests on this: when the share ends there is no hub and no game to give
    // the hint to.
    ASSERT_EQ(engine::Find("Canvas"), nullptr);
    share->HelpShareRiddle();
    EXPECT_EQ(share->ShareCause, "Help");
    Advance(1);
    // The exact list is compared, so a United entry would fail the test; the hint counts only
    // where a game can take it.
    EXPECT_EQ(Saves("/save_achieve_progress.php"), (std::vector<std::string>{"Opinion=1"}));
    EXPECT_EQ(server().Count("/save_purchase.php"), 0);
}

}  // namespace
}  // namespace gametest
