#include "hub/postgres_connection.h"

#include <pqxx/pqxx>

#include "hub/result_store.h"

namespace fw::hub {
namespace {

class PostgresConnection : public SqlConnection {
public:
    explicit PostgresConnection(const std::string& connectionString)
        : connection_(connectionString) {}

    std::vector<SqlRow> Query(const std::string& sql,
                              const std::vector<SqlValue>& params) override {
        std::vector<std::string> texts;
        for (const SqlValue& value : params) {
            if (const auto* n = std::get_if<std::int64_t>(&value)) {
                texts.push_back(std::to_string(*n));
            } else if (const auto* d = std::get_if<double>(&value)) {
                texts.push_back(pqxx::to_string(*d));
            } else {
                texts.push_back(std::get<std::string>(value));
            }
        }
        try {
            const std::string numbered = NumberedPlaceholders(sql);
            pqxx::result result;
            if (work_) {
                result = work_->exec_params(numbered, pqxx::prepare::make_dynamic_params(texts));
            } else {
                pqxx::nontransaction once(connection_);
                result = once.exec_params(numbered, pqxx::prepare::make_dynamic_params(texts));
            }
            std::vector<SqlRow> rows;
            for (const auto& row : result) {
                SqlRow out;
                for (const auto& field : row) {
                    out.emplace_back(field.is_null() ? std::string() : field.c_str());
                }
                rows.push_back(std::move(out));
            }
            return rows;
        } catch (const pqxx::unique_violation& e) {
            throw UniqueViolation(e.what());
        } catch (const pqxx::broken_connection& e) {
            broken_ = true;
            throw StoreUnavailable(std::string("the database is unreachable: ") + e.what());
        } catch (const pqxx::sql_error& e) {
            // Class 08 (connection) and 57 (operator intervention: the server shuts down).
            const std::string state = e.sqlstate();
            if (state.rfind("08", 0) == 0 || state.rfind("57", 0) == 0 || !connection_.is_open()) {
                broken_ = true;
                throw StoreUnavailable(std::string("the database is unreachable: ") + e.what());
            }
            throw std::runtime_error(std::string("database: ") + e.what());
        }
    }

    void Begin() override {
        try {
            work_ = std::make_unique<pqxx::work>(connection_);
        } catch (const pqxx::failure& e) {
            broken_ = true;
            throw StoreUnavailable(std::string("the database is unreachable: ") + e.what());
        }
    }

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

    bool Broken() const override { return broken_ || !connection_.is_open(); }
    SqlDialect Dialect() const override { return SqlDialect::Postgres; }

private:
    pqxx::connection connection_;
    std::unique_ptr<pqxx::work> work_;
    bool broken_ = false;
};

}  // namespace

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

std::unique_ptr<SqlConnection> OpenPostgres(const std::string& connectionString) {
    try {
        return std::make_unique<PostgresConnection>(connectionString);
    } catch (const std::exception& e) {
        throw StoreUnavailable(std::string("the database cannot be reached: ") + e.what());
    }
}

}  // namespace fw::hub
