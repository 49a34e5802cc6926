#pragma once
// A thin RAII layer over SQLite. Values reach SQL only through bound parameters.
#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace localservice {

struct DatabaseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A NULL bound or read.
struct Null {};

class Statement {
  public:
    Statement(sqlite3* db, std::string_view sql);

    Statement& Bind(int index, std::int64_t value);
    Statement& Bind(int index, int value) { return Bind(index, static_cast<std::int64_t>(value)); }
    Statement& Bind(int index, double value);
    Statement& Bind(int index, std::string_view value);
    Statement& Bind(int index, const std::string& value) { return Bind(index, std::string_view(value)); }
    Statement& Bind(int index, const char* value) { return Bind(index, std::string_view(value)); }
    Statement& Bind(int index, Null);
    template <typename T>
    Statement& Bind(int index, const std::optional<T>& value) {
        return value ? Bind(index, *value) : Bind(index, Null{});
    }

    // Binds a named parameter (":agent"); a name the statement does not use is skipped, so one set
    // of values can serve statements that use only some of them.
    template <typename T>
    Statement& BindName(const char* name, const T& value) {
        const int index = sqlite3_bind_parameter_index(stmt_.get(), name);
        return index ? Bind(index, value) : *this;
    }

    // Binds the arguments to parameters 1, 2, ...
    template <typename... Args>
    Statement& BindAll(const Args&... args) {
        int index = 0;
        (Bind(++index, args), ...);
        return *this;
    }

    // Advances to the next row; false when done.
    bool Step();
    // Runs a statement that returns no rows.
    void Run();

    std::int64_t Int(int column) const;
    double Real(int column) const;
    std::string Text(int column) const;
    bool IsNull(int column) const;

  private:
    struct Finalize {
        void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
    };
    sqlite3* db_;
    std::unique_ptr<sqlite3_stmt, Finalize> stmt_;
};

class Database {
  public:
    explicit Database(const std::string& path);

    // Statements without parameters: the schema.
    void Exec(std::string_view sql);

    template <typename... Args>
    Statement Query(std::string_view sql, const Args&... args) {
        Statement s(db_.get(), sql);
        s.BindAll(args...);
        return s;
    }
    template <typename... Args>
    void Run(std::string_view sql, const Args&... args) {
        Query(sql, args...).Run();
    }
    // First column of the first row, 0 when there is no row.
    template <typename... Args>
    std::int64_t Count(std::string_view sql, const Args&... args) {
        Statement s = Query(sql, args...);
        return s.Step() ? s.Int(0) : 0;
    }

    std::int64_t LastInsertId() const;

  private:
    struct Close {
        void operator()(sqlite3* db) const { sqlite3_close(db); }
    };
    std::unique_ptr<sqlite3, Close> db_;
};

// BEGIN ... COMMIT, rolled back when left by an exception.
class Transaction {
  public:
    explicit Transaction(Database& db);
    ~Transaction();
    void Commit();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

  private:
    Database& db_;
    bool done_ = false;
};

}  // namespace localservice
