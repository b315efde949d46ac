/*
 * Plays named clips on objects and hands sounds to the front end. Play starts a clip at time 0,
 * and AdvanceAll then moves each enabled Animation on through Advance. A step has two halves:
 * ApplyActive switches objects for the Active tracks crossed between the old and the new time, and
 * Sample works out offset, scale and alpha from the new time alone. The switches come first
 * because they may run game code, so the clip is looked up by name again before the pose is taken.
 * Sound sources have no clock; they share one process-wide hook and one list of started sounds.
 */
#include "engine/anim/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"

namespace engine {

// ---------------------------------------------------------------- clips

AnimationClip AnimationClip::Make(std::string name, double length, WrapMode wrap) {
    AnimationClip c;
    c.name = std::move(name);
    c.length = length;
    c.wrap = wrap;
    return c;
}

// One track spans the whole clip. AddPosition returns a reference to the temporary made by Make,
// and returning by value copies the clip before that temporary is gone.
AnimationClip AnimationClip::Slide(std::string name, double length, Vector3 from, Vector3 to, WrapMode wrap) {
    return Make(std::move(name), length, wrap).AddPosition(0, static_cast<float>(length), from, to);
}

AnimationClip AnimationClip::Fade(std::string name, double length, float fromA, float toA, WrapMode wrap) {
    return Make(std::move(name), length, wrap).AddAlpha(0, static_cast<float>(length), fromA, toA);
}

AnimationClip AnimationClip::ScaleTo(std::string name, double length, Vector3 from, Vector3 to, WrapMode wrap) {
    return Make(std::move(name), length, wrap).AddScale(0, static_cast<float>(length), from, to);
}

// The order of adding matters for two tracks of one kind with the same start: once they have
// started, Sample takes the one added later.
AnimationClip& AnimationClip::AddPosition(float t0, float t1, Vector3 from, Vector3 to) {
    Track t;
    t.kind = Track::Position;
    t.t0 = t0;
    t.t1 = t1;
    t.from = from;
    t.to = to;
    tracks.push_back(t);
    return *this;
}

AnimationClip& AnimationClip::AddScale(float t0, float t1, Vector3 from, Vector3 to) {
    Track t;
    t.kind = Track::Scale;
    t.t0 = t0;
    t.t1 = t1;
    t.from = from;
    t.to = to;
    tracks.push_back(t);
    return *this;
}

AnimationClip& AnimationClip::AddAlpha(float t0, float t1, float fromA, float toA) {
    Track t;
    t.kind = Track::Alpha;
    t.t0 = t0;
    t.t1 = t1;
    t.fromA = fromA;
    t.toA = toA;
    tracks.push_back(t);
    return *this;
}

// The track is a single moment, so both times are equal; ApplyActive looks at t0 and Sample passes
// over this kind.
AnimationClip& AnimationClip::AddActive(float at, bool active, std::string path) {
    Track t;
    t.kind = Track::Active;
    t.t0 = at;
    t.t1 = at;
    t.active = active;
    t.path = std::move(path);
    tracks.push_back(t);
    return *this;
}

// ---------------------------------------------------------------- playing

void Animation::AddClip(AnimationClip c) {
    // A replaced clip keeps its place in the list. The playing state refers to clips by name, so a
    // clip replaced in mid-play goes on at the same time with the new tracks.
    for (auto& existing : clips_)
        if (existing.name == c.name) {
            existing = std::move(c);
            return;
        }
    clips_.push_back(std::move(c));
}

// The pointer leads into the clip list and may dangle after AddClip makes the list grow, so it is
// not kept across calls that can run game code.
const AnimationClip* Animation::GetClip(const std::string& name) const {
    for (const auto& c : clips_)
        if (c.name == name) return &c;
    return nullptr;
}

bool Animation::Play() {
    if (clip.empty()) {
        LogWarning("Animation on \"" + name() + "\": no default clip to play");
        return false;
    }
    return Play(clip);
}

// The play is logged even when the clip is already running. An unknown name leaves the current
// clip playing.
bool Animation::Play(const std::string& clipName) {
    const AnimationClip* c = GetClip(clipName);
    if (!c) {
        LogWarning("Animation on \"" + name() + "\": no clip \"" + clipName + "\"");
        return false;
    }
    if (auto* eng = Engine::CurrentOrNull()) eng->RecordAnimation(name(), clipName);
    if (playing_ && current_ == clipName) return true;  // goes on from where it is
    current_ = clipName;
    time_ = 0;
    playing_ = true;
    // The pose comes before the switches, while the clip pointer is certain to be good. Active
    // tracks at 0 must be applied here, because Advance leaves out the start of its interval.
    Sample(*c, 0);
    ApplyActive(*c, 0, 0, true);
    return true;
}

void Animation::Stop() {
    playing_ = false;
    time_ = 0;
}

void Animation::Stop(const std::string& clipName) {
    if (current_ == clipName) Stop();
}

bool Animation::IsPlaying(const std::string& clipName) const { return playing_ && current_ == clipName; }

// Only the pose goes back: Active tracks at 0 are not applied again.
void Animation::Rewind() {
    if (!playing_) return;
    time_ = 0;
    if (const AnimationClip* c = GetClip(current_)) Sample(*c, 0);
}

void Animation::Rewind(const std::string& clipName) {
    if (current_ == clipName) Rewind();
}

void Animation::OnEnable() {
    // Nothing stops a clip when its object is switched off, so a default clip interrupted that way
    // continues from its old time.
    if (playAutomatically && !clip.empty()) Play();
}

void Animation::Advance(double dt) {
    // Written as a negated test so that a NaN step is refused along with a negative one.
    if (!playing_ || !(dt >= 0)) return;
    const AnimationClip* c = GetClip(current_);
    if (!c) {
        playing_ = false;
        return;
    }
    // Frame times add up with rounding: an end this close counts as reached.
    constexpr double kEps = 1e-9;
    // Looked up again after each Active pass: switching objects may run game code.
    const std::string clipName = current_;
    double length = std::max(0.0, c->length);
    double prev = time_;
    double next = prev + dt;

    if (c->wrap == AnimationClip::Loop && length > 0) {
        if (next + kEps < length) {
            time_ = next;
            ApplyActive(*c, prev, next, false);
        } else {
            // With length 2, time 1.5 and a step of 5, next is 6.5: wraps is 3 and rest 0.5.
            // Active tracks run over (1.5, 2], then once over [0, 2] for the full rounds between,
            // since repeating a round ends in the same state, then over [0, 0.5]. The lower bound
            // of rest covers an end reached by the tolerance just before the length.
            double wraps = std::max(1.0, std::floor((next + kEps) / length));
            double rest = std::max(0.0, next - wraps * length);
            ApplyActive(*c, prev, length, false);
            if (wraps >= 2)
                if ((c = GetClip(clipName))) ApplyActive(*c, 0, length, true);
            if ((c = GetClip(clipName))) ApplyActive(*c, 0, rest, true);
            time_ = rest;
        }
    } else if (next + kEps >= length) {
        time_ = length;
        // A ClampForever clip comes here each frame after its end; prev then equals length, the
        // interval is empty and no switch is repeated.
        ApplyActive(*c, prev, length, false);
        if (c->wrap != AnimationClip::ClampForever) playing_ = false;  // Once (or a loop of no length) ends
    } else {
        time_ = next;
        ApplyActive(*c, prev, next, false);
    }
    if (const AnimationClip* now = GetClip(clipName)) Sample(*now, time_);
}

void Animation::AdvanceAll(double dt) {
    auto* eng = Engine::CurrentOrNull();
    if (!eng) return;
    // The clips of the active objects, as FindObjectsOfType<Animation> finds them, but
    // among the few objects that have clips.
    std::vector<Animation*> clips;
    // The list is gathered before anything moves, since a clip may switch objects and so change
    // which ones are active.
    for (GameObject* o : eng->AnimatedObjects())
        if (o->activeInHierarchy())
            for (auto* a : o->GetComponents<Animation>()) clips.push_back(a);
    for (auto* a : clips)
        // an earlier one may have switched this one's object off
        if (a->isActiveAndEnabled()) a->Advance(dt);
}

void Animation::Sample(const AnimationClip& c, double time) {
    const float t = static_cast<float>(time);  // track times are floats: compare in their terms
    // For each kind: the track with the latest start at or before t, else the earliest one.
    const Track* best[3] = {nullptr, nullptr, nullptr};
    const Track* first[3] = {nullptr, nullptr, nullptr};
    for (const auto& tr : c.tracks) {
        if (tr.kind == Track::Active) continue;
        // The kind serves as an index into three slots, so Position, Scale and Alpha must stay the
        // first three values of the enum.
        int k = static_cast<int>(tr.kind);
        if (!first[k] || tr.t0 < first[k]->t0) first[k] = &tr;
        if (tr.t0 <= t && (!best[k] || tr.t0 >= best[k]->t0)) best[k] = &tr;
    }
    for (int k = 0; k < 3; ++k) {
        const Track* tr = best[k] ? best[k] : first[k];
        if (!tr) continue;
        float p;
        // A track of no length jumps to its end value at its own time, and the division below is
        // never reached with equal times.
        if (t <= tr->t0)
            p = tr->t1 > tr->t0 || t < tr->t0 ? 0.0f : 1.0f;
        else if (t >= tr->t1)
            p = 1;
        else
            p = (t - tr->t0) / (tr->t1 - tr->t0);
        switch (tr->kind) {
            case Track::Position: sampledOffset = tr->from + (tr->to - tr->from) * p; break;
            case Track::Scale: sampledScale = tr->from + (tr->to - tr->from) * p; break;
            case Track::Alpha: sampledAlpha = tr->fromA + (tr->toA - tr->fromA) * p; break;
            case Track::Active: break;
        }
    }
}

void Animation::ApplyActive(const AnimationClip& c, double fromTime, double toTime, bool includeFrom) {
    const float from = static_cast<float>(fromTime), to = static_cast<float>(toTime);
    std::vector<Track> due;
    for (const auto& tr : c.tracks)
        if (tr.kind == Track::Active && (tr.t0 > from || (includeFrom && tr.t0 >= from)) && tr.t0 <= to)
            due.push_back(tr);  // copies: the clip may change while objects switch
    // Switches of the same moment keep the order in which they were added, so the last one added
    // decides.
    std::stable_sort(due.begin(), due.end(), [](const Track& a, const Track& b) { return a.t0 < b.t0; });
    // Switching may run code that destroys this object, so it is reached through a Ref tested
    // before each switch.
    Ref<GameObject> self(gameObject());
    for (const auto& tr : due) {
        GameObject* root = self.get();
        if (!root) return;
        GameObject* target = tr.path.empty() ? root : root->FindChild(tr.path);
        if (!target) {
            LogWarning("Animation on \"" + root->name + "\": clip \"" + c.name + "\" has no object \"" + tr.path + "\"");
            continue;
        }
        target->SetActive(tr.active);
    }
}

// ---------------------------------------------------------------- sound

namespace {
AudioHook& Hook() {
    static AudioHook hook;
    return hook;
}
std::vector<std::string>& Plays() {
    static std::vector<std::string> plays;
    return plays;
}
// The name is recorded first, so the list fills even when no hook is set.
void StartSound(const AudioSource& src, const std::string& clip) {
    Plays().push_back(clip);
    if (Hook()) Hook()(src, clip, true);
}
}  // namespace

void SetAudioHook(AudioHook hook) { Hook() = std::move(hook); }
const std::vector<std::string>& AudioPlays() { return Plays(); }
void ClearAudioPlays() { Plays().clear(); }

void AudioSource::Play() {
    if (clip.empty()) return;
    if (!isActiveAndEnabled()) {
        LogWarning("AudioSource on \"" + name() + "\": cannot play while disabled");
        return;
    }
    StartSound(*this, clip);
    // A single play does not count as playing, as its end is not reported back here.
    playing_ = loop;
    started_ = true;
}

void AudioSource::PlayOneShot(const std::string& sound) {
    if (sound.empty()) return;
    if (!isActiveAndEnabled()) {
        LogWarning("AudioSource on \"" + name() + "\": cannot play while disabled");
        return;
    }
    // The playing flag is left alone, so a looping clip still counts as playing.
    StartSound(*this, sound);
    started_ = true;
}

void AudioSource::Stop() {
    // The front end hears of a stop only if something was started since the last one, so disabling
    // a silent source tells it nothing.
    bool was = started_;
    playing_ = false;
    started_ = false;
    if (was && Hook()) Hook()(*this, clip, false);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
