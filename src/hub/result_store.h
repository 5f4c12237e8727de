#pragma once
// Where the hub keeps owners, rig tokens and results: one interface, served
// by SQLite (one file, the default) and by PostgreSQL (several hub processes
// sharing one database). Every implementation answers the same tests.
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "hub/list_query.h"
#include "hub/score_row.h"

namespace fw::hub {

// The database cannot be reached or gave up; nothing was changed. The API
// answers 503 and the client sends again.
class StoreUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A request the data refuses: an owner that exists, a rig token for an owner
// that does not. The text says why.
class StoreRefusal : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr std::int64_t kAnonymousOwner = 0;
// The viewer of a request without a token: owns nothing.
inline constexpr std::int64_t kNoViewer = -1;

// Who sent a request: the owner and rig of a valid token, or nobody.
struct Caller {
    std::int64_t ownerId = kNoViewer;
    std::string owner;
    std::string rig;
    std::string defaultVisibility = "public";
    std::string tokenHash;
};

struct NewResult {
    std::string id;
    std::string identity;
    std::string bodyHash;
    std::string body;
    std::int64_t ownerId = kAnonymousOwner;
    std::string owner;
    std::string rig;
    bool verified = false;
    std::string visibility;
    std::string uploaded;  // "2026-12-13T07:30:00Z"
    std::vector<ScoreRow> scores;
};

enum class InsertOutcome { Stored, AlreadyStored, Conflict };

struct StoredResult {
    std::string id;
    std::int64_t ownerId = kAnonymousOwner;
    std::string owner;
    std::string rig;
    bool verified = false;
    std::string visibility;
    std::string uploaded;
    std::string body;
    std::vector<ScoreRow> scores;  // in the order the result played them
};

// One member of a like-for-like group, as much as its figures need.
struct GroupMean {
    std::string groupKey;
    std::string resultId;
    double mean = 0;
};

// The list counts its rows only so far: counting every row of a million for
// a page of fifty is most of the page's time.
inline constexpr std::int64_t kListCountLimit = 10000;

struct RowPage {
    // The rows that match, counted up to kListCountLimit or the end of the
    // page asked for, whichever is further; past that `totalExact` is false
    // and there are more than `total`.
    std::int64_t total = 0;
    bool totalExact = true;
    std::vector<ScoreRow> rows;
};

// The group key of each of the result's score rows.
inline std::vector<std::string> GroupKeysOf(const NewResult& result) {
    std::vector<std::string> keys;
    keys.reserve(result.scores.size());
    for (const ScoreRow& row : result.scores) {
        keys.push_back(row.groupKey);
    }
    return keys;
}

class ResultStore {
public:
    virtual ~ResultStore() = default;

    virtual void AddOwner(const std::string& name, const std::string& visibility) = 0;
    virtual void SetOwnerVisibility(const std::string& name, const std::string& visibility) = 0;
    // Replaces the rig's earlier token, if any.
    virtual void AddToken(const std::string& owner, const std::string& rig,
                          const std::string& tokenHash) = 0;
    virtual bool RevokeToken(const std::string& owner, const std::string& rig) = 0;
    virtual std::optional<Caller> FindToken(const std::string& tokenHash) = 0;
    virtual void SetAllowAnonymous(bool allow) = 0;
    virtual bool AllowAnonymous() = 0;

    // Stores the result unless its identity is stored already: then
    // AlreadyStored when the body and owner are the same, Conflict otherwise.
    // `storedId` is the id under which the identity is kept.
    virtual InsertOutcome Insert(const NewResult& result, std::string& storedId) = 0;
    // Insert, then what GroupMeans answers for the result's groups and this
    // viewer (nothing on a Conflict): what an upload's answer needs. A store
    // may read the groups in the same trip to the database as it writes, and
    // then from before the result's own rows were there.
    virtual InsertOutcome InsertReadingGroups(const NewResult& result, std::int64_t viewer,
                                              std::string& storedId,
                                              std::vector<GroupMean>& members) {
        const InsertOutcome outcome = Insert(result, storedId);
        if (outcome != InsertOutcome::Conflict) {
            members = GroupMeans(GroupKeysOf(result), viewer);
        }
        return outcome;
    }
    virtual std::optional<StoredResult> Find(const std::string& id) = 0;
    // Public rows and the viewer's own, filtered, one page.
    virtual RowPage List(const ListQuery& query, std::int64_t viewer, int offset, int limit) = 0;
    // Public rows and the viewer's own with this group key.
    virtual std::vector<ScoreRow> Group(const std::string& groupKey, std::int64_t viewer) = 0;
    // The same rows of several groups at once, their results and means only:
    // what a result's flags and group figures need, read from the scores alone.
    virtual std::vector<GroupMean> GroupMeans(const std::vector<std::string>& groupKeys,
                                              std::int64_t viewer) = 0;
    virtual bool Delete(const std::string& id) = 0;
    virtual bool SetVisibility(const std::string& id, const std::string& visibility) = 0;
    virtual int SchemaVersion() = 0;
};

// "sqlite:PATH" or "postgresql://..." (also "postgres://..."); throws
// StoreRefusal for another form, StoreUnavailable when the database cannot be
// opened. Applies the schema's migrations.
std::unique_ptr<ResultStore> OpenStore(const std::string& url);

}  // namespace fw::hub
