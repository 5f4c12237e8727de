/*
 * Implements SqlConnection over libpqxx. Values go to the server as text parameters, and rows come
 * back as texts with NULL read as an empty string. Each statement runs in the pqxx::work that
 * Begin opened, or alone in a nontransaction when none is open. Library failures are turned into
 * UniqueViolation, StoreUnavailable (which also marks the connection broken) or
 * std::runtime_error. NumberedPlaceholders rewrites the shared `?` statements into PostgreSQL's $n
 * form, both for plain and for prepared statements.
 */
#include "hub/postgres_connection.h"

#include <pqxx/pqxx>
#include <unordered_map>

#include "hub/result_store.h"

namespace fw::hub {
namespace {

// Keeps the order of the parameters, so $1 binds params[0]; doubles go through pqxx::to_string and
// integers through std::to_string.
std::vector<std::string> TextsOf(const std::vector<SqlValue>& params) {
    std::vector<std::string> texts;
    texts.reserve(params.size());
    for (const SqlValue& value : params) {
        if (const auto* n = std::get_if<std::int64_t>(&value)) {
            texts.push_back(std::to_string(*n));
        } else if (const auto* d = std::get_if<double>(&value)) {
            texts.push_back(pqxx::to_string(*d));
        } else {
            texts.push_back(std::get<std::string>(value));
        }
    }
    return texts;
}

// NULL and an empty text both become "", so callers cannot tell them apart.
std::vector<SqlRow> RowsOf(const pqxx::result& result) {
    std::vector<SqlRow> rows;
    rows.reserve(result.size());
    for (const auto& row : result) {
        SqlRow out;
        out.reserve(row.size());
        for (const auto& field : row) {
            out.emplace_back(field.is_null() ? std::string() : field.c_str());
        }
        rows.push_back(std::move(out));
    }
    return rows;
}

class PostgresConnection : public SqlConnection {
public:
    explicit PostgresConnection(const std::string& connectionString)
        : connection_(connectionString) {}

    std::vector<SqlRow> Query(const std::string& sql,
                              const std::vector<SqlValue>& params) override {
        const std::vector<std::string> texts = TextsOf(params);
        // The lambda captures `texts` by reference, which holds because Run calls it before
        // returning.
        return Run([&](pqxx::transaction_base& t) {
            return t.exec_params(NumberedPlaceholders(sql),
                                 pqxx::prepare::make_dynamic_params(texts));
        });
    }

    std::vector<SqlRow> QueryPrepared(const std::string& sql,
                                      const std::vector<SqlValue>& params) override {
        const std::vector<std::string> texts = TextsOf(params);
        return Run([&](pqxx::transaction_base& t) {
            return t.exec_prepared(PreparedName(sql), pqxx::prepare::make_dynamic_params(texts));
        });
    }

    // A failure to open a transaction marks the connection broken, so the store drops it and
    // connects afresh.
    void Begin() override {
        try {
            work_ = std::make_unique<pqxx::work>(connection_);
        } catch (const pqxx::failure& e) {
            broken_ = true;
            throw StoreUnavailable(std::string("the database is unreachable: ") + e.what());
        }
    }

    // work_ is reset on both paths, so the next Begin always starts a new transaction.
    void Commit() override {
        try {
            work_->commit();
            work_.reset();
        } catch (const pqxx::failure& e) {
            // In doubt as well: the client sends again and learns "already stored".
            work_.reset();
            broken_ = true;
            throw StoreUnavailable(std::string("the database did not confirm: ") + e.what());
        }
    }

    // It must not throw: a failed abort only marks the connection broken, and work_ is released
    // either way.
    void Rollback() noexcept override {
        try {
            if (work_) {
                work_->abort();
            }
        } catch (...) {
            broken_ = true;
        }
        work_.reset();
    }

    // The connection counts as broken when an earlier failure set broken_ or when libpq reports it
    // closed.
    bool Broken() const override { return broken_ || !connection_.is_open(); }
    SqlDialect Dialect() const override { return SqlDialect::Postgres; }

private:
    // The statement's name on this connection, declared on first use. The
    // server parses and plans it once; a connection that breaks is dropped
    // with its names.
    const std::string& PreparedName(const std::string& sql) {
        auto found = prepared_.find(sql);
        if (found == prepared_.end()) {
            // Names run fw_0, fw_1, … in order of first use on this connection. The entry is added
            // only after prepare succeeds, so a failed prepare leaves nothing behind. PreparedName
            // is called inside Run, so its errors are turned into the store's errors as well.
            std::string name = "fw_" + std::to_string(prepared_.size());
            connection_.prepare(name, NumberedPlaceholders(sql));
            found = prepared_.emplace(sql, std::move(name)).first;
        }
        return found->second;
    }

    // Runs `exec` in the open transaction, or on its own when there is none
    // (the statement then commits by itself), and turns the library's
    // failures into the store's.
    template <class Exec>
    std::vector<SqlRow> Run(Exec exec) {
        try {
            if (work_) {
                return RowsOf(exec(*work_));
            }
            // With no open transaction, the statement runs on its own and its effect stays at
            // once.
            pqxx::nontransaction once(connection_);
            return RowsOf(exec(once));
        } catch (const pqxx::unique_violation& e) {
            throw UniqueViolation(e.what());
        } catch (const pqxx::broken_connection& e) {
            broken_ = true;
            throw StoreUnavailable(std::string("the database is unreachable: ") + e.what());
        } catch (const pqxx::sql_error& e) {
            // Class 08 (connection) and 57 (operator intervention: the server shuts down).
            const std::string state = e.sqlstate();
            // For example, SQLSTATE 57P01 or 08006 makes the store unavailable, while a syntax
            // error becomes a std::runtime_error. A closed connection counts as unavailable
            // whatever the state is.
            if (state.rfind("08", 0) == 0 || state.rfind("57", 0) == 0 || !connection_.is_open()) {
                broken_ = true;
                throw StoreUnavailable(std::string("the database is unreachable: ") + e.what());
            }
            throw std::runtime_error(std::string("database: ") + e.what());
        }
    }

    pqxx::connection connection_;
    std::unique_ptr<pqxx::work> work_;
    std::unordered_map<std::string, std::string> prepared_;
    bool broken_ = false;
};

}  // namespace

// Every '?' counts, including one inside a string literal; "a = ? AND b = ?" becomes "a = $1 AND b
// = $2".
std::string NumberedPlaceholders(const std::string& sql) {
    std::string out;
    int number = 0;
    for (const char c : sql) {
        if (c == '?') {
            out += '$' + std::to_string(++number);
        } else {
            out += c;
        }
    }
    return out;
}

// The connection constructor connects at once, so any failure to reach the server is reported here
// as StoreUnavailable.
std::unique_ptr<SqlConnection> OpenPostgres(const std::string& connectionString) {
    try {
        return std::make_unique<PostgresConnection>(connectionString);
    } catch (const std::exception& e) {
        throw StoreUnavailable(std::string("the database cannot be reached: ") + e.what());
    }
}

}  // namespace fw::hub
