// Into the level-up screen from the main menu's unspent-points button, and back.
#include "tests/play/levelup_support.h"

namespace leveluptest {
namespace {

TEST_F(LevelUpTest, ThePlayerGoesFromTheMainMenuToTheLevelUpScreenAndBack) {
    // SetUp() left CurrentScene at "LevelUp", so it is set back to "Main" before the menu is
    // built.
    DataHelper::CurrentScene = "Main";
    LoadScene("Main");
    Frame();
    GameObject* unspent = engine::Find("Score Panel/UnSpentButton");
    ASSERT_NE(unspent, nullptr);
    EXPECT_TRUE(unspent->GetComponent<engine::Button>()->interactable) << "the level-up screen exists now";
    // The perk table spends 2x1 + 3x2 + 3x3 + 1x5 = 22 points, so the 17 left here make 39 in
    // total at level 40.
    EXPECT_EQ(TextOf(LevelUp::Obj(unspent)), "17");

    ASSERT_TRUE(engine::ui::Click(unspent));
    Advance(1.1);
    ASSERT_EQ(eng().sceneName(), "LevelUp");
    EXPECT_EQ(DataHelper::CurrentScene, "LevelUp");
    Frame();
    ASSERT_NE(Screen(), nullptr);
    EXPECT_TRUE(Screen()->m_SaveInfo) << "the screen found the persistent save service";
    // SetUp() already built one save service. A count of 1 after the scene change shows that the
    // level-up scene did not add a second one.
    EXPECT_EQ(engine::FindObjectsOfType<bl_SaveInfo>().size(), 1u);

    // The back button leaves by the exit clips.
    eng().ClearAnimationLog();
    ASSERT_TRUE(engine::ui::Click("BackButton"));
    Frame();
    // Each log entry is flattened to "object:clip" so std::find can match it. Neither the order of
    // the clips nor extra ones matter.
    std::vector<std::string> played;
    for (const auto& p : eng().animationLog()) played.push_back(p.object + ":" + p.clip);
    for (const char* expected : {"PanelLevelUp:LevelUpSliderUp2", "LevelScorePanel:LevelScoreEnd"})
        EXPECT_NE(std::find(played.begin(), played.end(), expected), played.end()) << expected;
    Advance(1.1);
    EXPECT_EQ(eng().sceneName(), "Main");

    // And in again, out by the back key this time.
    ASSERT_TRUE(engine::ui::Click("Score Panel/UnSpentButton"));
    Advance(1.1);
    ASSERT_EQ(eng().sceneName(), "LevelUp");
    Frame();
    eng().QueueKey(engine::Key::Escape);
    Advance(1.1);
    EXPECT_EQ(eng().sceneName(), "Main");
}

TEST_F(LevelUpTest, WithoutThePersistentPlayerObjectTheScreenMakesItFromItsTemplate) {
    // SetUp() built this object, so it has to go first. The frame gives the destruction time to
    // happen before the lookup expects null.
    engine::Destroy(engine::Find(bl_SaveInfo::SaveInfoName));
    Frame();
    ASSERT_EQ(engine::Find(bl_SaveInfo::SaveInfoName), nullptr);
    LevelUp& screen = Open();
    GameObject* info = engine::Find(bl_SaveInfo::SaveInfoName);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->name, "PlayerInfo");
    EXPECT_EQ(screen.m_SaveInfo.get(), info->GetComponent<bl_SaveInfo>());
    Show("LevelUpHead");
    Press("LevelUpButton");
    // One request shows that the upgrade was saved through the newly made service.
    EXPECT_EQ(server().Count("/save_info.php"), 1);
}

}  // namespace
}  // namespace leveluptest
