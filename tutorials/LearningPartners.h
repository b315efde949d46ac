#pragma once
// The lesson controller of the partners section "Partners", on "Canvas" beside the hub
// and PartnerGiftsManager, which calls NextLearning when it opens or closes its filter
// and sort panel.
#include <string>

#include "core/DataHelper.h"
#include "tutorials/LessonPlayer.h"

class LearningPartners : public LessonPlayer {
public:
    static bool Pause;  // no screen sets it
    static bool EndTransition;
    static bool LevelTransition;

    LearningPartners();

    // ---- IHubScreen
    bool CloseOpenPanels() override { return DataHelper::CurrentScene == "Partners" && EndShownLesson(); }
    void NextLesson() override { NextLessonOn("Partners"); }

private:
    void Lessons();
};
