#pragma once
// The interstitial advertisement the game's screens load for their results.
#include <memory>
#include <string>

#include "engine/services/Ads.h"

// Makes `ad` a new interstitial of the advertising unit `unitId` and starts loading
// it; with the test advertisements on, the simulator and this device ask for test
// ones. `ad` is set before the load, which may throw.
void LoadInterstitial(std::unique_ptr<engine::InterstitialAd>& ad, const std::string& unitId);
