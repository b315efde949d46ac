#pragma once
// The lesson lists of every screen (texts, window positions, arrow clips), in the
// order each screen's lesson script walks them.
#include <vector>

namespace lessons {

struct LessonData {
    const char* key;     // the lesson's done-flag and stored key
    const char* window;  // the window position: "Learning_Mid", "Learning_Low" or "Learning_Main_Common"
    const char* arrow;   // the arrow clip, or nullptr
    const char* ru;
    const char* en;
    // The text that replaces the first one `delay` seconds after it was shown, with a gap
    // of `gap` seconds (nullptr: none). The results, merchant and answer lessons keep
    // their alternative text here instead, with no delay.
    const char* ru2;
    const char* en2;
    float delay;
    float gap;
};

extern const std::vector<LessonData> kMainLessons;
extern const std::vector<LessonData> kGameLessons;
extern const std::vector<LessonData> kLevelUpLessons;
extern const std::vector<LessonData> kListLessons;
extern const std::vector<LessonData> kNewRiddleLessons;
extern const std::vector<LessonData> kLoginLessons;
extern const std::vector<LessonData> kModerationLessons;
extern const std::vector<LessonData> kPartnersLessons;
extern const std::vector<LessonData> kLeaderboardLessons;
extern const std::vector<LessonData> kAchievementsLessons;

}  // namespace lessons
