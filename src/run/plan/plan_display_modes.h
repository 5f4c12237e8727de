#pragma once
// Whether the display offers a size a plan asks for. A plan is checked and
// run without a person to look at the result, so sizes are compared as whole
// numbers: "24 x 768" is no mode of a display that offers "1024 x 768", as
// it would be for a search of the text.
#include <string>
#include <string_view>
#include <vector>

namespace fw {

// `modes`: the display's modes as "W x H" texts. `width` and `height` count
// only as plain decimal numbers (digits, no leading zero).
bool DisplayOffers(const std::vector<std::string>& modes, std::string_view width,
                   std::string_view height);

// The same for a mode text "W x H".
bool DisplayOffersMode(const std::vector<std::string>& modes, std::string_view modeText);

}  // namespace fw
