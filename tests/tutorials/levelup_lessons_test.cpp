// The level-up lessons on the real level-up screen: the perk taps that follow the
// riddle-slots lesson, and the upgrade lesson that needs the upgrade panel open.
#include <string>
#include <vector>

#include "tests/play/levelup_support.h"

namespace {

using Keys = std::vector<std::string>;

class LevelUpLessonsTest : public leveluptest::LevelUpTest {
protected:
    void SetUp() override {
        LevelUpTest::SetUp();
        Learning::RefreshTeachings();  // a fresh install: the lessons are on
    }
    LearningLevelUp* Lessons() { return engine::Find("Canvas")->GetComponent<LearningLevelUp>(); }
    static std::string Shown(LearningLevelUp* l) { return Learning::LearningWindowShowed ? l->curLearning : ""; }
    Keys Walk(LearningLevelUp* l, int count) {
        Keys out;
        for (int i = 0; i < count && Learning::LearningWindowShowed; ++i) {
            out.push_back(l->curLearning);
            engine::ui::Click(l->ProceedButton.get());
            Advance(1.1);
        }
        return out;
    }
};

TEST_F(LevelUpLessonsTest, APerkTapAfterTheSlotsLessonHoldsTheLessonsUntilTheNextTap) {
    LevelUp& s = Open();
    LearningLevelUp* l = Lessons();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(Walk(l, 3), (Keys{"Learning_LevelUp_Common1", "Learning_LevelUp_Common2", "Learning_LevelUp_Common3"}));
    EXPECT_EQ(Shown(l), "Learning_LevelUp_Riddler");

    // The tap finishes the lesson and holds the next ones while the perk's details are read.
    Show("LevelUpTorso");
    fprintf(stderr, "DBG last=%s max=%d buy=%d\n", s.LastClikedLevel ? s.LastClikedLevel->name.c_str() : "-", Part("LevelUpTorso")->GetComponent<PerkDescriptions>()->MaxLevel, s.BuyPanelSwithcedON);
    EXPECT_TRUE(LearningLevelUp::Pause);
    EXPECT_TRUE(s.BuyPanelSwithcedON);
    Advance(1.1);
    EXPECT_EQ(Shown(l), "");

    // The next tap lets them go on: with the upgrade panel open, the upgrade lesson.
    Show("LevelUpHead");
    EXPECT_FALSE(LearningLevelUp::Pause);
    EXPECT_EQ(Shown(l), "Learning_LevelUp_Upgrade");
    EXPECT_EQ(Walk(l, 2), (Keys{"Learning_LevelUp_Upgrade", "Learning_LevelUp_Reset"}));
}

TEST_F(LevelUpLessonsTest, WithTheUpgradePanelClosedTheResetLessonFollows) {
    Open();
    LearningLevelUp* l = Lessons();
    Walk(l, 3);
    ASSERT_EQ(Shown(l), "Learning_LevelUp_Riddler");

    // A perk at its limit opens no upgrade panel.
    Show("LevelUpLeftLegFar");
    EXPECT_FALSE(Screen()->BuyPanelSwithcedON);
    Advance(1.1);
    Tap("LevelUpLeftLegFar");
    EXPECT_FALSE(LearningLevelUp::Pause);
    EXPECT_EQ(Shown(l), "Learning_LevelUp_Reset");
    EXPECT_FALSE(Learning::Learning_LevelUp_Upgrade);
}

}  // namespace
