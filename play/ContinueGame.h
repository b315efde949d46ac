#pragma once
// The riddle search. For now only its busy flag, which a new game session clears.
#include "engine/scene/Component.h"

class ContinueGame : public engine::Component {
public:
    // A search is running; no new search starts while it is set.
    static bool CoroutineStarted;
};
