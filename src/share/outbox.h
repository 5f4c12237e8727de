#pragma once
// The outbox: a folder beside the results where every upload waits until the
// hub has it. A result is written there whole before anything is sent, under
// the name the hub knows it by, and removed only after the hub answered
// "stored" or "already stored" — so a program killed at any moment loses
// nothing, and sending it again never makes a second copy.
//
//   <results>\Outbox\<key>.json           waiting
//   <results>\Outbox\Refused\<key>.json   the hub will not take it; <key>.txt says why
//   <results>\Outbox\Damaged\<key>.json   unreadable here; <key>.txt says why
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "share/hub_answer.h"
#include "share/share_payload.h"
#include "share/share_settings.h"
#include "share/upload_client.h"

namespace fw {

// "<results>\Outbox\"; the results folder ends in a backslash.
std::string OutboxFolder(const std::string& resultsFolder);

// What became of one result in a pass.
struct SentResult {
    std::string key;
    UploadAnswer answer;
};

struct OutboxPass {
    std::vector<SentResult> results;      // in the order they were sent
    int sent = 0;                         // stored or already stored, now gone from the outbox
    int waiting = 0;                      // still in the outbox after the pass
    int refused = 0;                      // moved aside in this pass
    int damaged = 0;                      // set aside in this pass
    bool tokenRefused = false;            // the pass stopped at a 401/403
    bool unreachable = false;             // the pass stopped: no hub, or a busy one
    int retryAfterSeconds = 0;            // what a busy hub asked for
    std::vector<std::string> traceLines;  // every outcome, one line each
};

class Outbox {
public:
    Outbox(FileSystem& files, std::string folder) : files_(files), folder_(std::move(folder)) {}

    const std::string& Folder() const { return folder_; }

    // Writes the payload atomically under its key (a result already waiting
    // stays as it is). False when it could not be written.
    bool Add(const SharePayload& payload);
    // The keys waiting, in name order.
    std::vector<std::string> Waiting();
    bool IsWaiting(const std::string& key);

    // Sends every waiting result (or only those of `onlyKeys` when it is not
    // empty) until the hub refuses the token or cannot be reached. Temporary
    // files left by an earlier program stopped mid-write are removed first.
    OutboxPass Send(UploadClient& client, const ShareTarget& target,
                    const std::vector<std::string>& onlyKeys = {});

private:
    void RemoveLeftovers(OutboxPass& pass);
    void SetAside(const std::string& key, const std::string& subfolder, const std::string& bytes,
                  const std::string& reason);

    FileSystem& files_;
    std::string folder_;
};

}  // namespace fw
