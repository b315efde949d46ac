#pragma once
// Monthly competition results and progress on the main menu. For now only what the screen
// hub reads and calls.
#include "engine/scene/Component.h"

class FinishTournament : public engine::Component {
public:
    // A competition result is shown in the message panel.
    inline static bool ThisIsCongrats = false;
    // The results were requested in this run.
    inline static bool ResultsChecked = false;

    bool TournamentProgresON = false;

    void FadeAll() {}
    void TournamentProgressClose() {}
    void FinishAnimation() {}
    void DirectCloseScroll() {}
};
