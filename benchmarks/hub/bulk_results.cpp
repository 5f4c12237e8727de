#include "bulk_results.h"

#include <cstdio>

namespace fw::hub::bench {
namespace {

struct Dialect {
    std::string series;    // a FROM clause giving i = 1..count
    std::string hexId;     // i as 24 hexadecimal digits
    std::string uploaded;  // an upload time a minute apart per result
};

Dialect DialectOf(SqlConnection& db, std::int64_t count) {
    const std::string n = std::to_string(count);
    if (db.Dialect() == SqlDialect::Postgres) {
        return {"generate_series(CAST(1 AS BIGINT), " + n + ") AS n(i)", "lpad(to_hex(i), 24, '0')",
                "to_char(to_timestamp(1780000000 + i * 60) AT TIME ZONE 'UTC', "
                "'YYYY-MM-DD\"T\"HH24:MI:SS\"Z\"')"};
    }
    return {"(WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < " + n +
                ") SELECT i FROM c) AS n",
            "printf('%024x', i)",
            "strftime('%Y-%m-%dT%H:%M:%SZ', 1780000000 + i * 60, 'unixepoch')"};
}

// Every figure of a row follows from i and its group g = i % kBulkGroups:
// 40 cards x 25 processors x 4 qualities x 5 anti-aliasing levels.
const char* kScoreSelect =
    "SELECT {id}, 0, CASE g % 3 WHEN 0 THEN '1024 x 768' WHEN 1 THEN '1280 x 1024' ELSE "
    "'1920 x 1080' END, 'Card ' || (g % 40), 'Processor ' || ((g / 40) % 25), '8.17.12.' || (9000 "
    "+ g % 7), CASE g % 2 WHEN 0 THEN 'Windows XP' ELSE 'Windows 7' END, '1.1.1.6156', CASE g % 4 "
    "WHEN 0 THEN '32' ELSE '64' END, CASE g % 10 WHEN 0 THEN 'cpu' ELSE 'vga' END, 'Crytek "
    "Built-in', 1 + (g / 1000) % 4, CASE (g / 4000) % 5 WHEN 0 THEN 'No AA' WHEN 1 THEN '2x' WHEN "
    "2 THEN '4x' WHEN 3 THEN '8x' ELSE '16x' END, CASE g % 5 WHEN 0 THEN 'No AF' ELSE '16x AF' "
    "END, CASE g % 6 WHEN 0 THEN 'dx10' ELSE 'dx9' END, 1 + i % 5, 0, 'bulk-' || g, 20 + ((i * "
    "7919) % 1000) / 10.0, 20 + ((i * 7919) % 1000) / 10.0, 18 + ((i * 7919) % 1000) / 10.0, 22 + "
    "((i * 7919) % 1000) / 10.0, 0.4, 1.0, 0, {visibility}, 1 + i % 50, 'owner' || (i % 50) FROM "
    "(SELECT i, i % {groups} AS g FROM {series}) AS b";

const char* kVisibility =
    "CASE i % 20 WHEN 0 THEN 'private' WHEN 1 THEN 'unlisted' ELSE 'public' END";

std::string Fill(std::string text, const std::string& name, const std::string& value) {
    for (auto at = text.find(name); at != std::string::npos; at = text.find(name)) {
        text.replace(at, name.size(), value);
    }
    return text;
}

// The secondary indexes of the results and their scores, as (name, statement
// that makes it); the keys and unique constraints stay.
std::vector<SqlRow> SecondaryIndexes(SqlConnection& db) {
    if (db.Dialect() == SqlDialect::Postgres) {
        return db.Query(
            "SELECT indexname, indexdef FROM pg_indexes WHERE tablename IN ('results', 'scores') "
            "AND indexname NOT IN (SELECT conname FROM pg_constraint)");
    }
    return db.Query(
        "SELECT name, sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL AND "
        "tbl_name IN ('results', 'scores')");
}

}  // namespace

void InsertBulkResults(SqlConnection& db, std::int64_t count) {
    const Dialect d = DialectOf(db, count);
    db.Begin();
    try {
        // Made again once the rows are in: sorting a million keys at once is
        // many times faster than a million inserts into each index.
        const std::vector<SqlRow> indexes = SecondaryIndexes(db);
        for (const SqlRow& index : indexes) {
            db.Query("DROP INDEX " + index[0]);
        }
        db.Query(Fill(Fill(Fill(Fill("INSERT INTO results (id, identity, body_hash, owner_id, "
                                     "owner_name, rig, verified, visibility, uploaded, body) "
                                     "SELECT {id}, 'bulk:' || i, 'bulk', 1 + i % 50, 'owner' || "
                                     "(i % 50), 'rig', 1, {visibility}, {uploaded}, '{}' FROM "
                                     "{series}",
                                     "{id}", d.hexId),
                                "{visibility}", kVisibility),
                           "{uploaded}", d.uploaded),
                      "{series}", d.series));
        db.Query(
            Fill(Fill(Fill(Fill(std::string("INSERT INTO scores (result_id, position, resolution, "
                                            "gpu, cpu, driver, os, game_version, game_bits, kind, "
                                            "demo, quality, aa, af, renderer, runs, "
                                            "custom_config, group_key, mean, median, minimum, "
                                            "maximum, sd, cv, unstable, visibility, owner_id, "
                                            "owner_name) ") +
                                    kScoreSelect,
                                "{id}", d.hexId),
                           "{visibility}", kVisibility),
                      "{series}", d.series),
                 "{groups}", std::to_string(kBulkGroups)));
        for (const SqlRow& index : indexes) {
            db.Query(index[1]);
        }
        db.Commit();
    } catch (...) {
        db.Rollback();
        throw;
    }
    // The planner's figures must know the new rows before it plans the pages;
    // PostgreSQL's vacuum also marks the pages all-visible, as its autovacuum
    // does after a large insert, so that a count can read an index alone.
    db.Query(db.Dialect() == SqlDialect::Postgres ? "VACUUM ANALYZE" : "ANALYZE");
}

std::string BulkResultId(std::int64_t i) {
    char text[32];
    std::snprintf(text, sizeof text, "%024llx", static_cast<unsigned long long>(i));
    return text;
}

std::string BulkCard(std::int64_t i) {
    return "Card " + std::to_string((i % kBulkGroups) % kBulkCards);
}

}  // namespace fw::hub::bench
