#pragma once
// A million stored results in seconds: straight SQL inserts of generated rows
// in one transaction, with cards, processors, settings, sizes, owners and
// visibility varied so that the list's filters and the like-for-like groups
// select realistic shares of them.
#include <cstdint>
#include <string>
#include <vector>

#include "hub/sql_connection.h"

namespace fw::hub::bench {

// Results 1..count: result i is in like-for-like group i % kBulkGroups (so
// each group holds count / kBulkGroups results); every 20th is private and
// the one after it unlisted. Their bodies are left empty ("{}"): the list and
// the groups read only the score rows.
inline constexpr int kBulkGroups = 20000;
inline constexpr int kBulkCards = 40;

void InsertBulkResults(SqlConnection& db, std::int64_t count);

// The hub id of bulk result i.
std::string BulkResultId(std::int64_t i);

// The graphics card of bulk result i's group, as the list's filter names it.
std::string BulkCard(std::int64_t i);

}  // namespace fw::hub::bench
