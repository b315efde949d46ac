// The riddle-play lessons on the real play screen: a first riddle played through with
// the tutorials on, the quiz's skipped lessons and the lesson after a lost game.
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "tests/play/game_support.h"
#include "tutorials/LearningGame.h"

namespace {

using gametest::RiddleGameTest;
using Keys = std::vector<std::string>;

class PlayLessonsTest : public RiddleGameTest {
protected:
    void SetUp() override {
        RiddleGameTest::SetUp();
        Learning::RefreshTeachings();  // a fresh install: the lessons are on
    }
    void TearDown() override {
        EXPECT_FALSE(log().Contains("no clip"));
        RiddleGameTest::TearDown();
        Learning::SetDefaults();
    }

    LearningGame* Lessons() { return engine::Find("Canvas")->GetComponent<LearningGame>(); }
    static std::string Shown(LearningGame* l) { return Learning::LearningWindowShowed ? l->curLearning : ""; }
    static std::string Text(LearningGame* l) { return l->ScrollText->text; }
    static std::string Arrow(LearningGame* l) {
        return l->StrelkaShown ? l->Strelka->GetComponent<engine::Animation>()->currentClip() : "";
    }
    void Proceed(LearningGame* l) {
        ASSERT_TRUE(l->ProceedButton && l->ProceedButton->activeInHierarchy());
        engine::ui::Click(l->ProceedButton.get());
        Advance(1.1);
    }
    // The lessons shown one after another by the proceed button, with their arrows.
    Keys Walk(LearningGame* l, int count) {
        Keys out;
        for (int i = 0; i < count && Learning::LearningWindowShowed; ++i) {
            out.push_back(l->curLearning + (l->StrelkaShown ? " > " + Arrow(l) : ""));
            Proceed(l);
        }
        return out;
    }
};

TEST_F(PlayLessonsTest, AFirstRiddleWithTheLessons) {
    GameControl* g = Play();
    LearningGame* l = Lessons();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(Shown(l), "Learning_Game_Common");
    EXPECT_EQ(Text(l), "Поздравляем! Вы получили вашу первую Загадку!\n\nДавайте попробуем её отгадать!");
    // The window over the board stops the countdown for this riddle.
    EXPECT_TRUE(g->TimeFreezed);
    const std::string clock = TextOf(g->pTimer);
    Advance(120);
    EXPECT_EQ(TextOf(g->pTimer), clock);
    EXPECT_FALSE(g->GameFinished);

    EXPECT_EQ(Walk(l, 4), (Keys{"Learning_Game_Common", "Learning_Game_Time > Learning_Game_Time_Strelka_1",
                                "Learning_Game_Stake > Learning_Game_Stake_Strelka_1",
                                "Learning_Game_Erase > Learning_Game_Erase_Strelka_1"}));
    EXPECT_EQ(Shown(l), "Learning_Game_Hints0");

    // The hint panel opens during the hints lesson: it is done, the panel's lessons follow.
    engine::ui::Click(engine::Find("HelpButton"));
    EXPECT_TRUE(LearningGame::HintsOn);
    EXPECT_TRUE(engine::Prefs::GetInt("Learning_Game_Hints0", 0) == 1);
    Advance(1.1);
    EXPECT_EQ(Walk(l, 4), (Keys{"Learning_Game_Hints1 > Learning_Game_Hints1_Strelka_1",
                                "Learning_Game_Hints2 > Learning_Game_Hints2_Strelka_1",
                                "Learning_Game_Hints3 > Learning_Game_Hints3_Strelka_1",
                                "Learning_Game_Hints4 > Learning_Game_Hints4_Strelka_1"}));

    // The answer lesson tells the answer and counts as done at once.
    EXPECT_EQ(Shown(l), "Learning_Game_CorrectWord");
    EXPECT_EQ(Text(l),
              "Вы уже знаете ответ на эту загадку? Если ещё нет, то позвольте вам помочь!\n\nПравильный ответ:\n\nКОТ");
    EXPECT_EQ(engine::Prefs::GetInt("Learning_Game_CorrectWord", 0), 1);

    // Closing the hints finishes it; the results lessons wait for the end of the game.
    engine::ui::Click(engine::Find("HelpCloseButton"));
    EXPECT_FALSE(LearningGame::HintsOn);
    Advance(1.1);
    EXPECT_EQ(Shown(l), "");

    Tap("КОТ");
    ASSERT_TRUE(g->Win);
    Advance(1.5);
    // The game counts as frozen.
    ASSERT_EQ(server().Count("/solve_riddle.php"), 1);
    EXPECT_EQ(server().Last("/solve_riddle.php").fields.at(10),
              (std::pair<std::string, std::string>{"timefreezed", "1"}));
    EXPECT_TRUE(LearningGame::WinOn);
    // The results come with the score panel in its full form, which holds the lessons
    // back; they come when the player folds it.
    EXPECT_TRUE(Learning::FullScoreOn);
    EXPECT_EQ(Shown(l), "");
    engine::ui::Click(engine::Find("ScoreArrow"));
    EXPECT_FALSE(Learning::FullScoreOn);
    EXPECT_EQ(Shown(l), "Learning_Game_Win");
    EXPECT_EQ(Text(l), "Поздравляем, вы отгадали вашу первую загадку!");
    EXPECT_EQ(Walk(l, 3), (Keys{"Learning_Game_Win", "Learning_Game_Ads > Learning_Game_Ads_Strelka_1",
                                "Learning_Game_Rate > Learning_Game_Rate_Strelka_1"}));
    EXPECT_EQ(Shown(l), "");  // the review lessons need the review panel

    // The review panel opens: its lessons.
    LearningGame::RateOn = true;
    l->NextLearning();
    EXPECT_EQ(Shown(l), "Learning_Game_Rate2");

    // Leaving the screen stores the shown lesson and shows no more.
    l->EndLessonAndExit();
    EXPECT_EQ(engine::Prefs::GetInt("Learning_Game_Rate2", 0), 1);
    Advance(2);
    EXPECT_EQ(Shown(l), "");
}

TEST_F(PlayLessonsTest, AQuizSkipsTheLetterLessonsAndALossIsConsoled) {
    DataHelper::RiddleGameType = gametest::kQuiz;
    DataHelper::RiddleAnswer = "Кит";
    DataHelper::RiddleAnswer2 = "Кот";
    DataHelper::RiddleAnswer3 = "Кое-кто";
    DataHelper::RiddleAnswer4 = "Никто";
    DataHelper::RiddleCorrectAnswer = 2;
    GameControl* g = Play();
    LearningGame* l = Lessons();
    EXPECT_EQ(Walk(l, 3), (Keys{"Learning_Game_Common", "Learning_Game_Time > Learning_Game_Time_Strelka_1",
                                "Learning_Game_Stake > Learning_Game_Stake_Strelka_1"}));
    EXPECT_EQ(Shown(l), "Learning_Game_Hints0");
    engine::ui::Click(engine::Find("HelpButton"));
    Advance(1.1);
    EXPECT_EQ(Walk(l, 2), (Keys{"Learning_Game_Hints1 > Learning_Game_Hints1_Strelka_1",
                                "Learning_Game_Hints4 > Learning_Game_Hints4_Strelka_1"}));
    EXPECT_EQ(Shown(l), "Learning_Game_CorrectWord");

    // Paused and resumed during the answer lesson: it does not come again.
    engine::ui::Click(l->PauseButton.get());
    engine::ui::Click(l->QuestionPause.get());
    EXPECT_EQ(Shown(l), "");
    EXPECT_TRUE(Learning::Learning_Game_CorrectWord);

    engine::ui::Click(engine::Find("HelpCloseButton"));
    Advance(2);
    engine::ui::Click(g->AnswerObject3.get());
    Frame();
    ASSERT_TRUE(g->GameFinished);
    Advance(1.5);
    EXPECT_TRUE(LearningGame::LoseOn);
    engine::ui::Click(engine::Find("ScoreArrow"));
    EXPECT_EQ(Shown(l), "Learning_Game_Win");
    EXPECT_EQ(Text(l), "Увы, в этот раз не вышло! Не расстраивайтесь, в следующий раз у вас обязательно получится!");

    // The player leaves for the next riddle; it starts clean: no results lessons before its end.
    l->EndLessonAndExit();
    Play();
    EXPECT_FALSE(LearningGame::LoseOn);
    EXPECT_EQ(Shown(Lessons()), "");
}

}  // namespace
