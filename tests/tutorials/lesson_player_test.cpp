// The lesson player's rules, on a small moderation screen: hooks while a window is shown,
// leaving the scene, the pause, the stop question, the on/off switch, the reset, the
// timed second texts and the scene start.
#include <string>

#include "community/ModerateRiddle.h"
#include "tests/tutorials/LessonTest.h"
#include "tutorials/LearningModeration.h"

namespace {

using lessontest::LessonTest;

const char* const kScreen = "LessonRulesScreen";
const char* const kCommon = "Learning_Moderation_Common";
const char* const kCheck = "Learning_Moderation_Check";
const char* const kAgree = "Learning_Moderation_Agree";

bool StartsWith(const std::string& s, const std::string& head) { return s.rfind(head, 0) == 0; }

class LessonPlayerTest : public LessonTest {
protected:
    LessonPlayerTest() {
        ModerateRiddle::QuestionShowed = false;
        lessontest::RegisterScreen<LearningModeration>(kScreen);
    }
    ~LessonPlayerTest() override { ModerateRiddle::QuestionShowed = false; }

    LearningModeration* OpenScreen() { return Open<LearningModeration>(kScreen, "Z_ModerateRiddle"); }
};

TEST_F(LessonPlayerTest, AHookWhileShownCompletesTheLessonAndTheNextShowsASecondLater) {
    LearningModeration* m = OpenScreen();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(Shown(m), kCommon);
    EXPECT_EQ(Text(m), "Вы перешли в раздел Модерирования!\n\nДля поиска загадок для Модерации нажмите на эту кнопку.");
    EXPECT_TRUE(Played("Scroll", "Learning_Low_2"));
    EXPECT_TRUE(ArrowUp(m));
    EXPECT_EQ(ArrowClip(m), "Learning_Moderation_Check_Strelka");
    EXPECT_FALSE(Stored(kCommon));

    // The screen opens a fetched riddle: whatever the lesson was about, it is done now.
    ModerateRiddle::QuestionShowed = true;
    m->NextLearning();
    EXPECT_TRUE(Stored(kCommon));
    EXPECT_TRUE(Learning::Learning_Moderation_Common);  // reloaded at once
    EXPECT_FALSE(Learning::LearningWindowShowed);
    EXPECT_FALSE(m->StrelkaShown);
    Advance(0.5);
    EXPECT_FALSE(m->Scroll->activeSelf());  // faded away
    EXPECT_FALSE(ArrowUp(m));
    Advance(0.45);
    EXPECT_EQ(Shown(m), "");  // not before the second is over
    Advance(0.1);
    EXPECT_EQ(Shown(m), kCheck);
    EXPECT_TRUE(StartsWith(Text(m), "Загадка получена!"));
    EXPECT_FALSE(ArrowUp(m));  // this one has none

    // A second hook during the fade finds no window: it runs the script at once, and the
    // fade's own run a second later finds the window taken.
    m->NextLearning();
    m->NextLearning();
    EXPECT_TRUE(Stored(kCheck));
    EXPECT_EQ(Shown(m), kAgree);
    Advance(1.05);
    EXPECT_EQ(Shown(m), kAgree);
    EXPECT_FALSE(Stored(kAgree));
}

TEST_F(LessonPlayerTest, WithNoWindowShownAHookRunsTheScriptAtOnce) {
    Learning::SaveLearnings(kCommon);
    Learning::RefreshTeachings();
    LearningModeration* m = OpenScreen();
    EXPECT_EQ(Shown(m), "");  // the others wait for a fetched riddle

    ModerateRiddle::QuestionShowed = true;
    m->NextLearning();
    EXPECT_EQ(Shown(m), kCheck);
}

TEST_F(LessonPlayerTest, LeavingTheSceneStoresTheShownLessonAndBlocksTheRest) {
    LearningModeration* m = OpenScreen();
    ASSERT_EQ(Shown(m), kCommon);
    ModerateRiddle::QuestionShowed = true;

    m->EndLessonAndExit();
    EXPECT_TRUE(Stored(kCommon));
    EXPECT_TRUE(LearningModeration::LevelTransition);
    Advance(2);
    m->NextLearning();
    Advance(2);
    EXPECT_EQ(Shown(m), "");
    EXPECT_FALSE(Stored(kCheck));

    // Opened again, the screen goes on with the next lesson.
    m = OpenScreen();
    EXPECT_FALSE(LearningModeration::LevelTransition);
    EXPECT_EQ(Shown(m), kCheck);
}

TEST_F(LessonPlayerTest, PausingKeepsTheLessonAndResumingShowsItAgain) {
    LearningModeration* m = OpenScreen();
    ASSERT_EQ(Shown(m), kCommon);
    Press(m->PauseButton);
    EXPECT_TRUE(Learning::LearningPaused);
    EXPECT_EQ(engine::Prefs::GetInt("LearningPaused", 0), 1);
    EXPECT_TRUE(Played("Scroll", "Learning_Low_End"));
    EXPECT_TRUE(m->QuestionPause->activeSelf());
    EXPECT_FALSE(Stored(kCommon));
    Advance(1);
    EXPECT_FALSE(m->Scroll->activeSelf());
    EXPECT_FALSE(ArrowUp(m));

    // Nothing shows while paused, whatever the screen reports.
    ModerateRiddle::QuestionShowed = true;
    m->NextLearning();
    Advance(2);
    EXPECT_EQ(Shown(m), "");

    eng().ClearAnimationLog();
    Press(m->QuestionPause);
    EXPECT_FALSE(Learning::LearningPaused);
    EXPECT_EQ(engine::Prefs::GetInt("LearningPaused", 1), 0);
    EXPECT_EQ(Shown(m), kCommon);  // the same lesson, with the resume clip
    EXPECT_TRUE(Played("Scroll", "Learning_Low"));
    EXPECT_FALSE(Played("Scroll", "Learning_Low_2"));
    EXPECT_TRUE(ArrowUp(m));
    EXPECT_FALSE(Stored(kCommon));
    Advance(1.1);
    EXPECT_FALSE(m->QuestionPause->activeSelf());

    // The next placing slides in again.
    Press(m->ProceedButton);
    Advance(1.1);
    EXPECT_EQ(Shown(m), kCheck);
    EXPECT_TRUE(Played("Scroll", "Learning_Mid_2"));
}

TEST_F(LessonPlayerTest, TheStopQuestionNoBringsTheLessonBackAndYesSwitchesTheLessonsOff) {
    const std::string question =
        "Вы действительно хотите завершить обучение? Вы всегда сможете возобновить его в главном меню!";
    const std::string lesson =
        "Вы перешли в раздел Модерирования!\n\nДля поиска загадок для Модерации нажмите на эту кнопку.";
    LearningModeration* m = OpenScreen();
    ASSERT_EQ(Shown(m), kCommon);

    Press(m->EndButton);
    EXPECT_TRUE(LearningModeration::EndTransition);
    EXPECT_FALSE(m->StrelkaShown);
    Advance(0.35);
    EXPECT_FALSE(m->ProceedButton->activeSelf());
    EXPECT_FALSE(ArrowUp(m));
    EXPECT_FALSE(m->Yes->activeSelf());
    Advance(0.2);
    EXPECT_EQ(Text(m), question);
    EXPECT_TRUE(m->Yes->activeSelf() && m->No->activeSelf());
    EXPECT_EQ(m->curText, lesson);  // the question does not replace the lesson's text

    Press(m->No);
    EXPECT_FALSE(LearningModeration::EndTransition);
    Advance(1.2);
    EXPECT_EQ(Text(m), question);
    Advance(0.2);
    EXPECT_EQ(Text(m), lesson);
    EXPECT_TRUE(m->ProceedButton->activeSelf());
    EXPECT_TRUE(ArrowUp(m));  // the lesson's arrow is back
    EXPECT_FALSE(m->Yes->activeSelf());

    // Again, and Yes this time.
    Press(m->EndButton);
    Advance(0.6);
    Press(m->Yes);
    EXPECT_FALSE(Learning::LearningON);
    EXPECT_EQ(engine::Prefs::GetInt("LearningON", 1), 0);
    EXPECT_FALSE(Stored(kCommon));
    EXPECT_TRUE(m->EndThisScene);
    EXPECT_FALSE(m->l_on->activeSelf());
    EXPECT_TRUE(m->l_off->activeSelf());
    EXPECT_TRUE(LearningModeration::EndTransition);  // until the next script run
    Advance(0.5);
    EXPECT_FALSE(m->Scroll->activeSelf());

    // The next run only tidies the window up; the lessons stay off.
    ModerateRiddle::QuestionShowed = true;
    m->NextLearning();
    EXPECT_FALSE(LearningModeration::EndTransition);
    EXPECT_TRUE(Played("ProceedButton", "RiseObject"));
    Advance(2);
    EXPECT_EQ(Shown(m), "");
}

TEST_F(LessonPlayerTest, ASecondTextFollowsItsDelayUnlessTheLessonChangedOrTheQuestionIsOpen) {
    Learning::SaveLearnings(kCommon);
    Learning::RefreshTeachings();
    ModerateRiddle::QuestionShowed = true;
    const std::string second = "Если вы видите, что Текст";

    // Shown 10 s, a gap of 1.3 s, then the second text, which becomes the lesson's text.
    LearningModeration* m = OpenScreen();
    ASSERT_EQ(Shown(m), kCheck);
    Advance(9.9);
    EXPECT_TRUE(StartsWith(Text(m), "Загадка получена!"));
    Advance(1.3);
    EXPECT_TRUE(StartsWith(Text(m), "Загадка получена!"));
    Advance(0.2);
    EXPECT_TRUE(StartsWith(Text(m), second));
    EXPECT_TRUE(StartsWith(m->curText, second));

    // Completed before its delay: the next lesson's text stays.
    engine::Prefs::SetInt(kCheck, 0);
    Learning::RefreshTeachings();
    m = OpenScreen();
    ASSERT_EQ(Shown(m), kCheck);
    Advance(5);
    m->NextLearning();
    Advance(1.1);
    ASSERT_EQ(Shown(m), kAgree);
    Advance(10);
    EXPECT_TRUE(StartsWith(Text(m), "Убедившись в том"));

    // Falling due while the stop question is open: dropped.
    engine::Prefs::SetInt(kCheck, 0);
    Learning::RefreshTeachings();
    m = OpenScreen();
    ASSERT_EQ(Shown(m), kCheck);
    Advance(9);
    Press(m->EndButton);
    Advance(3);
    EXPECT_EQ(Text(m), LessonPlayer::StopQuestion());
    Press(m->No);
    Advance(1.5);
    EXPECT_TRUE(StartsWith(Text(m), "Загадка получена!"));
}

TEST_F(LessonPlayerTest, SwitchedBackOnTheLessonsWaitPausedUntilResumed) {
    LearningModeration* m = OpenScreen();
    ASSERT_EQ(Shown(m), kCommon);

    engine::ui::Click(engine::Find("LearningSwitch"));  // off: the window goes
    EXPECT_FALSE(Learning::LearningON);
    EXPECT_FALSE(Learning::LearningWindowShowed);
    EXPECT_TRUE(m->l_off->activeSelf());
    EXPECT_FALSE(Stored(kCommon));
    Advance(1.1);
    EXPECT_FALSE(m->Scroll->activeSelf());

    engine::ui::Click(engine::Find("LearningSwitch"));  // on again: paused
    EXPECT_TRUE(Learning::LearningON);
    EXPECT_EQ(engine::Prefs::GetInt("LearningON", 0), 1);
    EXPECT_TRUE(Learning::LearningPaused);
    EXPECT_TRUE(m->l_on->activeSelf());
    EXPECT_TRUE(m->QuestionPause->activeSelf());
    m->NextLearning();
    Advance(2);
    EXPECT_EQ(Shown(m), "");

    Press(m->QuestionPause);
    EXPECT_EQ(Shown(m), kCommon);

    // Off and on again within the pause panel's fade: the panel stays up.
    engine::ui::Click(engine::Find("LearningSwitch"));
    Advance(0.5);
    engine::ui::Click(engine::Find("LearningSwitch"));
    Advance(1);
    EXPECT_TRUE(m->QuestionPause->activeSelf());
    EXPECT_TRUE(Learning::LearningPaused);
}

TEST_F(LessonPlayerTest, AResetStoresEverythingUndoneAndTheFirstLessonShowsAtOnce) {
    for (const char* key : {"Learning_Game_Win", kCommon}) Learning::SaveLearnings(key);
    Learning::RefreshTeachings();
    ModerateRiddle::QuestionShowed = true;
    LearningModeration* m = OpenScreen();
    ASSERT_EQ(Shown(m), kCheck);

    engine::ui::Click(engine::Find("LearningReset"));
    EXPECT_FALSE(Stored(kCommon));
    EXPECT_FALSE(Stored("Learning_Game_Win"));
    // Not only from the next start: the flags read undone at once, and the screen's first
    // lesson is due again.
    EXPECT_FALSE(Learning::Learning_Game_Win);
    EXPECT_EQ(Shown(m), kCommon);
}

TEST_F(LessonPlayerTest, TheSceneStartShowsThePausePanelUnlessEveryLessonIsDone) {
    Learning::LearningPausedOn();
    LearningModeration* m = OpenScreen();
    EXPECT_TRUE(m->QuestionPause->activeSelf());
    EXPECT_EQ(Shown(m), "");

    for (const char* key : {kCommon, kCheck, kAgree, "Learning_Moderation_Decline"}) Learning::SaveLearnings(key);
    Learning::RefreshTeachings();
    m = OpenScreen();
    EXPECT_FALSE(m->QuestionPause->activeSelf());

    // Off: no pause panel either, and no lesson.
    for (const char* key : {kCommon, kCheck}) engine::Prefs::SetInt(key, 0);
    engine::Prefs::SetInt("LearningON", 0);
    Learning::RefreshTeachings();
    Learning::LearningPausedOff();
    m = OpenScreen();
    EXPECT_FALSE(m->QuestionPause->activeSelf());
    EXPECT_EQ(Shown(m), "");
    EXPECT_TRUE(m->l_off->activeSelf());
}

}  // namespace
