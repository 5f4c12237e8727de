#pragma once
// PostgreSQL behind SqlConnection (libpqxx). A connection the server dropped
// reports itself broken; the store then connects afresh on the next request.
#include <memory>
#include <string>

#include "hub/sql_connection.h"

namespace fw::hub {

// Throws StoreUnavailable when the server cannot be reached.
std::unique_ptr<SqlConnection> OpenPostgres(const std::string& connectionString);

// "SELECT ? , ?" -> "SELECT $1 , $2": the shared statements hold no other "?".
std::string NumberedPlaceholders(const std::string& sql);

}  // namespace fw::hub
