#pragma once
// Owners of GDI objects and device contexts, and the scoped drawing state of a
// device context (a selected object, a paint), all in the one owner family.
#include <windows.h>

#include <utility>

#include "platform/win32/handles.h"

namespace fw::win32 {

// A bitmap, font, pen, brush or region, deleted with DeleteObject; it must not
// be selected when it goes.
struct GdiObjectTraits {
    static std::nullptr_t Empty() { return nullptr; }
    static bool IsValid(HGDIOBJ object) { return object != nullptr; }
    static void Close(HGDIOBJ object) { ::DeleteObject(object); }
};
using UniqueGdiObject = UniqueResource<HGDIOBJ, GdiObjectTraits>;
using Font = UniqueResource<HFONT, GdiObjectTraits>;
using Brush = UniqueResource<HBRUSH, GdiObjectTraits>;
using Pen = UniqueResource<HPEN, GdiObjectTraits>;
using Bitmap = UniqueResource<HBITMAP, GdiObjectTraits>;

// A device context made by CreateCompatibleDC, released with DeleteDC.
struct MemoryDcTraits {
    static HDC Empty() { return nullptr; }
    static bool IsValid(HDC dc) { return dc != nullptr; }
    static void Close(HDC dc) { ::DeleteDC(dc); }
};
using UniqueMemoryDc = UniqueResource<HDC, MemoryDcTraits>;

// A memory device context compatible with `dc` (null: the screen).
inline UniqueMemoryDc CompatibleDc(HDC dc) {
    return UniqueMemoryDc(::CreateCompatibleDC(dc));
}

// GetDC or GetWindowDC / ReleaseDC (null window: the screen).
struct WindowDcHandle {
    HWND window = nullptr;
    HDC dc = nullptr;
};
struct WindowDcTraits {
    static WindowDcHandle Empty() { return {}; }
    static bool IsValid(const WindowDcHandle& h) { return h.dc != nullptr; }
    static void Close(const WindowDcHandle& h) { ::ReleaseDC(h.window, h.dc); }
};
class WindowDc : public UniqueResource<WindowDcHandle, WindowDcTraits> {
public:
    // The client area.
    explicit WindowDc(HWND window) : UniqueResource({window, ::GetDC(window)}) {}
    // The whole window, frame included.
    static WindowDc WholeWindow(HWND window) {
        return WindowDc(WindowDcHandle{window, ::GetWindowDC(window)});
    }
    HDC Dc() const { return Get().dc; }

private:
    explicit WindowDc(const WindowDcHandle& handle) : UniqueResource(handle) {}
};

// An object selected into a device context; the one selected before is put
// back when the guard goes.
struct SelectionHandle {
    HDC dc = nullptr;
    HGDIOBJ previous = nullptr;
};
struct SelectionTraits {
    static SelectionHandle Empty() { return {}; }
    static bool IsValid(const SelectionHandle& h) {
        return h.dc != nullptr && h.previous != nullptr && h.previous != HGDI_ERROR;
    }
    static void Close(const SelectionHandle& h) { ::SelectObject(h.dc, h.previous); }
};
class SelectionGuard : public UniqueResource<SelectionHandle, SelectionTraits> {
public:
    SelectionGuard(HDC dc, HGDIOBJ object) : UniqueResource({dc, ::SelectObject(dc, object)}) {}
};

// BeginPaint / EndPaint of one WM_PAINT.
struct PaintHandle {
    HWND window = nullptr;
    PAINTSTRUCT paint{};
};
struct PaintTraits {
    static PaintHandle Empty() { return {}; }
    static bool IsValid(const PaintHandle& h) { return h.window != nullptr; }
    static void Close(const PaintHandle& h) { ::EndPaint(h.window, &h.paint); }
};
class PaintScope : public UniqueResource<PaintHandle, PaintTraits> {
public:
    explicit PaintScope(HWND window) : UniqueResource(Begin(window)) {}
    HDC Dc() const { return Get().paint.hdc; }
    const RECT& Dirty() const { return Get().paint.rcPaint; }

private:
    static PaintHandle Begin(HWND window) {
        PaintHandle h{window, {}};
        ::BeginPaint(window, &h.paint);
        return h;
    }
};

}  // namespace fw::win32
