#pragma once
// One reset of the game's shared state. Every subsystem adds the reset of the statics
// it owns, in the file that owns them, when its code is loaded:
//
//   namespace {
//   const bool kReset = game::AddStaticsReset([] { LevelUp::DecreaseScore = 0; ... });
//   }
//
// The test harness calls ResetStatics() before and after each test, so a new static
// needs one line here and none in any test fixture. A reset sits in the file that owns
// its statics, so whatever program links those statics in links their reset too.
#include <functional>

namespace game {

// Adds a reset; returns true, to initialise a static with.
bool AddStaticsReset(std::function<void()> reset);
// Puts every registered static back at its start value, in the order added.
void ResetStatics();

}  // namespace game
