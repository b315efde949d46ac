#include "scenes/GameScenes.h"

namespace scenes {

// Each scene file defines its own Register function; list them here.
void RegisterBoot();

void RegisterAll() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterBoot();
}

}  // namespace scenes
