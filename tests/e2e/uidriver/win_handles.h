#pragma once
// Owners of the Windows handles the driver opens, in the program's one owner
// family: each releases its handle once, can be moved, and cannot be copied.
#include <windows.h>

#include "platform/win32/gdi_handles.h"
#include "platform/win32/handles.h"

namespace fw::uidriver {

using win32::Bitmap;
using win32::CompatibleDc;
using win32::SelectionGuard;
using win32::UniqueHandle;
using win32::UniqueMemoryDc;
using win32::WindowDc;

// Memory inside another process, for messages whose pointers Windows does
// not carry across processes.
struct RemoteBlock {
    HANDLE process = nullptr;
    void* address = nullptr;
};
struct RemoteMemoryTraits {
    static RemoteBlock Empty() { return {}; }
    static bool IsValid(const RemoteBlock& block) { return block.address != nullptr; }
    static void Close(const RemoteBlock& block) {
        VirtualFreeEx(block.process, block.address, 0, MEM_RELEASE);
    }
};
class RemoteMemory : public win32::UniqueResource<RemoteBlock, RemoteMemoryTraits> {
public:
    RemoteMemory(HANDLE process, size_t size)
        : UniqueResource({process, VirtualAllocEx(process, nullptr, size, MEM_COMMIT | MEM_RESERVE,
                                                  PAGE_READWRITE)}) {}
    void* Address() const { return Get().address; }
};

// Shares this thread's input state with another thread, so focus can be set
// on that thread's windows.
struct ThreadPair {
    DWORD own = 0;
    DWORD other = 0;
};
struct InputAttachmentTraits {
    static ThreadPair Empty() { return {}; }
    static bool IsValid(const ThreadPair& pair) { return pair.own != 0 && pair.other != 0; }
    static void Close(const ThreadPair& pair) { AttachThreadInput(pair.own, pair.other, FALSE); }
};
class InputAttachment : public win32::UniqueResource<ThreadPair, InputAttachmentTraits> {
public:
    InputAttachment(DWORD ownThread, DWORD otherThread)
        : UniqueResource(Attach(ownThread, otherThread)) {}

private:
    static ThreadPair Attach(DWORD own, DWORD other) {
        if (own == other || !AttachThreadInput(own, other, TRUE)) {
            return {};
        }
        return {own, other};
    }
};

}  // namespace fw::uidriver
