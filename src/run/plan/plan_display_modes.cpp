/*
 * Decides whether a display's mode list holds a size by turning both the request and every listed
 * mode into a pair of numbers and comparing the pairs. DisplayOffers reads a width and a height
 * apart, and DisplayOffersMode splits one "W x H" text. Both pass the result to Offers, which
 * reads each listed mode the same way. A request that does not read as two plain numbers is never
 * offered.
 */
#include "run/plan/plan_display_modes.h"

#include <optional>

namespace fw {

namespace {

struct Size {
    long width = 0;
    long height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

// Up to six digits without a leading zero; anything else is no size.
std::optional<long> WholeNumber(std::string_view text) {
    // Six digits at most keep the value within long, and "0" alone is accepted while "0768" is
    // not.
    if (text.empty() || text.size() > 6 || (text.size() > 1 && text[0] == '0')) {
        return std::nullopt;
    }
    long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

std::optional<Size> SizeOf(std::string_view width, std::string_view height) {
    const auto w = WholeNumber(width);
    const auto h = WholeNumber(height);
    if (!w || !h) {
        return std::nullopt;
    }
    return Size{*w, *h};
}

std::optional<Size> SizeOfModeText(std::string_view text) {
    constexpr std::string_view kBetween = " x ";
    // Splits at the first " x ": "1024 x 768" gives 1024 and 768, while "1024x768" gives no size.
    const auto at = text.find(kBetween);
    if (at == std::string_view::npos) {
        return std::nullopt;
    }
    return SizeOf(text.substr(0, at), text.substr(at + kBetween.size()));
}

bool Offers(const std::vector<std::string>& modes, const std::optional<Size>& asked) {
    if (!asked) {
        return false;
    }
    for (const std::string& mode : modes) {
        // A listed mode that does not read as a size is empty and never equals the engaged
        // request.
        if (SizeOfModeText(mode) == asked) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool DisplayOffers(const std::vector<std::string>& modes, std::string_view width,
                   std::string_view height) {
    return Offers(modes, SizeOf(width, height));
}

bool DisplayOffersMode(const std::vector<std::string>& modes, std::string_view modeText) {
    return Offers(modes, SizeOfModeText(modeText));
}

}  // namespace fw
