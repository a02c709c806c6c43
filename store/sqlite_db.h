#pragma once
// A thin hold on one SQLite database: opening it, running statements with
// bound values, and transactions that roll back unless committed. Every
// SQLite failure (a locked, full or damaged database) becomes a StoreError
// carrying SQLite's own words, for the command to show and stop on.

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace zentrik::store {

class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Statement;

class Database {
public:
    // ReadOnly looks without changing a byte: no journal switched, nothing written.
    enum class Mode { Create, OpenExisting, ReadOnly };
    Database(const std::filesystem::path& path, Mode mode);
    ~Database();
    Database(Database&& other) noexcept : db_(other.db_), path_(std::move(other.path_)) { other.db_ = nullptr; }
    Database& operator=(Database&&) = delete;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void execute(std::string_view sql);
    Statement prepare(std::string_view sql);
    int64_t lastInsertId() const;
    int changes() const;
    [[noreturn]] void fail(std::string_view what) const;

private:
    void configure();
    sqlite3* db_ = nullptr;
    std::filesystem::path path_;
};

// One statement; bind parameters are numbered from 1, columns from 0.
class Statement {
public:
    Statement(Database& db, sqlite3_stmt* stmt) : db_(&db), stmt_(stmt) {}
    ~Statement();
    Statement(Statement&& other) noexcept : db_(other.db_), stmt_(other.stmt_) { other.stmt_ = nullptr; }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement& operator=(Statement&&) = delete;

    Statement& bind(int index, int64_t value);
    Statement& bind(int index, double value);
    Statement& bind(int index, std::string_view text);
    Statement& bindBlob(int index, std::string_view bytes);
    // Steps once: true while there is a row to read.
    bool step();
    // Runs a statement that returns no rows.
    void run();
    void reset();
    int64_t integer(int column) const;
    double real(int column) const;
    std::string text(int column) const;

private:
    Database* db_;
    sqlite3_stmt* stmt_;
};

// BEGIN IMMEDIATE ... COMMIT; the destructor rolls back what was not committed.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Database& db_;
    bool open_ = true;
};

}  // namespace zentrik::store
