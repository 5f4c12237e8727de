// Who sees what, through the hub's own answers over a real SQLite store.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "hub/hub_ids.h"
#include "hub/hub_service.h"
#include "hub/result_store.h"
#include "hub_fixture.h"

namespace fw::hub {
namespace {

using test::Json;

// Each test gets its own SQLite file in a fresh temporary folder, two owners with one token each
// and a HubService over that store. TearDown deletes the folder.
class ServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and eight characters of a new token keep separate test processes and
        // successive tests from sharing a store.
        folder_ = std::filesystem::temp_directory_path() /
                  ("fw-hub-service-" + std::to_string(getpid()) + "-" + NewToken().substr(0, 8));
        std::filesystem::create_directories(folder_);
        store_ = OpenStore("sqlite:" + (folder_ / "hub.sqlite").string());
        store_->AddOwner("alice", "private");
        store_->AddOwner("bob", "public");
        alice_ = AddToken("alice");
        bob_ = AddToken("bob");
        service_ = std::make_unique<HubService>(*store_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // Only the token's hash goes into the store, and the plain token is returned for use in
    // requests. Every token is labelled rig, the label RevokeToken later names.
    std::string AddToken(const std::string& owner) {
        const std::string token = NewToken();
        store_->AddToken(owner, "rig", TokenHash(token));
        return token;
    }
    HubRequest As(const std::string& token, QueryParams query = {}, std::string body = {}) {
        HubRequest r;
        r.authorization = token.empty() ? "" : "Bearer " + token;
        r.baseUrl = "http://hub";
        r.clientAddress = "127.0.0.1";
        r.query = std::move(query);
        r.body = std::move(body);
        return r;
    }
    // Uploads a result of `token`'s owner with this visibility; gives its id.
    std::string Upload(const std::string& token, const std::string& visibility, int n,
                       const std::string& gpu = "Card") {
        // The average 40 + n gives counted means of 40.1 + n at 1024 x 768 and 31.95 + n at 1280 x
        // 1024. The uuid ends in n as twelve digits, so each n is a distinct result.
        Json r = test::SoundResult(gpu, 40 + n);
        char uuid[40];
        std::snprintf(uuid, sizeof uuid, "00000000-0000-4000-8000-%012d", n);
        r["result_id"] = uuid;
        // The returned id is the one the hub answers with, and every later call uses it.
        const HubAnswer a = service_->Upload(As(token, {{"visibility", visibility}}, r.dump()));
        EXPECT_EQ(a.status, 201) << a.body;
        return Json::parse(a.body)["id"].get<std::string>();
    }
    // This is a plain text search of the answer body, so it finds an id wherever the answer prints
    // it, in JSON or in HTML.
    static bool Lists(const HubAnswer& a, const std::string& id) {
        return a.body.find(id) != std::string::npos;
    }

    std::filesystem::path folder_;
    std::unique_ptr<ResultStore> store_;
    std::unique_ptr<HubService> service_;
    std::string alice_;
    std::string bob_;
};

// Each of alice's three visibilities is viewed by alice, by bob and with no token, and every route
// must agree. Fetch and compare share one status, and list, both exports and the group list show
// exactly the listed results.
TEST_F(ServiceTest, VisibilityTable) {
    const std::string pub = Upload(alice_, "public", 1);
    const std::string unl = Upload(alice_, "unlisted", 2);
    const std::string pri = Upload(alice_, "private", 3);
    const std::string bobs = Upload(bob_, "public", 4);
    const struct {
        std::string id;
        std::string viewer;
        const char* who;
        int fetch;  // status of GET by id
        bool listed;
    } cases[] = {
        {pub, alice_, "owner", 200, true}, {pub, bob_, "other", 200, true},
        {pub, "", "nobody", 200, true},    {unl, alice_, "owner", 200, true},
        {unl, bob_, "other", 200, false},  {unl, "", "nobody", 200, false},
        {pri, alice_, "owner", 200, true}, {pri, bob_, "other", 404, false},
        {pri, "", "nobody", 404, false},
    };
    for (const auto& c : cases) {
        const std::string what = c.id + " seen by " + c.who;
        EXPECT_EQ(service_->Fetch(As(c.viewer), c.id).status, c.fetch) << what;
        EXPECT_EQ(Lists(service_->List(As(c.viewer)), c.id), c.listed) << what;
        EXPECT_EQ(Lists(service_->Export(As(c.viewer), true), c.id), c.listed) << what;
        EXPECT_EQ(Lists(service_->Export(As(c.viewer), false), c.id), c.listed) << what;
        // All four uploads use the card Card, so asking for the group of bob's result covers the
        // tested one too.
        EXPECT_EQ(Lists(service_->GroupOfResult(As(c.viewer), bobs), c.id), c.listed) << what;
        EXPECT_EQ(service_->Compare(As(c.viewer, {{"ids", bobs + "," + c.id}})).status, c.fetch)
            << what;
        // Pages carry no token: they show public and unlisted results only.
        const bool onPage = c.fetch == 200 && c.id != pri;
        EXPECT_EQ(service_->ResultPage(As(""), c.id).status, onPage ? 200 : 404) << what;
        EXPECT_EQ(service_->ComparePage(As("", {{"ids", bobs + "," + c.id}})).status,
                  onPage ? 200 : 404)
            << what;
        // Unlike the token-bearing group answer, the group page lists only the public result, even
        // though the unlisted one opens on its own page.
        EXPECT_EQ(Lists(service_->GroupPage(As(""), bobs), c.id), c.id == pub) << what;
    }
    // The list page behaves the same way: an unlisted result opens by address but is not listed.
    EXPECT_FALSE(Lists(service_->ListPage(As("")), unl));
    EXPECT_TRUE(Lists(service_->ListPage(As("")), pub));
}

TEST_F(ServiceTest, LeaderboardShowsPublicResultsOnly) {
    // Each its own card, so that each would lead its card's line.
    const std::string pub = Upload(alice_, "public", 1, "Card P");
    const std::string unl = Upload(alice_, "unlisted", 2, "Card U");
    const std::string pri = Upload(alice_, "private", 3, "Card Q");
    // Only pub should appear, even though each card has a single result that would otherwise lead
    // its line.
    const HubAnswer board = service_->LeaderboardPage(As(""));
    ASSERT_EQ(board.status, 200);
    EXPECT_TRUE(Lists(board, pub));
    EXPECT_FALSE(Lists(board, unl));
    EXPECT_FALSE(Lists(board, pri));
}

// Refusals are checked first, then alice moves id through private, unlisted and public.
TEST_F(ServiceTest, OnlyTheOwnerChangesVisibility) {
    const std::string id = Upload(alice_, "public", 1);
    const std::string pri = Upload(alice_, "private", 2);
    const std::string bobs = Upload(bob_, "public", 3);
    const std::string toPrivate = R"({"visibility": "private"})";
    const struct {
        std::string token;
        std::string target;
        std::string body;
        int status;
        const char* field;
    } refused[] = {
        {"", id, toPrivate, 401, "Authorization"},
        {std::string(64, '0'), id, toPrivate, 401, "Authorization"},
        {bob_, id, toPrivate, 403, "id"},
        {bob_, pri, toPrivate, 404, "id"},
        {alice_, "not-an-id", toPrivate, 404, "id"},
        {alice_, id, R"({"visibility": "secret"})", 422, "visibility"},
        {alice_, id, R"({"visibility": 1})", 422, "visibility"},
        {alice_, id, R"({"other": "private"})", 422, "visibility"},
        {alice_, id, "[1]", 400, ""},
        {alice_, id, "{", 400, ""},
    };
    // A missing or unknown token is 401. Another owner's public result is 403, but a private one
    // is 404, the same as a nonexistent id. Bad visibility values are 422, and bodies that are
    // unreadable or not objects are 400 with an empty field.
    for (const auto& c : refused) {
        const HubAnswer a = service_->Change(As(c.token, {}, c.body), c.target);
        EXPECT_EQ(a.status, c.status) << c.body << " " << a.body;
        EXPECT_EQ(Json::parse(a.body)["field"], c.field) << a.body;
    }
    EXPECT_TRUE(Lists(service_->List(As(bob_)), id)) << "a refused change changed nothing";

    // The owner's change holds at once for every reader and every route.
    const struct {
        const char* visibility;
        int fetchByOthers;
        bool listedToOthers;
    } changes[] = {{"private", 404, false}, {"unlisted", 200, false}, {"public", 200, true}};
    for (const auto& c : changes) {
        // The body is built as text, e.g. {"visibility": "unlisted"}.
        const HubAnswer a = service_->Change(
            As(alice_, {}, std::string(R"({"visibility": ")") + c.visibility + "\"}"), id);
        ASSERT_EQ(a.status, 200) << a.body;
        EXPECT_EQ(Json::parse(a.body)["visibility"], c.visibility);
        // The owner keeps reading and listing the result whatever its visibility.
        EXPECT_EQ(service_->Fetch(As(alice_), id).status, 200) << c.visibility;
        EXPECT_TRUE(Lists(service_->List(As(alice_)), id)) << c.visibility;
        EXPECT_EQ(service_->Fetch(As(bob_), id).status, c.fetchByOthers) << c.visibility;
        EXPECT_EQ(service_->ResultPage(As(""), id).status, c.fetchByOthers) << c.visibility;
        EXPECT_EQ(Lists(service_->List(As(bob_)), id), c.listedToOthers) << c.visibility;
        EXPECT_EQ(Lists(service_->Export(As(""), true), id), c.listedToOthers) << c.visibility;
        EXPECT_EQ(Lists(service_->ListPage(As("")), id), c.listedToOthers) << c.visibility;
        EXPECT_EQ(Lists(service_->GroupOfResult(As(bob_), bobs), id), c.listedToOthers)
            << c.visibility;
    }
}

TEST_F(ServiceTest, OnlyTheOwnerDeletes) {
    const std::string pub = Upload(alice_, "public", 1);
    const std::string pri = Upload(alice_, "private", 2);
    EXPECT_EQ(service_->Delete(As(""), pub).status, 401);
    EXPECT_EQ(service_->Delete(As(bob_), pub).status, 403);
    EXPECT_EQ(service_->Delete(As(bob_), pri).status, 404);
    EXPECT_EQ(service_->Delete(As(alice_), pub).status, 204);
    EXPECT_EQ(service_->Fetch(As(alice_), pub).status, 404);
    // A second delete of the same id is 404, not 204.
    EXPECT_EQ(service_->Delete(As(alice_), pub).status, 404);
    // Gone from every answer that listed it, not just from its own address.
    EXPECT_FALSE(Lists(service_->List(As(alice_)), pub));
    EXPECT_FALSE(Lists(service_->Export(As(alice_), false), pub));
    EXPECT_FALSE(Lists(service_->GroupOfResult(As(alice_), pri), pub));
    EXPECT_TRUE(Lists(service_->List(As(alice_)), pri));
    const Json left = Json::parse(service_->List(As(alice_)).body);
    // Only pri is left for alice here, so total and the row count should both be 1.
    EXPECT_EQ(left["total"], left["results"].size()) << "the count still holds its rows";

    // An anonymous result has no owner whose token could delete it.
    store_->SetAllowAnonymous(true);
    Json anon = test::SoundResult("Card");
    anon.erase("result_id");
    const HubAnswer up = service_->Upload(As("", {}, anon.dump()));
    ASSERT_EQ(up.status, 201) << up.body;
    const std::string anonId = Json::parse(up.body)["id"];
    // Neither no token (401) nor another owner's token (403) can delete it, while it stays
    // readable without a token.
    EXPECT_EQ(service_->Delete(As(""), anonId).status, 401);
    EXPECT_EQ(service_->Delete(As(bob_), anonId).status, 403);
    EXPECT_EQ(service_->Fetch(As(""), anonId).status, 200);
}

TEST_F(ServiceTest, EachSizeIsFiguredInItsOwnGroupWithTheResultItself) {
    // Three public results of one card: per size, means of 41.1, 42.1, 43.1
    // and of 32.95, 33.95, 34.95 FPS.
    Upload(bob_, "public", 1);
    const std::string middle = Upload(bob_, "public", 2);
    Upload(bob_, "public", 3);
    // Unlisted: another viewer's group leaves it out, its figures still count it.
    const std::string unlisted = Upload(alice_, "unlisted", 10);
    const struct {
        std::string id;
        std::size_t count;
        double medians[2];
    } cases[] = {
        {middle, 3, {42.1, 33.95}},
        {unlisted, 4, {42.6, 34.45}},
    };
    for (const auto& c : cases) {
        // Viewed by bob, middle's group holds bob's three results. The unlisted result's group
        // holds four because it counts itself: 41.1, 42.1, 43.1, 50.1 give median 42.6, and 32.95,
        // 33.95, 34.95, 41.95 give 34.45.
        const Json answer = Json::parse(service_->GroupOfResult(As(bob_), c.id).body);
        ASSERT_EQ(answer["groups"].size(), 2u) << answer;
        for (std::size_t size = 0; size < 2; ++size) {
            const Json& g = answer["groups"][size];
            EXPECT_EQ(g["count"], c.count) << c.id << " " << g;
            EXPECT_NEAR(g["median"].get<double>(), c.medians[size], 1e-9) << c.id << " " << g;
        }
    }
}

// Five results with n = 1..5 form the group, then a sixth with average 100 is uploaded. Its answer
// must carry one outlier flag per size.
TEST_F(ServiceTest, UploadOutOfItsGroupIsFlaggedPerSizeWithThatGroupsFigures) {
    for (int n = 1; n <= 5; ++n) {
        Upload(bob_, "public", n);
    }
    Json far = test::SoundResult("Card", 100);
    far["result_id"] = "00000000-0000-4000-8000-000000000060";
    const HubAnswer a = service_->Upload(As(bob_, {}, far.dump()));
    ASSERT_EQ(a.status, 201) << a.body;
    const Json answer = Json::parse(a.body);
    std::vector<std::string> outliers;
    for (const Json& flag : answer["flags"]) {
        if (flag["kind"] == "outlier") {
            outliers.push_back(flag["resolution"].get<std::string>() + ": " +
                               flag["reason"].get<std::string>());
        }
    }
    // At 1024 x 768 the six means give median (43.1 + 44.1) / 2 = 43.6. The deviations 0.5, 0.5,
    // 1.5, 1.5, 2.5, 56.5 give MAD 1.5. At 1280 x 1024 the new mean is 100 - 8.05 = 91.95, shown
    // as 92.0.
    ASSERT_EQ(outliers.size(), 2u) << a.body;
    // 41.1 to 45.1 FPS and this 100.1 FPS: the other size's rows stay out.
    EXPECT_NE(outliers[0].find("1024 x 768: 100.1 FPS"), std::string::npos) << outliers[0];
    EXPECT_NE(outliers[0].find("group, 43.6 FPS (MAD 1.5 FPS, 6 results)"), std::string::npos)
        << outliers[0];
    EXPECT_NE(outliers[1].find("1280 x 1024: 92.0 FPS"), std::string::npos) << outliers[1];
    EXPECT_NE(outliers[1].find("FPS, 6 results)"), std::string::npos) << outliers[1];
}

TEST_F(ServiceTest, UploadAnswers) {
    Json r = test::SoundResult();
    const std::string body = r.dump();
    const HubAnswer first = service_->Upload(As(bob_, {}, body));
    ASSERT_EQ(first.status, 201) << first.body;
    // Sending the identical body again from the same owner gives 200 with already_stored and the
    // first id, not a second stored result.
    const HubAnswer again = service_->Upload(As(bob_, {}, body));
    EXPECT_EQ(again.status, 200);
    EXPECT_EQ(Json::parse(again.body)["already_stored"], true);
    EXPECT_EQ(Json::parse(again.body)["id"], Json::parse(first.body)["id"]);
    EXPECT_EQ(Json::parse(first.body)["url"],
              "http://hub/results/" + Json::parse(first.body)["id"].get<std::string>());
    // The same identifier from another owner, or with other contents.
    EXPECT_EQ(service_->Upload(As(alice_, {}, body)).status, 409);
    r["options"]["note"] = "changed";
    EXPECT_EQ(service_->Upload(As(bob_, {}, r.dump())).status, 409);

    // The new token is revoked by owner and label rather than by its value.
    const std::string revoked = AddToken("alice");
    store_->RevokeToken("alice", "rig");
    const struct {
        HubRequest request;
        int status;
        const char* field;
    } cases[] = {
        {As("", {}, body), 401, "Authorization"},
        {As(revoked, {}, body), 401, "Authorization"},
        {As(std::string(64, 'z'), {}, body), 401, "Authorization"},
        {As(bob_, {{"visibility", "secret"}}, body), 400, "visibility"},
        {As(bob_, {{"colour", "red"}}, body), 400, "colour"},
        {As(bob_, {}, "{"), 400, ""},
    };
    // Each refusal names the offending part in field: Authorization for token faults, the query
    // parameter's name, or an empty field for a body that is not JSON.
    for (const auto& c : cases) {
        const HubAnswer a = service_->Upload(c.request);
        EXPECT_EQ(a.status, c.status) << a.body;
        EXPECT_EQ(Json::parse(a.body)["field"], c.field) << a.body;
    }
    // Anonymous uploads once allowed: unverified, never private.
    store_->SetAllowAnonymous(true);
    Json anon = test::SoundResult("Anon card");
    anon.erase("result_id");
    // An anonymous private upload is 422, while the same body without a visibility is stored and
    // flagged unverified.
    EXPECT_EQ(service_->Upload(As("", {{"visibility", "private"}}, anon.dump())).status, 422);
    const HubAnswer a = service_->Upload(As("", {}, anon.dump()));
    ASSERT_EQ(a.status, 201) << a.body;
    EXPECT_NE(a.body.find("\"unverified\""), std::string::npos);
}

// The stored card name and note must appear escaped on all four kinds of page, e.g. < as &lt;.
TEST_F(ServiceTest, PagesEscapeEveryStoredText) {
    Json r = test::SoundResult("<script>alert(1)</script>");
    r["options"]["note"] = "<b onmouseover='x'>note</b>";
    const HubAnswer up = service_->Upload(As(bob_, {}, r.dump()));
    ASSERT_EQ(up.status, 201);
    const std::string id = Json::parse(up.body)["id"];
    for (const HubAnswer& page :
         {service_->ResultPage(As(""), id), service_->ListPage(As("")),
          service_->GroupPage(As(""), id), service_->LeaderboardPage(As(""))}) {
        EXPECT_EQ(page.status, 200);
        EXPECT_EQ(page.body.find("<script>alert"), std::string::npos);
        EXPECT_EQ(page.body.find("<b onmouseover"), std::string::npos);
        EXPECT_NE(page.body.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
    }
}

TEST_F(ServiceTest, UploadsOverTheRateAreTold) {
    // With 2 as the second argument, bob's first two uploads pass and the third gets 429. The
    // repeat counts toward the limit even though it stores nothing new.
    HubService strict(*store_, 2);
    const std::string body = test::SoundResult().dump();
    EXPECT_EQ(strict.Upload(As(bob_, {}, body)).status, 201);
    EXPECT_EQ(strict.Upload(As(bob_, {}, body)).status, 200);
    const HubAnswer third = strict.Upload(As(bob_, {}, body));
    EXPECT_EQ(third.status, 429);
    ASSERT_FALSE(third.headers.empty());
    // Retry-After must be the first header of the refusal.
    EXPECT_EQ(third.headers[0].first, "Retry-After");
    // Another rig has its own share.
    EXPECT_NE(strict.Upload(As(alice_, {}, body)).status, 429);
}

}  // namespace
}  // namespace fw::hub
