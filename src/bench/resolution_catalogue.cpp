/*
 * Builds the eight fixed resolution entries once, in position order, each carrying every text a
 * run, its status line, the report and the screenshot names need, and builds the custom entry on
 * demand from the typed width and height. Run tags tie the functions together: EntryForTag finds
 * an entry by tag, NextPositionAfter turns a finished tag into the position to search from next,
 * and FirstSelectedFrom walks the ticked rows from that position, ending at the custom position
 * when the custom size is eligible.
 */
#include "bench/resolution_catalogue.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "common/text.h"
#include "settings/setting_names.h"

namespace fw {
namespace {

// "×" as the byte D7 of Windows-1252.
const std::string kTimes = "\xD7";

// Captions and status texts put blanks around the times sign while SizeText and the names built
// from it do not: 1280 and 768 give the caption "1280 × 768", the mode text "1280 x 768" and the
// shot suffix "_1280×768".
ResolutionEntry MakeFixedEntry(int position, std::string width, std::string height,
                               std::string settingName, std::string runTag, bool widescreen) {
    ResolutionEntry e;
    e.Position = position;
    e.Width = width;
    e.Height = height;
    e.Caption = width + " " + kTimes + " " + height;
    e.ModeText = width + " x " + height;
    e.SettingName = std::move(settingName);
    e.RunTag = std::move(runTag);
    e.SizeText = width + kTimes + height;
    e.ResultTitle = "Resolution: " + e.SizeText;
    const std::string wideNote = widescreen ? " (HD WideScreen)" : "";
    e.StatusText = "Resolution: " + e.Caption + wideNote + "...";
    e.ReportHeading = "Resolution: " + e.SizeText + wideNote;
    // The 2048 row has always named its screenshots without the height; kept so
    // that earlier results keep their names.
    e.ShotSuffix = position == 4 ? "_2048" : "_" + e.SizeText;
    e.Widescreen = widescreen;
    return e;
}

// A function-local static, built on the first call and shared afterwards; each entry's array index
// equals the Position it is given.
const std::array<ResolutionEntry, kFixedResolutionCount>& FixedEntries() {
    static const std::array<ResolutionEntry, kFixedResolutionCount> entries = {
        MakeFixedEntry(0, "800", "600", setting::kRes800x600, "800", false),
        MakeFixedEntry(1, "1024", "768", setting::kRes1024x768, "1024", false),
        MakeFixedEntry(2, "1280", "1024", setting::kRes1280x1024, "1280", false),
        MakeFixedEntry(3, "1600", "1200", setting::kRes1600x1200, "1600", false),
        MakeFixedEntry(4, "2048", "1536", setting::kRes2048x1536, "2048", false),
        MakeFixedEntry(5, "1280", "768", setting::kRes1280x768, "hdtv1", true),
        MakeFixedEntry(6, "1920", "1080", setting::kRes1920x1080, "hdtv2", true),
        MakeFixedEntry(7, "1920", "1200", setting::kRes1920x1200, "hdtv3", true),
    };
    return entries;
}

constexpr std::string_view kCustomTag = "custom";

}  // namespace

// Only the fixed rows are reachable here; any other position, the custom one included, throws
// std::out_of_range.
const ResolutionEntry& EntryAt(int position) {
    if (position < 0 || position >= kFixedResolutionCount) {
        throw std::out_of_range("resolution position out of range");
    }
    return FixedEntries()[static_cast<std::size_t>(position)];
}

// The fixed tags are checked first, so the custom width and height matter only for the tag
// "custom"; any other unknown tag gives nothing.
std::optional<ResolutionEntry> EntryForTag(std::string_view tag, const std::string& customWidth,
                                           const std::string& customHeight) {
    for (const ResolutionEntry& e : FixedEntries()) {
        if (e.RunTag == tag) {
            return e;
        }
    }
    if (tag == kCustomTag) {
        return MakeCustomEntry(customWidth, customHeight);
    }
    return std::nullopt;
}

// Position and Widescreen are not set here, and the texts go in unchecked: "1366" and "768" give
// the suffix "_1366×768" and the heading "Resolution: 1366 × 768 (Custom)".
ResolutionEntry MakeCustomEntry(const std::string& w, const std::string& h) {
    ResolutionEntry e;
    e.Width = w;
    e.Height = h;
    e.Caption = "Custom resolution:";
    e.ModeText = w + " x " + h;
    e.SettingName = setting::kCustomResolution;
    e.RunTag = std::string(kCustomTag);
    e.StatusText = "Resolution: " + w + " " + kTimes + " " + h + " (Custom)...";
    e.SizeText = w + kTimes + h;
    e.ResultTitle = "Resolution: " + e.SizeText;
    e.ReportHeading = "Resolution: " + w + " " + kTimes + " " + h + " (Custom)";
    e.ShotSuffix = "_" + e.SizeText;
    return e;
}

bool IsCustomEligible(bool boxTicked, const std::string& w, const std::string& h) {
    // The texts go unparsed onto the game's command line, where a blank or a plus
    // sign would add console commands of their own; only plain numbers may run.
    return boxTicked && IsDecimalDigits(w) && IsDecimalDigits(h);
}

// The finished row's position plus one, so after position 7 the search starts past every fixed
// row; the custom tag matches no fixed row and gives nothing.
std::optional<int> NextPositionAfter(std::string_view finishedTag) {
    for (const ResolutionEntry& e : FixedEntries()) {
        if (e.RunTag == finishedTag) {
            return *e.Position + 1;
        }
    }
    return std::nullopt;
}

std::optional<int> FirstSelectedFrom(int position, const std::array<bool, 8>& rows,
                                     bool customEligible) {
    // A negative start counts as 0; starting at 3 with rows 5 and 6 ticked returns 5.
    for (int p = std::max(position, 0); p < kFixedResolutionCount; ++p) {
        if (rows[static_cast<std::size_t>(p)]) {
            return p;
        }
    }
    // The custom size is offered only when the search began at or before its position, so once the
    // search has gone past it the walk ends with nothing.
    if (position <= kCustomPosition && customEligible) {
        return kCustomPosition;
    }
    return std::nullopt;
}

}  // namespace fw
