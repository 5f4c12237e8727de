#pragma once
// The hub's answers: the JSON API and the pages, as functions of a request
// and the store. The HTTP server only routes to them.
#include <optional>
#include <string>

#include "hub/hub_request.h"
#include "hub/result_flags.h"
#include "hub/result_store.h"
#include "hub/upload_rate.h"

namespace fw::hub {

inline constexpr int kUploadsPerMinute = 120;

class HubService {
public:
    explicit HubService(ResultStore& store, int uploadsPerMinute = kUploadsPerMinute)
        : store_(store), rate_(uploadsPerMinute) {}

    HubAnswer Upload(const HubRequest& request);
    HubAnswer Fetch(const HubRequest& request, const std::string& id);
    HubAnswer List(const HubRequest& request);
    HubAnswer GroupOfResult(const HubRequest& request, const std::string& id);
    HubAnswer Compare(const HubRequest& request);
    HubAnswer Export(const HubRequest& request, bool csv);
    HubAnswer Delete(const HubRequest& request, const std::string& id);
    HubAnswer Change(const HubRequest& request, const std::string& id);

    HubAnswer ListPage(const HubRequest& request);
    HubAnswer ResultPage(const HubRequest& request, const std::string& id);
    HubAnswer ComparePage(const HubRequest& request);
    HubAnswer GroupPage(const HubRequest& request, const std::string& id);
    HubAnswer LeaderboardPage(const HubRequest& request);

    // What a viewer may see of one result; the figures of a row's group.
    struct Shown {
        StoredResult result;
        std::vector<ResultFlag> flags;
    };

private:
    // The caller of a request: nobody without a token; an error for a token
    // that is malformed, unknown or revoked.
    std::optional<Caller> CallerOf(const HubRequest& request, HubError& error);
    // The result when the viewer may see it (by its address: unlisted too).
    std::optional<Shown> Visible(const std::string& id, std::int64_t viewer);
    GroupFigures FiguresOf(const ScoreRow& row, std::int64_t viewer);
    static GroupFigures FiguresAmong(const ScoreRow& row, const std::vector<GroupMean>& members);
    std::vector<ResultFlag> FlagsWithGroups(const std::vector<ScoreRow>& scores, bool verified,
                                            std::int64_t viewer);
    std::vector<ScoreRow> GroupRows(const ScoreRow& row, std::int64_t viewer);
    std::optional<std::vector<Shown>> CompareSet(const HubRequest& request, std::int64_t viewer,
                                                 HubError& error);

    ResultStore& store_;
    UploadRate rate_;
};

}  // namespace fw::hub
