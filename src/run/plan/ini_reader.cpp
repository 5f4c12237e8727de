/*
 * Parses INI text into sections of name/value pairs, in file order, and collects every problem
 * instead of stopping at the first. Blank lines and lines starting with ";" or "#" are skipped.
 * Section and value names are compared after ToLowerAscii. Each problem carries the file, the
 * section, the line number and a message.
 */
#include "run/plan/ini_reader.h"

#include <set>

#include "common/text.h"

namespace fw {

namespace {

// Only spaces and tabs count: "  a b\t" gives "a b", and an all-blank line gives an empty view.
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Strips one pair of quotes only when both ends have one: "\"x\"" gives "x", "\"x" stays as it is,
// and "\"\"" gives an empty value.
std::string Unquote(std::string_view value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        return std::string(value.substr(1, value.size() - 2));
    }
    return std::string(value);
}

}  // namespace

IniReadResult ReadIni(std::string_view text, const std::string& file) {
    IniReadResult result;
    std::set<std::string> sectionNames;
    std::set<std::string> namesInSection;
    // Names the last opened section, or an empty one before any section.
    const auto problem = [&](int line, std::string message) {
        const std::string section = result.sections.empty() ? "" : result.sections.back().name;
        result.problems.push_back({file, section, line, std::move(message)});
    };

    int lineNumber = 0;
    for (const std::string& rawLine : SplitLines(text)) {
        ++lineNumber;
        const std::string_view line = Trim(rawLine);
        if (line.empty() || line.front() == ';' || line.front() == '#') {
            continue;
        }
        if (line.front() == '[') {
            if (line.back() != ']') {
                result.problems.push_back(
                    {file, "", lineNumber, "A section line must end with \"]\"."});
                continue;
            }
            const std::string name(Trim(line.substr(1, line.size() - 2)));
            if (name.empty()) {
                result.problems.push_back({file, "", lineNumber, "A section needs a name."});
                continue;
            }
            // [Run] followed by [run] is told as given twice.
            if (!sectionNames.insert(ToLowerAscii(name)).second) {
                result.problems.push_back(
                    {file, name, lineNumber, "The section [" + name + "] is given twice."});
            }
            // A duplicate still opens its own section, so that the lines below
            // it are checked and told under their own name.
            result.sections.push_back({name, lineNumber, {}});
            // A name may appear again under another section.
            namesInSection.clear();
            continue;
        }
        // The first "=" splits, so "a=b=c" gives the name "a" and the value "b=c".
        const auto equals = line.find('=');
        if (equals == std::string_view::npos) {
            problem(lineNumber, "The line is no \"name=value\", \"[section]\" or comment.");
            continue;
        }
        const std::string name(Trim(line.substr(0, equals)));
        if (name.empty()) {
            problem(lineNumber, "The line has a value but no name before \"=\".");
            continue;
        }
        if (result.sections.empty()) {
            problem(lineNumber, "\"" + name + "\" stands before the first [section].");
            continue;
        }
        // The first value is kept and the repeat is dropped.
        if (!namesInSection.insert(ToLowerAscii(name)).second) {
            problem(lineNumber, "\"" + name + "\" is given twice in this section.");
            continue;
        }
        // Trimmed before unquoting, so  x = " y "  keeps the spaces inside the quotes: " y ".
        result.sections.back().values.push_back(
            {name, Unquote(Trim(line.substr(equals + 1))), lineNumber});
    }
    return result;
}

}  // namespace fw
