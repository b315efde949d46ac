#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/store/Store.h"

namespace engine {

// The player's settings, as the screens use them. Reads and writes the current
// engine's store.
namespace Prefs {
int GetInt(const std::string& key, int defaultValue = 0);
void SetInt(const std::string& key, int value);
float GetFloat(const std::string& key, float defaultValue = 0.0f);
void SetFloat(const std::string& key, float value);
std::string GetString(const std::string& key, const std::string& defaultValue = "");
void SetString(const std::string& key, const std::string& value);
bool HasKey(const std::string& key);
void DeleteKey(const std::string& key);
void DeleteAll();
// A number that changes whenever the key is set or deleted through Prefs, the store is
// cleared, or another store comes in; so a reader may keep what it decoded from a value.
uint64_t Revision(const std::string& key);
}  // namespace Prefs

// One SQLite file; every write is committed before it returns.
std::unique_ptr<KeyValueStore> OpenSqliteStore(const std::string& path);
// Kept in memory, for tests.
std::unique_ptr<KeyValueStore> NewMemoryStore();

}  // namespace engine
