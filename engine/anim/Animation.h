#pragma once
// Named animation clips on objects, and sound sources. The engine keeps the
// clip's time and its sampled pose; the front end draws the pose and plays the sound.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {

// One animated property over [t0, t1] seconds of a clip. Before t0 it holds its
// start value, after t1 its end value; of several tracks of one kind the latest
// started one counts.
struct Track {
    enum Kind {
        Position,  // offset from the object's own position, from -> to
        Scale,     // factor on the local scale, from -> to
        Alpha,     // fromA -> toA
        Active     // at t0 sets the active flag of the object (or of the child at `path`) to `active`
    };
    Kind kind = Position;
    float t0 = 0, t1 = 0;
    Vector3 from, to;
    float fromA = 1, toA = 1;
    bool active = true;
    std::string path;  // Active tracks: child below the animated object ("A/B"); empty = the object itself
};

struct AnimationClip {
    enum WrapMode { Once, Loop, ClampForever };

    std::string name;
    double length = 0;
    WrapMode wrap = Once;
    std::vector<Track> tracks;

    // A clip with no tracks yet.
    static AnimationClip Make(std::string name, double length, WrapMode wrap = Once);
    // Moves the object by an offset going from `from` to `to` over the clip.
    static AnimationClip Slide(std::string name, double length, Vector3 from, Vector3 to, WrapMode wrap = Once);
    // Fades the object's alpha.
    static AnimationClip Fade(std::string name, double length, float fromA, float toA, WrapMode wrap = Once);
    // Scales the object by a factor going from `from` to `to`.
    static AnimationClip ScaleTo(std::string name, double length, Vector3 from, Vector3 to, WrapMode wrap = Once);

    // Adding tracks, for clips built in steps.
    AnimationClip& AddPosition(float t0, float t1, Vector3 from, Vector3 to);
    AnimationClip& AddScale(float t0, float t1, Vector3 from, Vector3 to);
    AnimationClip& AddAlpha(float t0, float t1, float fromA, float toA);
    AnimationClip& AddActive(float t, bool active, std::string path = {});
};

class Animation : public Component {
public:
    std::string clip;  // the default clip's name
    bool playAutomatically = false;  // plays the default clip whenever the object is enabled

    // The pose at the current clip time; kept after a clip ends or stops. Properties
    // the clip does not animate keep their values.
    Vector3 sampledOffset;
    Vector3 sampledScale{1, 1, 1};
    float sampledAlpha = 1;

    // Adds a clip, replacing one of the same name.
    void AddClip(AnimationClip c);
    const AnimationClip* GetClip(const std::string& name) const;
    const std::vector<AnimationClip>& clips() const { return clips_; }
    int GetClipCount() const { return static_cast<int>(clips_.size()); }

    // Plays the default clip, or the named one, stopping any other. A clip already
    // playing goes on from where it is. An unknown clip logs a warning and returns false.
    // Each play is recorded in the engine's animation log.
    bool Play();
    bool Play(const std::string& name);
    // Stops (and rewinds) the playing clip; the pose stays.
    void Stop();
    void Stop(const std::string& name);
    bool IsPlaying(const std::string& name) const;
    bool isPlaying() const { return playing_; }
    // Back to the start of the playing clip.
    void Rewind();
    void Rewind(const std::string& name);

    // The clip being played (or last played) and its time.
    const std::string& currentClip() const { return current_; }
    double time() const { return time_; }

    // Moves the playing clip on by dt (the engine does this once per frame).
    void Advance(double dt);
    // Advances every enabled Animation of every active object.
    static void AdvanceAll(double dt);

    void OnEnable() override;

private:
    void Sample(const AnimationClip& c, double t);
    // Applies the Active tracks whose time lies in (from, to], or [from, to] with includeFrom.
    void ApplyActive(const AnimationClip& c, double from, double to, bool includeFrom);

    std::vector<AnimationClip> clips_;
    std::string current_;
    double time_ = 0;
    bool playing_ = false;
};

// ---------------------------------------------------------------- sound

class AudioSource : public Component {
public:
    std::string clip;  // sound name
    float volume = 1;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;  // plays `clip` whenever the object is enabled

    // Plays `clip` (on an active, enabled source). A looping clip plays until Stop.
    void Play();
    // Plays a sound once, beside whatever is playing.
    void PlayOneShot(const std::string& name);
    // Stops what this source plays (the front end is told).
    void Stop();
    // True for a looping clip until Stop; a single play is handed to the front end at once.
    bool isPlaying() const { return playing_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    bool playing_ = false;
    bool started_ = false;  // something was handed to the front end since the last Stop
};

// The front end plays the sounds: it is told each start (start = true) and stop.
using AudioHook = std::function<void(const AudioSource&, const std::string& clip, bool start)>;
void SetAudioHook(AudioHook hook);
// Every sound started since the last clear, by name, in order (for tests).
const std::vector<std::string>& AudioPlays();
void ClearAudioPlays();

}  // namespace engine
