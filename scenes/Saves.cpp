// Templates of the save service: the persistent player object.
#include "scenes/PlayerInfo.h"

namespace scenes {

void RegisterSaves() { RegisterPlayerInfoTemplate(); }

}  // namespace scenes
