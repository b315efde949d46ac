#pragma once
// An empty component some scenes carry.
#include "engine/scene/Component.h"

class RatingPressed : public engine::Component {};
