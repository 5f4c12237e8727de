// The same tests for every store: SQLite always, PostgreSQL when the test
// command gives a throw-away database in FW_HUB_TEST_POSTGRES.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "hub/hub_ids.h"
#include "hub/postgres_connection.h"
#include "hub/sql_store.h"
#include "hub/sqlite_connection.h"
#include "hub/upload_check.h"
#include "hub_fixture.h"

namespace fw::hub {
namespace {

using test::SoundResult;

// A fresh, empty database of one kind for each test.
class StoreTest : public ::testing::TestWithParam<std::string> {
protected:
    // For SQLite each test gets its own folder under the temp directory, named by process id plus
    // the first eight characters of a new token, so parallel or repeated runs never share a file.
    // The lambda captures the path by value, so every later Open() builds a store over that same
    // file. For PostgreSQL the test is skipped unless the variable names a database, and that
    // database's public schema is wiped first.
    void SetUp() override {
        if (GetParam() == "sqlite") {
            folder_ = std::filesystem::temp_directory_path() /
                      ("fw-hub-store-" + std::to_string(getpid()) + "-" + NewToken().substr(0, 8));
            std::filesystem::create_directories(folder_);
            const std::string path = (folder_ / "hub.sqlite").string();
            connect_ = [path] { return OpenSqlite(path); };
        } else {
            const char* url = std::getenv("FW_HUB_TEST_POSTGRES");
            // An unset variable and an empty one both skip the PostgreSQL run.
            if (!url || !*url) {
                GTEST_SKIP() << "FW_HUB_TEST_POSTGRES names no throw-away database";
            }
            const std::string conn = url;
            connect_ = [conn] { return OpenPostgres(conn); };
            // Start every test from an empty schema.
            auto db = connect_();
            // CASCADE drops every table in the schema along with it, including tables left by an
            // earlier test, so only a database whose contents may be lost belongs here.
            db->Query("DROP SCHEMA public CASCADE");
            db->Query("CREATE SCHEMA public");
        }
    }
    // Only the SQLite run sets folder_. A PostgreSQL run leaves its schema in place for the next
    // SetUp to drop.
    void TearDown() override {
        if (!folder_.empty()) {
            std::filesystem::remove_all(folder_);
        }
    }

    // Each call makes a new SqlStore over the same connect_, so several stores in one test see the
    // same data. The migration test opens with 1 to get schema version 1, and with the default to
    // reach NewestSchemaVersion().
    std::unique_ptr<SqlStore> Open(int version = 0) {
        return std::make_unique<SqlStore>(connect_, version);
    }

    // Builds a NewResult the way an upload would. The sound result with the given card and average
    // goes through CheckUpload, so identity, body hash and score rows come from the real checks.
    // The id comes from HubIdFor(identity), so the same uuid always gives the same id. An owner
    // above zero gets the name "owner<n>" and is marked verified; any other owner gets no name and
    // is unverified.
    static NewResult Result(const std::string& gpu, double average, const std::string& uuid,
                            std::int64_t owner, const std::string& visibility) {
        auto json = SoundResult(gpu, average);
        json["result_id"] = uuid;
        const std::string body = json.dump();
        const UploadCheck check = CheckUpload(body);
        NewResult r;
        r.identity = check.upload->identity;
        r.id = HubIdFor(r.identity);
        r.bodyHash = check.upload->bodyHash;
        r.body = body;
        r.ownerId = owner;
        r.owner = owner > 0 ? "owner" + std::to_string(owner) : "";
        r.verified = owner > 0;
        r.visibility = visibility;
        r.uploaded = "2026-12-13T07:00:00Z";
        r.scores = ScoreRowsOf(*check.upload, r.id);
        return r;
    }
    // Gives UUID-shaped text with n zero-padded to twelve digits. For example, Uuid(7) ends in
    // "000000000007", so each n names a distinct result.
    static std::string Uuid(int n) {
        char text[40];
        std::snprintf(text, sizeof text, "00000000-0000-4000-8000-%012d", n);
        return text;
    }

    // Set by SetUp and used by every Open().
    SqlStore::Connect connect_;
    std::filesystem::path folder_;
};

TEST_P(StoreTest, InsertIsIdempotentByIdentity) {
    auto store = Open();
    NewResult r = Result("Card A", 40, Uuid(1), 1, "public");
    std::string id;
    EXPECT_EQ(store->Insert(r, id), InsertOutcome::Stored);
    EXPECT_EQ(id, r.id);
    // A repeat of the same upload returns AlreadyStored and still reports the stored id.
    EXPECT_EQ(store->Insert(r, id), InsertOutcome::AlreadyStored);
    // The same identifier with other contents, or from another owner: a conflict.
    NewResult other = Result("Card B", 40, Uuid(1), 1, "public");
    // The same uuid gives the same identity, but the body differs. The returned id is still the
    // one already stored.
    EXPECT_EQ(store->Insert(other, id), InsertOutcome::Conflict);
    EXPECT_EQ(id, r.id);
    // Same body and identity, but a different owner id, which is also refused as a conflict.
    NewResult stranger = r;
    stranger.ownerId = 2;
    EXPECT_EQ(store->Insert(stranger, id), InsertOutcome::Conflict);
    const auto found = store->Find(r.id);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->body, r.body);
    // One score row per resolution in the sound result, kept in upload order.
    ASSERT_EQ(found->scores.size(), 2u);
    EXPECT_EQ(found->scores[0].resolution, "1024 x 768");
    EXPECT_EQ(found->scores[1].resolution, "1280 x 1024");
    EXPECT_DOUBLE_EQ(found->scores[0].mean, r.scores[0].mean);
    EXPECT_EQ(found->scores[0].driver, "6.14.11.7516");
    EXPECT_EQ(found->scores[0].gameBits, "64");
    // List counts score rows, not results: the one result with two sizes gives a total of 2.
    const RowPage all = store->List(ListQuery{}, kNoViewer, 0, 50);
    EXPECT_EQ(all.total, 2);
}

TEST_P(StoreTest, ListFiltersSortsPagesAndHidesOthersPrivateResults) {
    auto store = Open();
    std::string id;
    store->Insert(Result("Card A", 40, Uuid(1), 1, "public"), id);
    store->Insert(Result("Card A", 50, Uuid(2), 1, "public"), id);
    store->Insert(Result("Card B", 60, Uuid(3), 2, "public"), id);
    store->Insert(Result("Card A", 70, Uuid(4), 2, "private"), id);
    store->Insert(Result("Card A", 80, Uuid(5), 2, "unlisted"), id);
    ListQuery cardA;
    // With no viewer only the public Card A rows at this size count: means 40 and 50. The private
    // 70 and the unlisted 80 are hidden.
    cardA.filters = {{"gpu", "Card A"}, {"resolution", "1024 x 768"}};
    const RowPage seen = store->List(cardA, kNoViewer, 0, 50);
    ASSERT_EQ(seen.total, 2);
    // The default order puts the higher mean first.
    EXPECT_GT(seen.rows[0].mean, seen.rows[1].mean);
    // Owner 2 also sees their own private and unlisted results.
    EXPECT_EQ(store->List(cardA, 2, 0, 50).total, 4);
    // Owner 1's own Card A results are already public, so owner 1 sees no more than an anonymous
    // viewer.
    EXPECT_EQ(store->List(cardA, 1, 0, 50).total, 2);
    cardA.sort = ListSort::MeanUp;
    // Ascending for viewer 2, the order is 40, 50, 70, 80. Offset 1 with limit 1 gives only the 50
    // row, whose id is rebuilt from the same uuid.
    const RowPage second = store->List(cardA, 2, 1, 1);
    ASSERT_EQ(second.rows.size(), 1u);
    EXPECT_EQ(second.rows[0].resultId, Result("Card A", 50, Uuid(2), 1, "public").id);
    ListQuery quality;
    quality.filters = {
        {"quality", "3"}, {"runs", "2"}, {"renderer", "dx9"}, {"owner_name", "owner2"}};
    // Only owner 2's public Card B result passes for an anonymous viewer. Owner 2's private and
    // unlisted Card A results are hidden.
    EXPECT_EQ(store->List(quality, kNoViewer, 0, 50).total, 2);  // card B's two sizes
    // A value that is SQL stays a value.
    ListQuery hostile;
    hostile.filters = {{"gpu", "x' OR '1'='1"}};
    // Filter values are bound as parameters, so this text is matched as a card name and matches
    // nothing.
    EXPECT_EQ(store->List(hostile, kNoViewer, 0, 50).total, 0);
}

TEST_P(StoreTest, GroupHoldsTheSameSettingsVisibleToTheViewer) {
    auto store = Open();
    std::string id;
    const NewResult a = Result("Card A", 40, Uuid(1), 1, "public");
    store->Insert(a, id);
    store->Insert(Result("Card A", 42, Uuid(2), 2, "public"), id);
    store->Insert(Result("Card A", 44, Uuid(3), 2, "private"), id);
    store->Insert(Result("Card A", 46, Uuid(4), 2, "unlisted"), id);
    store->Insert(Result("Card B", 48, Uuid(5), 2, "public"), id);
    // The first size's group holds the public Card A rows of owners 1 and 2. Card B falls in
    // another group. Viewer 2 also sees their own private and unlisted rows, giving 4.
    EXPECT_EQ(store->Group(a.scores[0].groupKey, kNoViewer).size(), 2u);
    EXPECT_EQ(store->Group(a.scores[0].groupKey, 2).size(), 4u);
    // The means of both sizes' groups in one call, each tagged with its group.
    const std::vector<std::string> keys{a.scores[0].groupKey, a.scores[1].groupKey};
    // For each viewer, GroupMeans over both keys is split by key and compared position by position
    // with Group. Sorting by descending mean makes the order match Group's.
    for (const std::int64_t viewer : {kNoViewer, std::int64_t{2}}) {
        const auto members = store->GroupMeans(keys, viewer);
        for (const auto& key : keys) {
            std::vector<GroupMean> rows;
            for (const GroupMean& m : members) {
                if (m.groupKey == key) {
                    rows.push_back(m);
                }
            }
            const auto full = store->Group(key, viewer);
            ASSERT_EQ(rows.size(), full.size()) << "viewer " << viewer;
            std::sort(rows.begin(), rows.end(),
                      [](const GroupMean& x, const GroupMean& y) { return x.mean > y.mean; });
            for (std::size_t i = 0; i < full.size(); ++i) {
                EXPECT_EQ(rows[i].resultId, full[i].resultId);
                EXPECT_DOUBLE_EQ(rows[i].mean, full[i].mean);
            }
        }
        // Two keys times 2 or 4 visible members gives 4 or 8 rows.
        EXPECT_EQ(members.size(), viewer == kNoViewer ? 4u : 8u);
    }
    // An empty key list gives no rows rather than every group.
    EXPECT_TRUE(store->GroupMeans({}, kNoViewer).empty());
}

// An upload's groups read with its insert: the same members GroupMeans gives,
// the new result's own rows aside (they may be read from before they were
// there); again on a repeat, none on a conflict.
TEST_P(StoreTest, InsertReadingGroupsGivesTheGroupsTheViewerSees) {
    auto store = Open();
    std::string id;
    store->Insert(Result("Card A", 40, Uuid(1), 1, "public"), id);
    store->Insert(Result("Card A", 42, Uuid(2), 2, "public"), id);
    store->Insert(Result("Card A", 44, Uuid(3), 2, "private"), id);
    store->Insert(Result("Card A", 46, Uuid(4), 1, "unlisted"), id);
    store->Insert(Result("Card B", 48, Uuid(5), 2, "public"), id);
    using Members = std::vector<std::pair<std::string, std::string>>;
    // Reduces members to sorted (group key, result id) pairs without one result, so the comparison
    // ignores order and the new result's own rows.
    const auto sorted = [](const std::vector<GroupMean>& members, const std::string& leaveOut) {
        Members out;
        for (const GroupMean& m : members) {
            if (m.resultId != leaveOut) {
                out.emplace_back(m.groupKey, m.resultId);
            }
        }
        std::sort(out.begin(), out.end());
        return out;
    };
    const struct {
        std::int64_t owner;
        std::int64_t viewer;
        std::size_t othersSeen;  // rows of the other results, both sizes
    } cases[] = {
        {1, 1, 6},                        // public of both owners and owner 1's unlisted
        {2, 2, 6},                        // public of both owners and owner 2's private
        {kAnonymousOwner, kNoViewer, 4},  // public only
    };
    // Each case gets a fresh uuid and mean, 60, 61 and 62, so every insert is new.
    int n = 10;
    for (const auto& c : cases) {
        const NewResult r = Result("Card A", 50 + n, Uuid(n), c.owner, "public");
        ++n;
        std::vector<GroupMean> members;
        ASSERT_EQ(store->InsertReadingGroups(r, c.viewer, id, members), InsertOutcome::Stored);
        EXPECT_EQ(id, r.id);
        // The reference is read after the insert, with the new result left out.
        const auto expected = sorted(store->GroupMeans(GroupKeysOf(r), c.viewer), r.id);
        EXPECT_EQ(sorted(members, r.id), expected) << "viewer " << c.viewer;
        // Earlier cases' results are public and count as well.
        EXPECT_EQ(expected.size(), c.othersSeen + 2 * (n - 11)) << "viewer " << c.viewer;
        // Where the new result's own rows were returned, each carries that result's mean for its
        // size.
        for (const GroupMean& m : members) {
            if (m.resultId == r.id) {
                EXPECT_DOUBLE_EQ(m.mean, m.groupKey == r.scores[0].groupKey ? r.scores[0].mean
                                                                            : r.scores[1].mean);
            }
        }

        members.clear();
        // On a repeat the store returns AlreadyStored, and the members, now including the result
        // itself, equal GroupMeans in full.
        ASSERT_EQ(store->InsertReadingGroups(r, c.viewer, id, members),
                  InsertOutcome::AlreadyStored);
        EXPECT_EQ(id, r.id);
        EXPECT_EQ(sorted(members, ""), sorted(store->GroupMeans(GroupKeysOf(r), c.viewer), ""));

        // The identity is "result_id:" followed by the uuid, and that prefix is ten characters
        // long. substr(10) therefore recovers the uuid, giving the same identity with a Card B
        // body.
        NewResult other = Result("Card B", 50, r.identity.substr(10), c.owner, "public");
        ASSERT_EQ(other.identity, r.identity);
        members.clear();
        EXPECT_EQ(store->InsertReadingGroups(other, c.viewer, id, members),
                  InsertOutcome::Conflict);
        EXPECT_EQ(id, r.id);
        EXPECT_TRUE(members.empty());
    }
    // The conflicts stored no score rows of their own.
    ListQuery cardB;
    cardB.filters = {{"gpu", "Card B"}};
    // Only Uuid(5)'s two sizes are Card B rows, so the three conflicting uploads stored none.
    EXPECT_EQ(store->List(cardB, 2, 0, 50).total, 2);
}

// The list counts up to its limit or the end of the page asked for, and says
// when there are more.
TEST_P(StoreTest, ListCountStopsPastItsLimitAndSaysSo) {
    auto store = Open();
    std::string id;
    const NewResult model = Result("Card A", 40, Uuid(1), 1, "public");
    store->Insert(model, id);
    store->Insert(Result("Card B", 40, Uuid(2), 1, "public"), id);
    // Card A's two rows copied to 10,100 in all, straight into the table.
    const bool postgres = GetParam() == "postgres";
    // Position 0 is copied 10,098 times. With the model's own two rows that makes 10,100 Card A
    // rows.
    const std::int64_t copies = 10098;
    store->WithConnection([&](SqlConnection& db) {
        // Both forms yield i from 1 to copies: generate_series on PostgreSQL and a recursive CTE
        // on SQLite.
        const std::string series =
            postgres
                ? "generate_series(1, " + std::to_string(copies) + ") AS n(i)"
                : "(WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < " +
                      std::to_string(copies) + ") SELECT i FROM c) AS n";
        // Each copy gets the id and identity 'copy' followed by i, so none clashes with another or
        // with the model.
        db.Query(
            "INSERT INTO results (id, identity, body_hash, owner_id, owner_name, rig, verified, "
            "visibility, uploaded, body) SELECT 'copy' || n.i, 'copy' || n.i, r.body_hash, "
            "r.owner_id, r.owner_name, r.rig, r.verified, r.visibility, r.uploaded, r.body FROM " +
                series + ", results r WHERE r.id = ?",
            {model.id});
        // Only position 0 is copied, attached to the copied result of the same i.
        db.Query(
            "INSERT INTO scores (result_id, position, resolution, gpu, cpu, driver, os, "
            "game_version, game_bits, kind, demo, quality, aa, af, renderer, runs, custom_config, "
            "group_key, mean, median, minimum, maximum, sd, cv, unstable, visibility, owner_id, "
            "owner_name) SELECT 'copy' || n.i, 0, s.resolution, s.gpu, s.cpu, s.driver, s.os, "
            "s.game_version, s.game_bits, s.kind, s.demo, s.quality, s.aa, s.af, s.renderer, "
            "s.runs, s.custom_config, s.group_key, s.mean, s.median, s.minimum, s.maximum, s.sd, "
            "s.cv, s.unstable, s.visibility, s.owner_id, s.owner_name FROM " +
                series + ", scores s WHERE s.result_id = ? AND s.position = 0",
            {model.id});
    });
    ListQuery cardA;
    cardA.filters = {{"gpu", "Card A"}};
    ListQuery cardB;
    cardB.filters = {{"gpu", "Card B"}};
    const struct {
        const ListQuery& query;
        int offset;
        std::int64_t total;
        bool exact;
        std::size_t rows;
    } cases[] = {
        {cardA, 0, kListCountLimit, false, 50},  // 10,100 rows: more than the limit
        {cardA, 10000, 10051, false, 50},        // counted to the end of a page past the limit
        {cardA, 10050, 10100, true, 50},         // a page reaching every row: the whole count
        {cardB, 0, 2, true, 2},
    };
    // The case numbers above are worked out for a limit of 10,000.
    ASSERT_EQ(kListCountLimit, 10000);
    for (const auto& c : cases) {
        const RowPage page = store->List(c.query, kNoViewer, c.offset, 50);
        EXPECT_EQ(page.total, c.total) << c.offset;
        EXPECT_EQ(page.totalExact, c.exact) << c.offset;
        EXPECT_EQ(page.rows.size(), c.rows) << c.offset;
    }
}

TEST_P(StoreTest, ResultWithManySizesKeepsEveryScoreRowInOrder) {
    // More rows than one insert statement takes.
    auto store = Open();
    NewResult r = Result("Card A", 40, Uuid(1), 1, "public");
    const ScoreRow first = r.scores[0];
    r.scores.clear();
    // 250 sizes, each with its own name and mean 10 + i, so both order and values can be checked.
    for (int i = 0; i < 250; ++i) {
        ScoreRow row = first;
        row.resolution = "size " + std::to_string(i);
        row.mean = 10 + i;
        r.scores.push_back(row);
    }
    std::string id;
    ASSERT_EQ(store->Insert(r, id), InsertOutcome::Stored);
    const auto found = store->Find(r.id);
    ASSERT_TRUE(found);
    ASSERT_EQ(found->scores.size(), 250u);
    for (int i = 0; i < 250; ++i) {
        EXPECT_EQ(found->scores[i].resolution, "size " + std::to_string(i));
        EXPECT_DOUBLE_EQ(found->scores[i].mean, 10 + i);
    }
}

TEST_P(StoreTest, TokensOwnersAndSettings) {
    auto store = Open();
    store->AddOwner("lab", "private");
    // An owner name can be added only once, whatever visibility the second call gives.
    EXPECT_THROW(store->AddOwner("lab", "public"), StoreRefusal);
    // A token for an owner that does not exist is refused.
    EXPECT_THROW(store->AddToken("nobody", "rig", "h0"), StoreRefusal);
    store->AddToken("lab", "rig1", "h1");
    const auto caller = store->FindToken("h1");
    ASSERT_TRUE(caller);
    EXPECT_EQ(caller->owner, "lab");
    EXPECT_EQ(caller->rig, "rig1");
    EXPECT_EQ(caller->defaultVisibility, "private");
    store->SetOwnerVisibility("lab", "unlisted");
    // The token's default visibility follows later owner changes; it is not fixed when the token
    // is added.
    EXPECT_EQ(store->FindToken("h1")->defaultVisibility, "unlisted");
    // A new token for the rig replaces the old one.
    store->AddToken("lab", "rig1", "h2");
    EXPECT_FALSE(store->FindToken("h1"));
    // Revoking reports true when it removed a token and false when there was none left.
    EXPECT_TRUE(store->RevokeToken("lab", "rig1"));
    EXPECT_FALSE(store->FindToken("h2"));
    EXPECT_FALSE(store->RevokeToken("lab", "rig1"));
    // A fresh store starts with anonymous uploads switched off.
    EXPECT_FALSE(store->AllowAnonymous());
    store->SetAllowAnonymous(true);
    EXPECT_TRUE(store->AllowAnonymous());
    store->SetAllowAnonymous(false);
    EXPECT_FALSE(store->AllowAnonymous());
}

TEST_P(StoreTest, DeleteAndVisibilityChange) {
    auto store = Open();
    std::string id;
    const NewResult a = Result("Card A", 40, Uuid(1), 1, "public");
    store->Insert(a, id);
    EXPECT_TRUE(store->SetVisibility(a.id, "private"));
    EXPECT_EQ(store->Find(a.id)->visibility, "private");
    // Once private, the result is hidden from an anonymous list.
    EXPECT_EQ(store->List(ListQuery{}, kNoViewer, 0, 50).total, 0);
    EXPECT_TRUE(store->Delete(a.id));
    EXPECT_FALSE(store->Find(a.id));
    // After deletion even the owner sees no rows.
    EXPECT_EQ(store->List(ListQuery{}, 1, 0, 50).total, 0);
    EXPECT_FALSE(store->Delete(a.id));
    // Deleted, it may come again.
    EXPECT_EQ(store->Insert(a, id), InsertOutcome::Stored);
}

TEST_P(StoreTest, OlderSchemaHoldingDataIsMigratedAtStart) {
    {
        auto old = Open(1);
        EXPECT_EQ(old->SchemaVersion(), 1);
        old->AddOwner("lab", "public");
        old->WithConnection([](SqlConnection& db) {
            // Rows are written straight into the version 1 tables. The scores insert names no
            // game_bits column.
            db.Query(
                "INSERT INTO results (id, identity, body_hash, owner_id, owner_name, rig, "
                "verified, "
                "visibility, uploaded, body) VALUES ('aaaaaaaaaaaaaaaaaaaaaaaa', 'sha256:x', 'x', "
                "1, "
                "'lab', 'r', 1, 'public', '2026-01-01T00:00:00Z', '{}')");
            db.Query(
                "INSERT INTO scores (result_id, position, resolution, gpu, cpu, driver, os, "
                "game_version, kind, demo, quality, aa, af, renderer, runs, custom_config, "
                "group_key, "
                "mean, median, minimum, maximum, sd, cv, unstable, visibility, owner_id, "
                "owner_name) "
                "VALUES ('aaaaaaaaaaaaaaaaaaaaaaaa', 0, '1024 x 768', 'Old card', 'cpu', '', 'XP', "
                "'', 'vga', 'demo', 3, 'No AA', 'No AF', 'dx9', 2, 0, 'g', 40, 40, 40, 40, 0, 0, "
                "0, "
                "'public', 1, 'lab')");
        });
    }
    auto store = Open();
    EXPECT_EQ(store->SchemaVersion(), NewestSchemaVersion());
    ListQuery old;
    old.filters = {{"gpu", "Old card"}};
    const RowPage rows = store->List(old, kNoViewer, 0, 50);
    ASSERT_EQ(rows.total, 1);
    // The migrated row has an empty gameBits.
    EXPECT_EQ(rows.rows[0].gameBits, "");
    EXPECT_EQ(rows.rows[0].owner, "lab");
    // The token table can be queried after migration, and it returns nothing for an unknown hash.
    EXPECT_TRUE(store->FindToken("none") == std::nullopt);
    // A second start finds nothing to do.
    EXPECT_EQ(Open()->SchemaVersion(), NewestSchemaVersion());
}

TEST_P(StoreTest, ConcurrentUploadsOfOneResultStoreItOnce) {
    auto store = Open();
    const NewResult r = Result("Card A", 40, Uuid(7), 1, "public");
    std::atomic<int> stored{0};
    std::atomic<int> already{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i) {
        // Eight threads share one store and insert the same result. Any outcome other than Stored
        // is counted under already.
        threads.emplace_back([&] {
            std::string id;
            const InsertOutcome o = store->Insert(r, id);
            (o == InsertOutcome::Stored ? stored : already)++;
        });
    }
    for (auto& t : threads) {
        t.join();
    }
    EXPECT_EQ(stored.load(), 1);
    EXPECT_EQ(already.load(), 7);
    // Two rows in the list means the result was stored once, with its two sizes.
    EXPECT_EQ(store->List(ListQuery{}, kNoViewer, 0, 50).total, 2);
}

// The name generator makes each run's suffix "sqlite" or "postgres".
INSTANTIATE_TEST_SUITE_P(Each, StoreTest, ::testing::Values("sqlite", "postgres"),
                         [](const auto& info) { return info.param; });

TEST(HubPostgres, PlaceholdersAreNumbered) {
    // Each ? becomes $n, numbered from 1, left to right.
    EXPECT_EQ(NumberedPlaceholders("SELECT a FROM t WHERE b = ? AND c = ?"),
              "SELECT a FROM t WHERE b = $1 AND c = $2");
}

}  // namespace
}  // namespace fw::hub
