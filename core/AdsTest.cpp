/*
 * Shows an interstitial whenever one is ready and quits the application when AdsCounted equals
 * AdsCount. Start requests the ad, Update polls it each frame, and the handlers advance the count
 * or clear AdsLoaded.
 */
#include "core/AdsTest.h"

#include "core/GameStatics.h"
#include "core/Interstitial.h"
#include "engine/runtime/Log.h"
#include "engine/services/Services.h"

void AdsTest::Start() {
    LoadInterstitial(interstitial, adUnitId);
    AdsLoaded = false;
}

void AdsTest::Update() {
    if (AdsCounted == AdsCount) {
        engine::Application::Quit();
        return;
    }
    // AdsLoaded acts as a latch: without it, every frame in which the ad still reports itself
    // loaded would show it again.
    if (interstitial && interstitial->IsLoaded() && !AdsLoaded) {
        AdsLoaded = true;
        ShowAdverisment();
    }
}

void AdsTest::OnDestroy() {
    if (interstitial) interstitial->Destroy();
}

void AdsTest::ShowAdverisment() {
    if (!interstitial || !interstitial->IsLoaded()) return;
    interstitial->OnAdClosed.AddListener([this] { HandleOnAdClosed(); });
    interstitial->OnAdLeavingApplication.AddListener([this] { HandleOnAdLeftApplication(); });
    interstitial->Show();
}

void AdsTest::HandleOnAdLoaded() { ShowAdverisment(); }

void AdsTest::HandleOnAdFailedToLoad(const std::string& message) {
    engine::Log("HandleFailedToReceiveAd event received with message: " + message);
    ++AdsCounted;
}

void AdsTest::HandleOnAdOpened() {
    engine::Log("HandleAdOpened event received");
    ++AdsCounted;
}

void AdsTest::HandleOnAdClosed() {
    engine::Log("HandleAdClosed event received");
    // Releases the latch, so Update can show an ad again as soon as the interstitial reports one
    // loaded.
    AdsLoaded = false;
}

void AdsTest::HandleOnAdLeftApplication() {
    engine::Log("HandleAdLeftApplication event received");
    AdsLoaded = false;
    ++AdsCounted;
}

// The statics of AdsTest, and their start values.
int AdsTest::AdsCount = 0;

namespace {
// The constant exists for its initializer, which registers the reset at program start; the value
// restored must match the definition above.
const bool kStaticsReset = game::AddStaticsReset([] {
    AdsTest::AdsCount = 0;
});
}  // namespace
