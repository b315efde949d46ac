#pragma once

namespace scenes {
// Registers every scene builder and template of the game with the engine. Safe to call more than once.
void RegisterAll();
// The name of the first scene the game loads.
inline constexpr const char* kBootScene = "Boot";
}  // namespace scenes
