// The sound layer on SDL's dummy audio driver: what the game's sound sources ask reaches the mixer.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "app/Audio.h"
#include "engine/anim/Animation.h"
#include "tests/support/Harness.h"

namespace {

using namespace engine;

class AudioTest : public vtest::GameTest {
protected:
    app::Audio audio{std::string(VARDELO_RESOURCES_DIR) + "/sounds"};
    void SetUp() override {
        if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (!audio.Open()) GTEST_SKIP() << "no audio driver here";
    }
    AudioSource* Source(const std::string& name, const std::string& clip, bool loop = false) {
        auto* s = NewObject(name)->AddComponent<AudioSource>();
        s->clip = clip;
        s->loop = loop;
        return s;
    }
};

TEST_F(AudioTest, ClicksAndMusicPlayUntilTheirSourceStops) {
    AudioSource* click = Source("ClickAudio", "click");
    click->Play();
    EXPECT_EQ(audio.played(), (std::vector<std::string>{"click"}));

    AudioSource* music = Source("Music", "music", true);
    music->Play();
    EXPECT_EQ(audio.played().back(), "music");
    audio.Update();
    EXPECT_GE(audio.playing(), 1);
    // Muted and stopped: the looping tune ends with its source.
    music->mute = true;
    audio.Update();
    music->Stop();
    click->Stop();
    audio.Update();
    EXPECT_EQ(audio.playing(), 0);

    // A source switched off stops too.
    music->Play();
    EXPECT_GE(audio.playing(), 1);
    music->gameObject()->SetActive(false);
    audio.Update();
    EXPECT_EQ(audio.playing(), 0);
}

TEST_F(AudioTest, UnknownSoundsAreSkippedWithOneWarning) {
    AudioSource* s = Source("Odd", "no-such-sound");
    s->Play();
    s->Play();
    EXPECT_TRUE(audio.played().empty());
    int warnings = 0;
    for (const auto& e : log().entries())
        if (e.level == LogLevel::Warning && e.text.find("no-such-sound") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1);
    // The engine still records what the game asked for.
    EXPECT_EQ(AudioPlays().back(), "no-such-sound");
}

}  // namespace

namespace {

// Without a sound card the audio library's own complaints stay off the terminal: the
// game says once in its log that sound is off, and goes on silently.
class NoSoundCardTest : public vtest::GameTest {};

TEST_F(NoSoundCardTest, OneLogLineAndNothingFromTheAudioLibrary) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    const std::string saved = before ? before : "";
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    setenv("ALSA_CARD", "no-such-card-here", 1);  // a machine with a card behaves as one without

    char path[] = "/tmp/vardelo-stderr-XXXXXX";
    const int capture = mkstemp(path);
    ASSERT_GE(capture, 0);
    fflush(stderr);
    const int saved_fd = dup(2);
    dup2(capture, 2);
    bool opened = false;
    {
        app::Audio audio{std::string(VARDELO_RESOURCES_DIR) + "/sounds"};
        opened = audio.Open();
    }
    fflush(stderr);
    dup2(saved_fd, 2);
    close(saved_fd);
    std::string printed;
    lseek(capture, 0, SEEK_SET);
    char buf[4096];
    for (ssize_t n; (n = read(capture, buf, sizeof buf)) > 0;) printed.append(buf, static_cast<size_t>(n));
    close(capture);
    unlink(path);
    unsetenv("ALSA_CARD");
    if (saved.empty())
        unsetenv("SDL_AUDIODRIVER");
    else
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);

    EXPECT_EQ(printed.find("ALSA lib"), std::string::npos) << printed;
    if (!opened) {
        EXPECT_TRUE(log().Contains("sound is off")) << printed;
    }
}

}  // namespace
