#include "hub/sql_store.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace fw::hub {
namespace {

// Each migration brings the schema from the version before it to its own.
// They are never edited once released: a later change is a new one.
struct Migration {
    int version;
    std::vector<std::string> statements;  // "{serial}" differs between the databases
};

const std::vector<Migration>& Migrations() {
    static const std::vector<Migration> kMigrations{
        {1,
         {"CREATE TABLE owners (id {serial}, name TEXT NOT NULL UNIQUE, visibility TEXT NOT NULL)",
          "CREATE TABLE tokens (hash TEXT PRIMARY KEY, owner_id BIGINT NOT NULL, rig TEXT NOT "
          "NULL, revoked INTEGER NOT NULL DEFAULT 0)",
          "CREATE TABLE settings (name TEXT PRIMARY KEY, value TEXT NOT NULL)",
          "CREATE TABLE results (id TEXT PRIMARY KEY, identity TEXT NOT NULL UNIQUE, body_hash "
          "TEXT NOT NULL, owner_id BIGINT NOT NULL, owner_name TEXT NOT NULL, rig TEXT NOT NULL, "
          "verified INTEGER NOT NULL, visibility TEXT NOT NULL, uploaded TEXT NOT NULL, body TEXT "
          "NOT NULL)",
          "CREATE TABLE scores (result_id TEXT NOT NULL, position INTEGER NOT NULL, resolution "
          "TEXT NOT NULL, gpu TEXT NOT NULL, cpu TEXT NOT NULL, driver TEXT NOT NULL, os TEXT NOT "
          "NULL, game_version TEXT NOT NULL, kind TEXT NOT NULL, demo TEXT NOT NULL, quality "
          "INTEGER NOT NULL, aa TEXT NOT NULL, af TEXT NOT NULL, renderer TEXT NOT NULL, runs "
          "INTEGER NOT NULL, custom_config INTEGER NOT NULL, group_key TEXT NOT NULL, mean DOUBLE "
          "PRECISION NOT NULL, median DOUBLE PRECISION NOT NULL, minimum DOUBLE PRECISION NOT "
          "NULL, maximum DOUBLE PRECISION NOT NULL, sd DOUBLE PRECISION NOT NULL, cv DOUBLE "
          "PRECISION NOT NULL, unstable INTEGER NOT NULL, visibility TEXT NOT NULL, owner_id "
          "BIGINT NOT NULL, owner_name TEXT NOT NULL, PRIMARY KEY (result_id, position))"}},
        // Whether the 32- or 64-bit game ran, and the indexes of the list's
        // filters, its sorting and the like-for-like group.
        {2,
         {"ALTER TABLE scores ADD COLUMN game_bits TEXT NOT NULL DEFAULT ''",
          "CREATE INDEX scores_by_mean ON scores (visibility, mean)",
          "CREATE INDEX scores_by_gpu ON scores (gpu, mean)",
          "CREATE INDEX scores_by_cpu ON scores (cpu, mean)",
          "CREATE INDEX scores_by_settings ON scores (kind, resolution, quality, mean)",
          "CREATE INDEX scores_by_group ON scores (group_key, mean)",
          "CREATE INDEX scores_by_owner ON scores (owner_id)",
          "CREATE INDEX results_by_uploaded ON results (uploaded)"}},
        // The list's count of a card's rows, with or without its settings,
        // read from this index alone instead of from every row of the card.
        {3,
         {"CREATE INDEX scores_by_gpu_settings ON scores (gpu, visibility, kind, resolution, "
          "quality, mean, owner_id)"}},
    };
    return kMigrations;
}

constexpr const char* kScoreColumns =
    "s.result_id, s.resolution, s.gpu, s.cpu, s.driver, s.os, s.game_version, s.game_bits, "
    "s.kind, s.demo, s.quality, s.aa, s.af, s.renderer, s.runs, s.custom_config, s.group_key, "
    "s.mean, s.median, s.minimum, s.maximum, s.sd, s.cv, s.unstable, r.owner_name, r.rig, "
    "r.verified, s.visibility, r.uploaded";

double Number(const std::string& text) {
    return std::strtod(text.c_str(), nullptr);
}
std::int64_t Whole(const std::string& text) {
    return std::strtoll(text.c_str(), nullptr, 10);
}

ScoreRow ScoreFrom(const SqlRow& row) {
    ScoreRow s;
    std::size_t i = 0;
    s.resultId = row[i++];
    s.resolution = row[i++];
    s.gpu = row[i++];
    s.cpu = row[i++];
    s.driver = row[i++];
    s.os = row[i++];
    s.gameVersion = row[i++];
    s.gameBits = row[i++];
    s.kind = row[i++];
    s.demo = row[i++];
    s.quality = static_cast<int>(Whole(row[i++]));
    s.aa = row[i++];
    s.af = row[i++];
    s.renderer = row[i++];
    s.runs = static_cast<int>(Whole(row[i++]));
    s.customConfig = Whole(row[i++]) != 0;
    s.groupKey = row[i++];
    s.mean = Number(row[i++]);
    s.median = Number(row[i++]);
    s.minimum = Number(row[i++]);
    s.maximum = Number(row[i++]);
    s.standardDeviation = Number(row[i++]);
    s.cv = Number(row[i++]);
    s.unstable = Whole(row[i++]) != 0;
    s.owner = row[i++];
    s.rig = row[i++];
    s.verified = Whole(row[i++]) != 0;
    s.visibility = row[i++];
    s.uploaded = row[i++];
    return s;
}

// Public rows, and the viewer's own. A viewer without a token owns nothing:
// leaving the owner out then lets the database walk one index of public rows
// instead of joining two.
std::string VisibleTo(std::int64_t viewer, std::vector<SqlValue>& params) {
    if (viewer == kNoViewer) {
        return "s.visibility = 'public'";
    }
    params.push_back(viewer);
    return "(s.visibility = 'public' OR s.owner_id = ?)";
}

constexpr const char* kScoreInsertColumns =
    "result_id, position, resolution, gpu, cpu, driver, os, game_version, game_bits, kind, demo, "
    "quality, aa, af, renderer, runs, custom_config, group_key, mean, median, minimum, maximum, "
    "sd, cv, unstable, visibility, owner_id, owner_name";

// The type of each of those columns, for PostgreSQL to read a row of
// parameters that no column names (a VALUES list inside a statement).
constexpr const char* kScoreInsertTypes[] = {
    "text",   "integer", "text",    "text",    "text",    "text",   "text",
    "text",   "text",    "text",    "text",    "integer", "text",   "text",
    "text",   "integer", "integer", "text",    "float8",  "float8", "float8",
    "float8", "float8",  "float8",  "integer", "text",    "bigint", "text"};

void AddScoreValues(const NewResult& result, std::size_t i, std::vector<SqlValue>& params) {
    const ScoreRow& s = result.scores[i];
    params.insert(params.end(), {result.id,
                                 static_cast<std::int64_t>(i),
                                 s.resolution,
                                 s.gpu,
                                 s.cpu,
                                 s.driver,
                                 s.os,
                                 s.gameVersion,
                                 s.gameBits,
                                 s.kind,
                                 s.demo,
                                 std::int64_t{s.quality},
                                 s.aa,
                                 s.af,
                                 s.renderer,
                                 std::int64_t{s.runs},
                                 std::int64_t{s.customConfig ? 1 : 0},
                                 s.groupKey,
                                 s.mean,
                                 s.median,
                                 s.minimum,
                                 s.maximum,
                                 s.standardDeviation,
                                 s.cv,
                                 std::int64_t{s.unstable ? 1 : 0},
                                 result.visibility,
                                 result.ownerId,
                                 result.owner});
}

// "(?, ?, …)" for one score row, each placeholder typed when `typed`.
std::string ScoreValuesRow(bool typed) {
    std::string row = "(";
    for (const char* type : kScoreInsertTypes) {
        row += row.size() > 1 ? ", ?" : "?";
        if (typed) {
            row += std::string("::") + type;
        }
    }
    return row + ")";
}

// Every row of these groups, with what tells who may see it. The statement
// names the group key alone: a condition on visibility or owner lets the
// database plan a walk of every public row's index entry (a plan made while
// the table was small stays with a prepared statement as the table grows),
// where the group's own index finds its few rows. Appends the statement's
// values to `params`.
std::string GroupRowsSql(const std::vector<std::string>& groupKeys, std::vector<SqlValue>& params) {
    std::string keys;
    for (const std::string& key : groupKeys) {
        keys += keys.empty() ? "?" : ", ?";
        params.push_back(key);
    }
    return "SELECT s.group_key, s.result_id, s.mean, s.visibility, s.owner_id FROM scores s "
           "WHERE s.group_key IN (" +
           keys + ")";
}

// The rows of GroupRowsSql's answer, from column `first` on, that the viewer
// may see: public ones and the viewer's own.
std::vector<GroupMean> GroupMeansOf(const std::vector<SqlRow>& rows, std::size_t first,
                                    std::int64_t viewer) {
    std::vector<GroupMean> out;
    out.reserve(rows.size());
    for (const SqlRow& row : rows) {
        const bool visible =
            row[first + 3] == "public" || (viewer != kNoViewer && Whole(row[first + 4]) == viewer);
        if (visible) {
            out.push_back({row[first], row[first + 1], Number(row[first + 2])});
        }
    }
    return out;
}

void InsertScoreRows(SqlConnection& db, const NewResult& result, std::size_t first,
                     std::size_t end) {
    std::string sql = std::string("INSERT INTO scores (") + kScoreInsertColumns + ") VALUES ";
    std::vector<SqlValue> params;
    const std::string row = ScoreValuesRow(false);
    for (std::size_t i = first; i < end; ++i) {
        sql += i == first ? "" : ", ";
        sql += row;
        AddScoreValues(result, i, params);
    }
    db.Query(sql, params);
}

// A result's score rows in one statement (a round trip to the database
// whatever the number of sizes), a long list in several so that no statement
// passes SQLite's limit of bound values.
constexpr std::size_t kScoreRowsPerStatement = 100;

void InsertScores(SqlConnection& db, const NewResult& result) {
    for (std::size_t first = 0; first < result.scores.size(); first += kScoreRowsPerStatement) {
        InsertScoreRows(db, result, first,
                        std::min(result.scores.size(), first + kScoreRowsPerStatement));
    }
}

constexpr const char* kInsertResult =
    "INSERT INTO results (id, identity, body_hash, owner_id, owner_name, rig, verified, "
    "visibility, uploaded, body) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (identity) DO "
    "NOTHING RETURNING id";

std::vector<SqlValue> ResultValues(const NewResult& result) {
    return {result.id,
            result.identity,
            result.bodyHash,
            result.ownerId,
            result.owner,
            result.rig,
            std::int64_t{result.verified ? 1 : 0},
            result.visibility,
            result.uploaded,
            result.body};
}

// PostgreSQL takes the result's row and its score rows in one statement: the
// scores are written only when the result's row was (its identity was not
// stored yet), and a statement on its own is a transaction of its own, so
// both are kept or neither, in one round trip and without BEGIN and COMMIT.
// The groups, when asked for, are read by the same statement, from before its
// own rows (a reader of them judges a result missing from its group as one
// that would join it). Prepared, once for each number of sizes.
struct AtOnce {
    bool stored = false;  // the identity was new
    std::vector<GroupMean> members;
};

AtOnce InsertAtOnce(SqlConnection& db, const NewResult& result, std::int64_t viewer,
                    bool readGroups) {
    std::string sql = std::string("WITH kept AS (") + kInsertResult + ")";
    std::vector<SqlValue> params = ResultValues(result);
    if (!result.scores.empty()) {
        sql += std::string(", scored AS (INSERT INTO scores (") + kScoreInsertColumns +
               ") SELECT v.* FROM (VALUES ";
        const std::string row = ScoreValuesRow(true);
        for (std::size_t i = 0; i < result.scores.size(); ++i) {
            sql += i == 0 ? row : ", " + row;
            AddScoreValues(result, i, params);
        }
        sql += ") AS v WHERE EXISTS (SELECT 1 FROM kept))";
    }
    // The first column tells the new row's id (0) from a group's member (1).
    sql += " SELECT 0, id, '', 0::float8, '', 0::bigint FROM kept";
    if (readGroups && !result.scores.empty()) {
        sql += " UNION ALL SELECT 1, g.* FROM (" + GroupRowsSql(GroupKeysOf(result), params) +
               ") AS g";
    }
    AtOnce answer;
    std::vector<SqlRow> members;
    for (SqlRow& row : db.QueryPrepared(sql, params)) {
        if (row[0] == "0") {
            answer.stored = true;
        } else {
            members.push_back(std::move(row));
        }
    }
    answer.members = GroupMeansOf(members, 1, viewer);
    return answer;
}

}  // namespace

int NewestSchemaVersion() {
    return Migrations().back().version;
}

// A connection from the pool for one piece of work; a broken one is dropped
// rather than given back, so the next request connects afresh.
class SqlStore::Lease {
public:
    explicit Lease(SqlStore& store) : store_(store), connection_(store.Take()) {}
    ~Lease() { store_.Give(std::move(connection_)); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    SqlConnection& operator*() { return *connection_; }

private:
    SqlStore& store_;
    std::unique_ptr<SqlConnection> connection_;
};

SqlStore::SqlStore(Connect connect, int schemaVersion) : connect_(std::move(connect)) {
    Lease db(*this);
    Migrate(*db, schemaVersion > 0 ? schemaVersion : NewestSchemaVersion());
}

std::unique_ptr<SqlConnection> SqlStore::Take() {
    {
        std::lock_guard lock(mutex_);
        if (!idle_.empty()) {
            auto connection = std::move(idle_.back());
            idle_.pop_back();
            return connection;
        }
    }
    return connect_();
}

void SqlStore::Give(std::unique_ptr<SqlConnection> connection) {
    if (!connection || connection->Broken()) {
        return;
    }
    std::lock_guard lock(mutex_);
    // More idle connections than requests served at once are of no use.
    if (idle_.size() < 16) {
        idle_.push_back(std::move(connection));
    }
}

void SqlStore::WithConnection(const std::function<void(SqlConnection&)>& work) {
    Lease db(*this);
    work(*db);
}

namespace {

// `work` on a connection already held, inside a transaction of its own.
template <class Work>
auto InTransactionOn(SqlConnection& db, Work work) {
    db.Begin();
    try {
        if constexpr (std::is_void_v<decltype(work(db))>) {
            work(db);
            db.Commit();
        } else {
            auto result = work(db);
            db.Commit();
            return result;
        }
    } catch (...) {
        db.Rollback();
        throw;
    }
}

}  // namespace

template <class Work>
auto SqlStore::InTransaction(Work work) {
    Lease db(*this);
    return InTransactionOn(*db, std::move(work));
}

void SqlStore::Migrate(SqlConnection& db, int upTo) {
    const bool postgres = db.Dialect() == SqlDialect::Postgres;
    db.Begin();
    try {
        if (postgres) {
            // Hub processes starting together take turns.
            db.Query("SELECT pg_advisory_xact_lock(7341)");
        }
        db.Query("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
        const auto rows = db.Query("SELECT version FROM schema_version");
        int current = 0;
        if (rows.empty()) {
            db.Query("INSERT INTO schema_version (version) VALUES (0)");
        } else {
            current = static_cast<int>(Whole(rows[0][0]));
        }
        for (const Migration& m : Migrations()) {
            if (m.version <= current || m.version > upTo) {
                continue;
            }
            for (std::string statement : m.statements) {
                const auto at = statement.find("{serial}");
                if (at != std::string::npos) {
                    statement.replace(at, 8,
                                      postgres ? "BIGSERIAL PRIMARY KEY" : "INTEGER PRIMARY KEY");
                }
                db.Query(statement);
            }
            db.Query("UPDATE schema_version SET version = ?", {std::int64_t{m.version}});
        }
        db.Commit();
    } catch (...) {
        db.Rollback();
        throw;
    }
}

int SqlStore::SchemaVersion() {
    Lease db(*this);
    const auto rows = (*db).Query("SELECT version FROM schema_version");
    return rows.empty() ? 0 : static_cast<int>(Whole(rows[0][0]));
}

void SqlStore::AddOwner(const std::string& name, const std::string& visibility) {
    try {
        InTransaction([&](SqlConnection& db) {
            db.Query("INSERT INTO owners (name, visibility) VALUES (?, ?)", {name, visibility});
        });
    } catch (const UniqueViolation&) {
        throw StoreRefusal("the owner " + name + " exists already");
    }
}

void SqlStore::SetOwnerVisibility(const std::string& name, const std::string& visibility) {
    InTransaction([&](SqlConnection& db) {
        if (db.Query("SELECT id FROM owners WHERE name = ?", {name}).empty()) {
            throw StoreRefusal("there is no owner " + name);
        }
        db.Query("UPDATE owners SET visibility = ? WHERE name = ?", {visibility, name});
    });
}

void SqlStore::AddToken(const std::string& owner, const std::string& rig,
                        const std::string& tokenHash) {
    InTransaction([&](SqlConnection& db) {
        const auto found = db.Query("SELECT id FROM owners WHERE name = ?", {owner});
        if (found.empty()) {
            throw StoreRefusal("there is no owner " + owner);
        }
        const std::int64_t ownerId = Whole(found[0][0]);
        db.Query("UPDATE tokens SET revoked = 1 WHERE owner_id = ? AND rig = ?", {ownerId, rig});
        db.Query("INSERT INTO tokens (hash, owner_id, rig, revoked) VALUES (?, ?, ?, 0)",
                 {tokenHash, ownerId, rig});
    });
}

bool SqlStore::RevokeToken(const std::string& owner, const std::string& rig) {
    return InTransaction([&](SqlConnection& db) {
        const auto found = db.Query(
            "SELECT t.hash FROM tokens t JOIN owners o ON o.id = t.owner_id WHERE o.name = ? AND "
            "t.rig = ? AND t.revoked = 0",
            {owner, rig});
        for (const SqlRow& row : found) {
            db.Query("UPDATE tokens SET revoked = 1 WHERE hash = ?", {row[0]});
        }
        return !found.empty();
    });
}

std::optional<Caller> SqlStore::FindToken(const std::string& tokenHash) {
    Lease db(*this);
    const auto rows = (*db).QueryPrepared(
        "SELECT o.id, o.name, t.rig, o.visibility, t.hash FROM tokens t JOIN owners o ON o.id = "
        "t.owner_id WHERE t.hash = ? AND t.revoked = 0",
        {tokenHash});
    if (rows.empty()) {
        return std::nullopt;
    }
    Caller caller;
    caller.ownerId = Whole(rows[0][0]);
    caller.owner = rows[0][1];
    caller.rig = rows[0][2];
    caller.defaultVisibility = rows[0][3];
    caller.tokenHash = rows[0][4];
    return caller;
}

void SqlStore::SetAllowAnonymous(bool allow) {
    InTransaction([&](SqlConnection& db) {
        db.Query("DELETE FROM settings WHERE name = 'allow_anonymous'");
        db.Query("INSERT INTO settings (name, value) VALUES ('allow_anonymous', ?)",
                 {std::string(allow ? "on" : "off")});
    });
}

bool SqlStore::AllowAnonymous() {
    Lease db(*this);
    const auto rows = (*db).Query("SELECT value FROM settings WHERE name = 'allow_anonymous'");
    return !rows.empty() && rows[0][0] == "on";
}

InsertOutcome SqlStore::Insert(const NewResult& result, std::string& storedId) {
    return InsertWith(result, kNoViewer, storedId, nullptr);
}

InsertOutcome SqlStore::InsertReadingGroups(const NewResult& result, std::int64_t viewer,
                                            std::string& storedId,
                                            std::vector<GroupMean>& members) {
    return InsertWith(result, viewer, storedId, &members);
}

InsertOutcome SqlStore::InsertWith(const NewResult& result, std::int64_t viewer,
                                   std::string& storedId, std::vector<GroupMean>* members) {
    InsertOutcome outcome = InsertOutcome::Stored;
    // Two writers may race for one identity (two hub processes on one
    // PostgreSQL); the loser's unique violation means the winner's row is
    // there now, and the second pass finds it.
    for (int attempt = 0;; ++attempt) {
        try {
            Lease lease(*this);
            SqlConnection& db = *lease;
            if (db.Dialect() == SqlDialect::Postgres &&
                result.scores.size() <= kScoreRowsPerStatement) {
                AtOnce done = InsertAtOnce(db, result, viewer, members != nullptr);
                outcome = done.stored ? InsertOutcome::Stored : StoredAlready(db, result, storedId);
                if (done.stored) {
                    storedId = result.id;
                }
                if (members && outcome != InsertOutcome::Conflict) {
                    *members = std::move(done.members);
                }
                return outcome;
            }
            outcome = InTransactionOn(db, [&](SqlConnection& tx) {
                // The insert itself asks whether the identity is stored: one
                // round trip for a new result, the common case.
                if (tx.Query(kInsertResult, ResultValues(result)).empty()) {
                    return StoredAlready(tx, result, storedId);
                }
                InsertScores(tx, result);
                storedId = result.id;
                return InsertOutcome::Stored;
            });
            break;
        } catch (const UniqueViolation&) {
            if (attempt >= 2) {
                throw;
            }
        }
    }
    if (members && outcome != InsertOutcome::Conflict) {
        *members = GroupMeans(GroupKeysOf(result), viewer);
    }
    return outcome;
}

// The identity is stored: under which id, and whether it is this very result.
InsertOutcome SqlStore::StoredAlready(SqlConnection& db, const NewResult& result,
                                      std::string& storedId) {
    const auto found = db.Query("SELECT id, body_hash, owner_id FROM results WHERE identity = ?",
                                {result.identity});
    if (found.empty()) {
        // Deleted since the insert saw it: the next pass stores it.
        throw UniqueViolation("the stored result went away meanwhile");
    }
    storedId = found[0][0];
    const bool same = found[0][1] == result.bodyHash && Whole(found[0][2]) == result.ownerId;
    return same ? InsertOutcome::AlreadyStored : InsertOutcome::Conflict;
}

std::optional<StoredResult> SqlStore::Find(const std::string& id) {
    Lease db(*this);
    const auto rows = (*db).Query(
        "SELECT id, owner_id, owner_name, rig, verified, visibility, uploaded, body FROM results "
        "WHERE id = ?",
        {id});
    if (rows.empty()) {
        return std::nullopt;
    }
    StoredResult r;
    r.id = rows[0][0];
    r.ownerId = Whole(rows[0][1]);
    r.owner = rows[0][2];
    r.rig = rows[0][3];
    r.verified = Whole(rows[0][4]) != 0;
    r.visibility = rows[0][5];
    r.uploaded = rows[0][6];
    r.body = rows[0][7];
    const auto scores = (*db).Query(std::string("SELECT ") + kScoreColumns +
                                        " FROM scores s JOIN results r ON r.id = s.result_id "
                                        "WHERE s.result_id = ? ORDER BY s.position",
                                    {id});
    for (const SqlRow& row : scores) {
        r.scores.push_back(ScoreFrom(row));
    }
    return r;
}

RowPage SqlStore::List(const ListQuery& query, std::int64_t viewer, int offset, int limit) {
    std::vector<SqlValue> params;
    std::string where = " WHERE " + VisibleTo(viewer, params);
    for (const ListFilter& f : query.filters) {
        // The column comes from the list's table of filters, never from the request.
        where += " AND s." + f.column + " = ?";
        params.push_back(f.value);
    }
    Lease db(*this);
    RowPage page;
    // One row past the limit tells that there are more.
    const std::int64_t countUpTo =
        std::max<std::int64_t>(kListCountLimit, std::int64_t{offset} + limit + 1);
    std::vector<SqlValue> countParams = params;
    countParams.push_back(countUpTo + 1);
    const auto count =
        (*db).Query("SELECT COUNT(*) FROM (SELECT 1 FROM scores s" + where + " LIMIT ?) AS counted",
                    countParams);
    page.total = count.empty() ? 0 : Whole(count[0][0]);
    if (page.total > countUpTo) {
        page.total = countUpTo;
        page.totalExact = false;
    }
    params.push_back(std::int64_t{limit});
    params.push_back(std::int64_t{offset});
    const auto rows =
        (*db).Query(std::string("SELECT ") + kScoreColumns +
                        " FROM scores s JOIN results r ON r.id = s.result_id" + where +
                        " ORDER BY " + OrderByOf(query.sort) + " LIMIT ? OFFSET ?",
                    params);
    for (const SqlRow& row : rows) {
        page.rows.push_back(ScoreFrom(row));
    }
    return page;
}

std::vector<ScoreRow> SqlStore::Group(const std::string& groupKey, std::int64_t viewer) {
    std::vector<SqlValue> params{groupKey};
    const std::string visible = VisibleTo(viewer, params);
    Lease db(*this);
    const auto rows = (*db).Query(std::string("SELECT ") + kScoreColumns +
                                      " FROM scores s JOIN results r ON r.id = s.result_id "
                                      "WHERE s.group_key = ? AND " +
                                      visible + " ORDER BY s.mean DESC, s.result_id ASC",
                                  params);
    std::vector<ScoreRow> out;
    for (const SqlRow& row : rows) {
        out.push_back(ScoreFrom(row));
    }
    return out;
}

std::vector<GroupMean> SqlStore::GroupMeans(const std::vector<std::string>& groupKeys,
                                            std::int64_t viewer) {
    if (groupKeys.empty()) {
        return {};
    }
    std::vector<SqlValue> params;
    const std::string sql = GroupRowsSql(groupKeys, params);
    Lease db(*this);
    return GroupMeansOf((*db).QueryPrepared(sql, params), 0, viewer);
}

bool SqlStore::Delete(const std::string& id) {
    return InTransaction([&](SqlConnection& db) {
        const bool found = !db.Query("SELECT id FROM results WHERE id = ?", {id}).empty();
        db.Query("DELETE FROM scores WHERE result_id = ?", {id});
        db.Query("DELETE FROM results WHERE id = ?", {id});
        return found;
    });
}

bool SqlStore::SetVisibility(const std::string& id, const std::string& visibility) {
    return InTransaction([&](SqlConnection& db) {
        const bool found = !db.Query("SELECT id FROM results WHERE id = ?", {id}).empty();
        db.Query("UPDATE results SET visibility = ? WHERE id = ?", {visibility, id});
        db.Query("UPDATE scores SET visibility = ? WHERE result_id = ?", {visibility, id});
        return found;
    });
}

}  // namespace fw::hub
