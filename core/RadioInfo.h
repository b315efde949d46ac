#pragma once
// One row of the radio panel: a station with its play and pause buttons.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Ui.h"

class RadioInfo : public engine::Component {
public:
    int stationID = 0;
    std::string radiostation;      // the station's name
    std::string radiostation_url;  // its stream address
    std::string genre;
    std::string songname;          // the title playing, when this row plays

    engine::Ref<engine::GameObject> PlayIcon;
    engine::Ref<engine::GameObject> PauseIcon;
    engine::Ref<engine::Text> Station_txt;
    engine::Ref<engine::Text> Song_txt;
    ENGINE_REQUIRED(PlayIcon, PauseIcon, Station_txt, Song_txt)

    // The row's play button: plays its station (switching music on when it is off).
    void PlaySong();
    // The row's pause button.
    void PauseSong();
};
