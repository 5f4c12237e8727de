/*
 * Serves canned responses by address and keeps a download in memory. Fetch feeds a body to the
 * caller's sink in fixed-size pieces. The store accepts writes until SealAndHash seals it, and Run
 * succeeds only after sealing.
 */
#include "fakes/fake_update_services.h"

#include <algorithm>

#include "update/sha256.h"

namespace fw {

FetchResult FakeHttpTransport::Fetch(const WebAddress& address, std::uint64_t maxBytes,
                                     const std::function<bool(std::string_view)>& sink) {
    std::string key = std::string(address.secure ? "https://" : "http://") + address.host + ":" +
                      std::to_string(address.port) + address.path;
    fetched.push_back(key);
    auto found = responses.find(key);
    if (found == responses.end()) {
        return FetchResult::Unreachable;
    }
    const FakeResponse& response = found->second;
    // A non-Ok result is returned as it is, and the sink is never called.
    if (response.result != FetchResult::Ok) {
        return response.result;
    }
    // The cap is checked against the whole body before any piece goes out, unless ignoresCap
    // leaves the cap to the sink.
    if (!response.ignoresCap && response.body.size() > maxBytes) {
        return FetchResult::TooLarge;
    }
    std::string_view rest = response.body;
    while (!rest.empty()) {
        // A piece size of 0 counts as 1, and a 17-byte body with size 7 goes out as 7, 7 and 3
        // bytes.
        std::size_t take = std::min(rest.size(), std::max<std::size_t>(response.pieceSize, 1));
        // A sink that returns false stops the transfer with Refused, after the earlier pieces were
        // already delivered.
        if (!sink(rest.substr(0, take))) {
            return FetchResult::Refused;
        }
        rest.remove_prefix(take);
    }
    return FetchResult::Ok;
}

bool FakeDownloadStore::Create(const std::string& fileName) {
    if (createFails) {
        return false;
    }
    createdName = fileName;
    return true;
}

bool FakeDownloadStore::Write(std::string_view piece) {
    // Writes after sealing are refused and leave content unchanged.
    if (writeFails || sealed) {
        return false;
    }
    content.append(piece);
    if (onWrite) {
        onWrite();
    }
    return true;
}

std::optional<std::string> FakeDownloadStore::SealAndHash() {
    sealed = true;
    // Hashes swappedContent when it is set, so a test can make the hash differ from what was
    // written.
    return Sha256Hex(swappedContent ? *swappedContent : content);
}

bool FakeDownloadStore::Run() {
    // Running needs a sealed download.
    if (!sealed || runFails) {
        return false;
    }
    ran = true;
    return true;
}

void FakeDownloadStore::Discard() {
    discarded = true;
    content.clear();
}

}  // namespace fw
