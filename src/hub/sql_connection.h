#pragma once
// One connection to a database, as the shared statements of the store need
// it: parameterised statements with `?` placeholders, rows as texts, and
// transactions. SQLite and PostgreSQL each implement it.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace fw::hub {

using SqlValue = std::variant<std::int64_t, double, std::string>;
using SqlRow = std::vector<std::string>;

// A unique constraint refused a row: another writer stored it first.
class UniqueViolation : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class SqlDialect { Sqlite, Postgres };

class SqlConnection {
public:
    virtual ~SqlConnection() = default;
    // Throws StoreUnavailable when the database is gone, UniqueViolation on a
    // duplicate key, std::runtime_error otherwise.
    virtual std::vector<SqlRow> Query(const std::string& sql,
                                      const std::vector<SqlValue>& params = {}) = 0;
    // The same for a statement the caller runs again and again: a database
    // that can keeps it parsed and planned on this connection, keyed by its
    // text, so later runs only send the values. Only for a statement whose
    // text comes from a small set (the upload's own), since each text is kept.
    virtual std::vector<SqlRow> QueryPrepared(const std::string& sql,
                                              const std::vector<SqlValue>& params = {}) {
        return Query(sql, params);
    }
    virtual void Begin() = 0;
    virtual void Commit() = 0;
    virtual void Rollback() noexcept = 0;
    // The connection can no longer be used and must be dropped.
    virtual bool Broken() const = 0;
    virtual SqlDialect Dialect() const = 0;
};

}  // namespace fw::hub
