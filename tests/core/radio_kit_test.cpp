// The radio kit streaming from a loopback station with no audio output.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/runtime/Log.h"
#include "engine/services/Radio.h"
#include "tests/core/radio_station.h"

namespace {

using vtest::WaitForRadio;

// The station is built once for the suite and shared, while each test gets its own Radio, because
// GoogleTest creates a fresh fixture object per test. Request counts on the station therefore add
// up over the suite, which is why they are compared with "at least".
class RadioKitTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        station_ = new vtest::LoopbackStation;
        station_->Add("tone", 6, "Loopback Tone");
        // Short enough to end while a test is switching away from it, and without a title so that
        // it sends no metadata.
        station_->Add("short", 0.3, "");
        station_->Add("plain", 1.5, "");
        station_->Start();
    }
    static void TearDownTestSuite() {
        delete station_;
        station_ = nullptr;
    }
    static vtest::LoopbackStation* station_;
    engine::Radio radio{engine::Radio::Options{false, 5}};
};
vtest::LoopbackStation* RadioKitTest::station_ = nullptr;

TEST_F(RadioKitTest, StreamsAStationWithItsTitleAndStops) {
    radio.SetUrl(station_->Url("/tone.wav"));
    ASSERT_TRUE(radio.Start());
    EXPECT_TRUE(radio.playing());
    // Start() returns before any data has come in, so both the stream and its title must be waited
    // for. They may arrive in separate events, hence the combined condition.
    ASSERT_TRUE(WaitForRadio(radio, [&] { return radio.streaming() && radio.Title() == "Loopback Tone"; }))
        << "title '" << radio.Title() << "', error '" << radio.lastError() << "'";
    EXPECT_TRUE(radio.playing());
    EXPECT_EQ(radio.lastError(), "");
    EXPECT_GE(station_->requests(), 1);

    radio.Stop();
    EXPECT_FALSE(radio.playing());
    EXPECT_FALSE(radio.streaming());
    EXPECT_EQ(radio.Title(), "");
    // Late events of the stopped stream change nothing.
    radio.WaitForEvent(0.1);
    EXPECT_FALSE(radio.playing());
    EXPECT_EQ(radio.Title(), "");
    EXPECT_EQ(radio.url(), station_->Url("/tone.wav")) << "the address is kept";
}

TEST_F(RadioKitTest, SwitchingStationsKeepsPlayingTheNewOne) {
    radio.SetUrl(station_->Url("/short.wav"));
    ASSERT_TRUE(radio.Start());
    radio.SetUrl(station_->Url("/tone.wav"));
    ASSERT_TRUE(radio.Start());
    // The replaced stream's end is not the new one's.
    ASSERT_TRUE(WaitForRadio(radio, [&] { return radio.Title() == "Loopback Tone"; }));
    // The first stream lasts only 0.3 s, so its end may be reported after the switch. Were that
    // event taken for the new stream's, playing() would be false here.
    EXPECT_TRUE(radio.playing());
    radio.Stop();
}

TEST_F(RadioKitTest, AStationWithoutMetadataShowsItsMediaTitleAndEnds) {
    radio.SetUrl(station_->Url("/plain.wav"));
    ASSERT_TRUE(radio.Start());
    // With no stream title to show, the last part of the address stands in. The tone runs for 1.5
    // s, so its natural end falls within the wait below.
    ASSERT_TRUE(WaitForRadio(radio, [&] { return radio.Title() == "plain.wav"; }))
        << "title '" << radio.Title() << "'";
    ASSERT_TRUE(WaitForRadio(radio, [&] { return !radio.playing(); })) << "a finished stream stops";
    EXPECT_EQ(radio.lastError(), "");
    EXPECT_EQ(radio.Title(), "");
}

TEST_F(RadioKitTest, AMissingOrEmptyStationFails) {
    // The two failures differ in timing. An empty address is refused by Start() itself, whereas a
    // missing file is discovered only once the server has answered: Start() succeeds and the error
    // follows through the events.
    radio.SetUrl("");
    EXPECT_FALSE(radio.Start());
    EXPECT_FALSE(radio.playing());
    EXPECT_NE(radio.lastError(), "");

    radio.SetUrl(station_->Url("/no-such-station.mp3"));
    ASSERT_TRUE(radio.Start());
    ASSERT_TRUE(WaitForRadio(radio, [&] { return !radio.playing(); }));
    EXPECT_NE(radio.lastError(), "");
    EXPECT_EQ(radio.Title(), "");
}

TEST_F(RadioKitTest, OnlyNetworkStreamAddressesArePlayed) {
    // A station address comes from the server: local files, devices and other
    // special sources are refused, and whatever played before stops.
    radio.SetUrl(station_->Url("/tone.wav"));
    ASSERT_TRUE(radio.Start());
    // The first refusal also has to stop the running tone. "httpx" shows that a scheme merely
    // beginning with "http" is not enough.
    for (const char* url : {"file:///etc/passwd", "/etc/passwd", "av://v4l2:/dev/video0", "fd://0",
                            "memory://hello", "edl://a.wav", "httpx://host/x"}) {
        SCOPED_TRACE(url);
        radio.SetUrl(url);
        EXPECT_FALSE(radio.Start());
        EXPECT_FALSE(radio.playing());
        EXPECT_NE(radio.lastError(), "");
    }
    // Start() being true means only that the address was accepted; no connection has been made
    // yet.
    radio.SetUrl("HTTP://127.0.0.1:1/none");
    EXPECT_TRUE(radio.Start()) << "the scheme is read without regard to case";
    radio.Stop();
}

TEST(RadioKit, WithoutLibmpvTheRadioIsSilent) {
    // Must exist before the radio is used, so that a warning from the very first attempt is
    // counted.
    engine::LogCapture log;
    engine::Radio::Options options{false, 5};
    options.library = "libvardelo-no-such-mpv.so";
    engine::Radio radio(options);
    radio.SetUrl("http://127.0.0.1:1/station");
    // The second round checks that each Start() fails with an error set while the warning is not
    // repeated, and that the other calls can still be made without the library.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_FALSE(radio.Start());
        EXPECT_FALSE(radio.playing());
        EXPECT_NE(radio.lastError(), "");
        radio.Poll();
        radio.WaitForEvent(0.01);
        EXPECT_EQ(radio.Title(), "");
        radio.Stop();
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1) << "said once";
    EXPECT_TRUE(log.Contains("libvardelo-no-such-mpv.so cannot be loaded"));
    EXPECT_TRUE(log.Contains("the radio stays silent"));
}

TEST(RadioKit, NoAudioOutputWhenTheEnvironmentAsksForNone) {
    const char* saved = std::getenv("SDL_AUDIODRIVER");
    // Copied because a later setenv may invalidate the pointer that getenv returned.
    const std::string keep = saved ? saved : "";
    unsetenv("VARDELO_NO_AUDIO");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_TRUE(engine::Radio::AudioDisabledByEnvironment());
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    EXPECT_FALSE(engine::Radio::AudioDisabledByEnvironment());
    // Set while the driver still names a real output, so the true result below can come only from
    // this variable.
    setenv("VARDELO_NO_AUDIO", "1", 1);
    EXPECT_TRUE(engine::Radio::AudioDisabledByEnvironment());
    unsetenv("VARDELO_NO_AUDIO");
    if (saved)
        setenv("SDL_AUDIODRIVER", keep.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
