/*
 * Drives load at a server on loopback through cpp-httplib. UploadAll starts `clients` threads that
 * take body indexes from one shared atomic counter, so each body is posted once. Each thread keeps
 * its latencies and refusals to itself and merges them under a mutex when it runs out of bodies.
 * The burst's wall time spans from before the threads start to after the last join. TimeGets
 * instead asks its addresses one after another on a single kept-alive connection.
 */
#include "upload_load.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace fw::hub::bench {
namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

LoadFigures UploadAll(int port, const std::vector<std::string>& bodies, int clients,
                      const std::string& token) {
    // Each `next++` hands out a distinct index, so threads that finish early simply take more
    // bodies.
    std::atomic<std::size_t> next{0};
    std::mutex mutex;
    LoadFigures figures;
    const auto start = Clock::now();
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&] {
            // A connection an upload, as rigs send them.
            httplib::Client client("127.0.0.1", port);
            client.set_tcp_nodelay(true);
            client.set_read_timeout(60, 0);
            httplib::Headers headers;
            if (!token.empty()) {
                headers.emplace("Authorization", "Bearer " + token);
            }
            std::vector<double> mine;
            int refused = 0;
            // A thread stops at the first index past the end; indexes beyond the end are fetched
            // but never sent.
            for (std::size_t i = next++; i < bodies.size(); i = next++) {
                const auto sent = Clock::now();
                const auto answer =
                    client.Post("/api/v1/results", headers, bodies[i], "application/json");
                // Only a 201 is timed; no answer at all, or any other status, counts as refused,
                // and a status is echoed with at most 200 bytes of its body.
                if (answer && answer->status == 201) {
                    mine.push_back(MsSince(sent));
                } else {
                    ++refused;
                    if (answer) {
                        std::fprintf(stderr, "upload answered %d: %s\n", answer->status,
                                     answer->body.substr(0, 200).c_str());
                    }
                }
            }
            // Locked once per thread rather than once per upload, so latencies end up grouped by
            // thread, not in sending order.
            std::lock_guard lock(mutex);
            figures.latencyMs.insert(figures.latencyMs.end(), mine.begin(), mine.end());
            figures.refused += refused;
        });
    }
    for (std::thread& t : threads) {
        t.join();
    }
    // This includes thread start-up and connecting, so PerSecond covers the whole burst.
    figures.seconds = MsSince(start) / 1000.0;
    return figures;
}

std::vector<double> TimeGets(int port, const std::vector<std::string>& addresses, int rounds) {
    httplib::Client client("127.0.0.1", port);
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    client.set_read_timeout(60, 0);
    std::vector<double> latencies;
    for (int r = 0; r < rounds; ++r) {
        // Addresses are cycled: with 40 addresses and 60 rounds, the first 20 are asked twice.
        const std::string& address = addresses[r % addresses.size()];
        const auto sent = Clock::now();
        const auto answer = client.Get(address);
        // Recorded before the check, but a non-200 answer, or none, throws and discards every
        // latency gathered so far.
        latencies.push_back(MsSince(sent));
        if (!answer || answer->status != 200) {
            throw std::runtime_error("GET " + address + " was not answered 200");
        }
    }
    return latencies;
}

}  // namespace fw::hub::bench
