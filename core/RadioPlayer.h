#pragma once
// The internet-radio player on the persistent object "RadioPlayer". It holds the
// station's address; streaming comes with the radio.
#include <string>

#include "engine/scene/Component.h"

class RadioPlayer : public engine::Component {
public:
    std::string StationUrl;
};
