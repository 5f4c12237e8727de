#pragma once
// The display's modes read once ahead of the first time they are listed, so
// that the work can be done while the user waits anyway (the splash shows)
// rather than on the way to the main window. Only that first listing is
// answered from what was read: modes can change while the program runs, so
// every later listing asks the display again.
#include <optional>
#include <vector>

#include "platform/display_modes.h"

namespace fw {

class ReadAheadDisplayModes : public DisplayModes {
public:
    explicit ReadAheadDisplayModes(DisplayModes& display) : display_(display) {}

    // Reads every mode of the display now, for the next listing.
    void ReadAhead();
    // Forgets what was read and not yet listed: from now on every listing
    // asks the display.
    void DropReadAhead() { ahead_.reset(); }

    // From what was read ahead while a listing walks it from mode 0 to its
    // end; asked of the display once that listing has ended, when a new one
    // starts at mode 0 again, and for the negative special requests.
    std::optional<DisplayMode> ModeAt(int n) override;

private:
    DisplayModes& display_;
    std::optional<std::vector<DisplayMode>> ahead_;
    // The next mode the listing that uses the read-ahead asks for.
    int next_ = 0;
};

}  // namespace fw
