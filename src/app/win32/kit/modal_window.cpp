/*
 * Runs a window modally over its owner. ShowModal makes the window if needed, centres it on the
 * owner, disables the owner and then loops in RunMessages until CloseModal clears open_. Opening
 * and Closing run on either side of that loop while the owner is still disabled. HandleMessage
 * turns the caption's close and the Cancel command into CloseRequested, and the subclass decides
 * there whether to end the loop.
 */
#include "app/win32/kit/modal_window.h"

namespace fw::win32 {

void ModalWindow::ShowModal() {
    // A nested call, such as one made from a message dispatched inside the running loop, would
    // otherwise start a second loop on the same window.
    if (open_) {
        return;
    }
    if (hwnd() == nullptr && owner_ != nullptr) {
        Create(owner_);
    }
    if (hwnd() == nullptr) {
        return;
    }
    // The owner is read back from the window itself, so a window made by Create without
    // MakeWhenOpened is still centred over, and disables, the owner it was made with.
    const HWND owner = ::GetWindow(hwnd(), GW_OWNER);
    RECT ownerBounds{};
    RECT bounds{};
    ::GetWindowRect(owner, &ownerBounds);
    ::GetWindowRect(hwnd(), &bounds);
    const RECT place =
        CentredOn(ownerBounds, SIZE{bounds.right - bounds.left, bounds.bottom - bounds.top});
    ::SetWindowPos(hwnd(), placeAfter_, place.left, place.top, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);

    Opening();
    // This is set before the owner is disabled and the window shown, because RunMessages loops
    // only while it is true.
    open_ = true;
    ::EnableWindow(owner, FALSE);
    ::ShowWindow(hwnd(), SW_SHOW);
    ::SetForegroundWindow(hwnd());
    // Blocks here until CloseModal clears open_, or until the queue ends or GetMessageW fails.
    RunMessages();
    open_ = false;
    Closing();
    // The owner first, so that activation goes back to it and not to another program.
    ::EnableWindow(owner, TRUE);
    ::ShowWindow(hwnd(), SW_HIDE);
    ::SetActiveWindow(owner);
}

LRESULT ModalWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CLOSE:
            CloseRequested();
            return 0;
        case WM_COMMAND:
            if (LOWORD(wParam) == IDCANCEL) {
                CloseRequested();
            }
            return 0;
        default:
            return Default(message, wParam, lParam);
    }
}

void ModalWindow::RunMessages() {
    MSG message{};
    while (open_) {
        const BOOL got = ::GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            // The program is ending: leave the request for the main loop.
            ::PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        if (got == -1) {
            return;
        }
        // IsDialogMessageW gives the window Tab, Enter and Escape handling; Escape arrives as
        // WM_COMMAND IDCANCEL and reaches HandleMessage.
        if (!::IsDialogMessageW(hwnd(), &message)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    }
}

}  // namespace fw::win32
