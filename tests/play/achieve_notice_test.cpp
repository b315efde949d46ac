// The achievement notice and its queue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/core/save_fixture.h"

namespace {

using vtest::SaveTest;

class AchieveNoticeTest : public SaveTest {
protected:
    engine::GameObject* panel() { return notice().Achieve_Panel.get(); }
    engine::GameObject* picture(const std::string& id) { return notice().ImageOf(id)->get(); }
    std::string text() { return notice().Achieve_TEXT->GetComponent<engine::Text>()->text; }
    // Reads the panel's own active flag, which stays true while the end clip is still playing, so
    // it turns false about a second after that clip starts.
    bool shown() { return panel()->activeSelf(); }
    // The clips played on the notice panel since the test started.
    std::vector<std::string> clips() {
        // Filtering by object name keeps clips of other animated objects out of the comparison;
        // the order of playing is kept.
        std::vector<std::string> out;
        for (const auto& p : eng().animationLog())
            if (p.object == "AchievePanel") out.push_back(p.clip);
        return out;
    }
};

TEST_F(AchieveNoticeTest, OneNoticeShowsAfterASecondAndIsGoneAtFour) {
    notice().ShowAchievement("Riddler");
    Advance(0.9);
    EXPECT_FALSE(shown());
    Advance(0.2);
    EXPECT_TRUE(shown());
    EXPECT_EQ(notice().curAchieveShow, "Riddler");
    EXPECT_EQ(text(), "Получено достижение:\nЗагадочник");
    EXPECT_TRUE(picture("Riddler")->activeSelf());
    EXPECT_FALSE(picture("Granit")->activeSelf());
    EXPECT_EQ(clips(), (std::vector<std::string>{"AchievePanelStart"}));

    // The end clip starts about two seconds after the notice came up, and the panel is switched
    // off a second later.
    Advance(2);  // 3.1 s
    EXPECT_EQ(clips(), (std::vector<std::string>{"AchievePanelStart", "AchievePanelEnd"}));
    EXPECT_TRUE(shown());
    Advance(1);  // 4.1 s
    EXPECT_FALSE(shown());
    EXPECT_FALSE(picture("Riddler")->activeSelf());
    EXPECT_EQ(notice().curAchieveShow, "");
    EXPECT_FLOAT_EQ(notice().nextAchieveCanBeShown, 1);
}

TEST_F(AchieveNoticeTest, NoticesThatComeTogetherFollowEachOther) {
    DataHelper::CurLanguage = "English";
    const std::vector<std::string> ids = {"Granit", "Opinion", "TimeIsMoney"};
    for (const auto& id : ids) notice().ShowAchievement(id);
    // The first notice is due at 1 s and each queued one moves the next free time by 4 s: 1 + 3 *
    // 4 = 13.
    EXPECT_FLOAT_EQ(notice().nextAchieveCanBeShown, 13);

    std::vector<std::pair<double, std::string>> seen;  // when each notice came up
    std::string last;
    // The run has to last beyond the end of the third notice, near 13 s, or the closing checks
    // would still find it on screen.
    for (int frame = 0; frame < 700; ++frame) {
        Frame();
        const std::string now = notice().curAchieveShow;
        // Records a notice on the frame its id changes, so one that stays up for many frames is
        // counted once.
        if (!now.empty() && now != last) seen.emplace_back(eng().time().time, text());
        last = now;
    }
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_NEAR(seen[0].first, 1.02, 0.05);
    EXPECT_NEAR(seen[1].first, 5.02, 0.05);
    EXPECT_NEAR(seen[2].first, 9.02, 0.05);
    EXPECT_EQ(seen[0].second, "Achievement unlocked:\nScience Bastion");
    EXPECT_EQ(seen[1].second, "Achievement unlocked:\nThere is an opinion!");
    EXPECT_EQ(seen[2].second, "Achievement unlocked:\nTime is money!");
    EXPECT_FALSE(shown());
    EXPECT_FLOAT_EQ(notice().nextAchieveCanBeShown, 1);
}

TEST_F(AchieveNoticeTest, ThePlayScreenUsesTheLowClips) {
    DataHelper::CurrentScene = "PlayRiddle";
    notice().ShowAchievement("Potok");
    Advance(4.2);
    EXPECT_EQ(clips(), (std::vector<std::string>{"AchievePanelStartLow", "AchievePanelEndLow"}));
}

TEST_F(AchieveNoticeTest, AnUnknownIdOrAMissingPictureDoesNotBlockTheQueue) {
    notice().ShowAchievement("NoSuchAchievement");
    // An id that is not in the table takes no slot: the next free time is still 1.
    EXPECT_FLOAT_EQ(notice().nextAchieveCanBeShown, 1);
    *notice().ImageOf("Shaman") = nullptr;
    notice().ShowAchievement("Shaman");
    notice().ShowAchievement("Skald");
    // Without its picture "Shaman" still shows its text and uses its full slot from 1 s to 5 s, so
    // "Skald" is up at 5.1 s and gone at 9.1 s.
    Advance(1.1);
    EXPECT_EQ(text(), "Получено достижение:\nШаман");
    Advance(4);
    EXPECT_EQ(notice().curAchieveShow, "Skald");
    EXPECT_TRUE(picture("Skald")->activeSelf());
    Advance(4);
    EXPECT_FALSE(shown());
}

}  // namespace
