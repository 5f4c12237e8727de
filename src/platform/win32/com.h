#pragma once
// COM in the one owner family: a reference to a COM object, released exactly
// once, and the calling thread's apartment, left again only when it was
// entered here. Both move but never copy.
#include <objbase.h>
#include <ole2.h>

#include <utility>

#include "platform/win32/handles.h"

namespace fw::win32 {

template <typename Interface>
struct ComReferenceTraits {
    static Interface* Empty() { return nullptr; }
    static bool IsValid(Interface* object) { return object != nullptr; }
    static void Close(Interface* object) { object->Release(); }
};

template <typename Interface>
class ComPtr : public UniqueResource<Interface*, ComReferenceTraits<Interface>> {
public:
    ComPtr() = default;
    // Takes over a reference the caller already holds.
    explicit ComPtr(Interface* owned)
        : UniqueResource<Interface*, ComReferenceTraits<Interface>>(owned) {}
    // Takes one more reference to an object the caller only borrows.
    static ComPtr Share(Interface* borrowed) {
        if (borrowed != nullptr) {
            borrowed->AddRef();
        }
        return ComPtr(borrowed);
    }

    Interface* operator->() const { return this->Get(); }
    void** ReceiveVoid() { return reinterpret_cast<void**>(this->Receive()); }

    // Another interface of the same object; empty when it has none.
    template <typename Other>
    ComPtr<Other> As(REFIID id) const {
        ComPtr<Other> other;
        if (this->Get() != nullptr) {
            this->Get()->QueryInterface(id, other.ReceiveVoid());
        }
        return other;
    }
};

// Memory a COM or shell call handed out, freed with CoTaskMemFree.
struct CoTaskMemoryTraits {
    static std::nullptr_t Empty() { return nullptr; }
    static bool IsValid(const void* p) { return p != nullptr; }
    static void Close(void* p) { ::CoTaskMemFree(p); }
};
template <typename Pointer>
using UniqueCoTaskMemory = UniqueResource<Pointer, CoTaskMemoryTraits>;

// A string made by SysAllocString, freed with SysFreeString.
struct BstrTraits {
    static BSTR Empty() { return nullptr; }
    static bool IsValid(BSTR text) { return text != nullptr; }
    static void Close(BSTR text) { ::SysFreeString(text); }
};
using UniqueBstr = UniqueResource<BSTR, BstrTraits>;

// Whether this owner entered the apartment, and so must leave it.
struct ApartmentTraits {
    static bool Empty() { return false; }
    static bool IsValid(bool entered) { return entered; }
    static void Close(bool) { ::CoUninitialize(); }
};

// COM for the calling thread for as long as the object lives: by default a
// single-threaded apartment.
class ComApartment : public UniqueResource<bool, ApartmentTraits> {
public:
    explicit ComApartment(DWORD flags = COINIT_APARTMENTTHREADED)
        : UniqueResource(SUCCEEDED(::CoInitializeEx(nullptr, flags))) {}
    bool Entered() const { return Valid(); }
};

// OLE (drag and drop, in-place activation) for the calling thread: an
// apartment entered through OleInitialize.
struct OleApartmentTraits {
    static bool Empty() { return false; }
    static bool IsValid(bool entered) { return entered; }
    static void Close(bool) { ::OleUninitialize(); }
};
class OleApartment : public UniqueResource<bool, OleApartmentTraits> {
public:
    OleApartment() : UniqueResource(SUCCEEDED(::OleInitialize(nullptr))) {}
    bool Entered() const { return Valid(); }
};

}  // namespace fw::win32
