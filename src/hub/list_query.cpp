/*
 * Checks and normalises the query of the result list and of its export. The result is a ListQuery
 * of sort, page and column filters, or the first error as a 400. Each allowed filter parameter
 * maps through the fixed kFilters table to a column name, so a column name never comes from the
 * request. CheckValue then validates each value by its kind. NormalisedSize gives a resolution one
 * stored spelling, and OrderByOf turns the sort into an ordering with result_id as the tie-break.
 */
#include "hub/list_query.h"

#include <array>
#include <cstdint>

namespace fw::hub {
namespace {

enum class ValueKind { Text, Quality, Runs, Kind, Renderer, Size };

struct FilterRule {
    const char* parameter;
    const char* column;
    ValueKind kind;
};

// Maps each query parameter to its column and value kind. Only owner has a column name different
// from its parameter.
constexpr std::array<FilterRule, 14> kFilters{{
    {"gpu", "gpu", ValueKind::Text},
    {"cpu", "cpu", ValueKind::Text},
    {"driver", "driver", ValueKind::Text},
    {"os", "os", ValueKind::Text},
    {"game_version", "game_version", ValueKind::Text},
    {"kind", "kind", ValueKind::Kind},
    {"resolution", "resolution", ValueKind::Size},
    {"quality", "quality", ValueKind::Quality},
    {"aa", "aa", ValueKind::Text},
    {"af", "af", ValueKind::Text},
    {"renderer", "renderer", ValueKind::Renderer},
    {"demo", "demo", ValueKind::Text},
    {"runs", "runs", ValueKind::Runs},
    {"owner", "owner_name", ValueKind::Text},
}};

constexpr std::size_t kMaxFilterText = 256;

HubError Bad(const std::string& field, const std::string& reason) {
    return HubError{400, field, reason};
}

// Accepts 1 to 6 ASCII digits with no sign, so the largest value, 999999, cannot overflow. Leading
// zeros are allowed: "007" gives 7.
std::optional<long> SmallNumber(const std::string& text) {
    if (text.empty() || text.size() > 6) {
        return std::nullopt;
    }
    long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

// The value as stored, or an error reason.
std::optional<std::string> CheckValue(const FilterRule& rule, const std::string& value,
                                      std::string& reason) {
    // Numeric kinds are stored back as to_string of the parsed number, so "03" filters as "3".
    switch (rule.kind) {
        case ValueKind::Text:
            if (value.size() > kMaxFilterText) {
                reason = "is longer than 256 characters";
                return std::nullopt;
            }
            return value;
        case ValueKind::Quality: {
            const auto n = SmallNumber(value);
            if (!n || *n < 1 || *n > 4) {
                reason = "is not 1 to 4";
                return std::nullopt;
            }
            return std::to_string(*n);
        }
        case ValueKind::Runs: {
            const auto n = SmallNumber(value);
            if (!n || *n < 1 || *n > 5) {
                reason = "is not 1 to 5";
                return std::nullopt;
            }
            return std::to_string(*n);
        }
        case ValueKind::Kind:
            if (value != "vga" && value != "cpu") {
                reason = "is neither vga nor cpu";
                return std::nullopt;
            }
            return value;
        case ValueKind::Renderer:
            if (value != "dx9" && value != "dx10") {
                reason = "is neither dx9 nor dx10";
                return std::nullopt;
            }
            return value;
        case ValueKind::Size: {
            std::string size = NormalisedSize(value);
            if (size.empty()) {
                reason = "is not a size such as 1024x768";
                return std::nullopt;
            }
            return size;
        }
    }
    // Reached only for a kind outside the enum's cases.
    return std::nullopt;
}

}  // namespace

// Removes spaces, lowercases X and splits at the first x. Each side must be 1 to 16384. For
// example "1920X1080" gives "1920 x 1080". "0x5" fails, and "1024x768x2" fails because "768x2" is
// not a number.
std::string NormalisedSize(const std::string& text) {
    std::string compact;
    for (const char c : text) {
        if (c != ' ') {
            compact += (c == 'X') ? 'x' : c;
        }
    }
    const auto x = compact.find('x');
    if (x == std::string::npos) {
        return {};
    }
    const auto w = SmallNumber(compact.substr(0, x));
    const auto h = SmallNumber(compact.substr(x + 1));
    if (!w || !h || *w == 0 || *h == 0 || *w > 16384 || *h > 16384) {
        return {};
    }
    return std::to_string(*w) + " x " + std::to_string(*h);
}

const char* OrderByOf(ListSort sort) {
    switch (sort) {
        case ListSort::MeanUp:
            // Every order ends with result_id ASC, so rows with equal means or times keep one
            // order from page to page.
            return "s.mean ASC, s.result_id ASC";
        case ListSort::UploadedDown:
            return "r.uploaded DESC, s.result_id ASC";
        case ListSort::UploadedUp:
            return "r.uploaded ASC, s.result_id ASC";
        case ListSort::MeanDown:
            break;
    }
    return "s.mean DESC, s.result_id ASC";
}

// Names in extra are checked for duplicates but otherwise skipped, so a caller can carry its own
// parameters through the same query.
ListQueryParse ParseListQuery(const QueryParams& params, const std::vector<std::string>& extra) {
    ListQueryParse out;
    ListQuery query;
    std::vector<std::string> seen;
    for (const auto& [name, value] : params) {
        // A parameter given twice is an error even when both values agree.
        for (const std::string& earlier : seen) {
            if (earlier == name) {
                out.error = Bad(name, "is given twice");
                return out;
            }
        }
        seen.push_back(name);
        bool isExtra = false;
        for (const std::string& e : extra) {
            isExtra = isExtra || e == name;
        }
        if (isExtra) {
            continue;
        }
        if (name == "sort") {
            if (value == "mean") {
                query.sort = ListSort::MeanDown;
            } else if (value == "-mean") {
                query.sort = ListSort::MeanUp;
            } else if (value == "uploaded") {
                query.sort = ListSort::UploadedDown;
            } else if (value == "-uploaded") {
                query.sort = ListSort::UploadedUp;
            } else {
                out.error = Bad("sort", "is not mean, -mean, uploaded or -uploaded");
                return out;
            }
            continue;
        }
        if (name == "page") {
            const auto n = SmallNumber(value);
            if (!n || *n < 1 || *n > kMaxPage) {
                out.error = Bad("page", "is not a page number from 1 to 100000");
                return out;
            }
            query.page = static_cast<int>(*n);
            continue;
        }
        const FilterRule* rule = nullptr;
        for (const FilterRule& f : kFilters) {
            if (name == f.parameter) {
                rule = &f;
            }
        }
        if (!rule) {
            out.error = Bad(name, "is not a parameter of the list");
            return out;
        }
        // An empty filter value is skipped, but the name still counts as seen, so a second copy of
        // it is still rejected.
        if (value.empty()) {
            continue;  // an empty box of the filter form filters nothing
        }
        std::string reason;
        const auto stored = CheckValue(*rule, value, reason);
        if (!stored) {
            out.error = Bad(name, reason);
            return out;
        }
        // The filter keeps the column from the table and the normalised value, never the parameter
        // name.
        query.filters.push_back(ListFilter{rule->column, *stored});
    }
    out.query = std::move(query);
    return out;
}

}  // namespace fw::hub
