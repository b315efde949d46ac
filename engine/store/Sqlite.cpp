/*
 * Wraps SQLite's connection and prepared statements so that their handles are released on
 * destruction. A Database is opened first, and Statements are prepared on its handle. Each use
 * then runs Reset, binds, Step, column reads and Reset again. Failures come back as false or as a
 * result code, with the text in `error` or from LastError, and nothing here throws or logs by
 * itself.
 */
#include "engine/store/Sqlite.h"

namespace engine::sqlite {

Statement::Statement(sqlite3* db, const char* sql) {
    // A failed prepare leaves a null handle, so ok() is false and Step reports misuse.
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

Statement& Statement::operator=(Statement&& o) noexcept {
    // The old statement is finalized before the new one is taken over; without the self-check that
    // would destroy the very handle being kept.
    if (this != &o) {
        sqlite3_finalize(stmt_);
        stmt_ = o.stmt_;
        o.stmt_ = nullptr;
    }
    return *this;
}

bool Statement::BindText(int index, std::string_view text) {
    return sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) ==
           SQLITE_OK;
}

bool Statement::BindBlob(int index, std::string_view bytes) {
    // A zero-length blob must still be a blob, not NULL.
    if (bytes.empty()) return sqlite3_bind_zeroblob(stmt_, index, 0) == SQLITE_OK;
    return sqlite3_bind_blob(stmt_, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT) ==
           SQLITE_OK;
}

bool Statement::BindInt(int index, int value) { return sqlite3_bind_int(stmt_, index, value) == SQLITE_OK; }

// SQLITE_MISUSE is neither ROW nor DONE, so callers treat an unprepared statement as an error.
int Statement::Step() { return stmt_ ? sqlite3_step(stmt_) : SQLITE_MISUSE; }

void Statement::Reset() {
    if (!stmt_) return;
    // sqlite3_reset repeats the error of the last step, which the caller has already seen, so it
    // is ignored. Reset alone keeps the bound values, hence the separate clearing.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

// Copies, since SQLite's pointer is good only until the next step or reset. NULL and an empty
// value both give an empty string.
std::string Statement::ColumnBytes(int column) const {
    const void* data = sqlite3_column_blob(stmt_, column);
    int size = sqlite3_column_bytes(stmt_, column);
    if (!data || size <= 0) return {};
    return std::string(static_cast<const char*>(data), static_cast<size_t>(size));
}

int Statement::ColumnInt(int column) const { return sqlite3_column_int(stmt_, column); }

Database::~Database() { Close(); }

void Database::Close() {
    // With close_v2, statements not yet finalized delay the real closing instead of making it
    // fail.
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool Database::Open(const std::string& path, std::string& error) {
    Close();
    int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails. Its message must be read
        // before Close releases it.
        error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        Close();
        return false;
    }
    sqlite3_extended_result_codes(db_, 1);
    // Another instance of the game may hold the file for a moment.
    sqlite3_busy_timeout(db_, 2000);
    // Reading the schema is what finds a file that is not a database.
    if (!Exec("SELECT count(*) FROM sqlite_master", error)) {
        Close();
        return false;
    }
    return true;
}

bool Database::Exec(const char* sql, std::string& error) {
    char* msg = nullptr;
    int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &msg);
    if (rc != SQLITE_OK) {
        // The message is copied before it is freed, as SQLite allocated it.
        error = msg ? msg : sqlite3_errstr(rc);
        sqlite3_free(msg);
        return false;
    }
    return true;
}

std::string Database::LastError() const { return db_ ? sqlite3_errmsg(db_) : "database not open"; }

}  // namespace engine::sqlite
