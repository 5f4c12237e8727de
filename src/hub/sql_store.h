#pragma once
// The store's statements, written once for both databases over SqlConnection,
// with a small pool of connections (one per request being served).
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "hub/result_store.h"
#include "hub/sql_connection.h"

namespace fw::hub {

class SqlStore : public ResultStore {
public:
    using Connect = std::function<std::unique_ptr<SqlConnection>()>;

    // Applies the migrations up to `schemaVersion` (the newest by default).
    explicit SqlStore(Connect connect, int schemaVersion = 0);

    void AddOwner(const std::string& name, const std::string& visibility) override;
    void SetOwnerVisibility(const std::string& name, const std::string& visibility) override;
    void AddToken(const std::string& owner, const std::string& rig,
                  const std::string& tokenHash) override;
    bool RevokeToken(const std::string& owner, const std::string& rig) override;
    std::optional<Caller> FindToken(const std::string& tokenHash) override;
    void SetAllowAnonymous(bool allow) override;
    bool AllowAnonymous() override;
    InsertOutcome Insert(const NewResult& result, std::string& storedId) override;
    InsertOutcome InsertReadingGroups(const NewResult& result, std::int64_t viewer,
                                      std::string& storedId,
                                      std::vector<GroupMean>& members) override;
    std::optional<StoredResult> Find(const std::string& id) override;
    RowPage List(const ListQuery& query, std::int64_t viewer, int offset, int limit) override;
    std::vector<ScoreRow> Group(const std::string& groupKey, std::int64_t viewer) override;
    std::vector<GroupMean> GroupMeans(const std::vector<std::string>& groupKeys,
                                      std::int64_t viewer) override;
    bool Delete(const std::string& id) override;
    bool SetVisibility(const std::string& id, const std::string& visibility) override;
    int SchemaVersion() override;

    // Runs `work` on a pooled connection (for tests that reach past the interface).
    void WithConnection(const std::function<void(SqlConnection&)>& work);

private:
    class Lease;
    std::unique_ptr<SqlConnection> Take();
    void Give(std::unique_ptr<SqlConnection> connection);
    // Runs `work` in a transaction, rolled back on any exception.
    template <class Work>
    auto InTransaction(Work work);
    void Migrate(SqlConnection& db, int upTo);
    // Insert, with the group read of InsertReadingGroups when `members` is given.
    InsertOutcome InsertWith(const NewResult& result, std::int64_t viewer, std::string& storedId,
                             std::vector<GroupMean>* members);
    static InsertOutcome StoredAlready(SqlConnection& db, const NewResult& result,
                                       std::string& storedId);

    Connect connect_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<SqlConnection>> idle_;
};

// The newest schema version this hub writes.
int NewestSchemaVersion();

}  // namespace fw::hub
