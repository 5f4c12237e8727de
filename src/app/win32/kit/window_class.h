#pragma once
// One window procedure for every window class of the program: it finds the
// C++ object of a window (kept from WM_NCCREATE), hands a child control's
// notifications to the control's own object, paints through an off-screen
// buffer behind Paint, passes every other message on and makes sure no
// exception crosses back into Windows. An error while the window is being
// created aborts the creation and reaches the code that asked for the window.
// The same holds, without painting, for the subclassed standard controls.
#include <windows.h>

// After windows.h, which it builds on.
#include <commctrl.h>

#include <exception>
#include <string>

namespace fw::win32 {

// How a window or control's client area is painted: by its default handling,
// or by its Paint (the background is never erased first). Buffered paints go
// through an off-screen bitmap of the part to be painted, so nothing flickers;
// Direct suits a window that copies one prepared picture.
enum class Painting { ByWindows, Buffered, Direct };

class Window {
public:
    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    // Destroys a window that is still there; its object goes with it.
    virtual ~Window();

    HWND hwnd() const { return hwnd_; }

    // Registers a class served by the shared window procedure; registering
    // twice is harmless.
    static void RegisterClass(const wchar_t* name, HCURSOR cursor, UINT style = 0);

protected:
    // Creates the window of a registered class; throws when it cannot.
    void CreateOfClass(const wchar_t* className, DWORD exStyle, DWORD style, const wchar_t* title,
                       const RECT& bounds, HWND parent, int id);

    virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;

    virtual Painting HowPainted() const { return Painting::ByWindows; }
    // Draws the whole `client` area into `dc` (WM_PAINT and WM_PRINTCLIENT).
    virtual void Paint(HDC /*dc*/, const RECT& /*client*/) {}

    // What the user was doing with this window, for error reports.
    virtual std::string Describe() const = 0;
    LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam) {
        return ::DefWindowProcW(hwnd_, message, wParam, lParam);
    }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // WM_NCCREATE and WM_CREATE: an error keeps the window from being made.
    LRESULT Creating(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);

    HWND hwnd_ = nullptr;
    // The error that aborted the window's creation, for CreateOfClass to raise.
    std::exception_ptr creationError_;
};

// A standard control whose messages pass through a C++ object first.
class SubclassedControl {
public:
    SubclassedControl() = default;
    SubclassedControl(const SubclassedControl&) = delete;
    SubclassedControl& operator=(const SubclassedControl&) = delete;
    virtual ~SubclassedControl();

    HWND hwnd() const { return hwnd_; }
    // The object a control was attached to, or null.
    static SubclassedControl* FromHandle(HWND control);

protected:
    void Attach(HWND control);
    virtual LRESULT HandleSubclassed(UINT message, WPARAM wParam, LPARAM lParam) {
        return Default(message, wParam, lParam);
    }
    virtual std::string Describe() const = 0;
    LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam) {
        return ::DefSubclassProc(hwnd_, message, wParam, lParam);
    }
    // As for a window: a control that paints itself says how and paints here.
    virtual Painting HowPainted() const { return Painting::ByWindows; }
    virtual void Paint(HDC /*dc*/, const RECT& /*client*/) {}

private:
    static LRESULT CALLBACK Procedure(HWND control, UINT message, WPARAM wParam, LPARAM lParam,
                                      UINT_PTR id, DWORD_PTR self);

    HWND hwnd_ = nullptr;
};

// Where a window of `size` stands centred on `outer`, or on the desktop's work area.
RECT CentredOn(const RECT& outer, SIZE size);
RECT CentredOnWorkArea(SIZE size);

}  // namespace fw::win32
