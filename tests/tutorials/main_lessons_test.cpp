// The main-menu lessons on the real "Main" scene, driven by the menu's own panels: the
// welcome lesson with its timed text and arrow, the search settings, the expanded score
// panel with the settings panel, and leaving the menu; plus the lessons that depend on
// the score and on the partners programme.
#include <algorithm>
#include <string>
#include <vector>

#include "scenes/PlayerInfo.h"
#include "tests/tutorials/LessonTest.h"
#include "tutorials/LearningMain.h"

namespace {

using lessontest::LessonTest;
using Keys = std::vector<std::string>;

class MainLessonsTest : public LessonTest {
protected:
    MainLessonsTest() {
        {
            engine::BuildScope scope;
            engine::DontDestroyOnLoad(scenes::BuildPlayerInfo());
        }
        DataHelper::PlayerID = 7;
        DataHelper::PlayerName = "Аня";
        DataHelper::Score = 1000;
        DataHelper::LevelOfPlayer = 3;
        DataHelper::PartnersProgramm = 0;
    }

    LearningMain* OpenMain() { return Open<LearningMain>("Main"); }
    static void Press(const char* name) {
        engine::GameObject* o = engine::Find(name);
        ASSERT_NE(o, nullptr) << name;
        engine::ui::Click(o);
    }
    // Marks every main-menu lesson done but these.
    static void AllDoneBut(const Keys& left) {
        for (const lessons::LessonData& d : lessons::kMainLessons)
            engine::Prefs::SetInt(d.key, std::find(left.begin(), left.end(), d.key) == left.end() ? 1 : 0);
        Learning::RefreshTeachings();
    }
};

TEST_F(MainLessonsTest, TheMenuLessonsFollowThePanelsThePlayerOpens) {
    LearningMain* m = OpenMain();
    ASSERT_NE(m, nullptr);

    // The welcome lesson, its second text 6 s + 1 s later, its arrow at the proceed button after 7 s.
    EXPECT_EQ(Shown(m), "Learning_Login_Common");
    EXPECT_EQ(Text(m),
              "Добро пожаловать, ищущий знаний!\n\nЧтобы вы смогли быстрее освоиться со всеми игровыми особенностями "
              "предлагаем вам пройти небольшое обучение.");
    EXPECT_FALSE(ArrowUp(m));
    Advance(6.9);
    EXPECT_EQ(Text(m).rfind("Добро пожаловать", 0), 0u);
    EXPECT_FALSE(ArrowUp(m));
    Advance(0.2);
    EXPECT_EQ(Text(m), "Для перехода от одного урока к другому - используйте эту кнопку.");
    EXPECT_TRUE(ArrowUp(m));
    EXPECT_EQ(ArrowClip(m), "Learning_Login_NextLessonStrelka_Strelka_1");

    EXPECT_EQ(Walk(m, 2), (Keys{"Learning_Login_Common", "Learning_Main_Common"}));
    EXPECT_EQ(Shown(m), "Learning_Main_Settings1");
    EXPECT_EQ(ArrowClip(m), "Learning_Main_Settings_Strelka_1");

    // The search settings open: the lesson about them is done, the next one points inside.
    Press("AnswerSettingsButton");
    EXPECT_TRUE(LearningMain::SettingsPressed && LearningMain::Pause);
    EXPECT_TRUE(Stored("Learning_Main_Settings1"));
    Advance(1.1);
    EXPECT_EQ(Shown(m), "Learning_Main_Settings2");
    EXPECT_EQ(m->curScrollAnimation, "Learning_Low");
    // Over the open panel only the lessons that do not wait for it.
    EXPECT_EQ(Walk(m), (Keys{"Learning_Main_Settings2", "Learning_Main_Razgadat1", "Learning_Main_PVP",
                             "Learning_Main_Zagadat", "Learning_Main_TOURNAMENT", "Learning_Main_Scores1",
                             "Learning_Main_Scores2", "Learning_Main_Scores3"}));

    // Closed, the panel reports nothing; the expanded score panel brings its lesson.
    Press("AnswerSettingsOk");
    EXPECT_FALSE(LearningMain::Pause);
    Advance(1.1);
    Press("ScoreArrow");
    EXPECT_TRUE(Learning::FullScoreOn);
    EXPECT_EQ(Shown(m), "Learning_Main_CommonSettings1");
    Advance(0.6);

    // The settings gear: the settings panel's seven lessons, the last one about the language.
    Press("ScoreSettingsButton");
    EXPECT_TRUE(Learning::SettingsPanelOn);
    Advance(1.1);
    EXPECT_EQ(Walk(m), (Keys{"Learning_Main_UserSettings1", "Learning_Main_UserSettings2",
                             "Learning_Main_UserSettings3", "Learning_Main_UserSettings4",
                             "Learning_Main_UserSettings5", "Learning_Main_UserSettings6",
                             "Learning_Main_UserSettings7"}));

    // Collapsed: the results lesson comes, pointing at the coins.
    Press("ScoreArrow");
    EXPECT_FALSE(Learning::FullScoreOn);
    EXPECT_EQ(Shown(m), "Learning_Main_Winnings1");
    EXPECT_EQ(ArrowClip(m), "Learning_Main_Scores_Strelka_1");

    // The back key closes the lesson like a panel: it is done, and no other comes on this visit.
    eng().QueueKey(engine::Key::Escape);
    Frame();
    EXPECT_TRUE(Stored("Learning_Main_Winnings1"));
    EXPECT_TRUE(LearningMain::LevelTransition);
    EXPECT_EQ(eng().sceneName(), "Main");  // the press went to the lesson, not to the log-out
    Advance(1.1);
    EXPECT_FALSE(Learning::LearningWindowShowed);
    Press("ScoreArrow");
    Advance(1.1);
    EXPECT_EQ(Shown(m), "");
    EXPECT_FALSE(Stored("Learning_Main_Friends"));

    // The next visit goes on with the lessons left.
    m = OpenMain();
    EXPECT_EQ(Shown(m), "Learning_Main_Friends");
}

TEST_F(MainLessonsTest, TheScoreOf500SkipsTheCoinLessons) {
    for (int score : {500, 499, 501}) {
        SCOPED_TRACE(score);
        DataHelper::Score = score;
        AllDoneBut({"Learning_Main_Winnings1", "Learning_Main_Scores3", "Learning_Main_Friends"});
        LearningMain* m = OpenMain();
        const Keys expected = score == 500 ? Keys{"Learning_Main_Friends"}
                                           : Keys{"Learning_Main_Winnings1", "Learning_Main_Scores3",
                                                  "Learning_Main_Friends"};
        EXPECT_EQ(Walk(m), expected);
    }
}

TEST_F(MainLessonsTest, TheMerchantLessonNeedsThePartnersProgrammeAndTheLevel) {
    struct Case {
        int programme;
        const char* language;
        int level;
        bool library;
        bool shows;
    };
    const Case cases[] = {
        {0, "Russian", 5, false, false}, {1, "Russian", 5, false, true},  {1, "English", 5, true, true},
        {2, "Russian", 5, false, true},  {2, "English", 5, false, false}, {3, "English", 5, false, true},
        {3, "Russian", 5, false, false}, {1, "Russian", 4, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.programme) + " " + c.language + " " + std::to_string(c.level));
        DataHelper::PartnersProgramm = c.programme;
        DataHelper::CurLanguage = c.language;
        DataHelper::LevelOfPlayer = c.level;
        DataHelper::LevelPartnerShow = 5;
        DataHelper::UseLibrary = c.library;
        AllDoneBut({"Learning_Main_Merchant"});
        LearningMain* m = OpenMain();
        EXPECT_EQ(Shown(m), c.shows ? "Learning_Main_Merchant" : "");
        if (c.shows && c.library) {
            EXPECT_EQ(Text(m),
                      "Clicking on this button will take you to the Library and Merchant section!\n\nThere you can "
                      "exchange game currency for real books and promotional codes from our partners! Take advantage "
                      "of your knowledge!");
        } else if (c.shows) {
            EXPECT_EQ(Text(m).rfind(std::string(c.language) == "Russian"
                                        ? "Нажав на эту кнопку вы попадете в Купеческий раздел!"
                                        : "Clicking on this button will take you to the Merchant section!",
                                    0),
                      0u);
        }
        if (c.shows) {
            EXPECT_EQ(ArrowClip(m), "Learning_Main_Achieves_Strelka");
        }
    }
}

TEST_F(MainLessonsTest, ThePlayerStopsTheLessonsAndSwitchesThemBackOnInTheSettings) {
    LearningMain* m = OpenMain();
    ASSERT_EQ(Shown(m), "Learning_Login_Common");
    Press("EndButton");
    Advance(0.6);
    Press("Yes");
    EXPECT_FALSE(Learning::LearningON);
    Advance(1);

    // Later, from the settings panel: on again, but paused until the player resumes.
    Press("ScoreArrow");
    Advance(0.6);
    Press("ScoreSettingsButton");
    Advance(0.6);
    EXPECT_EQ(Shown(m), "");
    EXPECT_TRUE(engine::Find("l_off") != nullptr);
    Press("LearningSwitch");
    EXPECT_TRUE(Learning::LearningON);
    EXPECT_TRUE(Learning::LearningPaused);
    EXPECT_TRUE(engine::Find("l_on") != nullptr);
    EXPECT_EQ(Shown(m), "");
    Press("QuestionPause");
    // The welcome lesson was never finished: it comes first, whatever panel is open.
    EXPECT_EQ(Shown(m), "Learning_Login_Common");
}

}  // namespace
