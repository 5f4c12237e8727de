/*
 * Picks the SQL backend from the URL's scheme and gives SqlStore a function that opens a fresh
 * connection, not one connection.
 */
#include "hub/postgres_connection.h"
#include "hub/result_store.h"
#include "hub/sql_store.h"
#include "hub/sqlite_connection.h"

namespace fw::hub {

std::unique_ptr<ResultStore> OpenStore(const std::string& url) {
    if (url.rfind("sqlite:", 0) == 0) {
        // substr(7) drops the seven characters of "sqlite:", so "sqlite:/srv/hub.db" gives
        // "/srv/hub.db"; a bare "sqlite:" is refused.
        const std::string path = url.substr(7);
        if (path.empty()) {
            throw StoreRefusal("sqlite: needs the path of the database file");
        }
        return std::make_unique<SqlStore>([path] { return OpenSqlite(path); });
    }
    if (url.rfind("postgresql://", 0) == 0 || url.rfind("postgres://", 0) == 0) {
        return std::make_unique<SqlStore>([url] { return OpenPostgres(url); });
    }
    throw StoreRefusal("the database is neither sqlite:PATH nor postgresql://...");
}

}  // namespace fw::hub
