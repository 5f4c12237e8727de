#pragma once
// One row per result and resolution: what the list filters, the sorting and
// the like-for-like group work on, kept beside the stored body so that no
// query has to read a result file.
#include <cstdint>
#include <string>
#include <vector>

#include "hub/upload_check.h"

namespace fw::hub {

struct ScoreRow {
    std::string resultId;
    std::string resolution;  // "1024 x 768"
    std::string gpu;
    std::string cpu;
    std::string driver;
    std::string os;
    std::string gameVersion;
    std::string gameBits;
    std::string kind;      // "vga" or "cpu"
    std::string demo;      // the demo's display name
    int quality = 0;       // 1..4
    std::string aa;        // the list's text, "No AA"
    std::string af;        // "No AF"
    std::string renderer;  // "dx9" or "dx10"
    int runs = 0;          // counted runs
    bool customConfig = false;
    // Same card, processor, driver, game version and exact settings and size.
    std::string groupKey;
    double mean = 0;
    double median = 0;
    double minimum = 0;
    double maximum = 0;
    double standardDeviation = 0;
    double cv = -1;  // coefficient of variation in percent; -1 when the mean is 0
    bool unstable = false;
    // Of the result the row belongs to, filled when read back.
    std::string owner;
    std::string rig;
    bool verified = false;
    std::string visibility;
    std::string uploaded;
};

std::vector<ScoreRow> ScoreRowsOf(const CheckedUpload& upload, const std::string& resultId);

// "dx9" for "1", "dx10" for "2".
std::string RendererName(const std::string& stored);

}  // namespace fw::hub
