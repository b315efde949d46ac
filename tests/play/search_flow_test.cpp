// From the main menus into a riddle and back, headless, as a player goes.
#include <string>

#include "engine/ui/Ui.h"
#include "play/GameControl.h"
#include "tests/play/search_support.h"

namespace {

// Plays whole trips between scenes. Unlike the caption tests, it waits for a scene by name,
// because each step here leads to a different scene.
class MenuFlowTest : public searchtest::MenuTest {
protected:
    void AwaitScene(const std::string& name) {
        // Polls for up to 5 seconds. On a timeout the ASSERT leaves only this helper, so the
        // calling test carries on with its next line.
        ASSERT_TRUE(AdvanceUntil([&] { return Scene() == name; }, 5)) << "still on " << Scene();
        Frame();
    }
};

TEST_F(MenuFlowTest, FromMainIntoAnOnlineRiddleAndBack) {
    server().Reply("/find_riddle.php", searchtest::kHit);
    Open("Main");
    Play();
    AwaitScene("PlayRiddle");
    EXPECT_EQ(DataHelper::PreviosScene, "Main");
    ASSERT_NE(engine::Find("Canvas")->GetComponent<GameControl>(), nullptr);
    // The search flag is read only after this pause, since the play screen clears it while setting
    // up and not at the moment the scene appears.
    Advance(1.2);  // the game has set up its board
    EXPECT_FALSE(ContinueGame::CoroutineStarted) << "the play screen took the search over";

    ASSERT_TRUE(engine::ui::Click("BackButton"));
    AwaitScene("Main");
    EXPECT_EQ(DataHelper::CurrentScene, "Main");
    EXPECT_NE(engine::Find("BigButton"), nullptr);

    // The unconfirmed game is checked before the next search.
    ASSERT_TRUE(DataHelper::NeedToCheckExit);
    // The part after the bar is the player's new score; the last check expects DataHelper::Score
    // to be 975.
    server().Reply("/check_exit.php", "DONE|975");
    server().Reply("/find_riddle.php", "NOT FOUND");
    // The first search is still in the log, so it is cleared to let the counts below cover the
    // second one alone.
    server().ClearRequests();
    Play();
    Advance(0.2);
    EXPECT_EQ(server().Count("/check_exit.php"), 1);
    EXPECT_EQ(server().Count("/find_riddle.php"), 1);
    EXPECT_EQ(DataHelper::Score, 975);
}

TEST_F(MenuFlowTest, TheLogOutPanelOfMainChangesTheLoginShownInTheScorePanel) {
    DataHelper::PlayerName = "Anna";
    // The reminder check below depends on this: the player must not be a guest for "MailReminder"
    // to be absent.
    DataHelper::GuestLog = false;
    server().Reply("/SaveNewLogin.php", "SUCCESS");
    Open("Main");
    ASSERT_TRUE(engine::ui::Click("ScoreArrow"));
    ASSERT_TRUE(engine::ui::Click("ScoreSettingsButton"));
    ASSERT_TRUE(engine::ui::Click("LogOutButton"));
    ASSERT_TRUE(Hub().LogOutPanelON);
    Advance(0.5);
    EXPECT_EQ(engine::Find("MailReminder"), nullptr) << "the e-mail reminder is for guests";
    // The same component is read again after the change, so the label must be updated in place,
    // without a scene reload.
    auto* name = engine::Find("PlayerNameText")->GetComponent<engine::Text>();
    EXPECT_EQ(name->text, "Anna");

    ASSERT_TRUE(engine::ui::Type("NewLoginInput", "Анна 2"));
    ASSERT_TRUE(engine::ui::Click("ChangeLoginButton"));
    Advance(0.1);
    ASSERT_EQ(server().Count("/SaveNewLogin.php"), 1);
    EXPECT_EQ(Message(), "Логин успешно изменён!");
    EXPECT_FALSE(Hub().LogOutPanelON);
    EXPECT_EQ(DataHelper::PlayerName, "Анна 2");
    EXPECT_EQ(name->text, "Анна 2");
}

TEST_F(MenuFlowTest, FromMainOfflineIntoABankRiddleAndBack) {
    // Set before the menu opens, so that the scene starts in offline mode.
    DataHelper::OFFLINEGAME = true;
    Open("MainOffline");
    Play();
    AwaitScene("PlayRiddleOffline");
    EXPECT_EQ(server().Count("/find_riddle.php"), 0) << "the offline button never searches online";
    EXPECT_EQ(DataHelper::RiddleType, "OFFLINE");
    // The game type is stored as a Russian word while the language values are English ones, so
    // both must be compared exactly as written.
    EXPECT_EQ(DataHelper::RiddleGameType, "ЗАГАДКА");
    EXPECT_EQ(DataHelper::RiddleLanguage, "RUSSIAN");
    EXPECT_EQ(DataHelper::CurRiddleLanguage, "RUSSIAN");
    EXPECT_FALSE(DataHelper::RiddleText.empty());
    EXPECT_TRUE(DataHelper::CurRiddle.has_value());
    Advance(1.2);

    ASSERT_TRUE(engine::ui::Click("BackButton"));
    AwaitScene("MainOffline");
    EXPECT_NE(engine::Find("BigButton"), nullptr);
    // The log is not cleared in this test, so it covers the menu, the riddle and the way back.
    EXPECT_TRUE(server().requests().empty()) << "offline play asks the server nothing";
}

TEST_F(MenuFlowTest, AnEnglishOfflineGameTakesAnEnglishRiddle) {
    DataHelper::OFFLINEGAME = true;
    DataHelper::CurLanguage = "English";
    Open("MainOffline");
    Play();
    AwaitScene("PlayRiddleOffline");
    EXPECT_EQ(DataHelper::RiddleLanguage, "ENGLISH");
    // Only checks that there is some text, so the test does not depend on which riddle was taken.
    EXPECT_FALSE(DataHelper::RiddleText.empty());
}

}  // namespace
