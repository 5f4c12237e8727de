/*
 * Runs callables on the thread that owns a hidden message-only window. Post moves each callable to
 * the heap and posts its pointer as a private message. The window procedure takes that pointer
 * back, runs the callable through RunPosted and frees it. The constructor passes the dispatcher as
 * the creation parameter, so WindowObject ties the window's messages to this instance. Failures in
 * posted work go to the reporter set by SetErrorReporter, or to a message box.
 */
#include "platform/win32/ui_dispatcher.h"

#include <memory>
#include <stdexcept>

#include "common/text.h"
#include "platform/win32/last_error.h"
#include "platform/win32/window_object.h"

namespace fw::win32 {

namespace {

constexpr UINT kWorkMessage = WM_APP + 1;
constexpr wchar_t kClassName[] = L"FramewrightUiDispatcher";

using Work = std::function<void()>;

void RegisterDispatcherClass(WNDPROC procedure) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kClassName;
    // ERROR_CLASS_ALREADY_EXISTS is accepted so that a second dispatcher in the same process
    // reuses the class registered by the first.
    if (::RegisterClassExW(&windowClass) == 0 && ::GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
        throw std::runtime_error("Cannot register the dispatcher window: " + LastErrorText());
    }
}

}  // namespace

UiDispatcher::UiDispatcher() {
    RegisterDispatcherClass(&UiDispatcher::WindowProc);
    // HWND_MESSAGE makes the window message-only, so it is never shown. `this` becomes
    // lpCreateParams, which WindowObject stores at WM_NCCREATE.
    window_ = ::CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                ::GetModuleHandleW(nullptr), this);
    if (window_ == nullptr) {
        throw std::runtime_error("Cannot create the dispatcher window: " + LastErrorText());
    }
}

UiDispatcher::~UiDispatcher() {
    // Work already queued would be discarded with the window and its closure
    // leaked; take it out and free it without running it.
    MSG message;
    while (::PeekMessageW(&message, window_, kWorkMessage, kWorkMessage, PM_REMOVE)) {
        delete reinterpret_cast<Work*>(message.lParam);
    }
    // Once forgotten, the messages DestroyWindow sends reach WindowProc with a null object.
    ForgetWindowObject(window_);
    ::DestroyWindow(window_);
}

void UiDispatcher::Post(std::function<void()> work) {
    // Only a pointer-sized LPARAM travels with the message, so the closure has to live on the
    // heap.
    auto owned = std::make_unique<Work>(std::move(work));
    // If posting fails, `owned` still holds the closure and frees it on return without running it.
    if (::PostMessageW(window_, kWorkMessage, 0, reinterpret_cast<LPARAM>(owned.get()))) {
        owned.release();  // the window procedure owns it now
    }
}

void UiDispatcher::SetErrorReporter(std::function<void(const std::string& message)> reporter) {
    reporter_ = std::move(reporter);
}

void UiDispatcher::RunPosted(std::function<void()>& work) {
    std::string failure;
    try {
        // Exceptions are turned into text here so that none passes back out through the window
        // procedure.
        work();
        return;
    } catch (const std::exception& error) {
        failure = error.what();
    } catch (...) {
        failure = "Unknown error";
    }
    if (reporter_) {
        try {
            reporter_(failure);
            return;
        } catch (...) {
            // A failing reporter still must not let the error reach Windows.
        }
    }
    ::MessageBoxW(nullptr, WideFromCp1252(failure).c_str(), L"Error", MB_OK | MB_ICONERROR);
}

LRESULT CALLBACK UiDispatcher::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = WindowObject<UiDispatcher>(window, message, lParam);
    if (message == kWorkMessage) {
        // Ownership is taken at once, so the closure is freed on every path, including a null
        // object or an empty function.
        std::unique_ptr<Work> work(reinterpret_cast<Work*>(lParam));
        if (self != nullptr && work && *work) {
            self->RunPosted(*work);
        }
        return 0;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace fw::win32
