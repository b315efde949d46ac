// The advertising advisor's scene "AdsTest": only the advertisement screen.
#include "core/AdsTest.h"

#include "engine/services/Services.h"
#include "scenes/GameScenes.h"
#include "scenes/Widgets.h"

namespace scenes {

namespace {

// Builds a root panel of full canvas size with one label and puts AdsTest on it, giving it the ad
// unit id from the "ads" settings. RegisterAdsTest ties this builder to the scene name.
void BuildAdsTest() {
    engine::GameObject* screen = Panel(nullptr, "AdsTestScreen", 0, 0, kCanvasWidth, kCanvasHeight,
                                       engine::Color{0.93f, 0.90f, 0.84f, 1}, "background");
    Label(screen, "AdsTestText", "Advertisement test", 0, 0, 440, 60, 28);
    auto* ads = screen->AddComponent<AdsTest>();
    ads->adUnitId = engine::Application::Config().Get("ads", "interstitial_unit");
}

}  // namespace

void RegisterAdsTest() { engine::Scenes::Register("AdsTest", BuildAdsTest); }

}  // namespace scenes
