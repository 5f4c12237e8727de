// fw_hub_benchmark --database URL [--clients N] [--uploads N] [--stored N] [--rounds N]
//
// Times one hub on one database, in this order, and prints one line a figure:
//  1. the HTTP floor: the hub's HTTP library, set up as the hub sets it up,
//     answering every upload 201 without reading or storing it;
//  2. the database floor: the same rows the hub would store for those
//     uploads, inserted in a bare loop on one connection by the store's own
//     statements;
//  3. the hub itself taking the same uploads from the same clients;
//  4. the list page (filtered) and the like-for-like page over `stored`
//     results generated straight into the database.
// The database should be empty: its results are deleted as it goes.
#include <httplib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <future>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "bulk_results.h"
#include "hub/http_listen.h"
#include "hub/hub_ids.h"
#include "hub/hub_server.h"
#include "hub/postgres_connection.h"
#include "hub/result_store.h"
#include "hub/score_row.h"
#include "hub/sqlite_connection.h"
#include "hub/upload_check.h"
#include "timing_figures.h"
#include "upload_load.h"

namespace fw::hub::bench {
namespace {

using Clock = std::chrono::steady_clock;

struct Options {
    std::string database;
    int clients = 32;
    int uploads = 3200;
    std::int64_t stored = 1000000;
    int rounds = 60;
};

std::optional<Options> ParseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const std::string value = argv[i + 1];
        if (name == "--database") {
            o.database = value;
        } else if (name == "--clients") {
            o.clients = std::atoi(value.c_str());
        } else if (name == "--uploads") {
            o.uploads = std::atoi(value.c_str());
        } else if (name == "--stored") {
            o.stored = std::atoll(value.c_str());
        } else if (name == "--rounds") {
            o.rounds = std::atoi(value.c_str());
        } else {
            return std::nullopt;
        }
    }
    if (argc % 2 == 0 || o.database.empty() || o.clients < 1 || o.uploads < 1 || o.stored < 1 ||
        o.rounds < 1) {
        return std::nullopt;
    }
    return o;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// `count` different results: the sample with its own identifier, card and processor.
std::vector<std::string> UploadBodies(const std::string& sample, int count) {
    const auto base = nlohmann::ordered_json::parse(sample);
    std::vector<std::string> bodies;
    for (int i = 0; i < count; ++i) {
        auto r = base;
        char id[40];
        std::snprintf(id, sizeof id, "5e1f0c2a-7b3d-4c8e-9a6f-%012x", i);
        r["result_id"] = id;
        r["system"]["graphics_card"] = "Card " + std::to_string(i % 12);
        r["system"]["cpu"] = "Processor " + std::to_string(i % 7);
        bodies.push_back(r.dump(2));
    }
    return bodies;
}

std::unique_ptr<SqlConnection> Connect(const std::string& url) {
    if (url.rfind("sqlite:", 0) == 0) {
        return OpenSqlite(url.substr(7));
    }
    return OpenPostgres(url);
}

void DeleteResults(SqlConnection& db) {
    db.Query("DELETE FROM scores");
    db.Query("DELETE FROM results");
}

double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

// `cpuMs` is the processor time this process (client and server alike) took
// for the burst: it does not stretch with other work on the machine.
void PrintLoad(const std::string& what, const LoadFigures& f, double cpuMs) {
    const double count = static_cast<double>(std::max<std::size_t>(1, f.latencyMs.size()));
    std::printf(
        "%-34s %8.0f uploads/s  latency median %6.1f ms  p99 %6.1f ms  processor %5.2f ms each  "
        "(%zu answered, %d refused, %.1f s)\n",
        what.c_str(), f.PerSecond(), Percentile(f.latencyMs, 50), Percentile(f.latencyMs, 99),
        cpuMs / count, f.latencyMs.size(), f.refused, f.seconds);
    std::fflush(stdout);
}

// Times the requests; the processor time of this process (hub and client
// alike) per request is told beside, since wall time stretches with the
// machine's load from elsewhere.
void PrintGets(const std::string& what, int port, const std::vector<std::string>& addresses,
               int rounds) {
    const double cpuBefore = ProcessCpuMs();
    const std::vector<double> ms = TimeGets(port, addresses, rounds);
    const double cpuEach = (ProcessCpuMs() - cpuBefore) / rounds;
    std::printf(
        "%-34s median %7.1f ms  p95 %7.1f ms  max %7.1f ms  processor %5.1f ms each  (%zu "
        "requests)\n",
        what.c_str(), Percentile(ms, 50), Percentile(ms, 95), Percentile(ms, 100), cpuEach,
        ms.size());
    std::fflush(stdout);
}

// A server serving on a thread of its own, stopped and joined when this ends.
class ServingThread {
public:
    // `serve` binds, hands the port to `bound` and serves until `stop` is called.
    ServingThread(std::function<void(std::promise<int>&)> serve, std::function<void()> stop)
        : stop_(std::move(stop)) {
        std::promise<int> bound;
        auto port = bound.get_future();
        thread_ = std::thread([&bound, serve = std::move(serve)] { serve(bound); });
        port_ = port.get();
    }
    ~ServingThread() {
        stop_();
        thread_.join();
    }
    ServingThread(const ServingThread&) = delete;
    ServingThread& operator=(const ServingThread&) = delete;
    int Port() const { return port_; }

private:
    std::function<void()> stop_;
    std::thread thread_;
    int port_ = 0;
};

// The HTTP library alone, with the hub's limits, answering as the hub answers a new result.
LoadFigures HttpFloor(const Options& o, const std::vector<std::string>& bodies) {
    httplib::Server server;
    server.set_payload_max_length(kMaxBodyBytes);
    server.set_read_timeout(kReadTimeoutSeconds, 0);
    server.set_write_timeout(kReadTimeoutSeconds, 0);
    server.set_keep_alive_max_count(100);
    server.set_tcp_nodelay(true);
    server.Post("/api/v1/results", [](const httplib::Request&, httplib::Response& res) {
        res.status = 201;
        res.set_content(R"({"id":"000000000000000000000000","already_stored":false})",
                        "application/json");
    });
    const ServingThread serving(
        [&server](std::promise<int>& bound) {
            bound.set_value(BindWithFullQueue(server, "127.0.0.1", 0));
            server.listen_after_bind();
        },
        [&server] { server.stop(); });
    return UploadAll(serving.Port(), bodies, o.clients, "");
}

// What the store is given for each upload, made before the clock starts.
std::vector<NewResult> FloorRows(const std::vector<std::string>& bodies) {
    std::vector<NewResult> all;
    for (const std::string& body : bodies) {
        const UploadCheck check = CheckUpload(body);
        if (!check.upload) {
            throw std::runtime_error("the sample result is refused: " + check.error.reason);
        }
        NewResult r;
        r.id = HubIdFor(check.upload->identity);
        r.identity = check.upload->identity;
        r.bodyHash = check.upload->bodyHash;
        r.body = body;
        r.ownerId = 1;
        r.owner = "bench";
        r.rig = "rig";
        r.verified = true;
        r.visibility = "public";
        r.uploaded = "2026-12-13T07:30:00Z";
        r.scores = ScoreRowsOf(*check.upload, r.id);
        for (ScoreRow& s : r.scores) {
            s.owner = r.owner;
            s.visibility = r.visibility;
        }
        all.push_back(std::move(r));
    }
    return all;
}

// The rows the hub stores for each upload, inserted with nothing else around
// them: the store's own statements (so the same rows, the same statements and
// the same durability as the hub's), one upload after another on one connection.
LoadFigures DatabaseFloor(ResultStore& store, const std::vector<NewResult>& all) {
    LoadFigures f;
    const auto start = Clock::now();
    for (const NewResult& r : all) {
        const auto began = Clock::now();
        std::string storedId;
        if (store.Insert(r, storedId) != InsertOutcome::Stored) {
            ++f.refused;
        }
        f.latencyMs.push_back(
            std::chrono::duration<double, std::milli>(Clock::now() - began).count());
    }
    f.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return f;
}

std::string Escaped(const std::string& text) {
    return httplib::detail::encode_query_param(text);
}

int Run(const Options& o) {
    const std::string sample = ReadFile(FW_HUB_SAMPLE_RESULT);
    const std::vector<std::string> bodies = UploadBodies(sample, o.uploads);
    auto store = OpenStore(o.database);
    auto db = Connect(o.database);
    DeleteResults(*db);

    double cpu = ProcessCpuMs();
    const LoadFigures http = HttpFloor(o, bodies);
    PrintLoad("floor: HTTP library, nothing kept", http, ProcessCpuMs() - cpu);
    const std::vector<NewResult> rows = FloorRows(bodies);
    cpu = ProcessCpuMs();
    const LoadFigures bare = DatabaseFloor(*store, rows);
    PrintLoad("floor: database, bare loop", bare, ProcessCpuMs() - cpu);
    DeleteResults(*db);

    try {
        store->AddOwner("bench", "public");
    } catch (const StoreRefusal&) {
        // left by an earlier run on the same database
    }
    const std::string token = NewToken();
    store->AddToken("bench", "rig", TokenHash(token));
    HubServer hub(*store, 0);
    const ServingThread serving(
        [&hub](std::promise<int>& bound) {
            hub.Serve({"127.0.0.1", 0}, [&bound](const std::string& url) {
                bound.set_value(std::atoi(url.substr(url.rfind(':') + 1).c_str()));
            });
        },
        [&hub] { hub.Stop(); });
    const int port = serving.Port();
    cpu = ProcessCpuMs();
    const LoadFigures uploads = UploadAll(port, bodies, o.clients, token);
    PrintLoad("hub: uploads", uploads, ProcessCpuMs() - cpu);
    const double floor = std::min(http.PerSecond(), bare.PerSecond());
    std::printf("%-34s %8.2f of the lower floor (aim: at least 0.5)\n", "hub / lower floor",
                floor > 0 ? uploads.PerSecond() / floor : 0);
    DeleteResults(*db);

    const auto start = Clock::now();
    InsertBulkResults(*db, o.stored);
    std::printf("%-34s %lld results in %.1f s\n", "generated", static_cast<long long>(o.stored),
                std::chrono::duration<double>(Clock::now() - start).count());
    // Public results (i % 20 = 7) spread over the groups get a whole body to show.
    std::vector<std::string> groupPages;
    std::vector<std::string> listPages;
    for (std::int64_t k = 0; k < 40; ++k) {
        const std::int64_t i = 20 * ((k * 1237) % std::max<std::int64_t>(1, o.stored / 20 - 1)) + 7;
        db->Query("UPDATE results SET body = ? WHERE id = ?", {sample, BulkResultId(i)});
        groupPages.push_back("/results/" + BulkResultId(i) + "/group");
        listPages.push_back("/?gpu=" + Escaped(BulkCard(i)) +
                            "&quality=" + std::to_string(1 + (k % 4)));
    }
    const int warm = 5;
    TimeGets(port, listPages, warm);
    PrintGets("page: list, card and quality", port, listPages, o.rounds);
    TimeGets(port, groupPages, warm);
    PrintGets("page: like-for-like group", port, groupPages, o.rounds);
    PrintGets("page: list, no filter", port, {"/"}, std::max(5, o.rounds / 6));
    DeleteResults(*db);
    // Every upload was to be answered 201: anything else makes the figures void.
    return http.refused + bare.refused + uploads.refused == 0 ? 0 : 1;
}

}  // namespace
}  // namespace fw::hub::bench

int main(int argc, char** argv) {
    const auto options = fw::hub::bench::ParseOptions(argc, argv);
    if (!options) {
        std::cerr << "usage: fw_hub_benchmark --database URL [--clients N] [--uploads N] "
                     "[--stored N] [--rounds N]\n";
        return 2;
    }
    try {
        return fw::hub::bench::Run(*options);
    } catch (const std::exception& e) {
        std::cerr << "fw_hub_benchmark: " << e.what() << "\n";
        return 1;
    }
}
