#pragma once
// A fresh engine and the game's shared state back at its defaults.
#include "community/NewRiddle.h"
#include "core/DataHelper.h"
#include "core/ProgressBar.h"
#include "play/AchievementData.h"
#include "play/ContinueGame.h"
#include "play/LevelUp.h"
#include "tests/support/Harness.h"
#include "tutorials/Learning.h"

namespace vtest {

inline void ResetGameState() {
    DataHelper::SetDefaults();
    Learning::SetDefaults();
    AchievementData::Achieve_TimeIsMoney = false;
    AchievementData::AchieveProgress_TimeIsMoney = 0;
    ProgressBar::UpdateProgressBar = false;
    LevelUp::DecreaseScore = 0;
    ContinueGame::CoroutineStarted = false;
    ContinueGame::ExitCheckInFlight = false;
}

class CoreTest : public GameTest {
protected:
    CoreTest() { ResetGameState(); }
    ~CoreTest() override { ResetGameState(); }

    int LoginWarnings() {
        int n = 0;
        for (const auto& e : log().entries())
            if (e.text.find("Please Login Before open this scene") != std::string::npos) ++n;
        return n;
    }
};

}  // namespace vtest
