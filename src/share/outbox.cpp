/*
 * Keeps each result to share as a file in the outbox folder until the hub confirms it, and sends
 * those files in passes. Add writes a payload atomically under its key. Send first removes
 * temporary files left by unfinished writes, then goes through the waiting keys in name order. It
 * checks that each file still reads as the result its name says, uploads it and acts on the
 * answer: the file is removed once stored, moved with a reason file into Refused or Damaged, or
 * the pass stops when the token is refused or the hub cannot be reached. All state lives in the
 * folder; the object holds only the file system and the folder path.
 */
#include "share/outbox.h"

#include <algorithm>

#include "common/text.h"
#include "results/result_file.h"
#include "results/result_id.h"

namespace fw {

namespace {

// Waiting files end in this extension, matched ignoring case, and the name before it is the
// result's key.
constexpr std::string_view kWaitingExtension = ".json";
constexpr std::string_view kTemporaryExtension = ".tmp";
// Subfolders for results set aside; RemoveLeftovers sweeps them as well as the outbox itself.
constexpr const char* kRefusedFolder = "Refused";
constexpr const char* kDamagedFolder = "Damaged";

// The size test comes first so that substr never starts before the text's beginning.
bool EndsWithIgnoreCase(std::string_view text, std::string_view end) {
    return text.size() >= end.size() &&
           EqualsIgnoreCase(text.substr(text.size() - end.size()), end);
}

// Why the bytes cannot go as the result `key`; none when they can.
std::optional<std::string> DamageOf(const std::string& key, const std::string& bytes,
                                    const std::string& fileName) {
    // Two tests: the bytes must read as a whole result, and the key computed from that record and
    // the bytes must equal the file name's key, so a file edited or renamed by hand is never sent
    // under a name that is not its own.
    ResultReadResult read = ReadResultJson(bytes, fileName);
    if (!read.record) {
        return read.error;
    }
    if (ResultKey(*read.record, bytes) != key) {
        return "The file " + fileName + " holds another result than its name says.";
    }
    return std::nullopt;
}

}  // namespace

// For example "C:\Results\" gives "C:\Results\Outbox\".
std::string OutboxFolder(const std::string& resultsFolder) {
    return resultsFolder + "Outbox\\";
}

bool Outbox::Add(const SharePayload& payload) {
    // An empty key or body is what MakeSharePayload leaves when it refused the file; nothing is
    // written then.
    if (payload.key.empty() || payload.body.empty()) {
        return false;
    }
    // The same key means the same result, so a file already waiting is left untouched and counts
    // as added.
    if (IsWaiting(payload.key)) {
        return true;
    }
    // The folders are created on every Add, so an outbox folder deleted by hand is made again.
    files_.CreateFolders(folder_);
    return files_.WriteFileAtomic(folder_ + payload.key + std::string(kWaitingExtension),
                                  payload.body);
}

std::vector<std::string> Outbox::Waiting() {
    std::vector<std::string> keys;
    for (const std::string& name : files_.ListFiles(folder_)) {
        // The length test skips a file named just ".json", which would give an empty key.
        if (EndsWithIgnoreCase(name, kWaitingExtension) && name.size() > kWaitingExtension.size()) {
            keys.push_back(name.substr(0, name.size() - kWaitingExtension.size()));
        }
    }
    // Sorting gives each pass the same order whatever order the file system lists in.
    std::sort(keys.begin(), keys.end());
    return keys;
}

bool Outbox::IsWaiting(const std::string& key) {
    return files_.FileExists(folder_ + key + std::string(kWaitingExtension));
}

void Outbox::SetAside(const std::string& key, const std::string& subfolder,
                      const std::string& bytes, const std::string& reason) {
    const std::string from = folder_ + key + std::string(kWaitingExtension);
    const std::string aside = folder_ + subfolder + "\\";
    files_.CreateFolders(aside);
    // The reason first: a program stopped between the two steps sends the
    // result once more and is told the same again.
    files_.WriteFileAtomic(aside + key + ".txt", reason + "\r\n");
    const std::string to = aside + key + std::string(kWaitingExtension);
    // A result with the same key set aside in an earlier pass is removed so that the rename has no
    // file in its way.
    if (files_.FileExists(to)) {
        files_.RemoveFile(to);
    }
    // When the rename fails, the bytes are written to the new place instead, and the waiting file
    // is removed only if that write succeeded; if both fail, the result stays waiting and is tried
    // again in the next pass.
    if (!files_.Rename(from, to) && files_.WriteFileAtomic(to, bytes)) {
        files_.RemoveFile(from);
    }
}

void Outbox::RemoveLeftovers(OutboxPass& pass) {
    // A program stopped during an atomic write leaves its temporary file
    // ("<key>.json.<process>-<tick>.tmp") behind; the file it was to become
    // is either whole or absent, so the leftover holds nothing of value. A
    // write under way keeps its temporary file open and unremovable.
    for (const std::string& folder :
         {folder_, folder_ + kRefusedFolder + "\\", folder_ + kDamagedFolder + "\\"}) {
        for (const std::string& name : files_.ListFiles(folder)) {
            // A file whose removal fails, such as one still open, is skipped without a trace line
            // and tried again in a later pass.
            if (EndsWithIgnoreCase(name, kTemporaryExtension) && files_.RemoveFile(folder + name)) {
                pass.traceLines.push_back("Outbox: removed " + name +
                                          ", left by a write that did not finish");
            }
        }
    }
}

OutboxPass Outbox::Send(UploadClient& client, const ShareTarget& target,
                        const std::vector<std::string>& onlyKeys) {
    OutboxPass pass;
    RemoveLeftovers(pass);
    for (const std::string& key : Waiting()) {
        // An empty onlyKeys means every waiting key; otherwise keys not in it are skipped and stay
        // waiting.
        if (!onlyKeys.empty() &&
            std::find(onlyKeys.begin(), onlyKeys.end(), key) == onlyKeys.end()) {
            continue;
        }
        const std::string fileName = key + std::string(kWaitingExtension);
        auto bytes = files_.ReadFile(folder_ + fileName);
        if (!bytes) {
            continue;  // gone since the listing, or held by another program: next pass
        }
        // A damaged file is set aside without being sent, is not added to pass.results, and the
        // pass goes on with the next key.
        if (auto damage = DamageOf(key, *bytes, fileName)) {
            SetAside(key, kDamagedFolder, *bytes, *damage);
            ++pass.damaged;
            pass.traceLines.push_back("Outbox: " + fileName + " set aside in " + kDamagedFolder +
                                      ": " + *damage);
            continue;
        }
        UploadAnswer answer = client.Upload(target, *bytes);
        pass.results.push_back({key, answer});
        switch (answer.outcome) {
            case UploadOutcome::Stored:
            case UploadOutcome::AlreadyStored:
                // The file is removed only after the hub confirmed it, so a program stopped before
                // this line sends it again and is answered AlreadyStored.
                files_.RemoveFile(folder_ + fileName);
                ++pass.sent;
                pass.traceLines.push_back("Outbox: " + key +
                                          (answer.outcome == UploadOutcome::Stored
                                               ? " stored at "
                                               : " already stored at ") +
                                          answer.pageUrl);
                break;
            case UploadOutcome::Refused:
                // A refusal concerns this result alone, so it is set aside and the pass goes on.
                SetAside(key, kRefusedFolder, *bytes, answer.reason);
                ++pass.refused;
                pass.traceLines.push_back("Outbox: " + key + " refused by the hub (" +
                                          std::to_string(answer.status) + "): " + answer.reason);
                break;
            case UploadOutcome::TokenRefused:
                // The file stays waiting; PrepareShareRound blocks later rounds once
                // FinishShareRound has stored the refusal.
                pass.tokenRefused = true;
                pass.traceLines.push_back("Outbox: the hub refused the rig token (" +
                                          std::to_string(answer.status) + "): " + answer.reason);
                break;
            case UploadOutcome::Unreachable:
                pass.unreachable = true;
                pass.retryAfterSeconds = answer.retryAfterSeconds;
                pass.traceLines.push_back("Outbox: the hub cannot take results now (" +
                                          (answer.status == 0 ? std::string("no answer")
                                                              : std::to_string(answer.status)) +
                                          "): " + answer.reason);
                break;
        }
        if (pass.tokenRefused || pass.unreachable) {
            break;  // the next result would fare no better
        }
    }
    // Counted from the folder after the pass, so it includes keys skipped by onlyKeys, those left
    // behind by a stop, and files that could not be read.
    pass.waiting = static_cast<int>(Waiting().size());
    return pass;
}

}  // namespace fw
