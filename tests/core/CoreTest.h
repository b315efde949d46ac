#pragma once
// A fresh engine and the game's shared state back at its defaults.
#include "community/NewRiddle.h"
#include "core/AchievementData.h"
#include "core/DataHelper.h"
#include "core/GameStatics.h"
#include "core/ProgressBar.h"
#include "play/ContinueGame.h"
#include "play/LevelUp.h"
#include "tests/support/Harness.h"
#include "tutorials/Learning.h"

namespace vtest {

// Within a test, between the cases of a table.
inline void ResetGameState() { game::ResetStatics(); }

class CoreTest : public GameTest {
protected:

    int LoginWarnings() {
        int n = 0;
        for (const auto& e : log().entries())
            if (e.text.find("Please Login Before open this scene") != std::string::npos) ++n;
        return n;
    }
};

}  // namespace vtest
