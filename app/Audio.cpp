#include "app/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/runtime/Log.h"

namespace fs = std::filesystem;

namespace app {

Audio::Audio(std::string soundsDir) : dir_(std::move(soundsDir)) {}

Audio::~Audio() { Close(); }

bool Audio::Open() {
    if (open_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::LogWarning(std::string("sound is off: ") + SDL_GetError());
        return false;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        engine::LogWarning(std::string("sound is off: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(16);
    open_ = true;
    engine::SetAudioHook([this](const engine::AudioSource& src, const std::string& clip, bool start) {
        OnSound(src, clip, start);
    });
    return true;
}

void Audio::Close() {
    if (!open_) return;
    engine::SetAudioHook({});
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    chunks_.clear();
    playing_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
}

std::string Audio::FileFor(const std::string& name) const {
    if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
        name.find("..") != std::string::npos)
        return {};
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const std::string& base : {name, lower})
        for (const char* ext : {".wav", ".ogg"}) {
            fs::path p = fs::path(dir_) / (base + ext);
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
    } else if (!(chunk = Mix_LoadWAV(file.c_str()))) {
        if (warned_.insert(name).second) engine::LogWarning("cannot load sound " + file + ": " + Mix_GetError());
    }
    chunks_[name] = chunk;
    return chunk;
}

namespace {
int VolumeOf(const engine::AudioSource& s) {
    if (s.mute) return 0;
    return static_cast<int>(std::clamp(s.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}
}  // namespace

void Audio::OnSound(const engine::AudioSource& source, const std::string& clip, bool start) {
    if (!start) {
        // The source stops: everything it plays ends.
        for (auto it = playing_.begin(); it != playing_.end();) {
            const engine::AudioSource* s = it->source.get();
            if (!s || s == &source) {
                if (s) Mix_HaltChannel(it->channel);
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
            if (p.source.get() == &source && Mix_Playing(p.channel)) Mix_HaltChannel(p.channel);
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {
        engine::LogWarning(std::string("cannot play sound \"") + clip + "\": " + Mix_GetError());
        return;
    }
    Mix_Volume(channel, VolumeOf(source));
    playing_.erase(std::remove_if(playing_.begin(), playing_.end(), [&](const Playing& p) { return p.channel == channel; }),
                   playing_.end());
    playing_.push_back({engine::Ref<const engine::AudioSource>(&source), channel});
    played_.push_back(clip);
}

void Audio::Update() {
    if (!open_) return;
    for (auto it = playing_.begin(); it != playing_.end();) {
        const engine::AudioSource* s = it->source.get();
        if (!Mix_Playing(it->channel)) {
            it = playing_.erase(it);
            continue;
        }
        if (!s) {  // its source is gone without a stop
            Mix_HaltChannel(it->channel);
            it = playing_.erase(it);
            continue;
        }
        Mix_Volume(it->channel, VolumeOf(*s));
        ++it;
    }
}

}  // namespace app
