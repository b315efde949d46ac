// The protected store: values sealed under a key that is never in the folder
// (the secret service's, or derived from the machine and the user), a copied
// folder that opens nothing, damage that forgets, and the old format moved over.
#include <sodium.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"
#include "engine/store/SecretStore.h"

namespace {

namespace fs = std::filesystem;

// Opens protected stores in throwaway folders and checks what later openings can still read. Most
// tests follow one path: write under one set of options, let the store object go out of scope so
// its database closes, then copy, edit or reopen the folder and compare the result. `On` supplies
// the identity a key is derived from, and a ring may hold the key instead. `Sql` and
// `MakeOldStore` work on the database behind the store's back, so they run while no store object
// is open. A `LogCapture` sees only what is logged after its own construction, so where it is
// declared decides which openings a test judges.
class TempDir {
public:
    TempDir() {
        char tmpl[] = "/tmp/vardelo-secrets-XXXXXX";
        path_ = ::mkdtemp(tmpl);
    }
    ~TempDir() {
        // The overload with an error code keeps a failed removal from throwing out of a
        // destructor.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return (fs::path(path_) / name).string(); }

private:
    std::string path_;
};

// Joins the raw bytes of every regular file below the folder, whatever its name, so a secret left
// in a side file of the database would be found as well. The order of the files is unspecified,
// which does not matter for a substring search.
std::string AllFileBytes(const std::string& dir) {
    std::string all;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file()) {
            std::ifstream in(e.path(), std::ios::binary);
            std::ostringstream out;
            out << in.rdbuf();
            all += out.str();
        }
    return all;
}

unsigned ModeOf(const std::string& path) {
    struct stat st {};
    // 0xFFFF lies above the largest value the 07777 mask can give, so a missing file never passes
    // for one with the expected mode.
    return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0xFFFF;
}

// Runs the statements over a connection of its own. A failed ASSERT only leaves this helper, not
// the calling test, though the test is still marked as failed.
void Sql(const std::string& db, const std::string& sql) {
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &h), SQLITE_OK);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(h, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    // SQLite allocates the message, so it must be released with sqlite3_free, which accepts null
    // when there was no error.
    sqlite3_free(err);
    sqlite3_close(h);
}

// Mixes Cyrillic, ASCII and quote characters, so encoding or quoting mistakes show up in the round
// trip. The ASCII part below is what the tests search for in files and logs.
const std::string kSecret = "Пароль-s3cr3t-'x'";
const std::string kSecretAscii = "s3cr3t";

// The default ring is null, which leaves the key to be derived from the machine and the user. A
// ring is passed as a plain pointer, so the test that made it still owns it.
engine::ProtectedStoreOptions On(const std::string& machine, const std::string& user = "1000:anna",
                                 engine::KeyRing* ring = nullptr) {
    return {machine, user, ring};
}

// A secret service in memory: what one session's ring holds.
class FakeRing : public engine::KeyRing {
public:
    std::optional<engine::SecretKey> Find(const std::string& id) override {
        auto it = keys.find(id);
        if (it == keys.end()) return std::nullopt;
        return it->second;
    }
    // A refusal leaves the map untouched, so the store has to notice the false result. Keeping
    // under an id already present replaces its key.
    bool Keep(const std::string& id, const engine::SecretKey& key) override {
        if (refuses) return false;
        keys[id] = key;
        return true;
    }
    std::map<std::string, engine::SecretKey> keys;
    bool refuses = false;
};

TEST(ProtectedStore, KeepsSecretsSealedAndNoKeyInTheFolder) {
    TempDir dir;
    const std::string sdir = dir / "profile";
    engine::LogCapture log;
    {
        auto s = engine::OpenProtectedStore(sdir, On("machine-a"));
        EXPECT_FALSE(s->Get("password"));
        s->Set("password", kSecret);
        s->Set("other", "value2");
        s->Set("empty", "");
        EXPECT_EQ(s->Get("password"), kSecret);
        // Get returns an optional: an empty secret is present and holds "", while a name that was
        // never set or was removed gives no value.
        EXPECT_EQ(s->Get("empty"), "");
    }
    EXPECT_FALSE(fs::exists(dir / "profile/secret.key"));
    EXPECT_EQ(ModeOf(dir / "profile/secrets.db"), 0600u);
    const std::string bytes = AllFileBytes(sdir);
    EXPECT_EQ(bytes.find(kSecretAscii), std::string::npos);
    EXPECT_EQ(bytes.find("value2"), std::string::npos);

    // A second opening with the same identity has to arrive at the same key again, since nothing
    // in the folder supplies it.
    auto s = engine::OpenProtectedStore(sdir, On("machine-a"));
    EXPECT_EQ(s->Get("password"), kSecret);
    s->Remove("password");
    EXPECT_FALSE(s->Get("password"));
    EXPECT_EQ(s->Get("other"), "value2");
    EXPECT_FALSE(log.Contains(kSecretAscii));
    // The capture spans both openings, so neither creating a store nor reopening and removing from
    // it may log a warning or an error.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0);
}

TEST(ProtectedStore, AFolderCopiedToAnotherMachineOrUserOpensNothingAndTheGameGoesOn) {
    // Each case differs from the writer in one respect: another machine, another user on the same
    // machine, or a machine whose id is empty.
    for (const auto& elsewhere : {On("machine-b"), On("machine-a", "1001:boris"), On("")}) {
        SCOPED_TRACE(elsewhere.machineId + " " + elsewhere.user);
        TempDir dir;
        // The store is a temporary that dies at the end of this statement, so the copy below is
        // taken from a closed database.
        engine::OpenProtectedStore(dir.path(), On("machine-a"))->Set("password", kSecret);
        TempDir copy;
        fs::copy(dir.path(), copy.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);

        // Declared before the copy is opened, because the expected warning may come from the
        // opening itself and not only from the later Get.
        engine::LogCapture log;
        engine::Engine eng;
        eng.SetSecrets(engine::OpenProtectedStore(copy.path(), elsewhere));
        EXPECT_FALSE(engine::Secrets::Get("password")) << "the copy opened";
        EXPECT_GE(log.Count(engine::LogLevel::Warning), 1);
        EXPECT_FALSE(log.Contains(kSecretAscii));
        // The player types the password again and it is kept.
        engine::Secrets::Set("password", "typed-again");
        EXPECT_EQ(engine::Secrets::Get("password"), "typed-again");
    }
}

TEST(ProtectedStore, TheSecretServiceKeepsTheKeyWhereOneRuns) {
    TempDir dir;
    FakeRing ring;
    engine::OpenProtectedStore(dir.path(), On("machine-a", "1000:anna", &ring))->Set("password", kSecret);
    // One store asks the ring for exactly one key, however many secrets it holds.
    ASSERT_EQ(ring.keys.size(), 1u);
    // The same session opens it, even where the machine's id reads otherwise.
    EXPECT_EQ(engine::OpenProtectedStore(dir.path(), On("other", "x", &ring))->Get("password"), kSecret);

    // Another session's ring, or none, has no key for it: forgotten, and kept anew.
    FakeRing otherRing;
    engine::LogCapture log;
    auto s = engine::OpenProtectedStore(dir.path(), On("machine-a", "1000:anna", &otherRing));
    EXPECT_FALSE(s->Get("password"));
    EXPECT_TRUE(log.Contains("not in this session's secret service"));
    s->Set("password", "again");
    // Opening once more with the same ring shows that the replacement key was kept there, not only
    // in the memory of the store above.
    EXPECT_EQ(engine::OpenProtectedStore(dir.path(), On("machine-a", "1000:anna", &otherRing))->Get("password"),
              "again");

    // A ring that will not keep the key: derived instead.
    TempDir second;
    FakeRing refusing;
    refusing.refuses = true;
    engine::OpenProtectedStore(second.path(), On("machine-a", "1000:anna", &refusing))->Set("password", kSecret);
    // No ring is given here, so the secret can only open if the refused attempt fell back to the
    // derived key.
    EXPECT_EQ(engine::OpenProtectedStore(second.path(), On("machine-a"))->Get("password"), kSecret);
}

// The format before: the key sat beside the store in secret.key.
void MakeOldStore(const TempDir& dir, const std::string& name, const std::string& value) {
    // sodium_init returns 0 the first time, 1 when it has already run and -1 on failure, so any
    // result from 0 up is good.
    ASSERT_GE(sodium_init(), 0);
    unsigned char key[crypto_secretbox_KEYBYTES];
    randombytes_buf(key, sizeof key);
    std::ofstream(dir / "secret.key", std::ios::binary).write(reinterpret_cast<char*>(key), sizeof key);
    std::string plain;
    // The plaintext is the name's length as four big-endian bytes, then the name, then the value.
    // For "password" the length is 8, so it begins 00 00 00 08.
    const uint32_t n = static_cast<uint32_t>(name.size());
    for (int shift = 24; shift >= 0; shift -= 8) plain.push_back(static_cast<char>((n >> shift) & 0xff));
    plain += name + value;
    // The blob holds the nonce, the authentication tag and the ciphertext in that order. The
    // ciphertext is as long as the plaintext, so these three sizes add up exactly.
    std::string blob(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size(), '\0');
    auto* out = reinterpret_cast<unsigned char*>(blob.data());
    randombytes_buf(out, crypto_secretbox_NONCEBYTES);
    // Writes the tag and ciphertext just past the nonce and reads the nonce from the start of the
    // same buffer, so the random bytes must be in place first.
    crypto_secretbox_easy(out + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(plain.data()),
                          plain.size(), out, key);
    std::string hex;
    static const char digits[] = "0123456789ABCDEF";
    for (unsigned char c : blob) {
        // High half first: a byte 0xA7 becomes "A7", the digit order an SQLite x'...' literal
        // expects.
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    // The value travels inside the hex literal, so its quotes cannot end the SQL string. The name
    // is pasted in as text and must contain no quote.
    Sql(dir / "secrets.db", "CREATE TABLE secrets (name TEXT PRIMARY KEY NOT NULL, data BLOB NOT NULL);"
                            "INSERT INTO secrets VALUES ('" + name + "', x'" + hex + "');");
}

TEST(ProtectedStore, AStoreOfTheOldFormatIsMovedOverOnce) {
    TempDir dir;
    MakeOldStore(dir, "password", kSecret);
    engine::LogCapture log;
    {
        auto s = engine::OpenProtectedStore(dir.path(), On("machine-a"));
        EXPECT_EQ(s->Get("password"), kSecret);
    }
    EXPECT_FALSE(fs::exists(dir / "secret.key")) << "the key no longer sits beside the store";
    EXPECT_TRUE(log.Contains("moved"));
    // The old key file is gone by now, so this opening shows that the value was sealed anew under
    // the derived key.
    EXPECT_EQ(engine::OpenProtectedStore(dir.path(), On("machine-a"))->Get("password"), kSecret);
    EXPECT_FALSE(engine::OpenProtectedStore(dir.path(), On("machine-b"))->Get("password"));
    EXPECT_FALSE(log.Contains(kSecretAscii));

    // An old store whose key file is damaged forgets and goes on.
    TempDir broken;
    MakeOldStore(broken, "password", kSecret);
    // Leaves five bytes where a secretbox key needs 32, so the old values cannot be opened.
    std::ofstream(broken / "secret.key", std::ios::binary | std::ios::trunc) << "short";
    auto s = engine::OpenProtectedStore(broken.path(), On("machine-a"));
    EXPECT_FALSE(s->Get("password"));
    s->Set("password", "fresh");
    EXPECT_EQ(engine::OpenProtectedStore(broken.path(), On("machine-a"))->Get("password"), "fresh");
}

// Ways the store can be spoilt on disk; each forgets with a warning that never
// holds the secret, and a new secret can be kept again.
struct Damage {
    // Also becomes the suffix of the generated test's name, so it must be unique and made of
    // letters, digits or underscores.
    const char* name;
    std::function<void(const TempDir&)> apply;
};

class ProtectedStoreDamage : public ::testing::TestWithParam<Damage> {};

TEST_P(ProtectedStoreDamage, ForgetsWithAWarningAndKeepsAgain) {
    TempDir dir;
    {
        auto s = engine::OpenProtectedStore(dir.path(), On("machine-a"));
        s->Set("password", kSecret);
        // MovedValue needs this second secret as the source of its swapped blob.
        s->Set("login", "vasya");
    }
    GetParam().apply(dir);

    engine::LogCapture log;
    auto s = engine::OpenProtectedStore(dir.path(), On("machine-a"));
    EXPECT_FALSE(s->Get("password"));
    // Counted after Get, since damage to a single value may come to light only when that value is
    // read.
    EXPECT_GE(log.Count(engine::LogLevel::Warning), 1);
    s->Set("password", "fresh-one");
    EXPECT_EQ(s->Get("password"), "fresh-one");
    // Closes the store, so the next line reads the new secret from disk and not from this object.
    s.reset();
    EXPECT_EQ(engine::OpenProtectedStore(dir.path(), On("machine-a"))->Get("password"), "fresh-one");
    EXPECT_FALSE(log.Contains(kSecretAscii));
}

INSTANTIATE_TEST_SUITE_P(
    Damages, ProtectedStoreDamage,
    ::testing::Values(
        Damage{"Salt", [](const TempDir& d) { Sql(d / "secrets.db", "UPDATE meta SET value = x'00' WHERE name = 'salt'"); }},
        Damage{"OtherSalt",
               [](const TempDir& d) {
                   // Sixteen random bytes instead of the single byte of the Salt case: the shape
                   // is plausible but the content differs, so a key derived with it no longer fits
                   // the sealed values.
                   Sql(d / "secrets.db", "UPDATE meta SET value = randomblob(16) WHERE name = 'salt'");
               }},
        Damage{"Source", [](const TempDir& d) { Sql(d / "secrets.db", "UPDATE meta SET value = 'x' WHERE name = 'source'"); }},
        Damage{"NoMeta", [](const TempDir& d) { Sql(d / "secrets.db", "DELETE FROM meta"); }},
        Damage{"FlippedByte",
               [](const TempDir& d) {
                   // The last byte changes whatever it was (a last byte of 00 stays 00 if merely set to it).
                   Sql(d / "secrets.db",
                       "UPDATE secrets SET data = substr(data, 1, length(data) - 1) || "
                       "CASE WHEN substr(data, -1) = x'00' THEN x'01' ELSE x'00' END WHERE name = 'password'");
               }},
        Damage{"TruncatedValue",
               [](const TempDir& d) { Sql(d / "secrets.db", "UPDATE secrets SET data = x'0102' WHERE name = 'password'"); }},
        // A value sealed for another name does not open under this one.
        Damage{"MovedValue",
               [](const TempDir& d) {
                   // Both blobs were sealed by the same store and the copied one is undamaged, so
                   // only its tie to the name it was sealed for can make it fail.
                   Sql(d / "secrets.db",
                       "UPDATE secrets SET data = (SELECT data FROM secrets WHERE name = 'login') WHERE name = 'password'");
               }}),
    [](const auto& info) { return std::string(info.param.name); });

// The desktop's secret service itself, where a session runs one unlocked
// (tests/engine/with_keyring.sh starts one); skipped elsewhere.
TEST(SecretService, KeepsTheKeyOfTheStoreOfTheRealMachine) {
    // The variable marks a run with a keyring session, so an ordinary run reports a skip, not a
    // failure.
    if (!std::getenv("VARDELO_KEYRING_TEST")) GTEST_SKIP() << "no keyring session (run under with_keyring.sh)";
    auto ring = engine::OpenSecretService();
    ASSERT_TRUE(ring) << "the secret service of the session cannot be used";
    TempDir dir;
    engine::OpenProtectedStore(dir.path())->Set("password", kSecret);
    EXPECT_EQ(engine::OpenProtectedStore(dir.path())->Get("password"), kSecret);
    // The key is the ring's: another machine's id and user change nothing for it...
    EXPECT_EQ(engine::OpenProtectedStore(dir.path(), On("elsewhere", "x", ring.get()))->Get("password"), kSecret);
    // ...and without the ring the copy opens nothing.
    EXPECT_FALSE(engine::OpenProtectedStore(dir.path(), On("elsewhere"))->Get("password"));
}

}  // namespace
