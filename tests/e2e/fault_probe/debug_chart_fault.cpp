// The fault probe's "Chart" button: an error escapes the click handler, as an
// unforeseen fault would, and the program's error report must catch it. The
// error comes from inside the making of a window, first at WM_NCCREATE, then
// at WM_CREATE: each must abort the creation and reach the code that asked for
// the window, so that the user sees one report per click and no window is left
// half made.
#include <windows.h>

#include <stdexcept>
#include <string>

#include "app/win32/kit/window_class.h"

namespace fw::win32 {

namespace {

constexpr wchar_t kFailingClass[] = L"FramewrightFaultProbe";
constexpr char kOnPurpose[] = "Fault probe: the Chart button raised an error on purpose.";

class FailingWindow : public Window {
public:
    explicit FailingWindow(UINT failingMessage) : failingMessage_(failingMessage) {
        RegisterClass(kFailingClass, nullptr);
        CreateOfClass(kFailingClass, WS_EX_TOOLWINDOW, WS_POPUP, L"", RECT{0, 0, 10, 10}, nullptr,
                      0);
        throw std::runtime_error("Fault probe: a window whose creation failed was made anyway.");
    }

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == failingMessage_) {
            throw std::runtime_error(kOnPurpose);
        }
        return Default(message, wParam, lParam);
    }
    std::string Describe() const override { return "the fault probe's window"; }

private:
    UINT failingMessage_;
};

}  // namespace

void RaiseFaultOnPurpose() {
    try {
        FailingWindow early(WM_NCCREATE);
    } catch (const std::runtime_error& error) {
        if (error.what() != std::string(kOnPurpose)) {
            throw;
        }
    }
    FailingWindow late(WM_CREATE);
}

}  // namespace fw::win32
