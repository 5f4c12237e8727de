/*
 * Turns score rows, flags and group figures into nlohmann ordered_json, so keys come out in the
 * order they are set here, and writes that JSON out as text. ScoreJson and SummaryJson share
 * AddScore, so a result's scores and a list row carry the same score keys.
 */
#include "hub/json_views.h"

namespace fw::hub {

// The base is used as given, so a base of "/hub" yields "/hub/results/<id>".
std::string ResultUrl(const std::string& baseUrl, const std::string& id) {
    return baseUrl + "/results/" + id;
}

std::string Dump(const OutJson& json) {
    // Compact output (indent -1) with ensure_ascii off, so non-ASCII text stays as UTF-8.
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

namespace {

void AddScore(OutJson& out, const ScoreRow& s) {
    out["resolution"] = s.resolution;
    out["count"] = s.runs;
    out["mean"] = s.mean;
    out["median"] = s.median;
    out["minimum"] = s.minimum;
    out["maximum"] = s.maximum;
    out["standard_deviation"] = s.standardDeviation;
    // A negative cv marks a coefficient that was not computed, and it is written as null.
    out["coefficient_of_variation_percent"] = s.cv >= 0 ? OutJson(s.cv) : OutJson(nullptr);
    out["unstable"] = s.unstable;
}

}  // namespace

OutJson ScoreJson(const ScoreRow& s) {
    OutJson out;
    AddScore(out, s);
    return out;
}

OutJson SummaryJson(const ScoreRow& s, const std::string& baseUrl) {
    OutJson out;
    out["id"] = s.resultId;
    out["url"] = ResultUrl(baseUrl, s.resultId);
    out["uploaded"] = s.uploaded;
    out["owner"] = s.owner;
    out["rig"] = s.rig;
    out["verified"] = s.verified;
    out["visibility"] = s.visibility;
    out["graphics_card"] = s.gpu;
    out["cpu"] = s.cpu;
    out["driver"] = s.driver;
    out["operating_system"] = s.os;
    out["game_version"] = s.gameVersion;
    out["game_bitness"] = s.gameBits;
    out["kind"] = s.kind;
    out["demo"] = s.demo;
    out["quality"] = s.quality;
    out["anti_aliasing"] = s.aa;
    out["filtering"] = s.af;
    out["renderer"] = s.renderer;
    out["custom_configuration"] = s.customConfig;
    AddScore(out, s);
    return out;
}

OutJson FlagsJson(const std::vector<ResultFlag>& flags) {
    OutJson out = OutJson::array();
    for (const ResultFlag& f : flags) {
        out.push_back({{"kind", f.kind}, {"resolution", f.resolution}, {"reason", f.reason}});
    }
    return out;
}

OutJson GroupJson(const GroupFigures& g) {
    OutJson out;
    out["count"] = g.count;
    out["median"] = g.median;
    out["median_absolute_deviation"] = g.mad;
    out["minimum"] = g.minimum;
    out["maximum"] = g.maximum;
    out["value"] = g.value;
    out["percentile"] = g.percentile;
    out["outlier"] = g.outlier;
    return out;
}

}  // namespace fw::hub
