#pragma once
// Owners of Windows handles: each closes its handle exactly once, moves but never copies.
// The one owner template serves kernel objects, registry keys, libraries and windows
// here, GDI objects, device contexts and scoped drawing state (gdi_handles.h), COM
// references and apartments (com.h).
#include <windows.h>

#include <utility>

namespace fw::win32 {

// `Traits` gives the empty value, the test for a usable handle and the release call.
// A handle may be a small value that carries what its release needs (a device
// context and the object to select back, say).
template <typename Handle, typename Traits>
class UniqueResource {
public:
    UniqueResource() = default;
    explicit UniqueResource(Handle handle) : handle_(handle) {}
    ~UniqueResource() { Reset(); }
    UniqueResource(const UniqueResource&) = delete;
    UniqueResource& operator=(const UniqueResource&) = delete;
    UniqueResource(UniqueResource&& other) noexcept : handle_(other.Release()) {}
    UniqueResource& operator=(UniqueResource&& other) noexcept {
        if (this != &other) {
            Reset(other.Release());
        }
        return *this;
    }

    const Handle& Get() const { return handle_; }
    bool Valid() const { return Traits::IsValid(handle_); }
    explicit operator bool() const { return Valid(); }

    // For calls that hand out a new handle through a pointer: the old one is
    // closed first.
    Handle* Receive() {
        Reset();
        return &handle_;
    }

    // Gives up ownership without closing.
    Handle Release() { return std::exchange(handle_, Traits::Empty()); }
    void Reset(Handle handle = Traits::Empty()) {
        Handle old = std::exchange(handle_, handle);
        if (Traits::IsValid(old)) {
            Traits::Close(old);
        }
    }

private:
    Handle handle_ = Traits::Empty();
};

// Kernel handles: some calls report failure as null, others as INVALID_HANDLE_VALUE.
struct KernelHandleTraits {
    static HANDLE Empty() { return nullptr; }
    static bool IsValid(HANDLE h) { return h != nullptr && h != INVALID_HANDLE_VALUE; }
    static void Close(HANDLE h) { ::CloseHandle(h); }
};
using UniqueHandle = UniqueResource<HANDLE, KernelHandleTraits>;

// A search of FindFirstFile, ended with FindClose.
struct FindTraits {
    static HANDLE Empty() { return INVALID_HANDLE_VALUE; }
    static bool IsValid(HANDLE h) { return h != nullptr && h != INVALID_HANDLE_VALUE; }
    static void Close(HANDLE h) { ::FindClose(h); }
};
using UniqueFind = UniqueResource<HANDLE, FindTraits>;

// Memory the system handed out with LocalAlloc (FormatMessage,
// CommandLineToArgvW), freed with LocalFree.
struct LocalMemoryTraits {
    static std::nullptr_t Empty() { return nullptr; }
    static bool IsValid(const void* p) { return p != nullptr; }
    static void Close(void* p) { ::LocalFree(p); }
};
template <typename Pointer>
using UniqueLocalMemory = UniqueResource<Pointer, LocalMemoryTraits>;

struct RegistryKeyTraits {
    static HKEY Empty() { return nullptr; }
    static bool IsValid(HKEY k) { return k != nullptr; }
    static void Close(HKEY k) { ::RegCloseKey(k); }
};
using UniqueHKey = UniqueResource<HKEY, RegistryKeyTraits>;

struct LibraryTraits {
    static HMODULE Empty() { return nullptr; }
    static bool IsValid(HMODULE m) { return m != nullptr; }
    static void Close(HMODULE m) { ::FreeLibrary(m); }
};
using UniqueLibrary = UniqueResource<HMODULE, LibraryTraits>;

}  // namespace fw::win32
