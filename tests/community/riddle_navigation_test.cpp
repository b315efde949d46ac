// The main menu's ways into the riddle-writing screen and My riddles, and back.
#include <string>

#include "engine/runtime/Engine.h"
#include "tests/community/riddle_support.h"

namespace {

// Only the first scene is opened by the test; every later change comes from a button or key the
// player has. Each AwaitScene must follow its press, because the change takes some frames.
class RiddleNavigationTest : public riddletest::RiddleTest {};

TEST_F(RiddleNavigationTest, FromMainToWritingAndBackThroughMyRiddles) {
    Open("Main");
    auto* write = Get<engine::Button>("NewRiddleButton");
    ASSERT_NE(write, nullptr);
    EXPECT_TRUE(write->interactable) << "the writing screen exists";
    Press("NewRiddleButton");
    AwaitScene("NewRiddle");
    EXPECT_EQ(DataHelper::CurrentScene, "NewRiddle");
    EXPECT_NE(engine::Find("QuestionBlock"), nullptr);
    EXPECT_TRUE(DataHelper::ScorePanelSwitchedON) << "the score panel stays on from the menu";

    Press("BackButton");
    AwaitScene("ListOfRiddles");
    // The list is fetched once on entering, even when the player arrives from the writing screen
    // and not from the menu.
    EXPECT_EQ(server().Count(riddletest::kList), 1);
    Press("BackButton");
    AwaitScene("Main");
    EXPECT_EQ(DataHelper::CurrentScene, "Main");
    // Checked last, since it searches the log gathered over all the screens visited.
    ExpectEveryClipFound();
}

TEST_F(RiddleNavigationTest, FromMainToMyRiddlesAndBack) {
    Open("Main");
    auto* mine = Get<engine::Button>("MyRiddlesButton");
    ASSERT_NE(mine, nullptr);
    EXPECT_TRUE(mine->interactable);
    Press("MyRiddlesButton");
    AwaitScene("ListOfRiddles");
    EXPECT_EQ(TextOf("MYRIDDLES_TEXT"), "МОИ ЗАГАДКИ");
    eng().QueueKey(engine::Key::Escape);  // the back key works as the back button
    Frame();
    AwaitScene("Main");
    ExpectEveryClipFound();
}

}  // namespace
