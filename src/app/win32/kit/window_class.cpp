/*
 * Routes Windows messages to C++ objects. Window::Procedure finds a window's object through
 * WindowObject and hands WM_NCCREATE and WM_CREATE to Creating, which stores any exception in
 * creationError_ for CreateOfClass to rethrow once CreateWindowExW fails. Every later message goes
 * through GuardedCall into Dispatch, which tries RouteToControl, then HandlePainting, then
 * HandleMessage; MessageContext supplies the phrase an error report uses. Subclassed controls get
 * a window property and a SetWindowSubclass entry in Attach, and both are removed at WM_NCDESTROY
 * or in the destructor.
 */
#include "app/win32/kit/window_class.h"

#include <stdexcept>
#include <utility>

#include "app/win32/kit/buffered_paint.h"
#include "app/win32/kit/control_view.h"
#include "app/win32/kit/error_report.h"
#include "platform/win32/window_object.h"

namespace fw::win32 {

namespace {

// SetWindowSubclass and both RemoveWindowSubclass calls key the subclass by this id together with
// the procedure address, so all three must pass the same value.
constexpr UINT_PTR kSubclassId = 0x4657;  // one subclass of ours per control
// Where a control keeps its object; GetWindowSubclass is not exported by name.
constexpr wchar_t kObjectProperty[] = L"Framewright.Control";

// Groups messages by the kind of user action; any message not listed falls to the plain "handling"
// phrase.
std::string MessageContext(const std::string& object, UINT message) {
    switch (message) {
        case WM_COMMAND:
        case WM_NOTIFY:
            return "handling a control of " + object;
        case WM_PAINT:
        case WM_DRAWITEM:
        case WM_PRINTCLIENT:
        case WM_ERASEBKGND:
            return "painting " + object;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_MOUSEMOVE:
        case WM_MOUSELEAVE:
            return "handling the mouse over " + object;
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_CHAR:
            return "handling the keyboard in " + object;
        case WM_CLOSE:
        case WM_DESTROY:
            return "closing " + object;
        default:
            return "handling " + object;
    }
}

// WM_ERASEBKGND, WM_PAINT and WM_PRINTCLIENT of a window that paints itself
// through `paint(dc, client)`; false for every other message.
template <typename PaintCall>
bool HandlePainting(HWND window, Painting how, UINT message, WPARAM wParam, LRESULT& result,
                    PaintCall&& paint) {
    // ByWindows leaves all three messages, erasing included, to the window's own handling.
    if (how == Painting::ByWindows) {
        return false;
    }
    RECT client{};
    switch (message) {
        case WM_ERASEBKGND:
            // Returning 1 tells Windows the background is erased, so no default erase runs before
            // Paint.
            result = 1;
            return true;
        // The DC to print into arrives in wParam, and the whole client area is painted into it.
        case WM_PRINTCLIENT:
            ::GetClientRect(window, &client);
            paint(reinterpret_cast<HDC>(wParam), client);
            result = 0;
            return true;
        case WM_PAINT: {
            ::GetClientRect(window, &client);
            const PaintScope scope(window);
            const RECT& dirty = scope.Dirty();
            if (how == Painting::Direct) {
                paint(scope.Dc(), client);
            } else if (dirty.right > dirty.left && dirty.bottom > dirty.top) {
                const BufferedDraw buffer(scope.Dc(), dirty);
                paint(buffer.Get(), client);
            }
            result = 0;
            return true;
        }
        default:
            return false;
    }
}

}  // namespace

// hwnd_ is already null once WM_NCDESTROY has passed through Procedure, so a window that is
// already gone is not destroyed a second time.
Window::~Window() {
    if (hwnd_ != nullptr) {
        // Detach first: the destruction messages must not reach a half-destroyed object.
        ForgetWindowObject(hwnd_);
        ::DestroyWindow(std::exchange(hwnd_, nullptr));
    }
}

void Window::RegisterClass(const wchar_t* name, HCURSOR cursor, UINT style) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = style;
    windowClass.lpfnWndProc = &Window::Procedure;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.hCursor = cursor;
    windowClass.hIcon = ::LoadIconW(nullptr, IDI_APPLICATION);
    windowClass.lpszClassName = name;
    // Only the "already exists" failure is ignored, so a class may be registered again without
    // harm; any other failure throws.
    if (::RegisterClassExW(&windowClass) == 0 && ::GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
        throw std::runtime_error("A window class could not be registered.");
    }
}

void Window::CreateOfClass(const wchar_t* className, DWORD exStyle, DWORD style,
                           const wchar_t* title, const RECT& bounds, HWND parent, int id) {
    // For a child the menu argument carries the control id, so id 7 is passed as (HMENU)7; a
    // top-level window gets no menu.
    const HMENU menu =
        (style & WS_CHILD) != 0 ? reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)) : nullptr;
    // Cleared first so an error left over from an earlier attempt cannot be raised for this one.
    creationError_ = nullptr;
    const HWND created = ::CreateWindowExW(
        exStyle, className, title, style, bounds.left, bounds.top, bounds.right - bounds.left,
        bounds.bottom - bounds.top, parent, menu, ::GetModuleHandleW(nullptr), this);
    // An error stored by Creating takes precedence over the generic failure message.
    if (created == nullptr) {
        hwnd_ = nullptr;
        if (creationError_) {
            std::rethrow_exception(std::exchange(creationError_, nullptr));
        }
        throw std::runtime_error("A window could not be created.");
    }
}

LRESULT CALLBACK Window::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* self = WindowObject<Window>(window, message, lParam);
    // When no object is found for the window, the message gets default handling.
    if (self == nullptr) {
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
    // Creation messages bypass GuardedCall: Creating catches errors itself and turns them into a
    // failed creation.
    if (message == WM_NCCREATE || message == WM_CREATE) {
        return self->Creating(window, message, wParam, lParam);
    }
    const LRESULT result =
        GuardedCall([&] { return MessageContext(self->Describe(), message); },
                    [&] { return self->Dispatch(message, wParam, lParam); }, LRESULT{0});
    // After the last message the handle is dead, so the object is detached and hwnd_ cleared; the
    // destructor then has nothing to destroy.
    if (message == WM_NCDESTROY) {
        ForgetWindowObject(window);
        self->hwnd_ = nullptr;
    }
    return result;
}

LRESULT Window::Creating(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        // Set at the first message so HandleMessage can already use hwnd() and Default during
        // creation.
        hwnd_ = window;
    }
    try {
        return HandleMessage(message, wParam, lParam);
    } catch (...) {
        // Not reported here: CreateOfClass raises it again for its caller, who
        // is left without a window rather than with a half-made one.
        creationError_ = std::current_exception();
        ForgetWindowObject(window);
        // FALSE from WM_NCCREATE and -1 from WM_CREATE make CreateWindowExW fail and return null.
        return message == WM_NCCREATE ? FALSE : -1;
    }
}

LRESULT Window::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    // The order matters: a message RouteToControl claims reaches neither painting nor
    // HandleMessage.
    if (RouteToControl(message, wParam, lParam, result) ||
        HandlePainting(hwnd_, HowPainted(), message, wParam, result,
                       [this](HDC dc, const RECT& client) { Paint(dc, client); })) {
        return result;
    }
    return HandleMessage(message, wParam, lParam);
}

SubclassedControl::~SubclassedControl() {
    // Undoes Attach only if WM_NCDESTROY has not already done so.
    if (hwnd_ != nullptr) {
        ::RemoveWindowSubclass(hwnd_, &SubclassedControl::Procedure, kSubclassId);
        ::RemovePropW(hwnd_, kObjectProperty);
    }
}

// A control never attached, or one past WM_NCDESTROY, has no property and gives null.
SubclassedControl* SubclassedControl::FromHandle(HWND control) {
    return control != nullptr
               ? static_cast<SubclassedControl*>(::GetPropW(control, kObjectProperty))
               : nullptr;
}

void SubclassedControl::Attach(HWND control) {
    // Throws on null, so the result of a failed CreateWindowExW can be passed straight in.
    if (control == nullptr) {
        throw std::runtime_error("A control could not be created.");
    }
    hwnd_ = control;
    ::SetPropW(control, kObjectProperty, this);
    ::SetWindowSubclass(control, &SubclassedControl::Procedure, kSubclassId,
                        reinterpret_cast<DWORD_PTR>(this));
}

LRESULT CALLBACK SubclassedControl::Procedure(HWND control, UINT message, WPARAM wParam,
                                              LPARAM lParam, UINT_PTR, DWORD_PTR selfData) {
    // The object arrives as the reference data that Attach handed to SetWindowSubclass.
    auto* self = reinterpret_cast<SubclassedControl*>(selfData);
    // The subclass and property are removed and hwnd_ cleared before default handling, so the
    // destructor later finds nothing to undo.
    if (message == WM_NCDESTROY) {
        ::RemoveWindowSubclass(control, &SubclassedControl::Procedure, kSubclassId);
        ::RemovePropW(control, kObjectProperty);
        self->hwnd_ = nullptr;
        return ::DefSubclassProc(control, message, wParam, lParam);
    }
    return GuardedCall(
        [&] { return MessageContext(self->Describe(), message); },
        [&] {
            LRESULT result = 0;
            if (HandlePainting(control, self->HowPainted(), message, wParam, result,
                               [self](HDC dc, const RECT& client) { self->Paint(dc, client); })) {
                return result;
            }
            return self->HandleSubclassed(message, wParam, lParam);
        },
        LRESULT{0});
}

RECT CentredOn(const RECT& outer, SIZE size) {
    // Example: outer {0,0,1000,800} and size 300×200 give left 350 and top 300, so
    // {350,300,650,500}; a size larger than outer gives a negative offset.
    const int left = outer.left + (outer.right - outer.left - size.cx) / 2;
    const int top = outer.top + (outer.bottom - outer.top - size.cy) / 2;
    return RECT{left, top, left + size.cx, top + size.cy};
}

RECT CentredOnWorkArea(SIZE size) {
    RECT work{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return CentredOn(work, size);
}

}  // namespace fw::win32
