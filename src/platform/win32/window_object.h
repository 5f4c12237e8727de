#pragma once
// The C++ object behind a window of the program: handed to CreateWindowEx as
// its last argument, kept with the window from WM_NCCREATE on and looked up
// for every later message. One place does this for every window procedure.
#include <windows.h>

namespace fw::win32 {

// The object of `window` for `message`; at WM_NCCREATE it is taken from the
// creation parameters and kept. Null before WM_NCCREATE and after Forget.
template <typename Object>
Object* WindowObject(HWND window, UINT message, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* object =
            static_cast<Object*>(reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(object));
        return object;
    }
    return reinterpret_cast<Object*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
}

// Later messages of `window` find no object (it is going, or gone).
inline void ForgetWindowObject(HWND window) {
    ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
}

}  // namespace fw::win32
