#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>

namespace engine {

// Keeps secrets (the remembered password) encrypted at rest, in `dir`/secrets.db.
// The key is never kept beside the values: it lives in the desktop's secret
// service where one runs, and is otherwise derived from the machine's id and the
// user with a salt kept in the store. A copy of the folder alone opens nothing.
// A store whose key cannot be had or does not fit forgets its values (the player
// types the password again); it never stops the game.
class SecretStore {
public:
    virtual ~SecretStore() = default;
    virtual std::optional<std::string> Get(const std::string& name) const = 0;
    virtual void Set(const std::string& name, const std::string& value) = 0;
    virtual void Remove(const std::string& name) = 0;
};

using SecretKey = std::array<unsigned char, 32>;

// Where keys are kept outside the folder: the desktop's secret service.
class KeyRing {
public:
    virtual ~KeyRing() = default;
    // The key kept for the store with this id, if the ring has it.
    virtual std::optional<SecretKey> Find(const std::string& storeId) = 0;
    virtual bool Keep(const std::string& storeId, const SecretKey& key) = 0;
};

// The secret service over D-Bus (libsecret), or nullptr when none runs unlocked
// in this session. It is never started or unlocked from here: no prompt appears.
std::unique_ptr<KeyRing> OpenSecretService();

struct ProtectedStoreOptions {
    std::string machineId;         // /etc/machine-id on the real machine
    std::string user;              // the user's name and id
    KeyRing* keyRing = nullptr;    // the secret service, or none
};

// The real machine: the secret service when one runs, else the machine's id and the user.
std::unique_ptr<SecretStore> OpenProtectedStore(const std::string& dir);
std::unique_ptr<SecretStore> OpenProtectedStore(const std::string& dir, const ProtectedStoreOptions& options);
// In memory, for tests.
std::unique_ptr<SecretStore> NewMemorySecretStore();

// The current engine's protected store.
namespace Secrets {
std::optional<std::string> Get(const std::string& name);
void Set(const std::string& name, const std::string& value);
void Remove(const std::string& name);
}  // namespace Secrets

}  // namespace engine
