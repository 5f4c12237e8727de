/*
 * Paints a window's owner-drawn buttons out of sight. EnumChildWindows visits each child, and
 * every BUTTON of owner-drawn style receives WM_PRINTCLIENT into a scratch bitmap the size of its
 * client area. One memory DC, made compatible with the screen, is shared through a PaintTarget;
 * each bitmap lives only for its one button.
 */
#include "app/win32/kit/paint_ahead.h"

#include "platform/win32/gdi_handles.h"

namespace fw::win32 {

namespace {

bool IsOwnerDrawnButton(HWND window) {
    wchar_t name[16] = {};
    // Class names are compared without regard to case; a name that cannot be read counts as no
    // button.
    if (::GetClassNameW(window, name, 16) == 0 || ::lstrcmpiW(name, L"Button") != 0) {
        return false;
    }
    const auto style = static_cast<DWORD>(::GetWindowLongPtrW(window, GWL_STYLE));
    return (style & BS_TYPEMASK) == BS_OWNERDRAW;
}

struct PaintTarget {
    HDC screen;
    HDC memory;
};

// One child of the window, in the shape EnumChildWindows calls.
BOOL CALLBACK PaintIfOwnerDrawnButton(HWND child, LPARAM data) {
    const PaintTarget& into = *reinterpret_cast<const PaintTarget*>(data);
    RECT client{};
    // Returning TRUE in every case keeps the enumeration going, so a child that is skipped or
    // fails does not stop the rest.
    if (!IsOwnerDrawnButton(child) || !::GetClientRect(child, &client) || client.right <= 0 ||
        client.bottom <= 0) {
        return TRUE;
    }
    const Bitmap picture(::CreateCompatibleBitmap(into.screen, client.right, client.bottom));
    if (!picture) {
        return TRUE;
    }
    // Declared after picture, so it is undone first: the bitmap is deselected from the DC before
    // it is deleted.
    SelectionGuard select(into.memory, picture.Get());
    // The button asks its parent to draw it, as for a paint on screen.
    ::SendMessageW(child, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(into.memory), PRF_CLIENT);
    return TRUE;
}

}  // namespace

void PaintButtonsAhead(HWND window) {
    WindowDc screen(nullptr);
    const UniqueMemoryDc memory = CompatibleDc(screen.Dc());
    PaintTarget target{screen.Dc(), memory.Get()};
    ::EnumChildWindows(window, &PaintIfOwnerDrawnButton, reinterpret_cast<LPARAM>(&target));
}

}  // namespace fw::win32
