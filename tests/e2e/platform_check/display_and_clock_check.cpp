/*
 * Checks the Windows display-mode list, the clock and the locale against the real system,
 * recording each expectation in the CheckLog it is given. Display modes are walked from index 0
 * until ModeAt answers empty. A cap stops that walk so that a list which never ends fails instead
 * of hanging. The clock check posts a quit message before pumping messages, which proves the pump
 * leaves it queued, and it times Sleep with the performance counter.
 */
#include <windows.h>

#include <set>
#include <utility>

#include "checks.h"
#include "platform/win32/clock_win32.h"
#include "platform/win32/display_modes_win32.h"
#include "platform/win32/locale_win32.h"

namespace fw::check {

void CheckDisplayModes(CheckLog& log) {
    log.Section("display modes");
    win32::Win32DisplayModes modes;
    auto first = modes.ModeAt(0);
    log.Expect(first && first->width > 0 && first->height > 0, "mode 0 of the primary display");
    log.Expect(!modes.ModeAt(-1).has_value(), "a negative number is no mode");
    // A set of pairs keeps each width and height once and in sorted order, since several indices
    // can share one size.
    std::set<std::pair<int, int>> sizes;
    int count = 0;
    // The walk stops at the first index with no mode, so the count assumes the modes are numbered
    // without gaps; the 100000 cap turns an endless list into a failed "the list ends" expectation
    // rather than a hang.
    while (count < 100000 && modes.ModeAt(count)) {
        // ModeAt is asked a second time for the same index to get the value; the loop condition
        // already proved it is present.
        auto mode = modes.ModeAt(count);
        sizes.insert({mode->width, mode->height});
        ++count;
    }
    log.Expect(count > 0 && count < 100000, "the list ends");
    std::string text;
    for (const auto& [width, height] : sizes) {
        text += std::to_string(width) + "x" + std::to_string(height) + " ";
    }
    log.Info(std::to_string(count) + " modes, sizes: " + text);
}

void CheckClockAndLocale(CheckLog& log) {
    log.Section("clock");
    win32::Win32Clock clock;
    DateTime now = clock.Now();
    log.Expect(
        now.year >= 2020 && now.month >= 1 && now.month <= 12 && now.day >= 1 && now.day <= 31,
        "Now is a plausible local date");
    // The fixed time has minute 5, which reads "05" when padded, and year 2008 gives "2008" or
    // "08", so both checks hold whatever order the locale puts the parts in.
    std::string text = clock.DateTimeText(DateTime{2008, 11, 17, 14, 5, 9});
    log.Info("17 Nov 2008 14:05:09 reads \"" + text + "\"");
    log.Expect(text.find("2008") != std::string::npos || text.find("08") != std::string::npos,
               "DateTimeText holds the year");
    log.Expect(text.find(' ') != std::string::npos && text.find("05") != std::string::npos,
               "DateTimeText holds the date, a blank and the time");

    ::PostQuitMessage(7);
    // The quit request is posted before the pump runs; if ProcessMessages removed WM_QUIT, the
    // PeekMessage below would find nothing and quitKept would be false.
    clock.ProcessMessages();
    MSG message;
    bool quitKept = ::PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) &&
                    message.message == WM_QUIT && message.wParam == 7;
    log.Expect(quitKept, "ProcessMessages leaves a quit request for the main loop");

    // The performance counter, not the tick count, whose steps are too coarse here.
    LARGE_INTEGER frequency{}, before{}, after{};
    ::QueryPerformanceFrequency(&frequency);
    ::QueryPerformanceCounter(&before);
    clock.Sleep(30);
    ::QueryPerformanceCounter(&after);
    // Elapsed milliseconds are (after - before) * 1000 / frequency; comparing against 25 *
    // frequency avoids the division and allows 5 ms of slack below the 30 asked. For example, at a
    // frequency of 10,000,000 a 30 ms sleep gives 300,000 counts, and 300,000 * 1000 is at least
    // 250,000,000.
    log.Expect((after.QuadPart - before.QuadPart) * 1000 >= 25 * frequency.QuadPart,
               "Sleep blocks for about the time asked");
    log.Info("ticks " + std::to_string(clock.Ticks()));

    log.Section("locale");
    win32::Win32Locale locale;
    char decimal = locale.DecimalMark();
    char thousands = locale.ThousandsMark();
    log.Info(std::string("decimal mark '") + decimal + "', thousands mark '" + thousands + "'");
    // Only a non-NUL character is required, because the marks themselves depend on the user's
    // locale and are only printed.
    log.Expect(decimal != '\0' && thousands != '\0', "the marks are characters");
}

}  // namespace fw::check
