#pragma once
// The bytes of a plan file as the system's Windows-1252 text. People write
// plans in Notepad, which saves ANSI, UTF-8 with or without a signature, or
// UTF-16; each becomes the same text, or a problem naming the line.
#include <optional>
#include <string>
#include <string_view>

namespace fw {

struct DecodedPlanText {
    std::string text;  // Windows-1252, line ends as in the file
    // Set when the bytes cannot become Windows-1252 text; text is then empty.
    std::optional<std::string> problem;
    int problemLine = 0;
};

// UTF-8 is recognised by its signature, or without one when every byte above
// 7F belongs to a well-formed UTF-8 sequence (Windows-1252 text with accented
// letters practically never is). Everything else is read as Windows-1252,
// where the five bytes that code page leaves undefined are refused, as are NUL
// and control characters other than the tab, and UTF-16.
DecodedPlanText DecodePlanText(std::string_view bytes);

}  // namespace fw
