#include "platform/win32/random_source_win32.h"

#include <windows.h>

#include <ntsecapi.h>

#include <limits>

namespace fw::win32 {

// RtlGenRandom rather than BCryptGenRandom: bcrypt.dll first came with Vista,
// and the program still starts on XP. Both draw on the same system generator.
bool Win32RandomSource::Fill(std::span<std::uint8_t> bytes) {
    if (bytes.size() > std::numeric_limits<ULONG>::max()) {
        return false;
    }
    return RtlGenRandom(bytes.data(), static_cast<ULONG>(bytes.size())) != FALSE;
}

}  // namespace fw::win32
