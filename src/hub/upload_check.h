#pragma once
// Checking an uploaded result whole before anything is stored: the body is
// read by the result files' own reader, then held to what a real run can give
// (known sizes, run counts, minimum <= average <= maximum, plausible ranges).
// The statistics are the reader's, recomputed from the runs.
#include <optional>
#include <string>
#include <string_view>

#include "hub/hub_error.h"
#include "results/result_record.h"

namespace fw::hub {

// Deeper bodies are refused before they are parsed.
inline constexpr int kMaxBodyDepth = 64;
// The fastest average a run may claim, in frames per second.
inline constexpr double kMaxPlausibleFps = 2000.0;

struct CheckedUpload {
    ResultRecord record;
    // What makes the result the same result on a second upload:
    // "result_id:<its identifier>", or "sha256:<of the body>" for files
    // written before results carried an identifier.
    std::string identity;
    // SHA-256 of the body as it came, to tell a repeat from another result
    // that claims the same identifier.
    std::string bodyHash;
    // Fields of newer result files, empty when the file predates them.
    std::string driverVersion;
    std::string gameVersion;
    std::string gameBits;  // "32", "64" or empty
    // The texts of the record as UTF-8 (the record holds Windows-1252).
    std::string gpu;
    std::string cpu;
    std::string operatingSystem;
};

struct UploadCheck {
    std::optional<CheckedUpload> upload;
    HubError error;  // when upload is empty
};

// The deepest nesting of arrays and objects in a JSON text (strings skipped),
// counted only up to `limit` + 1 so that the scan stays cheap.
int JsonDepth(std::string_view text, int limit);

UploadCheck CheckUpload(std::string_view body);

}  // namespace fw::hub
