// barewindow: the least a window program does before it can be used, for the
// start-up timing's comparison (run under Wine). It is built and started as
// framewright.exe is — static runtime, the same manifest (common controls 6,
// DPI awareness, administrator rights), from the program's folder — and shows
// one window "Bare Window" of the main window's client size with one button
// (id 1), then waits for messages. Whatever Framewright needs beyond this
// from its start to a usable main window is its own.
#include <windows.h>

#include <commctrl.h>

namespace {

constexpr wchar_t kClass[] = L"BareWindow";
constexpr wchar_t kTitle[] = L"Bare Window";
constexpr int kButtonId = 1;
constexpr int kClientWidth = 553;
constexpr int kClientHeight = 473;

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        ::PostQuitMessage(0);
        return 0;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&controls);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kClass;
    if (::RegisterClassExW(&windowClass) == 0) {
        return 1;
    }
    RECT bounds{0, 0, kClientWidth, kClientHeight};
    ::AdjustWindowRectEx(&bounds, WS_OVERLAPPEDWINDOW, FALSE, 0);
    HWND window =
        ::CreateWindowExW(0, kClass, kTitle, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                          bounds.right - bounds.left, bounds.bottom - bounds.top, nullptr, nullptr,
                          instance, nullptr);
    if (window == nullptr) {
        return 1;
    }
    ::CreateWindowExW(0, WC_BUTTONW, L"Start", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 16, 16, 120,
                      32, window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kButtonId)),
                      instance, nullptr);
    ::ShowWindow(window, showCommand);
    ::UpdateWindow(window);
    MSG message{};
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
