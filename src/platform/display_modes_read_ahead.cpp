#include "platform/display_modes_read_ahead.h"

namespace fw {

void ReadAheadDisplayModes::ReadAhead() {
    std::vector<DisplayMode> modes;
    for (int n = 0;; ++n) {
        const std::optional<DisplayMode> mode = display_.ModeAt(n);
        if (!mode) {
            break;
        }
        modes.push_back(*mode);
    }
    ahead_ = std::move(modes);
    next_ = 0;
}

std::optional<DisplayMode> ReadAheadDisplayModes::ModeAt(int n) {
    if (!ahead_ || n < 0) {
        return display_.ModeAt(n);
    }
    // Any step but the next one of the listing (a listing broken off and
    // begun again, or one that skips) leaves the read-ahead behind.
    if (n != next_) {
        ahead_.reset();
        return display_.ModeAt(n);
    }
    if (n >= static_cast<int>(ahead_->size())) {
        // The listing's end: later ones ask the display.
        ahead_.reset();
        return std::nullopt;
    }
    ++next_;
    return (*ahead_)[n];
}

}  // namespace fw
