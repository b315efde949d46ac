/*
 * Checks how Animation components play clips as engine time moves on, and how AudioSource plays
 * are reported. A test builds objects in its own Engine, adds clips, calls Play and then runs
 * frames of a known length, so clip time and sampled pose can be worked out by hand. Results are
 * read from the component, the engine's animation log, captured log messages and the objects that
 * active tracks switch. Play takes effect inside the call, while later poses need frames. The
 * audio play list and hook live outside the Engine, so the fixture resets them around each test.
 */
#include "engine/anim/Animation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"

using namespace engine;

namespace {

class AnimTest : public ::testing::Test {
protected:
    // The list of audio plays is reached through free functions and is not part of eng, so plays
    // left by an earlier test would otherwise show up in this one.
    AnimTest() { ClearAudioPlays(); }
    ~AnimTest() override {
        // A hook set by a test may capture that test's locals by reference. This body runs before
        // the members are destroyed, so the hook is gone before eng takes its objects down.
        SetAudioHook(nullptr);
        ClearAudioPlays();
    }

    // Runs frames of exactly `dt` seconds.
    void Frames(int n, double dt = 0.1) {
        for (int i = 0; i < n; ++i) eng.RunFrame(dt);
    }

    // Declared before eng, so it is built first and destroyed last and covers the engine's whole
    // life.
    LogCapture log;
    Engine eng;
};

TEST_F(AnimTest, PlaysAreRecordedWithObjectClipAndTime) {
    auto* panel = eng.CreateObject("Panel");
    auto* anim = panel->AddComponent<Animation>();
    anim->AddClip(AnimationClip::Fade("Show", 0.5, 0, 1));
    anim->AddClip(AnimationClip::Fade("Hide", 0.5, 1, 0));
    anim->clip = "Show";

    Frames(10);  // 1 s
    EXPECT_TRUE(anim->Play("Hide"));
    Frames(2);
    // Without a name Play takes the clip field, here Show, and the log entry carries that name.
    EXPECT_TRUE(anim->Play());

    const auto& played = eng.animationLog();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].object, "Panel");
    EXPECT_EQ(played[0].clip, "Hide");
    // The logged time is the engine's clock, not the clip's: ten frames of 0.1 give 1.0. Repeated
    // adding of 0.1 is not exact in binary, hence the tolerance.
    EXPECT_NEAR(played[0].time, 1.0, 1e-9);
    EXPECT_EQ(played[1].clip, "Show");
    EXPECT_NEAR(played[1].time, 1.2, 1e-9);
    EXPECT_TRUE(anim->IsPlaying("Show"));
    EXPECT_FALSE(anim->IsPlaying("Hide"));  // playing one clip stops the other
}

TEST_F(AnimTest, UnknownClipWarnsAndChangesNothing) {
    auto* obj = eng.CreateObject("Star");
    auto* anim = obj->AddComponent<Animation>();
    anim->AddClip(AnimationClip::Slide("Spin", 1, {0, 0, 0}, {10, 0, 0}, AnimationClip::Loop));
    ASSERT_TRUE(anim->Play("Spin"));
    Frames(3);

    // A refused Play returns false and warns with the name. Spin runs on, so its time stays at the
    // 0.3 that three frames gave, and the animation log keeps its single entry.
    EXPECT_FALSE(anim->Play("Jump"));
    EXPECT_TRUE(log.Contains("Jump"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(anim->IsPlaying("Spin"));
    EXPECT_NEAR(anim->time(), 0.3, 1e-9);
    EXPECT_EQ(eng.animationLog().size(), 1u);

    // No default clip set: warns likewise.
    auto* bare = eng.CreateObject("Bare")->AddComponent<Animation>();
    EXPECT_FALSE(bare->Play());
    EXPECT_FALSE(bare->isPlaying());
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_EQ(eng.animationLog().size(), 1u);
}

TEST_F(AnimTest, OnceClipEndsAndHoldsItsLastPose) {
    auto* obj = eng.CreateObject("Card");
    auto* anim = obj->AddComponent<Animation>();
    // The tracks cover different parts of the clip: position 0 to 0.4, scale 0.2 to 0.4, alpha 0
    // to 0.2. Outside its span a track holds its nearer end value.
    anim->AddClip(AnimationClip::Make("Pop", 0.4)
                      .AddPosition(0, 0.4f, {0, -100, 0}, {0, 0, 0})
                      .AddScale(0.2f, 0.4f, {1, 1, 1}, {2, 2, 2})
                      .AddAlpha(0, 0.2f, 0, 1));
    ASSERT_TRUE(anim->Play("Pop"));
    EXPECT_EQ(anim->sampledOffset, (Vector3{0, -100, 0}));  // the first pose shows at once
    EXPECT_FLOAT_EQ(anim->sampledAlpha, 0);

    Frames(1);  // 0.1
    // At 0.1 the position is a quarter of the way, -100 + 100 * 0.25 = -75, and alpha is half way
    // through its 0.2.
    EXPECT_NEAR(anim->sampledOffset.y, -75, 1e-3);
    EXPECT_NEAR(anim->sampledAlpha, 0.5, 1e-6);
    EXPECT_EQ(anim->sampledScale, (Vector3{1, 1, 1}));  // not started yet
    Frames(2);  // 0.3
    EXPECT_NEAR(anim->sampledScale.x, 1.5, 1e-5);
    EXPECT_TRUE(anim->isPlaying());

    // Two more frames would make 0.5, but the time stops at the clip's length, so the held pose is
    // the one at exactly 0.4.
    Frames(2);  // past the end
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FALSE(anim->IsPlaying("Pop"));
    EXPECT_DOUBLE_EQ(anim->time(), 0.4);
    EXPECT_EQ(anim->sampledOffset, (Vector3{0, 0, 0}));
    EXPECT_EQ(anim->sampledScale, (Vector3{2, 2, 2}));
    EXPECT_FLOAT_EQ(anim->sampledAlpha, 1);
    Frames(5);
    EXPECT_EQ(anim->sampledScale, (Vector3{2, 2, 2}));

    // Played again after it ended, it starts over.
    ASSERT_TRUE(anim->Play("Pop"));
    EXPECT_DOUBLE_EQ(anim->time(), 0);
    EXPECT_EQ(anim->sampledOffset, (Vector3{0, -100, 0}));
}

TEST_F(AnimTest, LoopAndClampForeverKeepPlaying) {
    auto* obj = eng.CreateObject("Arrow");
    auto* anim = obj->AddComponent<Animation>();
    anim->AddClip(AnimationClip::Slide("Bob", 1, {0, 0, 0}, {0, 10, 0}, AnimationClip::Loop));
    anim->AddClip(AnimationClip::Fade("Glow", 0.5, 0, 1, AnimationClip::ClampForever));

    ASSERT_TRUE(anim->Play("Bob"));
    Frames(12);  // 1.2 s
    EXPECT_TRUE(anim->isPlaying());
    // 1.2 wraps by the length of 1 to 0.2, where the slide from 0 to 10 stands at 2.
    EXPECT_NEAR(anim->time(), 0.2, 1e-9);
    EXPECT_NEAR(anim->sampledOffset.y, 2, 1e-4);
    eng.RunFrame(3.5);  // several laps in one long frame
    EXPECT_NEAR(anim->time(), 0.7, 1e-9);

    // Playing the clip that already plays goes on from where it is.
    ASSERT_TRUE(anim->Play("Bob"));
    EXPECT_NEAR(anim->time(), 0.7, 1e-9);
    anim->Rewind();
    EXPECT_DOUBLE_EQ(anim->time(), 0);

    ASSERT_TRUE(anim->Play("Glow"));
    // One second is twice the clip's length. ClampForever holds the time at 0.5 but still counts
    // as playing, unlike a clip that plays once.
    Frames(10);
    EXPECT_TRUE(anim->IsPlaying("Glow"));
    EXPECT_DOUBLE_EQ(anim->time(), 0.5);
    EXPECT_FLOAT_EQ(anim->sampledAlpha, 1);

    anim->Stop();
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FLOAT_EQ(anim->sampledAlpha, 1);  // the pose stays where it was
}

TEST_F(AnimTest, ActiveTracksSwitchObjectsAsTheirTimeIsCrossed) {
    auto* panel = eng.CreateObject("Panel");
    auto* badge = eng.CreateObject("Badge", panel, false);
    auto* anim = panel->AddComponent<Animation>();
    // Tracks need not be added in time order: 0.5 comes before 0.3 here. A track without a name
    // acts on the object that holds the Animation. A name that is not found leaves a log message
    // and the clip goes on.
    anim->AddClip(AnimationClip::Make("Close", 0.5)
                      .AddActive(0, true, "Badge")
                      .AddActive(0.2f, false, "Badge")
                      .AddActive(0.5f, false)
                      .AddActive(0.3f, true, "Missing"));
    ASSERT_TRUE(anim->Play("Close"));
    EXPECT_TRUE(badge->activeSelf());  // a track at 0 applies on play

    Frames(1);
    EXPECT_TRUE(badge->activeSelf());
    Frames(1);  // 0.2 reached
    EXPECT_FALSE(badge->activeSelf());
    EXPECT_TRUE(panel->activeSelf());
    Frames(1);
    EXPECT_TRUE(log.Contains("Missing"));
    Frames(2);  // 0.5: the clip switches its own object off as it ends
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(eng.Find("Panel"), nullptr);
}

TEST_F(AnimTest, LoopingActiveTrackFiresEveryLap) {
    auto* obj = eng.CreateObject("Blinker");
    auto* light = eng.CreateObject("Light", obj);
    auto* anim = obj->AddComponent<Animation>();
    anim->AddClip(AnimationClip::Make("Blink", 0.4, AnimationClip::Loop)
                      .AddActive(0, true, "Light")
                      .AddActive(0.2f, false, "Light"));
    ASSERT_TRUE(anim->Play("Blink"));
    std::vector<bool> seen;
    for (int i = 0; i < 8; ++i) {
        eng.RunFrame(0.1);
        seen.push_back(light->activeSelf());
    }
    // The clip time after each frame is 0.1, 0.2, 0.3, 0 (wrapped), and so on. The light goes off
    // at 0.2 and comes back on when the wrap crosses the track at 0, in the fourth and eighth
    // frames.
    EXPECT_EQ(seen, (std::vector<bool>{true, false, false, true, true, false, false, true}));
}

TEST_F(AnimTest, OnlyEnabledAnimationsOnActiveObjectsAdvance) {
    auto* a = eng.CreateObject("A");
    auto* b = eng.CreateObject("B");
    auto* animA = a->AddComponent<Animation>();
    auto* animB = b->AddComponent<Animation>();
    for (auto* an : {animA, animB}) {
        an->AddClip(AnimationClip::Fade("F", 1, 0, 1));
        ASSERT_TRUE(an->Play("F"));
    }
    // The two ways to pause: an inactive object and a disabled component. Time spent paused is not
    // made up, so both clips stand at 0.3 at the end, not 0.6.
    a->SetActive(false);
    animB->SetEnabled(false);
    Frames(3);
    EXPECT_DOUBLE_EQ(animA->time(), 0);
    EXPECT_DOUBLE_EQ(animB->time(), 0);
    a->SetActive(true);
    animB->SetEnabled(true);
    Frames(3);
    EXPECT_NEAR(animA->time(), 0.3, 1e-9);
    EXPECT_NEAR(animB->time(), 0.3, 1e-9);
}

TEST_F(AnimTest, PlayAutomaticallyPlaysTheDefaultClipWhenEnabled) {
    GameObject* obj = nullptr;
    Animation* anim = nullptr;
    {
        // The fields are set after AddComponent, so the automatic play has to wait until this
        // scope closes. No frame runs before the checks, which shows that closing it is enough.
        BuildScope build;
        obj = eng.CreateObject("Intro");
        anim = obj->AddComponent<Animation>();
        anim->AddClip(AnimationClip::Fade("FadeIn", 1, 0, 1));
        anim->clip = "FadeIn";
        anim->playAutomatically = true;
    }
    EXPECT_TRUE(anim->IsPlaying("FadeIn"));
    ASSERT_EQ(eng.animationLog().size(), 1u);
    EXPECT_EQ(eng.animationLog()[0].object, "Intro");
}

TEST_F(AnimTest, AudioSourcesReportPlaysToTheHook) {
    std::vector<std::string> hook;
    SetAudioHook([&](const AudioSource& src, const std::string& clip, bool start) {
        hook.push_back((start ? "start " : "stop ") + clip + (src.mute ? " muted" : ""));
    });
    GameObject* obj = nullptr;
    AudioSource* music = nullptr;
    {
        BuildScope build;
        obj = eng.CreateObject("Music");
        music = obj->AddComponent<AudioSource>();
        music->clip = "theme";
        music->loop = true;
        music->playOnAwake = true;
    }
    EXPECT_TRUE(music->isPlaying());

    auto* sfx = eng.CreateObject("Sfx")->AddComponent<AudioSource>();
    sfx->clip = "click";
    sfx->mute = true;
    sfx->Play();
    EXPECT_FALSE(sfx->isPlaying());  // a single play is handed over at once
    sfx->PlayOneShot("coin");

    obj->SetActive(false);  // switching the object off stops its sound
    EXPECT_FALSE(music->isPlaying());
    music->Play();          // and a disabled source cannot play
    EXPECT_TRUE(log.Contains("cannot play"));

    // This list holds starts only, in order. The refused Play adds nothing, and the stop of the
    // theme appears in the hook's list alone.
    EXPECT_EQ(AudioPlays(), (std::vector<std::string>{"theme", "click", "coin"}));
    EXPECT_EQ(hook, (std::vector<std::string>{"start theme", "start click muted", "start coin muted", "stop theme"}));
    ClearAudioPlays();
    EXPECT_TRUE(AudioPlays().empty());
}

}  // namespace
