#pragma once
// Small RAII helpers over SQLite, shared by the settings store and the
// protected store. Internal to engine/store.
#include <sqlite3.h>

#include <string>
#include <string_view>

namespace engine::sqlite {

class Statement {
public:
    Statement() = default;
    Statement(sqlite3* db, const char* sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement(Statement&& o) noexcept : stmt_(o.stmt_) { o.stmt_ = nullptr; }
    Statement& operator=(Statement&& o) noexcept;

    bool ok() const { return stmt_ != nullptr; }
    // Bound parameters are 1-based; text and blobs are copied.
    bool BindText(int index, std::string_view text);
    bool BindBlob(int index, std::string_view bytes);
    bool BindInt(int index, int value);
    int Step();  // SQLITE_ROW, SQLITE_DONE or an error code
    void Reset();
    std::string ColumnBytes(int column) const;
    int ColumnInt(int column) const;

private:
    sqlite3_stmt* stmt_ = nullptr;
};

class Database {
public:
    Database() = default;
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens (creating if needed) and checks that the file really is a database.
    // On failure returns false and fills `error`.
    bool Open(const std::string& path, std::string& error);
    bool Exec(const char* sql, std::string& error);
    std::string LastError() const;
    sqlite3* get() const { return db_; }
    void Close();

private:
    sqlite3* db_ = nullptr;
};

}  // namespace engine::sqlite
