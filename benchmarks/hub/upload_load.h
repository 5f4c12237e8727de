#pragma once
// Many clients uploading at once over loopback, each on its own kept-alive
// connection, every answer timed.
#include <string>
#include <vector>

namespace fw::hub::bench {

struct LoadFigures {
    double seconds = 0;             // wall time of the whole burst
    std::vector<double> latencyMs;  // one per answered upload
    int refused = 0;                // answers other than 201, and no answers
    double PerSecond() const { return seconds > 0 ? latencyMs.size() / seconds : 0; }
};

// Sends every body once, spread over `clients` threads, to POST
// /api/v1/results at 127.0.0.1:port with the token (none when empty).
LoadFigures UploadAll(int port, const std::vector<std::string>& bodies, int clients,
                      const std::string& token);

// `rounds` GET requests of the addresses in turn, one at a time; the latency
// of each in milliseconds. Throws when an answer is not 200.
std::vector<double> TimeGets(int port, const std::vector<std::string>& addresses, int rounds);

}  // namespace fw::hub::bench
