#pragma once
// The list's filters, sorting and page as the address gives them, checked
// against one table of what may be filtered. Only column names from that
// table ever reach a statement; the values travel as parameters.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "hub/hub_error.h"

namespace fw::hub {

using QueryParams = std::vector<std::pair<std::string, std::string>>;

inline constexpr int kPageSize = 50;
inline constexpr int kMaxPage = 100000;

enum class ListSort { MeanDown, MeanUp, UploadedDown, UploadedUp };

struct ListFilter {
    std::string column;  // a column of the score rows, from the table of filters
    std::string value;
    friend bool operator==(const ListFilter&, const ListFilter&) = default;
};

struct ListQuery {
    std::vector<ListFilter> filters;
    ListSort sort = ListSort::MeanDown;
    int page = 1;
};

struct ListQueryParse {
    std::optional<ListQuery> query;
    HubError error;
};

// Refuses (400, naming the parameter) unknown parameters, repeated ones and
// values out of their range. `extra` names parameters the caller reads itself.
ListQueryParse ParseListQuery(const QueryParams& params,
                              const std::vector<std::string>& extra = {});

// "1024x768", "1024 X 768" -> "1024 x 768"; empty when it is no size.
std::string NormalisedSize(const std::string& text);

// "mean DESC, uploaded DESC" and the like: from a fixed set, never from input.
const char* OrderByOf(ListSort sort);

}  // namespace fw::hub
