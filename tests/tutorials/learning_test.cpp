/*
 * Checks how lesson progress moves between the preference store and the static flags in Learning.
 * RefreshTeachings loads the flags from the store, SaveLearnings and ResetLearnings change the
 * store alone until the next load, and the on/off and pause switches change both at once. The
 * flags are static and outlive a test, so the fixture puts them back to defaults before and after
 * each one.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/store/Prefs.h"
#include "tests/support/Harness.h"
#include "tutorials/Learning.h"

namespace {

namespace Prefs = engine::Prefs;

class LearningTest : public vtest::GameTest {
protected:
    LearningTest() { Learning::SetDefaults(); }
    ~LearningTest() override { Learning::SetDefaults(); }

    static int DoneCount() {
        int n = 0;
        // Counts the loaded flags, not the store, so the result changes only after a refresh.
        for (const auto& l : Learning::Lessons()) n += *l.flag ? 1 : 0;
        return n;
    }
};

TEST_F(LearningTest, LessonKeysAreTheirOwnNames) {
    std::set<std::string> keys;
    for (const auto& l : Learning::Lessons()) {
        // rfind from position 0 can match only at the start, which makes this a prefix check.
        EXPECT_EQ(std::string(l.key).rfind("Learning_", 0), 0u) << l.key;
        keys.insert(l.key);
    }
    // The set drops repeats, so two lessons sharing a key would lower this number.
    EXPECT_EQ(keys.size(), 82u);
    EXPECT_EQ(std::string(Learning::Lessons().front().key), "Learning_Login_Common");
    EXPECT_EQ(std::string(Learning::Lessons().back().key), "Learning_Partners_Expiration");
}

TEST_F(LearningTest, FreshInstallIsOnNotPausedNothingDone) {
    EXPECT_FALSE(Learning::LearningON);  // nothing shows before the first load
    // Set beforehand so that a refresh which cleared it would show.
    Learning::FullScoreOn = true;
    Learning::RefreshTeachings();
    // With nothing stored the lessons count as on, while a stored 0 means off.
    EXPECT_TRUE(Learning::LearningON);
    EXPECT_FALSE(Learning::LearningPaused);
    EXPECT_EQ(DoneCount(), 0);
    EXPECT_TRUE(Learning::FullScoreOn);  // screen flags are not the store's
}

TEST_F(LearningTest, OnlyAStoredOneCountsAsOn) {
    // 2 and -1 would pass a plain non-zero check. Coming after 1, the 2 also shows that a refresh
    // clears a flag that was set.
    const std::pair<int, bool> cases[] = {{0, false}, {1, true}, {2, false}, {-1, false}};
    for (auto [stored, on] : cases) {
        Prefs::SetInt("LearningON", stored);
        Prefs::SetInt("LearningPaused", stored);
        Prefs::SetInt("Learning_Game_Ban", stored);
        Learning::RefreshTeachings();
        EXPECT_EQ(Learning::LearningON, on) << stored;
        EXPECT_EQ(Learning::LearningPaused, on) << stored;
        EXPECT_EQ(Learning::Learning_Game_Ban, on) << stored;
    }
}

TEST_F(LearningTest, AFinishedLessonShowsAfterTheNextLoad) {
    Learning::RefreshTeachings();
    Learning::SaveLearnings("Learning_Game_Win");
    EXPECT_EQ(Prefs::GetInt("Learning_Game_Win"), 1);
    EXPECT_FALSE(Learning::Learning_Game_Win);
    Learning::RefreshTeachings();
    EXPECT_TRUE(Learning::Learning_Game_Win);
    EXPECT_EQ(DoneCount(), 1);
}

TEST_F(LearningTest, ResetWritesTheStoreOnly) {
    // Start from the opposite state, every lesson done and the lessons off, so that the reset has
    // something to change.
    for (const auto& l : Learning::Lessons()) Prefs::SetInt(l.key, 1);
    Learning::RefreshTeachings();
    Learning::LearningSwitchOff();
    Learning::LearningPausedOn();
    ASSERT_EQ(DoneCount(), 82);

    Learning::ResetLearnings();
    EXPECT_FALSE(Learning::LearningON);
    // The loaded flags still hold their old values, although the store has been rewritten.
    EXPECT_EQ(DoneCount(), 82);
    EXPECT_EQ(Prefs::GetInt("LearningON"), 1);
    EXPECT_EQ(Prefs::GetInt("LearningPaused"), 1);
    // The default of -1 tells a stored 0 from a key that was removed.
    for (const auto& l : Learning::Lessons()) EXPECT_EQ(Prefs::GetInt(l.key, -1), 0) << l.key;

    Learning::RefreshTeachings();
    EXPECT_TRUE(Learning::LearningON);
    // A reset leaves the lessons on but paused, unlike a fresh install, which is not paused.
    EXPECT_TRUE(Learning::LearningPaused);
    EXPECT_EQ(DoneCount(), 0);
}

TEST_F(LearningTest, SwitchesWriteThrough) {
    Learning::LearningSwitchOn();
    EXPECT_TRUE(Learning::LearningON);
    EXPECT_EQ(Prefs::GetInt("LearningON", -1), 1);
    Learning::LearningSwitchOff();
    EXPECT_FALSE(Learning::LearningON);
    // Here too the -1 default proves that a 0 was really written.
    EXPECT_EQ(Prefs::GetInt("LearningON", -1), 0);
    Learning::LearningPausedOn();
    EXPECT_TRUE(Learning::LearningPaused);
    EXPECT_EQ(Prefs::GetInt("LearningPaused", -1), 1);
    Learning::LearningPausedOff();
    EXPECT_FALSE(Learning::LearningPaused);
    EXPECT_EQ(Prefs::GetInt("LearningPaused", -1), 0);
}

}  // namespace
