/*
 * Builds the request completely before LoadAd, adding test devices only when DataHelper::TestAds
 * is set; assigning the new advertisement first destroys the one `ad` held.
 */
#include "core/Interstitial.h"

#include "core/DataHelper.h"
#include "engine/services/Services.h"
#include "engine/text/Text.h"

void LoadInterstitial(std::unique_ptr<engine::InterstitialAd>& ad, const std::string& unitId) {
    ad = std::make_unique<engine::InterstitialAd>(unitId);
    engine::AdRequest::Builder request;
    if (DataHelper::TestAds)
        request.AddTestDevice("SIMULATOR").AddTestDevice(
            engine::text::ToUpper(engine::Application::DeviceUniqueIdentifier()));
    ad->LoadAd(request.Build());
}
