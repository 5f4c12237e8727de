#pragma once
// How the API writes a score row, a flag and a result's summary as JSON.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "hub/group_figures.h"
#include "hub/result_flags.h"
#include "hub/score_row.h"

namespace fw::hub {

using OutJson = nlohmann::ordered_json;

OutJson ScoreJson(const ScoreRow& row);
OutJson SummaryJson(const ScoreRow& row, const std::string& baseUrl);
OutJson FlagsJson(const std::vector<ResultFlag>& flags);
OutJson GroupJson(const GroupFigures& figures);
std::string ResultUrl(const std::string& baseUrl, const std::string& id);
// Never throws on text that is no UTF-8: such bytes become U+FFFD.
std::string Dump(const OutJson& json);

}  // namespace fw::hub
