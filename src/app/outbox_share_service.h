#pragma once
// The "Share results..." window's engine: the sharing settings of the
// settings key, the payload that leaves the PC and the outbox that sends it.
// A pass of the window goes through the outbox like every other upload, so
// that a result the hub did not confirm stays there for the next retry.
#include <functional>
#include <string>

#include "app/share_service.h"
#include "platform/file_system.h"
#include "platform/http_poster.h"
#include "share/share_settings.h"

namespace fw {

class OutboxShareService : public ShareService {
public:
    // `resultsFolder` gives the results folder (ending in "\") at the moment
    // of asking; `trace` takes one line of the trace.
    OutboxShareService(ShareSettings& settings, FileSystem& files, HttpPoster& poster,
                       std::function<std::string()> resultsFolder,
                       std::function<void(const std::string&)> trace)
        : settings_(settings),
          files_(files),
          poster_(poster),
          resultsFolder_(std::move(resultsFolder)),
          trace_(std::move(trace)) {}

    ShareSettingsShown Settings() override;
    std::optional<std::string> SetHubAddress(const std::string& address) override;
    std::optional<std::string> SetToken(const std::string& token) override;
    void SetUploadAfterRun(bool on) override { settings_.SetUploadAfterRun(on); }
    void SetIncludeNote(bool on) override { settings_.SetIncludeNote(on); }
    bool HasConsent() override;
    void GiveConsent() override;
    std::optional<std::string> Payload(const std::string& resultPath) override;
    std::function<ShareReport()> PrepareUpload(
        const std::vector<std::string>& resultPaths) override;
    void Settle(const ShareReport& report) override;

private:
    ShareSettings& settings_;
    FileSystem& files_;
    HttpPoster& poster_;
    std::function<std::string()> resultsFolder_;
    std::function<void(const std::string&)> trace_;
};

}  // namespace fw
