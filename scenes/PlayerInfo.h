#pragma once
// The persistent player object "PlayerInfo" with its save service, configured from
// the settings (server addresses under [server], the request key under [keys]).
#include "engine/runtime/Engine.h"

class bl_SaveInfo;

namespace scenes {

// Sets the save service's addresses and request key.
void ConfigureSaveInfo(bl_SaveInfo& save);
// Makes the root object "PlayerInfo" with a configured bl_SaveInfo (call inside a scene build).
engine::GameObject* BuildPlayerInfo();
// Also registered as the template "PlayerInfo" (Instantiate names the copy "PlayerInfo(Clone)";
// rename it to bl_SaveInfo::SaveInfoName).
void RegisterPlayerInfoTemplate();

}  // namespace scenes
