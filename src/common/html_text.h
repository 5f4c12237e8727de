#pragma once
// Outside text inside a page: the program's reports and the results hub's
// pages escape it the same way.
#include <string>
#include <string_view>

namespace fw {

// Text for an element or a double-quoted attribute: & < > " replaced by their
// entities, every other byte kept as it is (an apostrophe too: no page puts
// outside text in a single-quoted attribute).
std::string EscapeHtml(std::string_view text);

}  // namespace fw
