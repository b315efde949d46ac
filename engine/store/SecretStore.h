#pragma once
#include <memory>
#include <optional>
#include <string>

namespace engine {

// Keeps secrets (the remembered password) encrypted at rest. The key lives in a
// file readable by the user only; the values in a file of their own.
class SecretStore {
public:
    virtual ~SecretStore() = default;
    virtual std::optional<std::string> Get(const std::string& name) const = 0;
    virtual void Set(const std::string& name, const std::string& value) = 0;
    virtual void Remove(const std::string& name) = 0;
};

// Encrypted with libsodium (secretbox) under `dir`/secret.key, values in `dir`/secrets.db.
std::unique_ptr<SecretStore> OpenProtectedStore(const std::string& dir);
// In memory, for tests.
std::unique_ptr<SecretStore> NewMemorySecretStore();

// The current engine's protected store.
namespace Secrets {
std::optional<std::string> Get(const std::string& name);
void Set(const std::string& name, const std::string& value);
void Remove(const std::string& name);
}  // namespace Secrets

}  // namespace engine
