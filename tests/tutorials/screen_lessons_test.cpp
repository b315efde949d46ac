// The lesson lists of the riddle list, the writing screen, the partners section, the
// leaderboard with its achievements panel and the achievements screen, each on a small
// screen with its controller, as their screens report their conditions.
#include <functional>
#include <string>
#include <vector>

#include "community/NewRiddle.h"
#include "community/PartnerGiftsManager.h"
#include "play/AchievementControl.h"
#include "tests/tutorials/LessonTest.h"
#include "tutorials/LearningAchievements.h"
#include "tutorials/LearningListOfRiddles.h"
#include "tutorials/LearningModeration.h"
#include "tutorials/LearningNewRiddles.h"
#include "tutorials/LearningPartners.h"
#include "tutorials/LearningTournament.h"

namespace {

using lessontest::LessonTest;
using Keys = std::vector<std::string>;

// The type of the riddle on the small writing screen (its own start stays off there).
std::string gWritingType;

void WritingScreen() {
    lessontest::RegisterScreen<LearningNewRiddles>("LessonWritingScreen", [](engine::GameObject* canvas) {
        auto* riddle = canvas->AddComponent<NewRiddle>();
        riddle->SetEnabled(false);
        riddle->TypeOfRiddle = gWritingType;
    });
}

class ScreenLessonsTest : public LessonTest {
protected:
    ScreenLessonsTest() { AchievementControl::AchievePressed = false; }
    ~ScreenLessonsTest() override { AchievementControl::AchievePressed = false; }

    // Finishes the lesson shown by a screen's hook; the key of the one shown a second later.
    std::string Hook(LessonPlayer* p) {
        p->NextLearning();
        Advance(1.1);
        return Shown(p);
    }
};

TEST_F(ScreenLessonsTest, RiddleListSlotLessonsWaitForAnOpenSlot) {
    lessontest::RegisterScreen<LearningListOfRiddles>("LessonListScreen");
    LearningListOfRiddles::RiddleClicked = true;  // left from an earlier visit: the start clears it
    auto* l = Open<LearningListOfRiddles>("LessonListScreen", "ListOfRiddles");
    EXPECT_FALSE(LearningListOfRiddles::RiddleClicked);
    EXPECT_EQ(Walk(l), (Keys{"Learning_LIST_Common", "Learning_LIST_Common2", "Learning_LIST_Messages"}));

    // An empty slot opens: its status and the writing button, not the deletion.
    LearningListOfRiddles::RiddleClicked = true;
    LearningListOfRiddles::RiddleExists = false;
    l->NextLearning();
    EXPECT_EQ(Walk(l), (Keys{"Learning_LIST_Status", "Learning_LIST_Modify"}));
    LearningListOfRiddles::RiddleExists = true;
    l->NextLearning();
    EXPECT_EQ(Shown(l), "Learning_LIST_Delete");

    // With the reviews or help panel open nothing shows.
    l->EndLessonAndExit();
    engine::Prefs::SetInt("Learning_LIST_Delete", 0);
    Learning::RefreshTeachings();
    l = Open<LearningListOfRiddles>("LessonListScreen", "ListOfRiddles");
    EXPECT_EQ(Shown(l), "");  // every other lesson is done and no slot is open
    LearningListOfRiddles::Pause = true;
    LearningListOfRiddles::RiddleClicked = LearningListOfRiddles::RiddleExists = true;
    l->NextLearning();
    EXPECT_EQ(Shown(l), "");
    LearningListOfRiddles::Pause = false;
    l->NextLearning();
    EXPECT_EQ(Shown(l), "Learning_LIST_Delete");
}

TEST_F(ScreenLessonsTest, WritingLessonsKeepToTheirPage) {
    WritingScreen();
    gWritingType = "ЗАГАДКА";
    auto* w = Open<LearningNewRiddles>("LessonWritingScreen", "NewRiddle2");
    EXPECT_EQ(Shown(w), "Learning_NewRiddle_Text");

    // A page change with a lesson shown finishes it; page 1 has its own lessons.
    DataHelper::CurrentScene = "NewRiddle";
    EXPECT_EQ(Hook(w), "Learning_NewRiddle_Common");
    EXPECT_EQ(Hook(w), "Learning_NewRiddle_Tematika");
    DataHelper::CurrentScene = "NewRiddle2";
    EXPECT_EQ(Hook(w), "Learning_NewRiddle_Hint");

    // The answer lesson speaks of the word, or of the quiz's four answers.
    EXPECT_EQ(Hook(w), "Learning_NewRiddle_Answer");
    EXPECT_EQ(ArrowClip(w), "Learning_NewRiddle_Answer_Strelka_1");
    EXPECT_EQ(Text(w).rfind("В поле ответа нужно ставить", 0), 0u);
    w->EndLessonAndExit();
    engine::Prefs::SetInt("Learning_NewRiddle_Answer", 0);
    Learning::RefreshTeachings();
    gWritingType = "ВИКТОРИНА";
    w = Open<LearningNewRiddles>("LessonWritingScreen", "NewRiddle2");
    EXPECT_EQ(Shown(w), "Learning_NewRiddle_Answer");
    EXPECT_EQ(ArrowClip(w), "Learning_NewRiddle_Answer_Strelka_2");
    EXPECT_EQ(Text(w).rfind("В поля ответов нужно установить 1 правильный ответ", 0), 0u);

    // A help panel open: nothing.
    LearningNewRiddles::Pause = true;
    EXPECT_EQ(Hook(w), "");
    LearningNewRiddles::Pause = false;
    EXPECT_EQ(Hook(w), "Learning_NewRiddle_Alternative");
}

TEST_F(ScreenLessonsTest, WritingStartIgnoresTheTranslationLesson) {
    WritingScreen();
    for (const char* key : {"Learning_NewRiddle_Common", "Learning_NewRiddle_Tematika", "Learning_NewRiddle_Difficult",
                            "Learning_NewRiddle_Type", "Learning_NewRiddle_Text", "Learning_NewRiddle_Hint",
                            "Learning_NewRiddle_Answer", "Learning_NewRiddle_Agree"})
        Learning::SaveLearnings(key);
    Learning::LearningPausedOn();
    Learning::RefreshTeachings();
    auto* w = Open<LearningNewRiddles>("LessonWritingScreen", "NewRiddle2");
    EXPECT_EQ(Shown(w), "");
    EXPECT_FALSE(w->QuestionPause->activeSelf());  // paused, but every lesson it checks is done

    Learning::LearningPausedOff();
    w = Open<LearningNewRiddles>("LessonWritingScreen", "NewRiddle2");
    EXPECT_EQ(Shown(w), "");
    w->NextLearning();  // the next page change
    EXPECT_EQ(Shown(w), "Learning_NewRiddle_Alternative");
    EXPECT_EQ(Text(w),
              "Если вы хотите, чтобы англоязычные игроки смогли отгадывать ваши загадки - задайте перевод с помощью "
              "этой кнопки!");
}

TEST_F(ScreenLessonsTest, PartnersExpirationWaitsForTheFilterPanelToClose) {
    lessontest::RegisterScreen<LearningPartners>(
        "LessonPartnersScreen", [](engine::GameObject* canvas) { canvas->AddComponent<PartnerGiftsManager>(); });
    DataHelper::CurLanguage = "English";
    auto* p = Open<LearningPartners>("LessonPartnersScreen", "Partners");
    auto* partners = engine::Find("Canvas")->GetComponent<PartnerGiftsManager>();
    EXPECT_EQ(Shown(p), "Learning_Partners_Common");
    EXPECT_EQ(Text(p), "You are now in the merchant section!\n\nHere you can exchange coins for our partners promotional codes.");
    EXPECT_EQ(Hook(p), "Learning_Partners_Settings");

    partners->SettingsPanelOn = true;  // the filter panel opens
    EXPECT_EQ(Hook(p), "");
    partners->SettingsPanelOn = false;
    EXPECT_EQ(Hook(p), "Learning_Partners_Expiration");

    // The expanded score panel does not stop these lessons.
    p->EndLessonAndExit();
    engine::Prefs::SetInt("Learning_Partners_Expiration", 0);
    Learning::RefreshTeachings();
    Learning::LearningPausedOn();
    p = Open<LearningPartners>("LessonPartnersScreen", "Partners");
    EXPECT_EQ(Shown(p), "");
    Learning::FullScoreOn = true;
    Press(p->QuestionPause);
    EXPECT_EQ(Shown(p), "Learning_Partners_Expiration");
}

TEST_F(ScreenLessonsTest, LeaderboardAndAchievementsPanelLessonsDoNotMix) {
    lessontest::RegisterScreen<LearningTournament>(
        "LessonLeaderboardScreen", [](engine::GameObject* canvas) {
            canvas->AddComponent<AchievementControl>()->AchievementPanel =
                engine::NewObject("AchievementPanel", canvas, false);
        });
    auto* t = Open<LearningTournament>("LessonLeaderboardScreen", "LeaderBoard");
    auto* panel = engine::Find("Canvas")->GetComponent<AchievementControl>();
    EXPECT_EQ(Shown(t), "Learning_Leaderboard_Common1");
    EXPECT_EQ(Hook(t), "Learning_Leaderboard_Tournament");
    EXPECT_EQ(Text(t).rfind("Нажав на эту кнопку вы сможете стать участником Турнира!", 0), 0u);

    // The achievements panel opens: its own lessons; the cards' lessons need a card open.
    panel->AchievePanelOn = true;
    EXPECT_EQ(Hook(t), "Learning_Achievements_Common");
    EXPECT_EQ(Hook(t), "Learning_Achievements_Achieve");
    EXPECT_EQ(Hook(t), "");
    AchievementControl::AchievePressed = true;
    EXPECT_EQ(Hook(t), "Learning_Achievements_WhatOffers");
    EXPECT_EQ(Hook(t), "Learning_Achievements_GoodLuck");
    EXPECT_EQ(Hook(t), "");

    // Closed again: the leaderboard's lessons go on where they were.
    panel->AchievePanelOn = false;
    EXPECT_EQ(Hook(t), "Learning_Leaderboard_Participant");
    EXPECT_EQ(t->curScrollAnimation, "Learning_Low");
    EXPECT_EQ(Walk(t), (Keys{"Learning_Leaderboard_Participant", "Learning_Leaderboard_MyPosition",
                             "Learning_Leaderboard_Achieve"}));

    // All nine done: even paused, the start shows no pause panel.
    Learning::LearningPausedOn();
    t = Open<LearningTournament>("LessonLeaderboardScreen", "LeaderBoard");
    EXPECT_FALSE(t->QuestionPause->activeSelf());
}

TEST_F(ScreenLessonsTest, TheAchievementsScreenRunsTheAchievementsLessonsAtItsStart) {
    lessontest::RegisterScreen<LearningAchievements>("LessonAchievementsScreen");
    auto* a = Open<LearningAchievements>("LessonAchievementsScreen", "Achievements");
    EXPECT_EQ(Walk(a), (Keys{"Learning_Achievements_Common", "Learning_Achievements_Achieve"}));
    EXPECT_TRUE(Stored("Learning_Achievements_Achieve"));

    // Its all-done list holds the lesson nobody shows: paused, the pause panel always comes.
    for (const char* key : {"Learning_Achievements_WhatOffers", "Learning_Achievements_GoodLuck"})
        Learning::SaveLearnings(key);
    Learning::LearningPausedOn();
    Learning::RefreshTeachings();
    a = Open<LearningAchievements>("LessonAchievementsScreen", "Achievements");
    EXPECT_TRUE(a->QuestionPause->activeSelf());
}

TEST_F(ScreenLessonsTest, TheBackKeyEndsTheShownLessonOfThePartnersAndModerationScreensFirst) {
    DataHelper::PlayerID = 7;
    DataHelper::isModerator = true;
    config().Set("server", "base", "http://game.test");
    server().Reply("/partner_pictures.php", "ACCESS GRANTED|0");
    server().Reply("/partner_offers.php", "NONE");
    const struct {
        const char* scene;
        std::function<LessonPlayer*()> open;
    } cases[] = {{"Partners", [this] { return Open<LearningPartners>("Partners"); }},
                 {"Z_ModerateRiddle", [this] { return Open<LearningModeration>("Z_ModerateRiddle"); }}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        LessonPlayer* p = c.open();
        Advance(0.5);
        const std::string shown = Shown(p);
        ASSERT_NE(shown, "") << "no lesson at the start";
        eng().QueueKey(engine::Key::Escape);
        Frame();
        EXPECT_EQ(DataHelper::CurrentScene, c.scene) << "the back key left the screen with the lesson up";
        EXPECT_TRUE(Stored(shown));
        Advance(1.5);
        EXPECT_EQ(Shown(p), "");
    }
}

}  // namespace
