/*
 * Prepares, binds and steps SQLite statements, and turns a failed open, prepare, bind, step or
 * exec into a StoreError. A write goes through SqlDb::run, which takes its statement from the
 * connection's cache, binds the values by position, steps to the end and resets. Column reads hold
 * only after a step() that returned true.
 */
#include "Sqlite.h"

namespace vt::zone {

SqlStatement::SqlStatement(sqlite3* db, const char* sql) : db_(db) {
    if (sqlite3_prepare_v2(db, sql, -1, &s_, nullptr) != SQLITE_OK)
        throw StoreError(std::string("cannot prepare \"") + sql + "\": " + sqlite3_errmsg(db));
}

SqlStatement::~SqlStatement() { sqlite3_finalize(s_); }

SqlStatement& SqlStatement::bind(int index, const SqlValue& v) {
    int rc = SQLITE_OK;
    // An empty blob is bound with a non-null pointer, because SQLite stores NULL for a null one
    // and the vector's data() may be null.
    if (std::holds_alternative<std::monostate>(v)) rc = sqlite3_bind_null(s_, index);
    else if (auto* i = std::get_if<int64_t>(&v)) rc = sqlite3_bind_int64(s_, index, *i);
    else if (auto* d = std::get_if<double>(&v)) rc = sqlite3_bind_double(s_, index, *d);
    else if (auto* t = std::get_if<std::string>(&v))
        rc = sqlite3_bind_text(s_, index, t->data(), int(t->size()), SQLITE_TRANSIENT);
    else if (auto* b = std::get_if<std::vector<uint8_t>>(&v))
        rc = sqlite3_bind_blob(s_, index, b->empty() ? "" : static_cast<const void*>(b->data()), int(b->size()),
                               SQLITE_TRANSIENT);
    if (rc != SQLITE_OK) throw StoreError(std::string("cannot bind a value: ") + sqlite3_errmsg(db_));
    return *this;
}

void SqlStatement::bindAll(const std::vector<SqlValue>& values) {
    for (size_t i = 0; i < values.size(); ++i) bind(int(i) + 1, values[i]);
}

bool SqlStatement::step() {
    int rc = sqlite3_step(s_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // The message is copied before the reset, since a later call on the connection may replace it.
    std::string why = sqlite3_errmsg(db_);
    sqlite3_reset(s_);
    throw StoreError(why);
}

void SqlStatement::reset() {
    sqlite3_reset(s_);
    // sqlite3_reset keeps the bindings, so without this an unbound parameter would reuse the value
    // of the last use.
    sqlite3_clear_bindings(s_);
}

std::string SqlStatement::text(int col) const {
    const auto* p = sqlite3_column_text(s_, col);
    // The text is fetched before its length, as sqlite3_column_bytes then counts the converted
    // UTF-8; NULL reads as an empty string.
    return p ? std::string(reinterpret_cast<const char*>(p), size_t(sqlite3_column_bytes(s_, col))) : std::string();
}

std::vector<uint8_t> SqlStatement::blob(int col) const {
    const auto* p = static_cast<const uint8_t*>(sqlite3_column_blob(s_, col));
    return p ? std::vector<uint8_t>(p, p + sqlite3_column_bytes(s_, col)) : std::vector<uint8_t>();
}

SqlDb::SqlDb(const std::string& path, Mode mode) : path_(path) {
    const int flags = SQLITE_OPEN_NOMUTEX | (mode == Mode::Read ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) |
                      (mode == Mode::Create ? SQLITE_OPEN_CREATE : 0);
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
        // A failed open can still leave a handle, and the destructor does not run when the
        // constructor throws.
        sqlite3_close(db_);
        db_ = nullptr;
        throw StoreError("store " + path + " cannot be opened: " + why);
    }
    sqlite3_extended_result_codes(db_, 1);
    // A reader leaves the log as it found it: the last connection's close would otherwise fold it in.
    if (mode == Mode::Read) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // The writer and the reader are two connections of one file: one waits for the other's lock, not fails.
    sqlite3_busy_timeout(db_, 10'000);
}

SqlDb::~SqlDb() {
    // Statements are finalized first, since sqlite3_close refuses a connection that still has
    // some.
    cache_.clear();
    sqlite3_close(db_);
}

void SqlDb::exec(const std::string& sql) {
    char* err = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        std::string why = err ? err : sqlite3_errmsg(db_);
        sqlite3_free(err);
        throw StoreError(why);
    }
}

SqlStatement& SqlDb::statement(const char* sql) {
    auto& s = cache_[sql];
    if (!s) s = std::make_unique<SqlStatement>(db_, sql);
    s->reset();
    return *s;
}

void SqlDb::run(const SqlWrite& w) {
    SqlStatement& s = statement(w.sql);
    s.bindAll(w.values);
    while (s.step()) {
    }
    s.reset();
    // An UPDATE that matches no row leaves 0 changes, so orElse runs with the same values; the
    // nested write has no orElse, so this goes one level deep at most.
    if (w.orElse && sqlite3_changes(db_) == 0) run({w.orElse, w.values});
}

}  // namespace vt::zone
