// The settings store (SQLite file and memory), the Prefs layer over it, and the
// protected store for secrets.
#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"
#include "engine/store/Prefs.h"
#include "engine/store/SecretStore.h"

namespace {

namespace fs = std::filesystem;
using engine::KeyValueStore;
using Kind = KeyValueStore::Kind;

// A fresh folder per test, removed afterwards.
class TempDir {
public:
    // mkdtemp fills in the X's in place, so the template has to be a writable array rather than a
    // literal pointer. The result points into that local array, and path_ takes a copy before it
    // goes out of scope.
    TempDir() {
        char tmpl[] = "/tmp/vardelo-store-XXXXXX";
        char* p = ::mkdtemp(tmpl);
        if (!p) throw std::runtime_error("mkdtemp failed");
        path_ = p;
    }
    // The error_code overload keeps a failed removal from throwing, since an exception leaving a
    // destructor would end the whole test run.
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return (fs::path(path_) / name).string(); }

private:
    std::string path_;
};

// Opened as binary so that no byte is translated. A file that cannot be opened gives an empty
// string, not an error.
std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Replaces whatever the file held. The stream closes at the end of the function, so the bytes are
// in the file when the caller goes on.
void WriteBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}


// Runs `body` in a child process that dies without any clean-up.
void RunAndKill(const std::function<void()>& body) {
    // The child works on a copy of the parent's memory: `body` may use captured references, but
    // what it changes there is not seen by the parent. Only effects outside memory, such as files,
    // come back.
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // SIGKILL cannot be caught, so after `body` no destructor, exit handler or stream flush
        // gets a chance to finish the work.
        body();
        ::raise(SIGKILL);
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // A child that ended in some other way, by a normal exit or a different signal, fails here
    // instead of passing for a kill.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child did not reach its kill";
}

// Texts a store must keep byte for byte.
const std::vector<std::string>& AwkwardTexts() {
    // Built once and handed out by reference. Order matters: PrefsTest picks index 3, the quoted
    // SQL text, and the store test counts on "plain" being in the list.
    static const std::vector<std::string> texts = {
        "",
        "plain",
        "Привет, мир — ёжик",
        "it's \"quoted\"; DROP TABLE prefs; --",
        "x'); DELETE FROM prefs; --",
        "SGVsbG8gV29ybGQhIQ==+/",
        "line one\nline two\ttab",
        std::string(100000, 'z'),
    };
    return texts;
}

// ---- KeyValueStore, both implementations

struct StoreMaker {
    // Becomes the last part of the test's name, so it has to be made of characters GoogleTest
    // allows there: ASCII letters, digits and underscores.
    const char* name;
    // Gets the test's folder so that a file store can live inside it; the memory store ignores it.
    std::function<std::unique_ptr<KeyValueStore>(const TempDir&)> make;
};

class KeyValueStoreTest : public ::testing::TestWithParam<StoreMaker> {
protected:
    TempDir dir;
    // Declared after `dir` on purpose: the initialiser needs the folder, and members are destroyed
    // in reverse, so the store is gone before its folder is removed.
    std::unique_ptr<KeyValueStore> store = GetParam().make(dir);
};

TEST_P(KeyValueStoreTest, KeepsEachKeyAsWrittenAndRemoves) {
    // An absent key reads as empty, which must differ from a key whose text is empty: the first
    // awkward text is "" and has to be found below.
    EXPECT_FALSE(store->Read("missing"));
    const auto& texts = AwkwardTexts();
    // Everything is written before anything is read back, so a write that damages an earlier entry
    // shows up in the second loop.
    for (size_t i = 0; i < texts.size(); ++i) {
        // Awkward texts as keys too: they must not change what the query does.
        store->Write(texts[i], {Kind::String, texts[i]});
        store->Write("k" + std::to_string(i), {Kind::Float, texts[i]});
    }
    for (size_t i = 0; i < texts.size(); ++i) {
        // The kinds differ on purpose, String under the text itself and Float under "k" plus the
        // index, so a store that lost the kind would be noticed. The store does not check that a
        // Float's text is a number.
        auto asKey = store->Read(texts[i]);
        ASSERT_TRUE(asKey) << i;
        EXPECT_EQ(asKey->kind, Kind::String);
        EXPECT_EQ(asKey->text, texts[i]);
        auto asValue = store->Read("k" + std::to_string(i));
        ASSERT_TRUE(asValue) << i;
        EXPECT_EQ(asValue->kind, Kind::Float);
        EXPECT_EQ(asValue->text, texts[i]);
    }

    store->Write("k0", {Kind::Int, "12"});  // replaces value and kind
    EXPECT_EQ(store->Read("k0")->kind, Kind::Int);
    EXPECT_EQ(store->Read("k0")->text, "12");

    store->Remove("k0");
    EXPECT_FALSE(store->Read("k0"));
    EXPECT_TRUE(store->Read("k1"));
    // Removing an absent key is allowed and does nothing.
    store->Remove("never there");
    store->RemoveAll();
    EXPECT_FALSE(store->Read("k1"));
    EXPECT_FALSE(store->Read("plain"));
}

INSTANTIATE_TEST_SUITE_P(
    Stores, KeyValueStoreTest,
    ::testing::Values(StoreMaker{"Memory", [](const TempDir&) { return engine::NewMemoryStore(); }},
                      StoreMaker{"Sqlite", [](const TempDir& d) { return engine::OpenSqliteStore(d / "prefs.db"); }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the SQLite file

TEST(SqliteStore, SurvivesClosingAndReopeningInANewFolder) {
    TempDir dir;
    std::string path = dir / "a/b/prefs.db";  // folders made as needed
    {
        // The inner block ends the first store's life before the second one opens, so the reads
        // below can be answered only from the file.
        engine::LogCapture log;
        auto store = engine::OpenSqliteStore(path);
        store->Write("Coins", {Kind::Int, "250"});
        store->Write("Name", {Kind::String, "Вася"});
        store->Write("Gone", {Kind::String, "x"});
        store->Remove("Gone");
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    }
    auto store = engine::OpenSqliteStore(path);
    EXPECT_EQ(store->Read("Coins")->text, "250");
    EXPECT_EQ(store->Read("Coins")->kind, Kind::Int);
    EXPECT_EQ(store->Read("Name")->text, "Вася");
    EXPECT_FALSE(store->Read("Gone"));
}

TEST(SqliteStore, AWriteThatReturnedSurvivesTheProcessBeingKilled) {
    TempDir dir;
    std::string path = dir / "prefs.db";
    // This store is a temporary and closes at the end of the statement. No open SQLite connection
    // is therefore carried across the fork, which SQLite does not allow.
    engine::OpenSqliteStore(path)->Write("Old", {Kind::Int, "1"});

    RunAndKill([&] {
        auto store = engine::OpenSqliteStore(path);
        store->Write("Coins", {Kind::Int, "990"});
        store->Write("Name", {Kind::String, "Пётр"});
        store->Remove("Old");
        // Giving up ownership without destroying keeps the destructor from closing the database,
        // so the data must already have been made durable by the calls above.
        store.release();  // never closed
    });

    auto store = engine::OpenSqliteStore(path);
    ASSERT_TRUE(store->Read("Coins"));
    EXPECT_EQ(store->Read("Coins")->text, "990");
    EXPECT_EQ(store->Read("Name")->text, "Пётр");
    EXPECT_FALSE(store->Read("Old"));
}

TEST(SqliteStore, ADamagedOrUnopenableFileFallsBackToMemoryAndSaysSo) {
    TempDir dir;
    std::string garbage = dir / "garbage.db";
    // An SQLite file starts with a fixed text header; 4096 equal bytes have none, so the file
    // cannot be read as a database.
    WriteBytes(garbage, std::string(4096, '\x5a'));
    fs::create_directory(dir / "folder.db");

    for (const std::string& path : {garbage, dir / "folder.db"}) {
        // A new capture per path, so the error from the first one cannot satisfy the check for the
        // second.
        engine::LogCapture log;
        auto store = engine::OpenSqliteStore(path);
        ASSERT_TRUE(store) << path;
        EXPECT_TRUE(log.ContainsError()) << path;
        store->Write("k", {Kind::Int, "3"});  // the game still runs
        EXPECT_EQ(store->Read("k")->text, "3");
    }
    EXPECT_EQ(ReadBytes(garbage), std::string(4096, '\x5a'));  // left as it was
}

// ---- Prefs, through the engine's store

class PrefsTest : public ::testing::Test {
protected:
    TempDir dir;
    std::string path = dir / "prefs.db";
    // The Prefs functions take no store argument and work through this engine. Declared last, it
    // is destroyed first, before the folder under its store's file goes away.
    engine::Engine eng;
    void SetUp() override { eng.SetStore(engine::OpenSqliteStore(path)); }
    // The argument is evaluated first, so the new store is opened before SetStore replaces the old
    // one.
    void Reopen() { eng.SetStore(engine::OpenSqliteStore(path)); }
};

TEST_F(PrefsTest, ValuesSurviveReopening) {
    using namespace engine::Prefs;
    // The lowest int is written as a subtraction because 2147483648 does not fit an int literal.
    SetInt("Coins", -2147483647 - 1);
    SetFloat("Volume", 0.1f);
    SetFloat("Tiny", -3.5e-38f);
    SetString("Login", AwkwardTexts()[3]);
    Reopen();
    EXPECT_EQ(GetInt("Coins"), -2147483647 - 1);
    EXPECT_EQ(GetFloat("Volume"), 0.1f);  // exactly the same float
    EXPECT_EQ(GetFloat("Tiny"), -3.5e-38f);
    EXPECT_EQ(GetString("Login"), AwkwardTexts()[3]);
    // Decimals are kept in C-locale form.
    EXPECT_EQ(eng.store().Read("Volume")->text, "0.1");
}

TEST_F(PrefsTest, KindsDoNotMix) {
    using namespace engine::Prefs;
    SetString("s", "5");
    SetInt("i", 5);
    SetFloat("f", 5.0f);
    // The six checks cover both wrong getters for each of the three kinds. The text "5" would
    // parse as a number, so it is the stored kind that decides.
    EXPECT_EQ(GetInt("s", -1), -1);
    EXPECT_EQ(GetFloat("s", -1.0f), -1.0f);
    EXPECT_EQ(GetString("i", "def"), "def");
    EXPECT_EQ(GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(GetInt("f", -1), -1);
    EXPECT_EQ(GetString("f", "def"), "def");
    EXPECT_EQ(GetInt("missing", 7), 7);
    EXPECT_EQ(GetString("missing", "d"), "d");

    // A set replaces the kind.
    SetInt("s", 9);
    EXPECT_EQ(GetInt("s", -1), 9);
    EXPECT_EQ(GetString("s", "def"), "def");

    // Damaged texts of the right kind give the default too.
    eng.store().Write("badInt", {Kind::Int, "12abc"});
    eng.store().Write("badFloat", {Kind::Float, "1,5"});
    // A reader that stopped at the first odd character would give 12 and 1 here; the whole text
    // has to parse.
    EXPECT_EQ(GetInt("badInt", -1), -1);
    EXPECT_EQ(GetFloat("badFloat", -1.0f), -1.0f);
}

TEST_F(PrefsTest, HasKeyDeleteKeyDeleteAll) {
    using namespace engine::Prefs;
    SetInt("a", 1);
    SetString("b", "");
    EXPECT_TRUE(HasKey("a"));
    EXPECT_TRUE(HasKey("b"));  // an empty text is still a value
    EXPECT_FALSE(HasKey("c"));
    DeleteKey("a");
    EXPECT_FALSE(HasKey("a"));
    EXPECT_EQ(GetInt("a", 4), 4);
    DeleteAll();
    EXPECT_FALSE(HasKey("b"));
    // Opening the file again shows that DeleteAll reached it and did not just empty something held
    // in memory.
    Reopen();
    EXPECT_FALSE(HasKey("b"));
}

// ---- the protected store

const std::string kSecret = "Пароль-s3cr3t-'x'";
// A piece of kSecret in plain ASCII, so the log check finds a leak even where the Cyrillic around
// it is written in another form.
const std::string kSecretAscii = "s3cr3t";

bool LogMentions(const engine::LogCapture& log, const std::string& text) { return log.Contains(text); }

// The protected store itself: secret_store_test.cpp.

TEST(Secrets, ShorthandsUseTheEngineAndCopeWithoutAStore) {
    TempDir dir;
    engine::Engine eng;
    engine::LogCapture log;
    engine::Secrets::Set("password", kSecret);  // no store: nothing kept
    EXPECT_FALSE(engine::Secrets::Get("password"));
    // One warning in total for the Set and the Get above, not one for each.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);

    eng.SetSecrets(engine::OpenProtectedStore(dir.path()));
    engine::Secrets::Set("password", kSecret);
    EXPECT_EQ(engine::Secrets::Get("password"), kSecret);
    engine::Secrets::Remove("password");
    EXPECT_FALSE(engine::Secrets::Get("password"));
    // The capture has been open since before the first Set, so this covers the call without a
    // store as well as those with one.
    EXPECT_FALSE(LogMentions(log, kSecretAscii));
}

}  // namespace
