/*
 * Answers each JSON API request of the hub. It works out the caller from the Authorization header,
 * checks the query and body, then reads or writes the ResultStore and shapes the reply with the
 * JSON views. Every public method starts with CallerOf and returns its error unchanged. Fetch,
 * GroupOfResult and Compare reach a result through Visible, which hides a private result from
 * everyone but its owner. Flags come from FlagsOf over figures that FiguresAmong builds from the
 * means of each score row's group. Only Upload keeps state across calls: the UploadRate counter,
 * keyed by token hash or client address.
 */
#include "hub/hub_service.h"

#include <chrono>
#include <ctime>

#include "hub/hub_ids.h"
#include "hub/json_views.h"
#include "hub/upload_check.h"
#include "results/comparison.h"
#include "results/result_file.h"

namespace fw::hub {
namespace {

// CompareSet accepts between 2 and this many ids; its error text states the same bounds in words.
constexpr std::size_t kMaxCompared = 10;
// Export stops here; filters narrow a larger set.
constexpr int kMaxExportRows = 100000;

// Builds the upload time in UTC as "YYYY-MM-DDTHH:MM:SSZ". That is 20 characters plus the
// terminator, so the 32-byte buffer has room. gmtime_r is the POSIX thread-safe form.
std::string NowUtc() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    gmtime_r(&now, &parts);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return buffer;
}

bool IsVisibility(const std::string& v) {
    return v == "public" || v == "unlisted" || v == "private";
}

// Only the first 64 characters of the id go into the message, so an overlong id from a URL cannot
// inflate the reply.
HubError NotFound(const std::string& id) {
    return HubError{404, "id", "no result " + id.substr(0, 64) + " is here"};
}

// Splits on every comma and keeps empty pieces. For example "a,b" gives "a" and "b", and "a,,b"
// gives three ids, one of them empty. Empty text still yields one empty id, which CompareSet then
// rejects as fewer than 2.
std::vector<std::string> SplitIds(const std::string& text) {
    std::vector<std::string> ids;
    std::size_t start = 0;
    while (start <= text.size()) {
        const auto comma = text.find(',', start);
        const auto end = comma == std::string::npos ? text.size() : comma;
        ids.push_back(text.substr(start, end - start));
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    return ids;
}

// CannotTell, and any value outside the listed cases, both fall through to "cannot tell".
const char* SignificanceName(Significance s) {
    switch (s) {
        case Significance::Reference:
            return "reference";
        case Significance::Significant:
            return "significant";
        case Significance::NotSignificant:
            return "not significant";
        case Significance::CannotTell:
            break;
    }
    return "cannot tell";
}

}  // namespace

// A request without an Authorization header is anonymous: it gets a default Caller and never an
// error. Upload, Delete and Change detect that case through ownerId == kNoViewer.
std::optional<Caller> HubService::CallerOf(const HubRequest& request, HubError& error) {
    if (request.authorization.empty()) {
        return Caller{};
    }
    // The header must begin with "Bearer " exactly, since rfind at position 0 tests for a prefix.
    // Any other form leaves the token empty for LooksLikeToken to judge.
    const std::string prefix = "Bearer ";
    const std::string token = request.authorization.rfind(prefix, 0) == 0
                                  ? request.authorization.substr(prefix.size())
                                  : std::string();
    if (!LooksLikeToken(token)) {
        error = HubError{401, "Authorization", "is not \"Bearer\" and a rig token"};
        return std::nullopt;
    }
    const std::string hash = TokenHash(token);
    auto caller = store_.FindToken(hash);
    // The store found the row by its hash; the comparison that decides takes
    // the same time whatever the bytes.
    if (!caller || !SameSecret(caller->tokenHash, hash)) {
        error = HubError{401, "Authorization", "the rig token is unknown or revoked"};
        return std::nullopt;
    }
    return caller;
}

// Match on both resultId and resolution, because one result has one row per resolution and each
// resolution forms its own group.
std::vector<ScoreRow> HubService::GroupRows(const ScoreRow& row, std::int64_t viewer) {
    std::vector<ScoreRow> rows = store_.Group(row.groupKey, viewer);
    bool present = false;
    for (const ScoreRow& r : rows) {
        present = present || (r.resultId == row.resultId && r.resolution == row.resolution);
    }
    // An unlisted result is judged against the group it would join.
    if (!present) {
        rows.push_back(row);
    }
    return rows;
}

// Runs one GroupMeans query for a single row. FlagsWithGroups batches the same work when a result
// has several rows.
GroupFigures HubService::FiguresOf(const ScoreRow& row, std::int64_t viewer) {
    return FiguresAmong(row, store_.GroupMeans({row.groupKey}, viewer));
}

GroupFigures HubService::FiguresAmong(const ScoreRow& row, const std::vector<GroupMean>& members) {
    // The group key holds the resolution: a result is in its group once at most.
    std::vector<double> means;
    bool present = false;
    for (const GroupMean& member : members) {
        if (member.groupKey == row.groupKey) {
            present = present || member.resultId == row.resultId;
            means.push_back(member.mean);
        }
    }
    // An unlisted result is judged against the group it would join.
    if (!present) {
        means.push_back(row.mean);
    }
    return FigureGroup(std::move(means), row.mean);
}

// FiguresAmong filters the shared members list by each row's groupKey, so one query serves every
// resolution.
std::vector<ResultFlag> HubService::FlagsWithGroups(const std::vector<ScoreRow>& scores,
                                                    bool verified, std::int64_t viewer) {
    // Every group of the result in one query rather than one per size.
    std::vector<std::string> keys;
    for (const ScoreRow& row : scores) {
        keys.push_back(row.groupKey);
    }
    const std::vector<GroupMean> members = store_.GroupMeans(keys, viewer);
    return FlagsOf(scores, verified,
                   [&](const ScoreRow& row) { return FiguresAmong(row, members); });
}

// A malformed id is rejected before the store is asked. A private result of another owner answers
// the same as a missing one, so callers cannot tell the two apart.
std::optional<HubService::Shown> HubService::Visible(const std::string& id, std::int64_t viewer) {
    if (!LooksLikeHubId(id)) {
        return std::nullopt;
    }
    auto found = store_.Find(id);
    if (!found || (found->visibility == "private" && found->ownerId != viewer)) {
        return std::nullopt;
    }
    Shown shown;
    // The flags must be computed before the next line moves the result, because they read
    // found->scores.
    shown.flags = FlagsWithGroups(found->scores, found->verified, viewer);
    shown.result = std::move(*found);
    return shown;
}

// The checks run in a fixed order: caller, anonymous policy, query, rate limit, body, insert. A
// rejected query therefore costs no rate slot, while the rate check runs before the body is
// parsed.
HubAnswer HubService::Upload(const HubRequest& request) {
    HubError error;
    const auto caller = CallerOf(request, error);
    if (!caller) {
        return ErrorAnswer(error);
    }
    const bool anonymous = caller->ownerId == kNoViewer;
    if (anonymous && !store_.AllowAnonymous()) {
        return ErrorAnswer({401, "Authorization", "this hub takes uploads with a rig token only"});
    }
    std::string visibility = anonymous ? "public" : caller->defaultVisibility;
    // visibility is the only parameter an upload accepts. If it appears more than once, the last
    // valid value wins. Any other key is a 400 naming that key.
    for (const auto& [key, value] : request.query) {
        if (key != "visibility") {
            return ErrorAnswer({400, key, "is not a parameter of an upload"});
        }
        if (!IsVisibility(value)) {
            return ErrorAnswer({400, "visibility", "is not public, unlisted or private"});
        }
        visibility = value;
    }
    if (anonymous && visibility == "private") {
        return ErrorAnswer(
            {422, "visibility", "an anonymous result cannot be private: no one could see it"});
    }
    // An anonymous upload is counted by client address and a token upload by its token hash, so
    // each rig has its own budget. A positive wait goes out as Retry-After.
    const int wait =
        rate_.Admit(anonymous ? "address " + request.clientAddress : "rig " + caller->tokenHash);
    if (wait > 0) {
        HubAnswer answer = ErrorAnswer({429, "", "too many uploads in the last minute"});
        answer.headers.emplace_back("Retry-After", std::to_string(wait));
        return answer;
    }
    UploadCheck check = CheckUpload(request.body);
    if (!check.upload) {
        return ErrorAnswer(check.error);
    }
    NewResult result;
    // The hub id comes from the upload's identity. The same identity therefore maps to the same
    // id, and the store can tell a repeat from a clash.
    result.id = HubIdFor(check.upload->identity);
    result.identity = check.upload->identity;
    result.bodyHash = check.upload->bodyHash;
    result.body = request.body;
    result.ownerId = anonymous ? kAnonymousOwner : caller->ownerId;
    result.owner = anonymous ? "" : caller->owner;
    result.rig = anonymous ? "" : caller->rig;
    result.verified = !anonymous;
    result.visibility = visibility;
    result.uploaded = NowUtc();
    result.scores = ScoreRowsOf(*check.upload, result.id);
    const std::int64_t viewer = anonymous ? kNoViewer : caller->ownerId;
    std::string storedId;
    std::vector<GroupMean> members;
    // The insert also returns the id actually stored and the group means read alongside it. The
    // flags below are then built from that group without a second query.
    const InsertOutcome outcome = store_.InsertReadingGroups(result, viewer, storedId, members);
    if (outcome == InsertOutcome::Conflict) {
        // The field is named result_id only when the identity came from a result_id, as its prefix
        // shows. Otherwise the 409 names no field.
        return ErrorAnswer({409,
                            check.upload->identity.rfind("result_id:", 0) == 0 ? "result_id" : "",
                            "another result with this identifier is stored already"});
    }
    // The rows get the owner and visibility only after the insert, so the flags see the same
    // values a later Fetch would show.
    for (ScoreRow& row : result.scores) {
        row.owner = result.owner;
        row.visibility = visibility;
    }
    const auto flags = FlagsOf(result.scores, result.verified,
                               [&](const ScoreRow& row) { return FiguresAmong(row, members); });
    OutJson body;
    body["id"] = storedId;
    body["url"] = ResultUrl(request.baseUrl, storedId);
    body["already_stored"] = outcome == InsertOutcome::AlreadyStored;
    body["flags"] = FlagsJson(flags);
    // 201 when the result was newly stored, 200 for AlreadyStored. In both cases the body carries
    // the stored id and its url.
    return JsonAnswer(outcome == InsertOutcome::Stored ? 201 : 200, Dump(body));
}

HubAnswer HubService::Fetch(const HubRequest& request, const std::string& id) {
    HubError error;
    const auto caller = CallerOf(request, error);
    if (!caller) {
        return ErrorAnswer(error);
    }
    const auto shown = Visible(id, caller->ownerId);
    if (!shown) {
        return ErrorAnswer(NotFound(id));
    }
    const StoredResult& r = shown->result;
    OutJson body;
    body["id"] = r.id;
    body["url"] = ResultUrl(request.baseUrl, r.id);
    body["owner"] = r.owner;
    body["rig"] = r.rig;
    body["verified"] = r.verified;
    body["visibility"] = r.visibility;
    body["uploaded"] = r.uploaded;
    body["flags"] = FlagsJson(shown->flags);
    OutJson scores = OutJson::array();
    for (const ScoreRow& s : r.scores) {
        scores.push_back(ScoreJson(s));
    }
    body["scores"] = std::move(scores);
    // Parsing with exceptions off turns a stored body that is not JSON into a discarded value
    // instead of throwing.
    body["result"] = OutJson::parse(r.body, nullptr, false);
    return JsonAnswer(200, Dump(body));
}

HubAnswer HubService::List(const HubRequest& request) {
    HubError error;
    const auto caller = CallerOf(request, error);
    if (!caller) {
        return ErrorAnswer(error);
    }
    const ListQueryParse parse = ParseListQuery(request.query);
    if (!parse.query) {
        return ErrorAnswer(parse.error);
    }
    // Page n starts at offset (n - 1) * kPageSize, so page 1 starts at 0. page defaults to what
    // ListQuery sets when the parameter is absent.
    const RowPage page =
        store_.List(*parse.query, caller->ownerId, (parse.query->page - 1) * kPageSize, kPageSize);
    OutJson body;
    body["page"] = parse.query->page;
    body["page_size"] = kPageSize;
    body["total"] = page.total;
    body["total_exact"] = page.totalExact;
    OutJson rows = OutJson::array();
    for (const ScoreRow& row : page.rows) {
        rows.push_back(SummaryJson(row, request.baseUrl));
    }
    body["results"] = std::move(rows);
    return JsonAnswer(200, Dump(body));
}

HubAnswer HubService::GroupOfResult(const HubRequest& request, const std::string& id) {
    HubError error;
    const auto caller = CallerOf(request, error);
    if (!caller) {
        return ErrorAnswer(error);
    }
    const auto shown = Visible(id, caller->ownerId);
    if (!shown) {
        return ErrorAnswer(NotFound(id));
    }
    OutJson groups = OutJson::array();
    for (const ScoreRow& row : shown->result.scores) {
        // FiguresOf counts this result even when the viewer's group lacks it. The members list
        // below holds only what store_.Group returns for this viewer.
        OutJson group = GroupJson(FiguresOf(row, caller->ownerId));
        group["resolution"] = row.resolution;
        OutJson members = OutJson::array();
        for (const ScoreRow& member : store_.Group(row.groupKey, caller->ownerId)) {
            members.push_back(member.resultId);
        }
        group["members"] = std::move(members);
        groups.push_back(std::move(group));
    }
    OutJson body;
    body["id"] = id;
    body["groups"] = std::move(groups);
    return JsonAnswer(200, Dump(body));
}

std::optional<std::vector<HubService::Shown>> HubService::CompareSet(const HubRequest& request,
                                                                     std::int64_t viewer,
                                                                     HubError& error) {
    std::string idsText;
    // ids is the only parameter a comparison accepts. A repeated ids key keeps its last value.
    for (const auto& [key, value] : request.query) {
        if (key != "ids") {
            error = {400, key, "is not a parameter of a comparison"};
            return std::nullopt;
        }
        idsText = value;
    }
    const auto ids = SplitIds(idsText);
    if (ids.size() < 2 || ids.size() > kMaxCompared) {
        error = {400, "ids", "names fewer than 2 or more than 10 results"};
        return std::nullopt;
    }
    std::vector<Shown> set;
    // The first id that is missing or hidden ends the whole comparison with a 404 for that id. The
    // set keeps the order the ids were given in.
    for (const std::string& id : ids) {
        auto shown = Visible(id, viewer);
        if (!shown) {
            error = NotFound(id);
            return std::nullopt;
        }
        set.push_back(std::move(*shown));
    }
    return set;
}

HubAnswer HubService::Compare(const HubRequest& request) {
    HubError error;
    const auto caller = CallerOf(request, error);
    if (!caller) {
        return ErrorAnswer(error);
    }
    const auto set = CompareSet(request, caller->ownerId, error);
    if (!set) {
        return ErrorAnswer(error);
    }
    std::vector<ResultRecord> records;
    OutJson results = OutJson::array();
    for (const Shown& s : *set) {
        // Each stored body is read again into a ResultRecord, so CompareResults works from the
        // full upload rather than from the score rows.
        records.push_back(*ReadResultJson(s.result.body, s.result.id).record);
        OutJson item;
        item["id"] = s.result.id;
        item["url"] = ResultUrl(request.baseUrl, s.result.id);
        item["flags"] = FlagsJson(s.flags);
        results.push_back(std::move(item));
    }
    const Comparison comparison = CompareResults(records);
    OutJson resolutions = OutJson::array();
    for (const ComparedResolution& r : comparison.resolutions) {
        OutJson values = OutJson::array();
        for (const ComparedValue& v : r.values) {
            // difference_percent is null when the comparison gives no delta for a value.
            values.push_back({{"value", v.value},
                              {"difference_percent",
                               v.deltaPercent ? OutJson(*v.deltaPercent) : OutJson(nullptr)},
                              {"significance", SignificanceName(v.significance)},
                              {"unstable", v.unstable}});
        }
        resolutions.push_back({{"resolution", r.sizeText}, {"values", std::move(values)}});
    }
    OutJson differences = OutJson::array();
    for (const SettingDifference& d : comparison.differences) {
        differences.push_back(
            {{"setting", d.name}, {"values", d.values}, {"changes_workload", d.changesWorkload}});
    }
    OutJson body;
    body["results"] = std::move(results);
    body["resolutions"] = std::move(resolutions);
    body["differences"] = std::move(differences);
    body["workload_differs"] = comparison.workloadDiffers;
    body["message"] = comparison.message;
    return JsonAnswer(200, Dump(body));
}

HubAnswer HubService::Export(const HubRequest& request, bool csv) {
    HubError error;
    const auto caller = CallerOf(request, error);
    if (!caller) {
        return ErrorAnswer(error);
    }
    const ListQueryParse parse = ParseListQuery(request.query);
    if (!parse.query) {
        return ErrorAnswer(parse.error);
    }
    // Any page other than 1 is refused. The export always starts at offset 0 and returns at most
    // kMaxExportRows rows.
    if (parse.query->page != 1) {
        return ErrorAnswer({400, "page", "an export is not paged"});
    }
    const RowPage page = store_.List(*parse.query, caller->ownerId, 0, kMaxExportRows);
    // Joins the flag words with single spaces and drops the trailing one. An unverified, unstable
    // row gives "unverified unstable"; a row with no flags gives an empty string.
    auto flagsText = [&](const ScoreRow& row) {
        std::string text;
        if (!row.verified) {
            text += "unverified ";
        }
        if (row.unstable) {
            text += "unstable ";
        }
        if (row.customConfig) {
            text += "custom_configuration ";
        }
        return text.empty() ? text : text.substr(0, text.size() - 1);
    };
    // The JSON export is a bare array of summaries, each with the flag text added, not the paged
    // object that List returns.
    if (!csv) {
        OutJson rows = OutJson::array();
        for (const ScoreRow& row : page.rows) {
            OutJson item = SummaryJson(row, request.baseUrl);
            item["flags"] = flagsText(row);
            rows.push_back(std::move(item));
        }
        return JsonAnswer(200, Dump(rows));
    }
    // The header names 26 columns in the same order as the fields vector below. The two must
    // change together.
    std::string out =
        "id,uploaded,owner,rig,verified,graphics_card,cpu,driver,operating_system,game_version,"
        "game_bitness,kind,demo,quality,anti_aliasing,filtering,renderer,resolution,runs,mean,"
        "median,"
        "minimum,maximum,standard_deviation,coefficient_of_variation_percent,flags\r\n";
    // Numbers go through the JSON writer, so the CSV shows them exactly as the JSON answers do.
    auto number = [](double v) { return OutJson(v).dump(); };
    for (const ScoreRow& r : page.rows) {
        const std::vector<std::string> fields{r.resultId,
                                              r.uploaded,
                                              r.owner,
                                              r.rig,
                                              r.verified ? "true" : "false",
                                              r.gpu,
                                              r.cpu,
                                              r.driver,
                                              r.os,
                                              r.gameVersion,
                                              r.gameBits,
                                              r.kind,
                                              r.demo,
                                              std::to_string(r.quality),
                                              r.aa,
                                              r.af,
                                              r.renderer,
                                              r.resolution,
                                              std::to_string(r.runs),
                                              number(r.mean),
                                              number(r.median),
                                              number(r.minimum),
                                              number(r.maximum),
                                              number(r.standardDeviation),
                                              r.cv >= 0 ? number(r.cv) : std::string(),
                                              flagsText(r)};
        // The quote mark is added only to columns that hold free text from an upload or an owner:
        // owner, rig, graphics_card to demo, and anti_aliasing to renderer. Columns built here,
        // such as numbers, quality or resolution, are left as they are. For example, an owner
        // "=A1" becomes "'=A1" before CsvField quotes it.
        for (std::size_t i = 0; i < fields.size(); ++i) {
            // A text a spreadsheet would take for a formula gets a leading quote mark.
            std::string field = fields[i];
            if (!field.empty() &&
                std::string_view("=+-@").find(field[0]) != std::string_view::npos &&
                (i == 2 || i == 3 || (i >= 5 && i <= 12) || (i >= 14 && i <= 16))) {
                field = "'" + field;
            }
            out += (i ? "," : "") + CsvField(field);
        }
        out += "\r\n";
    }
    // JsonAnswer supplies the status and body. The content type is then overwritten with CSV.
    HubAnswer answer = JsonAnswer(200, out);
    answer.contentType = "text/csv; charset=utf-8";
    return answer;
}

HubAnswer HubService::Delete(const HubRequest& request, const std::string& id) {
    HubError error;
    const auto caller = CallerOf(request, error);
    if (!caller) {
        return ErrorAnswer(error);
    }
    // Deleting needs a token, so an anonymous caller gets 401 before any lookup.
    if (caller->ownerId == kNoViewer) {
        return ErrorAnswer({401, "Authorization", "deleting a result needs its owner's rig token"});
    }
    const auto found = LooksLikeHubId(id) ? store_.Find(id) : std::nullopt;
    // Another owner's private result answers 404, as in Visible. Another owner's public or
    // unlisted result answers 403, since that caller can already see it.
    if (!found || (found->visibility == "private" && found->ownerId != caller->ownerId)) {
        return ErrorAnswer(NotFound(id));
    }
    if (found->ownerId != caller->ownerId) {
        return ErrorAnswer({403, "id", "the result belongs to another owner"});
    }
    store_.Delete(id);
    // 204 carries an empty body.
    HubAnswer answer = JsonAnswer(204, "");
    return answer;
}

HubAnswer HubService::Change(const HubRequest& request, const std::string& id) {
    HubError error;
    const auto caller = CallerOf(request, error);
    if (!caller) {
        return ErrorAnswer(error);
    }
    if (caller->ownerId == kNoViewer) {
        return ErrorAnswer({401, "Authorization", "changing a result needs its owner's rig token"});
    }
    const auto found = LooksLikeHubId(id) ? store_.Find(id) : std::nullopt;
    if (!found || (found->visibility == "private" && found->ownerId != caller->ownerId)) {
        return ErrorAnswer(NotFound(id));
    }
    if (found->ownerId != caller->ownerId) {
        return ErrorAnswer({403, "id", "the result belongs to another owner"});
    }
    // The body must be a JSON object with a string visibility of public, unlisted or private.
    // Other keys are ignored.
    const OutJson change = OutJson::parse(request.body, nullptr, false);
    if (change.is_discarded() || !change.is_object()) {
        return ErrorAnswer({400, "", "the body is not a JSON object"});
    }
    const auto v = change.find("visibility");
    if (v == change.end() || !v->is_string() || !IsVisibility(v->get<std::string>())) {
        return ErrorAnswer({422, "visibility", "is not public, unlisted or private"});
    }
    store_.SetVisibility(id, v->get<std::string>());
    // The reply is a fresh Fetch with the same request. It runs CallerOf again and reads the
    // result after the store has saved the new visibility.
    return Fetch(request, id);
}

}  // namespace fw::hub
