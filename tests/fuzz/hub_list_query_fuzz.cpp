// libFuzzer target over the hub's list address: the input is a query text
// ("gpu=x&page=2"), split as a server splits it. Whatever it holds, parsing
// gives a query or a 400 naming a parameter, never an exception; a query's
// filters name only columns of the fixed table, and its page is in range.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "hub/list_query.h"

namespace {

void Check(bool condition, const char* what) {
    if (!condition) {
        __builtin_printf("broken: %s\n", what);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    fw::hub::QueryParams params;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('&', start), text.size());
        const std::string pair = text.substr(start, end - start);
        const std::size_t equals = pair.find('=');
        params.emplace_back(pair.substr(0, equals),
                            equals == std::string::npos ? "" : pair.substr(equals + 1));
        start = end + 1;
    }
    const fw::hub::ListQueryParse parse = fw::hub::ParseListQuery(params);
    if (!parse.query) {
        Check(parse.error.status == 400, "a refusal is a 400");
        Check(!parse.error.reason.empty(), "a refusal says why");
        return 0;
    }
    static const std::set<std::string> kColumns{
        "gpu",     "cpu", "driver", "os",       "game_version", "kind", "resolution",
        "quality", "aa",  "af",     "renderer", "demo",         "runs", "owner_name"};
    for (const fw::hub::ListFilter& f : parse.query->filters) {
        Check(kColumns.count(f.column) == 1, "a filter names a known column");
        Check(f.value.size() <= 256, "a filter value is bounded");
    }
    Check(parse.query->page >= 1 && parse.query->page <= fw::hub::kMaxPage, "a page in range");
    Check(std::string(fw::hub::OrderByOf(parse.query->sort)).find('?') == std::string::npos,
          "a fixed order");
    return 0;
}
