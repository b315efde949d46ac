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
    EXPECT_TRUE(l->StrelkaShown);

    // The tap finishes the lesson and holds the next ones.
    Tap("LevelUpTorso");
    EXPECT_TRUE(LearningLevelUp::Pause);
    EXPECT_TRUE(Learning::Learning_LevelUp_Riddler);
    Advance(1.1);
    EXPECT_EQ(Shown(l), "");

    // The next tap lets them go on. The upgrade panel was still closed when it reported:
    // the upgrade lesson is skipped, the reset lesson comes.
    ASSERT_FALSE(s.BuyPanelSwithcedON);
    Tap("LevelUpTorso");
    EXPECT_FALSE(LearningLevelUp::Pause);
    EXPECT_EQ(Shown(l), "Learning_LevelUp_Reset");
    EXPECT_TRUE(s.BuyPanelSwithcedON);  // the perk's details opened with the panel

    // The upgrade lesson comes later, the panel being open.
    Tap("LevelUpHead");
    Advance(1.1);
    EXPECT_EQ(Shown(l), "Learning_LevelUp_Upgrade");
    EXPECT_TRUE(Learning::Learning_LevelUp_Reset);
}

}  // namespace
