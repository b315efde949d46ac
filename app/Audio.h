#pragma once
// Plays what the game's sound sources ask through SDL2_mixer: resources/sounds/<name>.wav
// (or .ogg). Without an audio device the game goes on silent.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/scene/Ref.h"

struct Mix_Chunk;

namespace app {

class Audio {
public:
    explicit Audio(std::string soundsDir);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Opens the device and becomes the engine's audio hook. False: no sound (logged).
    bool Open();
    void Close();
    bool open() const { return open_; }

    // Follows the sources' volume and mute each frame and forgets finished sounds.
    void Update();

    // The hook itself, public for tests.
    void OnSound(const engine::AudioSource& source, const std::string& clip, bool start);

    // Sounds started since the device opened, by name (what really reached the mixer).
    const std::vector<std::string>& played() const { return played_; }
    // Sounds being played now (looping ones until their source stops).
    int playing() const { return static_cast<int>(playing_.size()); }
    // The file a sound name maps to, or empty when there is none.
    std::string FileFor(const std::string& name) const;

private:
    Mix_Chunk* Chunk(const std::string& name);

    struct Playing {
        engine::Ref<const engine::AudioSource> source;
        int channel;
    };
    std::string dir_;
    bool open_ = false;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::vector<Playing> playing_;
    std::set<std::string> warned_;
    std::vector<std::string> played_;
};

}  // namespace app
