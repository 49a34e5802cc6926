/*
 * Turns SQLite result codes into DatabaseError and ties the connection, statements and
 * transactions to object lifetimes. A Statement is prepared on construction, bound, then stepped,
 * and its column reads refer to the row the last Step reached. A Transaction works on the whole
 * connection, so statements run through the same Database between its construction and Commit
 * belong to it.
 */
#include "localservice/database.h"

namespace localservice {

namespace {
// sqlite3_errmsg describes the latest call on the connection, so call this before any other SQLite
// call.
[[noreturn]] void Fail(sqlite3* db, std::string_view what) {
    throw DatabaseError(std::string(what) + ": " + sqlite3_errmsg(db));
}
}  // namespace

Statement::Statement(sqlite3* db, std::string_view sql) : db_(db) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &raw, nullptr) != SQLITE_OK) {
        Fail(db, "prepare");
    }
    stmt_.reset(raw);
}

Statement& Statement::Bind(int index, std::int64_t value) {
    if (sqlite3_bind_int64(stmt_.get(), index, value) != SQLITE_OK) Fail(db_, "bind");
    return *this;
}

Statement& Statement::Bind(int index, double value) {
    if (sqlite3_bind_double(stmt_.get(), index, value) != SQLITE_OK) Fail(db_, "bind");
    return *this;
}

Statement& Statement::Bind(int index, std::string_view value) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's text may be gone before Step.
    if (sqlite3_bind_text(stmt_.get(), index, value.data(), static_cast<int>(value.size()),
                          SQLITE_TRANSIENT) != SQLITE_OK) {
        Fail(db_, "bind");
    }
    return *this;
}

Statement& Statement::Bind(int index, Null) {
    if (sqlite3_bind_null(stmt_.get(), index) != SQLITE_OK) Fail(db_, "bind");
    return *this;
}

bool Statement::Step() {
    const int rc = sqlite3_step(stmt_.get());
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    Fail(db_, "step");
}

void Statement::Run() {
    while (Step()) {
    }
}

std::int64_t Statement::Int(int column) const {
    return sqlite3_column_int64(stmt_.get(), column);
}

double Statement::Real(int column) const {
    return sqlite3_column_double(stmt_.get(), column);
}

std::string Statement::Text(int column) const {
    const auto* text = sqlite3_column_text(stmt_.get(), column);
    // Asked after sqlite3_column_text, which may convert the value and so change its byte length.
    const int size = sqlite3_column_bytes(stmt_.get(), column);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size))
                : std::string();
}

bool Statement::IsNull(int column) const {
    return sqlite3_column_type(stmt_.get(), column) == SQLITE_NULL;
}

Database::Database(const std::string& path) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Owned before the check because a failed open can still return a handle that must be closed.
    db_.reset(raw);
    if (rc != SQLITE_OK) Fail(raw, "open " + path);
    sqlite3_busy_timeout(raw, 5000);
    // SQLite keeps this setting per connection, so it is needed on each open.
    Exec("PRAGMA foreign_keys = ON");
    Exec("PRAGMA journal_mode = WAL");
}

void Database::Exec(std::string_view sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_.get(), std::string(sql).c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw DatabaseError("exec: " + message);
    }
}

std::int64_t Database::LastInsertId() const {
    return sqlite3_last_insert_rowid(db_.get());
}

Transaction::Transaction(Database& db) : db_(db) {
    // IMMEDIATE takes the write lock now rather than at the first write.
    db_.Exec("BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
    if (!done_) {
        try {
            db_.Exec("ROLLBACK");
        } catch (const DatabaseError&) {
        }
    }
}

void Transaction::Commit() {
    db_.Exec("COMMIT");
    // Reached only if COMMIT succeeded; otherwise the destructor attempts the rollback.
    done_ = true;
}

}  // namespace localservice
