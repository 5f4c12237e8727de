#pragma once
// SQLite behind SqlConnection: one file, WAL journal (readers never wait for
// the writer), a busy wait instead of an error when another connection writes.
#include <memory>
#include <string>

#include "hub/sql_connection.h"

namespace fw::hub {

// Opens (creating it when missing) the database file; throws StoreUnavailable.
std::unique_ptr<SqlConnection> OpenSqlite(const std::string& path);

}  // namespace fw::hub
