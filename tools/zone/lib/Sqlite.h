#pragma once
// A thin owner of SQLite handles for the zone store: a connection and its prepared statements, each error a
// StoreError carrying SQLite's own message. Only the store and its writer use it.
#include <sqlite3.h>

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace vt::zone {

class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One bound value of a statement.
using SqlValue = std::variant<std::monostate, int64_t, double, std::string, std::vector<uint8_t>>;

// One write of a transaction: a statement and its values, run by whichever connection commits it.
struct SqlWrite {
    const char* sql;  // a literal: statements are cached by it
    std::vector<SqlValue> values;
    // An update that finds no row runs this instead, with the same values (numbered parameters bind both).
    const char* orElse = nullptr;
};

class SqlStatement {
public:
    SqlStatement(sqlite3* db, const char* sql);
    ~SqlStatement();
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;

    SqlStatement& bind(int index, const SqlValue& v);  // 1-based, as SQLite counts
    void bindAll(const std::vector<SqlValue>& values);
    // Steps once: true for a row, false when done; throws on an error.
    bool step();
    void reset();
    int64_t integer(int col) const { return sqlite3_column_int64(s_, col); }
    double real(int col) const { return sqlite3_column_double(s_, col); }
    std::string text(int col) const;
    std::vector<uint8_t> blob(int col) const;

private:
    sqlite3* db_;
    sqlite3_stmt* s_ = nullptr;
};

class SqlDb {
public:
    // How a file is opened: only read (nothing in it or beside it is changed, not even at the close), read and
    // written, or made when missing.
    enum class Mode { Read, Write, Create };
    // Opens an existing or new database file; throws StoreError naming the path.
    SqlDb(const std::string& path, Mode mode);
    SqlDb(const std::string& path, bool create) : SqlDb(path, create ? Mode::Create : Mode::Write) {}
    ~SqlDb();
    SqlDb(const SqlDb&) = delete;
    SqlDb& operator=(const SqlDb&) = delete;

    sqlite3* handle() const { return db_; }
    const std::string& path() const { return path_; }
    void exec(const std::string& sql);
    // The cached statement of that literal, reset for a new use.
    SqlStatement& statement(const char* sql);
    void run(const SqlWrite& w);
    std::string error() const { return sqlite3_errmsg(db_); }

private:
    std::string path_;
    sqlite3* db_ = nullptr;
    std::map<const char*, std::unique_ptr<SqlStatement>> cache_;
};

}  // namespace vt::zone
