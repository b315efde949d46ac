// The interstitial stand-in and the advertising advisor's screen "AdsTest".
#include "engine/services/Ads.h"

#include <gtest/gtest.h>

#include "tests/accounts/AccountsTest.h"

namespace {

using vtest::AccountsTest;
namespace Ads = engine::AdService;

// LoadAd only starts a load: IsLoaded turns true, and OnAdLoaded fires, once time has passed. Show
// spends that load, so each card needs a LoadAd of its own before it.
TEST_F(AccountsTest, AnInterstitialLoadsShowsACardAndReportsHowItEnded) {
    Ads::Initialize(nullptr);
    EXPECT_TRUE(Ads::Initialized());
    engine::InterstitialAd ad("unit-1");
    int loaded = 0, closed = 0, left = 0, opened = 0;
    ad.OnAdLoaded.AddListener([&] { ++loaded; });
    ad.OnAdOpening.AddListener([&] { ++opened; });
    ad.OnAdClosed.AddListener([&] { ++closed; });
    ad.OnAdLeavingApplication.AddListener([&] { ++left; });

    // The call also counts for nothing later: the test ends with a ShownCount of 2 after three
    // calls of Show.
    ad.Show();  // nothing loaded: nothing shown
    EXPECT_FALSE(Ads::CardShown());
    ad.LoadAd(engine::AdRequest::Builder().AddTestDevice("SIMULATOR").Build());
    EXPECT_FALSE(ad.IsLoaded());
    Advance(0.6);
    EXPECT_TRUE(ad.IsLoaded());
    EXPECT_EQ(loaded, 1);

    ad.Show();
    EXPECT_TRUE(Ads::CardShown());
    EXPECT_FALSE(ad.IsLoaded());  // used up by showing
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(TextOf("InterstitialCard/AdTitle"), "Test advertisement");
    // The card stays over scene loads until the player closes it.
    LoadScene("Main");
    EXPECT_TRUE(Ads::CardShown());
    ASSERT_TRUE(engine::ui::Click("CloseAd"));
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(left, 0);
    // The close handler has already run when Click returns, but the card is looked for only after
    // a short step of time, so its removal may take a frame.
    Advance(0.05);
    EXPECT_EQ(engine::Find("InterstitialCard"), nullptr);

    // Set before the second load. That request also names no test device, so the second card
    // differs from the first in both points.
    Ads::script().clickUrl = "https://advertiser.test";
    ad.LoadAd({});
    Advance(0.6);
    ad.Show();
    EXPECT_EQ(TextOf("InterstitialCard/AdTitle"), "Advertisement");
    ASSERT_TRUE(engine::ui::Click("VisitAd"));
    EXPECT_EQ(left, 1);
    // Visiting also closes the card: the first card gave one close and this one the second, while
    // only the visit counts as leaving.
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(services().openedUrls, std::vector<std::string>{"https://advertiser.test"});
    EXPECT_EQ(Ads::ShownCount(), 2);
}

// The two failures arrive differently. Initialize throws to its caller, whereas a failed load
// throws nothing and hands its message to OnAdFailedToLoad once time advances.
TEST_F(AccountsTest, TheServiceCanBeScriptedToFail) {
    Ads::script().initializeError = "no ad network";
    EXPECT_THROW(Ads::Initialize(nullptr), std::runtime_error);
    EXPECT_FALSE(Ads::Initialized());

    Ads::script().loadError = "no fill";
    engine::InterstitialAd ad("unit-1");
    std::string failure;
    ad.OnAdFailedToLoad.AddListener([&](const std::string& m) { failure = m; });
    ad.LoadAd({});
    Advance(1);
    EXPECT_EQ(failure, "no fill");
    EXPECT_FALSE(ad.IsLoaded());
}

class AdsTestScreen : public AccountsTest {
protected:
    AdsTest* screen() { return engine::FindObjectOfType<AdsTest>(); }
};

TEST_F(AdsTestScreen, LeavingThroughTheAdvertisementQuitsAtTheCount) {
    // AdsCount is a static and is set before the scene loads; with 0 the same screen quits without
    // showing a card.
    AdsTest::AdsCount = 1;
    DataHelper::TestAds = true;
    services().deviceId = "abc-def";
    config().Set("ads", "interstitial_unit", "unit-7");
    LoadScene("AdsTest");
    Advance(0.3);
    EXPECT_FALSE(Ads::CardShown());
    // The card must come between 0.3 and 0.7 s after the scene load.
    Advance(0.4);
    ASSERT_TRUE(Ads::CardShown());
    EXPECT_TRUE(screen()->AdsLoaded);
    EXPECT_EQ(screen()->interstitial->adUnitId(), "unit-7");
    // With TestAds on, the request carries the simulator and the device id in upper case:
    // "abc-def" is sent as "ABC-DEF". With TestAds left alone, the list stays empty, as the next
    // test checks.
    EXPECT_EQ(screen()->interstitial->lastRequest().testDevices, (std::vector<std::string>{"SIMULATOR", "ABC-DEF"}));
    EXPECT_FALSE(eng().quitRequested());
    engine::ui::Click("VisitAd");
    EXPECT_TRUE(LogHas("HandleAdLeftApplication event received"));
    // The quit request is checked a moment after the click, not in the same call.
    Advance(0.05);
    EXPECT_TRUE(eng().quitRequested());
}

// Only leaving through the card quits. After a plain close the count of 1 must cause neither a
// quit nor another load.
TEST_F(AdsTestScreen, ClosingTheAdvertisementLeavesTheScreenIdle) {
    AdsTest::AdsCount = 1;
    LoadScene("AdsTest");
    Advance(1);
    ASSERT_TRUE(Ads::CardShown());
    EXPECT_TRUE(screen()->interstitial->lastRequest().testDevices.empty());
    engine::ui::Click("CloseAd");
    EXPECT_TRUE(LogHas("HandleAdClosed event received"));
    // Five seconds is far longer than the 0.7 s the first card needed, so a repeated request would
    // have shown up by now.
    Advance(5);
    EXPECT_FALSE(screen()->AdsLoaded);
    EXPECT_FALSE(Ads::CardShown());  // no second advertisement is requested
    EXPECT_EQ(Ads::LoadCount(), 1);
    EXPECT_FALSE(eng().quitRequested());
}

TEST_F(AdsTestScreen, WithoutACountTheScreenQuitsAtOnce) {
    AdsTest::AdsCount = 0;
    LoadScene("AdsTest");
    Advance(0.05);
    EXPECT_TRUE(eng().quitRequested());
    EXPECT_FALSE(Ads::CardShown());
}

}  // namespace
