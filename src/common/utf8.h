#pragma once
// UTF-8 at the edge of files that other programs read (the result files):
// the system's own texts stay Windows-1252 inside.
#include <string>
#include <string_view>

namespace fw {

std::string Utf8FromCp1252(std::string_view cp1252);

// Characters outside Windows-1252 become '?'. The text must be valid UTF-8
// (a JSON parser has checked it); a broken sequence also becomes '?'.
std::string Cp1252FromUtf8(std::string_view utf8);

}  // namespace fw
