/*
 * Plays the sounds that the engine's audio sources start, on channels of SDL2_mixer, which is
 * loaded at run time. Open prepares the device and installs OnSound as the engine's hook; OnSound
 * fetches the clip through Chunk, starts it and notes which source owns which channel. Update then
 * has to run each frame, to drop finished entries and carry volume changes over to the channels.
 * Close undoes it all in reverse, and calls to Mixer() are valid only after LoadMixer has
 * succeeded.
 */
#include "app/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/runtime/Log.h"

namespace fs = std::filesystem;

namespace app {

namespace {

// SDL2_mixer and its decoders are loaded when the sound device opens, so a start
// without sound (headless, tests) does not pay for them.
struct MixerApi {
    // decltype takes each signature from the mixer's header without calling the function, so calls
    // are type-checked while nothing has to be linked.
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_Playing) Playing = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
};

// The mixer's functions, or null (with the reason) when the library cannot be loaded.
const MixerApi* LoadMixer(std::string* why) {
    static std::unique_ptr<MixerApi> api;
    static std::string failure;
    static bool tried = false;
    // The load is tried once per process and its result kept, failure included: a later Open gets
    // the same reason back without searching again.
    if (!tried) {
        tried = true;
        const char* library = "libSDL2_mixer-2.0.so.0";
        // RTLD_NOW resolves the library's symbols here, so one that cannot be resolved fails the
        // load and not some later call. The handle is never closed, since the table points into
        // the library.
        if (void* lib = dlopen(library, RTLD_NOW | RTLD_LOCAL)) {
            api = std::make_unique<MixerApi>();
            auto bind = [&](auto& fn, const char* name) {
                fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, name));
                // Only the first missing function is named in the reason.
                if (!fn && failure.empty()) failure = std::string(library) + " has no " + name;
            };
            bind(api->OpenAudio, "Mix_OpenAudio");
            bind(api->CloseAudio, "Mix_CloseAudio");
            bind(api->AllocateChannels, "Mix_AllocateChannels");
            bind(api->LoadWAV_RW, "Mix_LoadWAV_RW");
            bind(api->FreeChunk, "Mix_FreeChunk");
            bind(api->PlayChannelTimed, "Mix_PlayChannelTimed");
            bind(api->HaltChannel, "Mix_HaltChannel");
            bind(api->Playing, "Mix_Playing");
            bind(api->Volume, "Mix_Volume");
            // All or nothing: with one function missing the whole table is dropped, so a table
            // that is handed out has no null pointer in it.
            if (!failure.empty()) api.reset();
        } else {
            const char* err = dlerror();
            failure = std::string(library) + " cannot be loaded: " + (err ? err : "not found");
        }
    }
    // A caller that does not want the reason passes null, as Mixer() does.
    if (!api && why) *why = failure;
    return api.get();
}

// The mixer, once Open found it.
const MixerApi& Mixer() { return *LoadMixer(nullptr); }

// ALSA prints its own errors to the terminal when there is no sound card; the game says
// once in its log that sound is off instead. The library SDL opens is the one loaded
// here, so its error handler is ours.
void QuietAlsaError(const char*, int, const char*, int, const char*, ...) {}

void SilenceAlsa() {
    static bool done = false;
    if (done) return;
    done = true;
    // The handle stays open on purpose, as the handler set below lives in this loaded copy of the
    // library.
    void* lib = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!lib) return;  // no ALSA: nothing to silence
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    auto set = reinterpret_cast<SetHandler>(dlsym(lib, "snd_lib_error_set_handler"));
    if (set) set(&QuietAlsaError);
}

}  // namespace

Audio::Audio(std::string soundsDir) : dir_(std::move(soundsDir)) {}

// The engine's hook holds a pointer to this object, so it has to be removed before the object
// goes.
Audio::~Audio() { Close(); }

bool Audio::Open() {
    if (open_) return true;
    // Comes before SDL starts its audio, because that is when a missing sound card would be
    // reported.
    SilenceAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::LogWarning(std::string("sound is off: ") + SDL_GetError());
        return false;
    }
    std::string why;
    if (!LoadMixer(&why)) {
        engine::LogWarning("sound is off: " + why);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // Stereo at 44100 Hz with a buffer of 1024 sample frames, which is about 23 ms of sound. The
    // mixer reports its errors through SDL's error text, so SDL_GetError gives its reason as well.
    if (Mixer().OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        engine::LogWarning(std::string("sound is off: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // At most 16 sounds play at once; one more finds no free channel, and OnSound logs a warning.
    Mixer().AllocateChannels(16);
    open_ = true;
    engine::SetAudioHook([this](const engine::AudioSource& src, const std::string& clip, bool start) {
        OnSound(src, clip, start);
    });
    return true;
}

void Audio::Close() {
    if (!open_) return;
    // The hook goes first so that no sound can start during the shutdown. The channels are stopped
    // before their chunks are freed, and the chunks are freed before the mixer closes.
    engine::SetAudioHook({});
    Mixer().HaltChannel(-1);
    // A null entry stands for a sound that could not be loaded.
    for (auto& [name, chunk] : chunks_)
        if (chunk) Mixer().FreeChunk(chunk);
    chunks_.clear();
    playing_.clear();
    Mixer().CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
}

std::string Audio::FileFor(const std::string& name) const {
    // A name with a slash, a backslash or ".." could lead out of the sounds directory, so it maps
    // to no file.
    if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
        name.find("..") != std::string::npos)
        return {};
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    // The exact name comes before the lower-case one, and .wav before .ogg: "Click" tries
    // Click.wav, Click.ogg, click.wav and click.ogg.
    for (const std::string& base : {name, lower})
        for (const char* ext : {".wav", ".ogg"}) {
            fs::path p = fs::path(dir_) / (base + ext);
            // With an error code given, a path that cannot be examined counts as absent and throws
            // nothing.
            std::error_code ec;
            if (fs::is_regular_file(p, ec)) return p.string();
        }
    return {};
}

Mix_Chunk* Audio::Chunk(const std::string& name) {
    auto it = chunks_.find(name);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    std::string file = FileFor(name);
    if (file.empty()) {
        if (warned_.insert(name).second) engine::LogWarning("no sound named \"" + name + "\" in " + dir_);
    } else if (!(chunk = Mixer().LoadWAV_RW(SDL_RWFromFile(file.c_str(), "rb"), 1))) {
        if (warned_.insert(name).second) engine::LogWarning("cannot load sound " + file + ": " + SDL_GetError());
    }
    // A failure is kept as null, so a missing or broken sound is not searched for again at each
    // play. The map owns the chunks until Close.
    chunks_[name] = chunk;
    return chunk;
}

namespace {
int VolumeOf(const engine::AudioSource& s) {
    if (s.mute) return 0;
    // Adding 0.5 rounds to the nearest step. With MIX_MAX_VOLUME at 128, a volume of 0.7 gives
    // 89.6 + 0.5 and so 90, where plain truncation would give 89.
    return static_cast<int>(std::clamp(s.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}
}  // namespace

void Audio::OnSound(const engine::AudioSource& source, const std::string& clip, bool start) {
    if (!start) {
        // The source stops: everything it plays ends.
        for (auto it = playing_.begin(); it != playing_.end();) {
            const engine::AudioSource* s = it->source.get();
            if (!s || s == &source) {
                if (s) Mixer().HaltChannel(it->channel);
                it = playing_.erase(it);
            } else {
                ++it;
            }
        }
        return;
    }
    if (!open_) return;
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) return;
    // A looping source plays its own clip until stopped; anything else plays once.
    bool loop = source.loop && clip == source.clip;
    if (loop)
        for (auto& p : playing_)
            if (p.source.get() == &source && Mixer().Playing(p.channel)) Mixer().HaltChannel(p.channel);
    // The first -1 asks for any free channel and the last sets no time limit; the loop count is -1
    // for endless and 0 for a single play.
    int channel = Mixer().PlayChannelTimed(-1, chunk, loop ? -1 : 0, -1);
    if (channel < 0) {
        engine::LogWarning(std::string("cannot play sound \"") + clip + "\": " + SDL_GetError());
        return;
    }
    Mixer().Volume(channel, VolumeOf(source));
    // The mixer can hand out a channel whose finished sound is still listed. Without this removal
    // the old source's stop would halt the new sound.
    playing_.erase(std::remove_if(playing_.begin(), playing_.end(), [&](const Playing& p) { return p.channel == channel; }),
                   playing_.end());
    playing_.push_back({engine::Ref<const engine::AudioSource>(&source), channel});
    played_.push_back(clip);
}

void Audio::Update() {
    if (!open_) return;
    for (auto it = playing_.begin(); it != playing_.end();) {
        const engine::AudioSource* s = it->source.get();
        // Checked first, so a channel that has already ended is only forgotten.
        if (!Mixer().Playing(it->channel)) {
            it = playing_.erase(it);
            continue;
        }
        if (!s) {  // its source is gone without a stop
            Mixer().HaltChannel(it->channel);
            it = playing_.erase(it);
            continue;
        }
        // Volume and mute are read from the source again each frame, so a fade is heard while the
        // sound plays.
        Mixer().Volume(it->channel, VolumeOf(*s));
        ++it;
    }
}

}  // namespace app
