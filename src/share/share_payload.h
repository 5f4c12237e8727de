#pragma once
// What leaves the PC when a result is shared: the result file as written,
// without what could name the person or the machine — folder paths (the
// custom demo's and configuration's), and the note unless the user chose to
// include it. Only the fields the result format knows are kept, so a field
// added later never leaves unseen.
#include <string>
#include <string_view>

namespace fw {

struct SharePayload {
    std::string body;   // the JSON to send; empty when the file was refused
    std::string key;    // what the hub knows the result by (ResultKey of `body`)
    std::string error;  // the reader's sentence when the file is no result
};

SharePayload MakeSharePayload(std::string_view resultFile, const std::string& fileName,
                              bool includeNote);

}  // namespace fw
