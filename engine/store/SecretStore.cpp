// The protected store: secrets sealed with libsodium's secretbox under a key
// file only the user can read. Names are kept in the clear, values never are.
#include "engine/store/SecretStore.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>

#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"
#include "engine/store/Sqlite.h"

namespace engine {
namespace {

constexpr mode_t kPrivateMode = 0600;

bool WriteAll(int fd, const unsigned char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

std::string ErrnoText() { return std::strerror(errno); }

class MemorySecretStore : public SecretStore {
public:
    std::optional<std::string> Get(const std::string& name) const override {
        auto it = values_.find(name);
        if (it == values_.end()) return std::nullopt;
        return it->second;
    }
    void Set(const std::string& name, const std::string& value) override { values_[name] = value; }
    void Remove(const std::string& name) override { values_.erase(name); }

private:
    std::map<std::string, std::string> values_;
};

class ProtectedStore : public SecretStore {
public:
    ~ProtectedStore() override { sodium_memzero(key_, sizeof key_); }

    void Open(const std::string& dir) {
        std::error_code ec;
        if (std::filesystem::create_directories(dir, ec))
            std::filesystem::permissions(dir, std::filesystem::perms::owner_all, ec);
        keyPath_ = (std::filesystem::path(dir) / "secret.key").string();
        dbPath_ = (std::filesystem::path(dir) / "secrets.db").string();
        LoadOrCreateKey();
        OpenDatabase();
    }

    std::optional<std::string> Get(const std::string& name) const override {
        get_.Reset();
        get_.BindText(1, name);
        int rc = get_.Step();
        std::optional<std::string> blob;
        if (rc == SQLITE_ROW)
            blob = get_.ColumnBytes(0);
        else if (rc != SQLITE_DONE)
            LogError("protected store: reading \"" + name + "\" failed: " + db_.LastError());
        get_.Reset();
        if (!blob) return std::nullopt;
        if (!keyOk_) {
            LogWarning("protected store: the key file is damaged; \"" + name + "\" cannot be read");
            return std::nullopt;
        }
        auto value = Unseal(name, *blob);
        if (!value) LogWarning("protected store: \"" + name + "\" cannot be read (wrong key or damaged value)");
        return value;
    }

    void Set(const std::string& name, const std::string& value) override {
        if (!keyOk_ && !ReplaceKey()) {
            LogError("protected store: no usable key; \"" + name + "\" was not kept");
            return;
        }
        std::string blob = Seal(name, value);
        set_.Reset();
        set_.BindText(1, name);
        set_.BindBlob(2, blob);
        if (set_.Step() != SQLITE_DONE)
            LogError("protected store: keeping \"" + name + "\" failed: " + db_.LastError());
        set_.Reset();
    }

    void Remove(const std::string& name) override {
        remove_.Reset();
        remove_.BindText(1, name);
        if (remove_.Step() != SQLITE_DONE)
            LogError("protected store: removing \"" + name + "\" failed: " + db_.LastError());
        remove_.Reset();
    }

private:
    // The sealed text carries its own name, so a value copied to another name
    // does not open: [4-byte name length][name][value].
    static std::string Plain(const std::string& name, const std::string& value) {
        std::string plain;
        uint32_t n = static_cast<uint32_t>(name.size());
        for (int shift = 24; shift >= 0; shift -= 8) plain.push_back(static_cast<char>((n >> shift) & 0xff));
        plain += name;
        plain += value;
        return plain;
    }

    std::string Seal(const std::string& name, const std::string& value) const {
        std::string plain = Plain(name, value);
        std::string blob(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size(), '\0');
        auto* out = reinterpret_cast<unsigned char*>(blob.data());
        randombytes_buf(out, crypto_secretbox_NONCEBYTES);
        crypto_secretbox_easy(out + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(plain.data()),
                              plain.size(), out, key_);
        sodium_memzero(plain.data(), plain.size());
        return blob;
    }

    std::optional<std::string> Unseal(const std::string& name, const std::string& blob) const {
        if (blob.size() < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) return std::nullopt;
        const auto* in = reinterpret_cast<const unsigned char*>(blob.data());
        size_t cipherSize = blob.size() - crypto_secretbox_NONCEBYTES;
        std::string plain(cipherSize - crypto_secretbox_MACBYTES, '\0');
        if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()),
                                       in + crypto_secretbox_NONCEBYTES, cipherSize, in, key_) != 0)
            return std::nullopt;
        std::optional<std::string> value;
        if (plain.size() >= 4) {
            uint32_t n = 0;
            for (int i = 0; i < 4; ++i) n = (n << 8) | static_cast<unsigned char>(plain[i]);
            if (n <= plain.size() - 4 && plain.compare(4, n, name) == 0 && n == name.size())
                value = plain.substr(4 + n);
        }
        sodium_memzero(plain.data(), plain.size());
        return value;
    }

    void LoadOrCreateKey() {
        for (int attempt = 0; attempt < 2; ++attempt) {
            int fd = ::open(keyPath_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
            if (fd >= 0) {
                ReadKey(fd);
                ::close(fd);
                return;
            }
            if (errno != ENOENT) {
                LogWarning("protected store: the key file " + keyPath_ + " cannot be opened: " + ErrnoText());
                return;
            }
            if (CreateKeyFile(keyPath_, /*exclusive=*/true)) return;
            if (errno != EEXIST) return;  // already logged
            // Someone else made it just now: read theirs.
        }
    }

    void ReadKey(int fd) {
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            LogWarning("protected store: the key file " + keyPath_ + " is not a plain file");
            return;
        }
        if ((st.st_mode & 07777) != kPrivateMode) {
            if (::fchmod(fd, kPrivateMode) == 0)
                LogWarning("protected store: the key file was readable by others; it is now private (0600)");
            else
                LogWarning("protected store: the key file is readable by others and cannot be made private: " +
                           ErrnoText());
        }
        unsigned char buf[crypto_secretbox_KEYBYTES + 1];
        size_t got = 0;
        while (got < sizeof buf) {
            ssize_t n = ::read(fd, buf + got, sizeof buf - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<size_t>(n);
        }
        if (got == crypto_secretbox_KEYBYTES) {
            std::memcpy(key_, buf, sizeof key_);
            keyOk_ = true;
        } else {
            LogWarning("protected store: the key file " + keyPath_ + " is damaged");
        }
        sodium_memzero(buf, sizeof buf);
    }

    // Writes a fresh key to `path`, private from the first byte.
    bool CreateKeyFile(const std::string& path, bool exclusive) {
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kPrivateMode);
        if (fd < 0) {
            int err = errno;
            if (!(exclusive && err == EEXIST))
                LogError("protected store: cannot create the key file " + path + ": " + ErrnoText());
            errno = err;
            return false;
        }
        unsigned char fresh[crypto_secretbox_KEYBYTES];
        randombytes_buf(fresh, sizeof fresh);
        bool ok = ::fchmod(fd, kPrivateMode) == 0 && WriteAll(fd, fresh, sizeof fresh) && ::fsync(fd) == 0;
        ::close(fd);
        if (!ok) {
            LogError("protected store: cannot write the key file " + path + ": " + ErrnoText());
            ::unlink(path.c_str());
            sodium_memzero(fresh, sizeof fresh);
            return false;
        }
        std::memcpy(key_, fresh, sizeof key_);
        sodium_memzero(fresh, sizeof fresh);
        keyOk_ = true;
        return true;
    }

    // A damaged key cannot open anything kept under it: start again with a new
    // key and drop the old values.
    bool ReplaceKey() {
        std::string tmp = keyPath_ + ".new";
        ::unlink(tmp.c_str());
        if (!CreateKeyFile(tmp, false)) return false;
        if (::rename(tmp.c_str(), keyPath_.c_str()) != 0) {
            LogError("protected store: cannot replace the key file: " + ErrnoText());
            ::unlink(tmp.c_str());
            keyOk_ = false;
            return false;
        }
        LogWarning("protected store: made a new key; secrets kept under the damaged one are dropped");
        if (clear_.Step() != SQLITE_DONE) LogError("protected store: clearing failed: " + db_.LastError());
        clear_.Reset();
        return true;
    }

    void OpenDatabase() {
        // Make the file private before SQLite first writes to it.
        int fd = ::open(dbPath_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kPrivateMode);
        if (fd >= 0) ::close(fd);
        std::string error;
        if (!OpenAt(dbPath_, error)) {
            LogError("protected store " + dbPath_ + " cannot be used (" + error +
                     "); secrets are kept in memory for this run only");
            std::string ignored;
            OpenAt(":memory:", ignored);
        }
    }

    bool OpenAt(const std::string& path, std::string& error) {
        if (!db_.Open(path, error) || !db_.Exec("PRAGMA journal_mode=DELETE", error) ||
            !db_.Exec("PRAGMA synchronous=FULL", error) ||
            !db_.Exec("CREATE TABLE IF NOT EXISTS secrets (name TEXT PRIMARY KEY NOT NULL, data BLOB NOT NULL)",
                      error))
            return false;
        get_ = sqlite::Statement(db_.get(), "SELECT data FROM secrets WHERE name = ?1");
        set_ = sqlite::Statement(db_.get(), "INSERT OR REPLACE INTO secrets (name, data) VALUES (?1, ?2)");
        remove_ = sqlite::Statement(db_.get(), "DELETE FROM secrets WHERE name = ?1");
        clear_ = sqlite::Statement(db_.get(), "DELETE FROM secrets");
        if (!get_.ok() || !set_.ok() || !remove_.ok() || !clear_.ok()) {
            error = db_.LastError();
            return false;
        }
        return true;
    }

    std::string keyPath_, dbPath_;
    unsigned char key_[crypto_secretbox_KEYBYTES] = {};
    bool keyOk_ = false;
    sqlite::Database db_;
    mutable sqlite::Statement get_, set_, remove_, clear_;
};

}  // namespace

std::unique_ptr<SecretStore> OpenProtectedStore(const std::string& dir) {
    if (sodium_init() < 0) {
        LogError("protected store: libsodium cannot start; secrets are kept in memory for this run only");
        return NewMemorySecretStore();
    }
    auto store = std::make_unique<ProtectedStore>();
    store->Open(dir);
    return store;
}

std::unique_ptr<SecretStore> NewMemorySecretStore() { return std::make_unique<MemorySecretStore>(); }

namespace Secrets {

std::optional<std::string> Get(const std::string& name) {
    auto* s = Engine::Current().secrets();
    return s ? s->Get(name) : std::nullopt;
}

void Set(const std::string& name, const std::string& value) {
    if (auto* s = Engine::Current().secrets())
        s->Set(name, value);
    else
        LogWarning("no protected store; \"" + name + "\" was not kept");
}

void Remove(const std::string& name) {
    if (auto* s = Engine::Current().secrets()) s->Remove(name);
}

}  // namespace Secrets
}  // namespace engine
