// The settings store: one SQLite file in the player's data folder, or a map in memory.
#include <filesystem>
#include <map>

#include "engine/runtime/Log.h"
#include "engine/store/Prefs.h"
#include "engine/store/Profile.h"
#include "engine/store/Sqlite.h"

namespace engine {
namespace {

using Kind = KeyValueStore::Kind;

// Kinds as stored in the file; the numbers are part of the file format.
int KindCode(Kind kind) {
    // No default case, so a compiler can warn when a new Kind is not handled. The return after the
    // switch covers a value outside the enum.
    switch (kind) {
        case Kind::Int: return 0;
        case Kind::Float: return 1;
        case Kind::String: return 2;
    }
    return 2;
}

// The reverse of KindCode; the two must be changed together. An unknown number gives nullopt
// rather than a guess, and SqliteStore::Read then treats the key as absent.
std::optional<Kind> KindFromCode(int code) {
    switch (code) {
        case 0: return Kind::Int;
        case 1: return Kind::Float;
        case 2: return Kind::String;
        default: return std::nullopt;
    }
}

// Keeps the kind and the text exactly as given, for this run only. It stands in when the file
// cannot be used, so it must answer a missing key as SqliteStore does, with nullopt.
class MemoryStore : public KeyValueStore {
public:
    std::optional<Value> Read(const std::string& key) const override {
        auto it = values_.find(key);
        if (it == values_.end()) return std::nullopt;
        return it->second;
    }
    void Write(const std::string& key, const Value& value) override { values_[key] = value; }
    void Remove(const std::string& key) override { values_.erase(key); }
    void RemoveAll() override { values_.clear(); }

private:
    std::map<std::string, Value> values_;
};

class SqliteStore : public KeyValueStore {
public:
    // Opens the file; false (with `error`) when it cannot be used.
    bool Open(const std::string& path, std::string& error) {
        // SQLite would take an empty path as a request for a temporary database, and the settings
        // would be lost on closing.
        if (path.empty()) {
            error = "no path given";
            return false;
        }
        std::error_code ec;
        auto parent = std::filesystem::path(path).parent_path();
        // A bare file name such as "prefs.db" has no parent, and creating an empty path would be
        // an error. A folder that already exists is not an error.
        if (!parent.empty()) std::filesystem::create_directories(parent, ec);
        if (ec) {
            error = "cannot create folder " + parent.string() + ": " + ec.message();
            return false;
        }
        // Private from the first byte; SQLite gives its journal files the same mode.
        if (path != ":memory:") MakePrivateFile(path);
        if (!db_.Open(path, error)) return false;
        // WAL with full sync: each autocommitted statement is on disk when it returns.
        if (!db_.Exec("PRAGMA journal_mode=WAL", error) || !db_.Exec("PRAGMA synchronous=FULL", error) ||
            !db_.Exec("CREATE TABLE IF NOT EXISTS prefs ("
                      "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value TEXT NOT NULL)",
                      error))
            return false;
        // Prepared once the table exists, and then reused for each call. The parameter numbers
        // must match the bind calls below.
        read_ = sqlite::Statement(db_.get(), "SELECT kind, value FROM prefs WHERE key = ?1");
        write_ = sqlite::Statement(db_.get(), "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)");
        remove_ = sqlite::Statement(db_.get(), "DELETE FROM prefs WHERE key = ?1");
        removeAll_ = sqlite::Statement(db_.get(), "DELETE FROM prefs");
        if (!read_.ok() || !write_.ok() || !remove_.ok() || !removeAll_.ok()) {
            error = db_.LastError();
            return false;
        }
        // Fail names this path in its messages. It is set only on success, as errors during
        // opening go back through `error`.
        path_ = path;
        return true;
    }

    // A missing key, an unknown kind and a failed read all give nullopt. The last two are logged,
    // the first is not.
    std::optional<Value> Read(const std::string& key) const override {
        read_.Reset();
        read_.BindText(1, key);
        int rc = read_.Step();
        std::optional<Value> out;
        if (rc == SQLITE_ROW) {
            if (auto kind = KindFromCode(read_.ColumnInt(0)))
                out = Value{*kind, read_.ColumnBytes(1)};
            else
                LogWarning("settings store: key \"" + key + "\" holds an unknown kind; ignored");
        } else if (rc != SQLITE_DONE) {
            Fail("read");
        }
        // Ends the read, so this connection does not hold on to an old view of the file. The value
        // has been copied out by then.
        read_.Reset();
        return out;
    }

    // Replaces the whole row, so a key can change its kind: Float "0.5" is stored as kind 1 with
    // text "0.5", and a later String write to the same key leaves just kind 2. A failure is logged
    // and the caller is not told.
    void Write(const std::string& key, const Value& value) override {
        write_.Reset();
        write_.BindText(1, key);
        write_.BindInt(2, KindCode(value.kind));
        write_.BindText(3, value.text);
        if (write_.Step() != SQLITE_DONE) Fail("write");
        write_.Reset();
    }

    void Remove(const std::string& key) override {
        remove_.Reset();
        remove_.BindText(1, key);
        // A key that is not there also ends in SQLITE_DONE, so removing it twice logs nothing.
        if (remove_.Step() != SQLITE_DONE) Fail("delete");
        remove_.Reset();
    }

    void RemoveAll() override {
        removeAll_.Reset();
        if (removeAll_.Step() != SQLITE_DONE) Fail("clear");
        removeAll_.Reset();
    }

private:
    // Must be called before the statement is reset or another call is made, since LastError
    // describes the latest call on the connection.
    void Fail(const char* what) const {
        LogError(std::string("settings store: ") + what + " failed in " + path_ + ": " + db_.LastError());
    }

    // Declared before the statements so that it is destroyed after them.
    sqlite::Database db_;
    // Statements are reused; Reset() keeps them usable from const reads.
    mutable sqlite::Statement read_, write_, remove_, removeAll_;
    std::string path_;
};

}  // namespace

// Never returns null: if the file cannot be opened, the error is logged and an empty memory store
// takes its place. Settings already in the file are then not visible in this run.
std::unique_ptr<KeyValueStore> OpenSqliteStore(const std::string& path) {
    auto store = std::make_unique<SqliteStore>();
    std::string error;
    if (store->Open(path, error)) return store;
    LogError("settings store " + path + " cannot be used (" + error +
             "); settings are kept in memory for this run only");
    return NewMemoryStore();
}

std::unique_ptr<KeyValueStore> NewMemoryStore() { return std::make_unique<MemoryStore>(); }

}  // namespace engine
