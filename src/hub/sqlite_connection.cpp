#include "hub/sqlite_connection.h"

#include <sqlite3.h>

#include "hub/result_store.h"

namespace fw::hub {
namespace {

struct CloseDatabase {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, CloseDatabase>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// How long a writer waits for another connection's transaction.
constexpr int kBusyMilliseconds = 10000;

class SqliteConnection : public SqlConnection {
public:
    explicit SqliteConnection(Database db) : db_(std::move(db)) {}

    std::vector<SqlRow> Query(const std::string& sql,
                              const std::vector<SqlValue>& params) override {
        sqlite3_stmt* raw = nullptr;
        // With a null tail pointer only the first statement in `sql` is compiled and any text
        // after it is ignored.
        if (sqlite3_prepare_v2(db_.get(), sql.c_str(), static_cast<int>(sql.size()), &raw,
                               nullptr) != SQLITE_OK) {
            Fail();
        }
        // Wrapped before binding, so a throw from Fail during binding or stepping still finalizes
        // the statement.
        Statement statement(raw);
        for (std::size_t i = 0; i < params.size(); ++i) {
            // SQLite numbers parameters from 1, so params[0] fills the first '?'.
            const int at = static_cast<int>(i) + 1;
            int rc = SQLITE_OK;
            if (const auto* n = std::get_if<std::int64_t>(&params[i])) {
                rc = sqlite3_bind_int64(raw, at, *n);
            } else if (const auto* d = std::get_if<double>(&params[i])) {
                rc = sqlite3_bind_double(raw, at, *d);
            } else {
                const std::string& text = std::get<std::string>(params[i]);
                // SQLITE_TRANSIENT makes SQLite copy the bytes when binding.
                rc = sqlite3_bind_text(raw, at, text.data(), static_cast<int>(text.size()),
                                       SQLITE_TRANSIENT);
            }
            if (rc != SQLITE_OK) {
                Fail();
            }
        }
        std::vector<SqlRow> rows;
        for (;;) {
            const int rc = sqlite3_step(raw);
            if (rc == SQLITE_DONE) {
                return rows;
            }
            if (rc != SQLITE_ROW) {
                Fail();
            }
            SqlRow row;
            const int columns = sqlite3_column_count(raw);
            for (int c = 0; c < columns; ++c) {
                // Numbers come back as SQLite's text form, which the store parses again; a NULL
                // gives a null pointer and becomes an empty string. sqlite3_column_text is called
                // before sqlite3_column_bytes so the size counts the text form.
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, c));
                const int size = sqlite3_column_bytes(raw, c);
                row.emplace_back(text ? std::string(text, static_cast<std::size_t>(size))
                                      : std::string());
            }
            rows.push_back(std::move(row));
        }
    }

    // IMMEDIATE: the write lock is taken at the start, so two writers queue
    // instead of one failing when it upgrades a read.
    void Begin() override { Query("BEGIN IMMEDIATE", {}); }
    void Commit() override { Query("COMMIT", {}); }
    void Rollback() noexcept override {
        // Runs through sqlite3_exec instead of Query so that it cannot throw; a failure, such as
        // no open transaction, is ignored.
        sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
    // The pool therefore keeps every SQLite connection handed back to it, up to its limit.
    bool Broken() const override { return false; }
    SqlDialect Dialect() const override { return SqlDialect::Sqlite; }

private:
    [[noreturn]] void Fail() {
        const int code = sqlite3_extended_errcode(db_.get());
        const std::string message = sqlite3_errmsg(db_.get());
        if (code == SQLITE_CONSTRAINT_UNIQUE || code == SQLITE_CONSTRAINT_PRIMARYKEY) {
            throw UniqueViolation(message);
        }
        // The low byte is the primary code, so for example an extended I/O error code reduces to
        // SQLITE_IOERR.
        if ((code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_IOERR ||
            (code & 0xff) == SQLITE_FULL || (code & 0xff) == SQLITE_CANTOPEN) {
            throw StoreUnavailable("the database file cannot be used: " + message);
        }
        throw std::runtime_error("database: " + message);
    }

    Database db_;
};

}  // namespace

std::unique_ptr<SqlConnection> OpenSqlite(const std::string& path) {
    sqlite3* raw = nullptr;
    const int rc =
        sqlite3_open_v2(path.c_str(), &raw,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // sqlite3_open_v2 can return a handle even when it fails, so it is wrapped first and closed on
    // either path.
    Database db(raw);
    if (rc != SQLITE_OK) {
        throw StoreUnavailable("the database " + path + " cannot be opened: " +
                               (raw ? sqlite3_errmsg(raw) : "out of memory"));
    }
    // Locked tables are retried for up to 10 s before SQLITE_BUSY reaches Fail.
    sqlite3_busy_timeout(db.get(), kBusyMilliseconds);
    auto connection = std::make_unique<SqliteConnection>(std::move(db));
    // WAL: readers see the last commit while a writer works. synchronous=FULL:
    // a result answered as stored survives the machine losing power.
    connection->Query("PRAGMA journal_mode=WAL", {});
    connection->Query("PRAGMA synchronous=FULL", {});
    // The default page cache of 2 MiB rereads a large database's indexes from
    // the file for every count of the list; 16 MiB keeps their upper levels.
    connection->Query("PRAGMA cache_size=-16384", {});
    return connection;
}

}  // namespace fw::hub
