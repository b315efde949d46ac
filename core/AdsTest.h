#pragma once
// The advertising advisor's screen "AdsTest": loads an interstitial, shows it,
// counts the visits that leave the game through it and quits at the count the
// server set.
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/services/Ads.h"

class AdsTest : public engine::Component {
public:
    std::string adUnitId;  // the advertising unit ([ads] interstitial_unit)

    std::unique_ptr<engine::InterstitialAd> interstitial;
    int AdsCounted = 0;
    bool AdsLoaded = false;          // an interstitial is being shown
    static int AdsCount;  // quit at this count; the login reply's "AdsCount"

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void ShowAdverisment();

    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad(const std::string& message);
    void HandleOnAdOpened();
    void HandleOnAdClosed();
    void HandleOnAdLeftApplication();
};
