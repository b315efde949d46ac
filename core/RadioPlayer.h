#pragma once
// The internet-radio player on the persistent object "RadioPlayer": it plays the
// stream at StationUrl through the engine's radio kit and reports the song playing.
#include <memory>
#include <string>

#include "engine/scene/Component.h"

namespace engine {
class Radio;
}

class RadioPlayer : public engine::Component {
public:
    RadioPlayer();
    ~RadioPlayer() override;

    // The station's stream address.
    std::string StationUrl;

    // Starts the stream at StationUrl (nothing when it is empty); a playing one restarts
    // when the address changed.
    void Play();
    void Stop();
    bool IsPlaying() const;
    // The title of the song now playing ("" when unknown or stopped).
    std::string CurrentSongTitle() const;
    // The radio kit under the player (null until the first start).
    engine::Radio* radio() const { return radio_.get(); }

    void Update() override;   // feeds the radio kit's events
    void OnDestroy() override;

private:
    std::unique_ptr<engine::Radio> radio_;
};
