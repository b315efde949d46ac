#pragma once
// The lesson controller of the partners section "Partners", on "Canvas" beside the hub
// and PartnerGiftsManager, which calls NextLearning when it opens or closes its filter
// and sort panel.
#include "tutorials/LessonPlayer.h"

class LearningPartners : public LessonPlayer {
public:
    inline static bool Pause = false;  // no screen sets it
    inline static bool EndTransition = false;
    inline static bool LevelTransition = false;

    LearningPartners();

private:
    void Lessons();
};
