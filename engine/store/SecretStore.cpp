// The protected store: secrets sealed with libsodium's secretbox. The key lives
// in the desktop's secret service, or is derived from the machine's id and the
// user with a salt kept in the store; never in the folder. Names are kept in the
// clear, values never are.
#include "engine/store/SecretStore.h"

#include <fcntl.h>
#include <pwd.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"
#include "engine/store/Profile.h"
#include "engine/store/Sqlite.h"
#include "engine/text/Text.h"

namespace engine {
namespace {

// The sealed text that tells whether a key is the store's own.
constexpr const char* kCheckName = "\x01key check";
// Sealed under kCheckName and compared by KeyFits. Changing it makes the check of an existing
// store fail, and ChooseKey then deletes that store's values.
constexpr const char* kCheckText = "vardelo protected store";
// These two words are written to the meta table as "source" and read back on the next open. A
// stored word that matches neither sends ChooseKey on to make a new key.
constexpr const char* kSourceService = "service";
constexpr const char* kSourceDerived = "derived";

// Plain map with no sealing and no file. The values vanish with the object, which is what the
// fallback in OpenProtectedStore relies on.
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

std::string Trimmed(const std::string& s) { return text::Trim(s); }

// Gives an empty string when the file cannot be opened, so a missing file and an empty one look
// the same to MachineId. The whole file is read first, and the cut to 4096 bytes applies to the
// result.
std::string ReadSmallFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::ostringstream out;
    out << in.rdbuf();
    return out.str().substr(0, 4096);
}

// The first path with text left after trimming wins. The order matters: if the two files differ,
// swapping them gives another derived key and the existing store no longer opens. An empty result
// makes MakeKey refuse to derive.
std::string MachineId() {
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        std::string id = Trimmed(ReadSmallFile(path));
        if (!id.empty()) return id;
    }
    return {};
}

// Builds "uid:name", for example "1000:player", or "1000:" when the user has no passwd entry. It
// is part of the derived key, so a renamed user or a changed uid no longer fits the old store. The
// name is copied because getpwuid returns storage that later calls may overwrite.
std::string UserIdentity() {
    const uid_t uid = ::getuid();
    std::string name;
    if (const passwd* pw = ::getpwuid(uid)) name = pw->pw_name ? pw->pw_name : "";
    return std::to_string(uid) + ":" + name;
}

class ProtectedStore : public SecretStore {
public:
    // sodium_memzero is used because a plain memset just before the memory is released may be
    // optimised away.
    ~ProtectedStore() override { sodium_memzero(key_.data(), key_.size()); }

    // False when the file or a key cannot be had: the caller keeps secrets in memory.
    bool Open(const std::string& dir, const ProtectedStoreOptions& options) {
        std::error_code ec;
        // create_directories is true only when it made the folder, so a folder that was already
        // there keeps its permissions. An error here is not reported at this point; it shows when
        // the database cannot be opened.
        if (std::filesystem::create_directories(dir, ec))
            std::filesystem::permissions(dir, std::filesystem::perms::owner_all, ec);
        dir_ = dir;
        dbPath_ = (std::filesystem::path(dir) / "secrets.db").string();
        // The database must be open first, since ChooseKey reads and writes through the prepared
        // statements.
        if (!OpenDatabase()) return false;
        ChooseKey(options);
        return keyOk_;
    }

    // A name that was never set and a value that does not open both give nullopt; the second also
    // logs a warning.
    std::optional<std::string> Get(const std::string& name) const override {
        if (!keyOk_) return std::nullopt;
        auto blob = ReadBlob(get_, name);
        if (!blob) return std::nullopt;
        auto value = Unseal(key_, name, *blob);
        if (!value) LogWarning("protected store: \"" + name + "\" cannot be read (damaged); it is forgotten");
        return value;
    }

    void Set(const std::string& name, const std::string& value) override {
        if (!keyOk_) {
            LogWarning("protected store: no key for this store; \"" + name + "\" is not kept");
            return;
        }
        // The value is bound to the name it is stored under, so the same name must go to both Seal
        // and Write.
        Write(set_, name, Seal(key_, name, value));
    }

    // Needs no key, as names are in the clear. Deleting a name that is not there also ends in
    // SQLITE_DONE, so it is not an error.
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
        // Highest byte first, whatever the machine's byte order, to match the loop in Unseal. Name
        // "pw" and value "abc" give 00 00 00 02, then "pw", then "abc": 9 bytes.
        for (int shift = 24; shift >= 0; shift -= 8) plain.push_back(static_cast<char>((n >> shift) & 0xff));
        plain += name;
        plain += value;
        return plain;
    }

    static std::string Seal(const SecretKey& key, const std::string& name, const std::string& value) {
        std::string plain = Plain(name, value);
        // The blob is a 24-byte nonce, a 16-byte authentication tag and the ciphertext, which is
        // as long as the plain text. The 9 bytes of the example in Plain become 49.
        std::string blob(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size(), '\0');
        auto* out = reinterpret_cast<unsigned char*>(blob.data());
        // A secretbox nonce must not repeat under one key. Each call draws a new random one and
        // keeps it at the front of the blob, so sealing the same value twice gives different
        // blobs.
        randombytes_buf(out, crypto_secretbox_NONCEBYTES);
        crypto_secretbox_easy(out + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(plain.data()),
                              plain.size(), out, key.data());
        // This copy holds the secret in the clear and is wiped before its buffer is freed. The
        // caller's own string is left as it was.
        sodium_memzero(plain.data(), plain.size());
        return blob;
    }

    static std::optional<std::string> Unseal(const SecretKey& key, const std::string& name, const std::string& blob) {
        // Without this check the two subtractions below could wrap around to huge sizes. A blob of
        // exactly 40 bytes passes but has an empty plain text, which the length test further down
        // turns away.
        if (blob.size() < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) return std::nullopt;
        const auto* in = reinterpret_cast<const unsigned char*>(blob.data());
        size_t cipherSize = blob.size() - crypto_secretbox_NONCEBYTES;
        std::string plain(cipherSize - crypto_secretbox_MACBYTES, '\0');
        // Nonzero means the tag does not match: another key, or a changed byte in the nonce or
        // ciphertext. Nothing from the buffer is used then.
        if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()),
                                       in + crypto_secretbox_NONCEBYTES, cipherSize, in, key.data()) != 0)
            return std::nullopt;
        std::optional<std::string> value;
        if (plain.size() >= 4) {
            uint32_t n = 0;
            for (int i = 0; i < 4; ++i) n = (n << 8) | static_cast<unsigned char>(plain[i]);
            // The length test comes first and cannot wrap, as at least 4 bytes are known to be
            // there. For the 49-byte example, n is 2, bytes 4 and 5 must be "pw", and the value
            // starts at byte 6. Asked for under any other name, the same blob gives nullopt.
            if (n <= plain.size() - 4 && n == name.size() && plain.compare(4, n, name) == 0) value = plain.substr(4 + n);
        }
        sodium_memzero(plain.data(), plain.size());
        return value;
    }

    // ---- the key

    static SecretKey Derive(const std::string& machineId, const std::string& user, const std::string& salt) {
        // BLAKE2b keyed by the store's salt over who and where, then libsodium's KDF.
        const std::string who = std::string("vardelo protected store") + '\0' + machineId + '\0' + user;
        // The zero bytes joined in above keep the fields apart: machine "ab" with user "c" hashes
        // differently from "a" with "bc". A change to the label, the order or the separators gives
        // other keys, and existing derived stores would stop fitting.
        unsigned char master[crypto_kdf_KEYBYTES];
        // The salt goes in as the hash key, which BLAKE2b in libsodium takes from 16 to 64 bytes.
        // The 16 bytes made in MakeKey are the shortest it accepts.
        crypto_generichash(master, sizeof master, reinterpret_cast<const unsigned char*>(who.data()), who.size(),
                           reinterpret_cast<const unsigned char*>(salt.data()), salt.size());
        SecretKey key{};
        // The context must be exactly 8 characters. It and the subkey number 1 are part of the
        // result, so both must stay fixed for stores already written.
        crypto_kdf_derive_from_key(key.data(), key.size(), 1, "vdsecret", master);
        sodium_memzero(master, sizeof master);
        return key;
    }

    // The result is raw binary and may hold zero bytes, so it is stored as a blob and never
    // handled as a C string.
    static std::string RandomBytes(size_t n) {
        std::string s(n, '\0');
        randombytes_buf(s.data(), s.size());
        return s;
    }

    // Runs in two stages: try the key that the meta table points to, and if it does not fit, start
    // over with a new one. keyOk_ turns true only at the two successful ends, so Open reports
    // false on the remaining path.
    void ChooseKey(const ProtectedStoreOptions& o) {
        const auto source = Meta("source");
        const auto storeId = Meta("id");
        bool fits = false;
        if (source && storeId && *source == kSourceService) {
            if (o.keyRing)
                if (auto key = o.keyRing->Find(*storeId)) {
                    // key_ is filled before it is known to fit because KeyFits tests key_ itself.
                    // A wrong key does no harm while keyOk_ is false, and MakeKey overwrites it on
                    // success.
                    key_ = *key;
                    fits = KeyFits();
                }
            if (!fits) LogWarning("protected store: its key is not in this session's secret service");
        } else if (source && *source == kSourceDerived) {
            const auto salt = Meta("salt");
            // A salt of another length counts as no fit and never reaches Derive, whose hash has
            // limits on its key length.
            if (salt && salt->size() == 16 && !o.machineId.empty()) {
                key_ = Derive(o.machineId, o.user, *salt);
                fits = KeyFits();
            }
            if (!fits) LogWarning("protected store: it was made on another machine or for another user");
        }
        if (fits) {
            keyOk_ = true;
            return;
        }
        // A new store, one of the old format, or one whose key cannot be had here.
        std::optional<SecretKey> oldKey = source ? std::nullopt : ReadOldKeyFile();
        // Old values must be opened into memory before the DELETE below. They can be carried over
        // only when the store names no source and its old key file could be read.
        std::vector<std::pair<std::string, std::string>> carried;
        if (oldKey) carried = OpenAllUnder(*oldKey);
        // A brand new store has neither a source nor rows, so it stays silent here.
        if (source || HasValues())
            if (!oldKey) LogWarning("protected store: the secrets kept are forgotten; the password is asked again");
        // Returning before the DELETE leaves the rows in secrets untouched. keyOk_ stays false,
        // and the caller falls back to memory.
        if (!MakeKey(o)) return;
        // Rows sealed under the former key cannot be opened with the new one, so the table is
        // emptied, including the old check row.
        Exec("DELETE FROM secrets");
        for (auto& [name, value] : carried) {
            Write(set_, name, Seal(key_, name, value));
            sodium_memzero(value.data(), value.size());
        }
        // The check shares the secrets table, so it has to be written after the DELETE. Without it
        // the next open would find that the key does not fit.
        Write(set_, kCheckName, Seal(key_, kCheckName, kCheckText));
        keyOk_ = true;
        // The old key file goes last, after the carried values have been sealed again under the
        // new key.
        if (oldKey) {
            RemoveOldKeyFile();
            Log("protected store: moved to a key kept outside the folder");
        }
    }

    // A fresh key: in the secret service where one runs, else derived.
    bool MakeKey(const ProtectedStoreOptions& o) {
        // A new id for each new key, so Keep does not store it under the id of an earlier one. A
        // derived store records an id too, though its key is found through the salt.
        const std::string id = text::Base64Encode(RandomBytes(16));
        if (o.keyRing) {
            SecretKey fresh{};
            randombytes_buf(fresh.data(), fresh.size());
            // The meta rows name the secret service only once it has said that it keeps the key.
            // If it refuses, this id is still used for the derived store below.
            if (o.keyRing->Keep(id, fresh)) {
                key_ = fresh;
                sodium_memzero(fresh.data(), fresh.size());
                return SetMeta("id", id) && SetMeta("source", kSourceService);
            }
            LogWarning("protected store: the secret service did not keep the key; it is derived instead");
        }
        // With an empty id the key would rest on the user and the salt alone, and the salt lies in
        // the same file as the values.
        if (o.machineId.empty()) {
            LogWarning("protected store: this machine has no id to derive a key from");
            return false;
        }
        // A new salt gives a new key even for the same machine and user.
        const std::string salt = RandomBytes(16);
        key_ = Derive(o.machineId, o.user, salt);
        // This very salt must be saved, since the next open derives the key from it again. The &&
        // chain stops at the first failed write, so "source" is written only after the values it
        // depends on.
        return SetMeta("id", id) && SetMeta("salt", salt) && SetMeta("source", kSourceDerived);
    }

    // Tests the current key_, so it must be set beforehand. A missing check row counts as no fit,
    // the same as one that does not open.
    bool KeyFits() const {
        auto check = ReadBlob(get_, kCheckName);
        if (!check) return false;
        auto text = Unseal(key_, kCheckName, *check);
        return text && *text == kCheckText;
    }

    // ---- the store of the old format: its key sat beside it in secret.key

    std::optional<SecretKey> ReadOldKeyFile() const {
        const std::string path = (std::filesystem::path(dir_) / "secret.key").string();
        // O_NOFOLLOW makes the open fail if the file is a symbolic link. Any failure, including
        // the usual case of no such file, quietly means there is no old key.
        int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) return std::nullopt;
        SecretKey key{};
        // One byte more than a key, to notice files that are too long: a file of 33 bytes or more
        // gives got = 33, one of 31 gives 31, and only exactly 32 is accepted.
        unsigned char buf[sizeof key + 1];
        size_t got = 0;
        // read may return fewer bytes than asked for, so it is repeated until the buffer is full
        // or the file ends. A call interrupted by a signal is tried again; other errors end the
        // loop.
        while (got < sizeof buf) {
            ssize_t n = ::read(fd, buf + got, sizeof buf - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<size_t>(n);
        }
        ::close(fd);
        std::optional<SecretKey> out;
        if (got == sizeof key) {
            std::memcpy(key.data(), buf, sizeof key);
            out = key;
        } else {
            LogWarning("protected store: the old key file is damaged");
        }
        sodium_memzero(buf, sizeof buf);
        sodium_memzero(key.data(), key.size());
        return out;
    }

    void RemoveOldKeyFile() {
        const std::string path = (std::filesystem::path(dir_) / "secret.key").string();
        // Opened without O_TRUNC so that the zeros go over the existing bytes. The 64 zeros cover
        // the 32-byte key, and fsync comes before the name is removed. If the open fails, the
        // unlink is still tried.
        int fd = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0) {
            const unsigned char zeros[64] = {};
            if (::write(fd, zeros, sizeof zeros) < 0) {
            }
            ::fsync(fd);
            ::close(fd);
        }
        if (::unlink(path.c_str()) != 0) LogWarning("protected store: the old key file cannot be removed");
    }

    // Rows that do not open under this key are left out without a message. The statement is
    // finalized on return, before ChooseKey empties the table it reads.
    std::vector<std::pair<std::string, std::string>> OpenAllUnder(const SecretKey& key) {
        std::vector<std::pair<std::string, std::string>> out;
        sqlite::Statement all(db_.get(), "SELECT name, data FROM secrets");
        while (all.ok() && all.Step() == SQLITE_ROW) {
            const std::string name = all.ColumnBytes(0);
            if (auto value = Unseal(key, name, all.ColumnBytes(1))) out.emplace_back(name, std::move(*value));
        }
        return out;
    }

    // The check row counts as well. ChooseKey gets here only when the store names no source.
    bool HasValues() const {
        sqlite::Statement any(db_.get(), "SELECT 1 FROM secrets LIMIT 1");
        return any.ok() && any.Step() == SQLITE_ROW;
    }

    // ---- the file

    bool OpenDatabase() {
        // Private before SQLite first writes to it.
        MakePrivateFile(dbPath_);
        std::string error;
        if (OpenAt(dbPath_, error)) return true;
        LogError("protected store " + dbPath_ + " cannot be used (" + error + ")");
        return false;
    }

    // Order matters: the tables must exist before the statements are prepared, as SQLite resolves
    // table names at that point. IF NOT EXISTS lets the same code open new and existing files.
    bool OpenAt(const std::string& path, std::string& error) {
        if (!db_.Open(path, error) || !db_.Exec("PRAGMA journal_mode=DELETE", error) ||
            !db_.Exec("PRAGMA synchronous=FULL", error) ||
            !db_.Exec("CREATE TABLE IF NOT EXISTS secrets (name TEXT PRIMARY KEY NOT NULL, data BLOB NOT NULL)",
                      error) ||
            !db_.Exec("CREATE TABLE IF NOT EXISTS meta (name TEXT PRIMARY KEY NOT NULL, value BLOB NOT NULL)", error))
            return false;
        get_ = sqlite::Statement(db_.get(), "SELECT data FROM secrets WHERE name = ?1");
        set_ = sqlite::Statement(db_.get(), "INSERT OR REPLACE INTO secrets (name, data) VALUES (?1, ?2)");
        remove_ = sqlite::Statement(db_.get(), "DELETE FROM secrets WHERE name = ?1");
        getMeta_ = sqlite::Statement(db_.get(), "SELECT value FROM meta WHERE name = ?1");
        setMeta_ = sqlite::Statement(db_.get(), "INSERT OR REPLACE INTO meta (name, value) VALUES (?1, ?2)");
        // Checked once here, so the methods below can bind and step without testing each
        // statement.
        if (!get_.ok() || !set_.ok() || !remove_.ok() || !getMeta_.ok() || !setMeta_.ok()) {
            error = db_.LastError();
            return false;
        }
        return true;
    }

    // Works for both tables, as each statement given to it has the name as ?1 and the bytes as
    // column 0. An absent row gives nullopt quietly, while an error is logged and also gives
    // nullopt.
    std::optional<std::string> ReadBlob(sqlite::Statement& s, const std::string& name) const {
        s.Reset();
        s.BindText(1, name);
        const int rc = s.Step();
        std::optional<std::string> blob;
        if (rc == SQLITE_ROW)
            blob = s.ColumnBytes(0);
        else if (rc != SQLITE_DONE)
            LogError("protected store: reading \"" + name + "\" failed: " + db_.LastError());
        // Ends the read, so the statement does not go on holding a lock on the file. The bytes
        // were copied out before this.
        s.Reset();
        return blob;
    }

    // Expects the name as ?1 and the bytes as ?2, and replaces a row of the same name. False means
    // it was not stored, which MakeKey uses to give up on a key whose meta rows cannot be saved.
    bool Write(sqlite::Statement& s, const std::string& name, const std::string& blob) {
        s.Reset();
        s.BindText(1, name);
        s.BindBlob(2, blob);
        const bool ok = s.Step() == SQLITE_DONE;
        if (!ok) LogError("protected store: keeping \"" + name + "\" failed: " + db_.LastError());
        s.Reset();
        return ok;
    }

    // Meta values are stored unsealed, because they are needed to find the key in the first place.
    std::optional<std::string> Meta(const std::string& name) const { return ReadBlob(getMeta_, name); }
    bool SetMeta(const std::string& name, const std::string& value) { return Write(setMeta_, name, value); }

    void Exec(const char* sql) {
        std::string error;
        if (!db_.Exec(sql, error)) LogError("protected store: " + error);
    }

    std::string dir_, dbPath_;
    SecretKey key_{};
    bool keyOk_ = false;
    // Declared before the statements: members are destroyed in reverse order, so the statements
    // are finalized before the connection closes.
    sqlite::Database db_;
    // Mutable because stepping and resetting change a statement even in the const Get, Meta and
    // KeyFits.
    mutable sqlite::Statement get_, set_, remove_, getMeta_, setMeta_;
};

}  // namespace

std::unique_ptr<SecretStore> OpenProtectedStore(const std::string& dir, const ProtectedStoreOptions& options) {
    // Must come before any other libsodium call. It returns 1 when the library was already
    // started, so only a negative result is a failure.
    if (sodium_init() < 0) {
        LogError("protected store: libsodium cannot start; secrets are kept in memory for this run only");
        return NewMemorySecretStore();
    }
    auto store = std::make_unique<ProtectedStore>();
    // On failure the half-opened store is destroyed on return, which closes its database. The
    // caller gets a working store either way, never a null pointer.
    if (store->Open(dir, options)) return store;
    LogWarning("protected store: secrets are kept in memory for this run only");
    return NewMemorySecretStore();
}

std::unique_ptr<SecretStore> OpenProtectedStore(const std::string& dir) {
    std::unique_ptr<KeyRing> ring = OpenSecretService();
    ProtectedStoreOptions options;
    options.machineId = MachineId();
    options.user = UserIdentity();
    // A borrowed pointer. The ring is destroyed when this function returns, which works because
    // ProtectedStore uses the options during Open and does not keep them.
    options.keyRing = ring.get();
    return OpenProtectedStore(dir, options);
}

std::unique_ptr<SecretStore> NewMemorySecretStore() { return std::make_unique<MemorySecretStore>(); }

namespace Secrets {

std::optional<std::string> Get(const std::string& name) {
    auto* s = Engine::Current().secrets();
    // An engine without a store looks the same to the caller as a secret that was never set.
    return s ? s->Get(name) : std::nullopt;
}

void Set(const std::string& name, const std::string& value) {
    if (auto* s = Engine::Current().secrets())
        s->Set(name, value);
    else
        LogWarning("no protected store; \"" + name + "\" was not kept");
}

void Remove(const std::string& name) {
    // Unlike Set, this says nothing when there is no store, as there is nothing to remove.
    if (auto* s = Engine::Current().secrets()) s->Remove(name);
}

}  // namespace Secrets
}  // namespace engine
