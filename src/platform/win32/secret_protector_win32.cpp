/*
 * Protects a secret with CryptProtectData in the machine's scope and keeps the result as lowercase
 * hexadecimal text; Unprotect undoes both steps. LocalBlob owns each buffer the API returns and
 * zeroes it before freeing it, so no output outlives the call that asked for it.
 */
#include "platform/win32/secret_protector_win32.h"

#include <windows.h>

#include <dpapi.h>

#include <vector>

namespace fw::win32 {

namespace {

// Frees what the data protection API hands out.
struct LocalBlob {
    DATA_BLOB blob{};
    LocalBlob() = default;
    LocalBlob(const LocalBlob&) = delete;
    LocalBlob& operator=(const LocalBlob&) = delete;
    ~LocalBlob() {
        if (blob.pbData != nullptr) {
            ::SecureZeroMemory(blob.pbData, blob.cbData);
            ::LocalFree(blob.pbData);
        }
    }
};

constexpr const char* kHexDigits = "0123456789abcdef";

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<std::string> DpapiSecretProtector::Protect(std::string_view secret) {
    // The input is copied because DATA_BLOB takes a writable pointer; the copy is zeroed right
    // after the call, whether or not the call succeeded.
    std::vector<BYTE> bytes(secret.begin(), secret.end());
    DATA_BLOB in{static_cast<DWORD>(bytes.size()), bytes.data()};
    LocalBlob out;
    // CRYPTPROTECT_UI_FORBIDDEN makes the call fail rather than show any prompt.
    const BOOL ok =
        ::CryptProtectData(&in, L"Framewright rig token", nullptr, nullptr, nullptr,
                           CRYPTPROTECT_LOCAL_MACHINE | CRYPTPROTECT_UI_FORBIDDEN, &out.blob);
    ::SecureZeroMemory(bytes.data(), bytes.size());
    if (!ok) {
        return std::nullopt;
    }
    std::string text;
    // Two digits per byte, high nibble first: 0x3A becomes "3a", so the text is twice the blob's
    // length.
    for (DWORD i = 0; i < out.blob.cbData; ++i) {
        text += kHexDigits[out.blob.pbData[i] >> 4];
        text += kHexDigits[out.blob.pbData[i] & 0x0F];
    }
    return text;
}

std::optional<std::string> DpapiSecretProtector::Unprotect(std::string_view protectedText) {
    // An odd length cannot hold whole bytes. Digits of either case are accepted below, so "3A" and
    // "3a" both give 58.
    if (protectedText.empty() || protectedText.size() % 2 != 0) {
        return std::nullopt;
    }
    std::vector<BYTE> bytes;
    for (std::size_t i = 0; i < protectedText.size(); i += 2) {
        const int high = HexValue(protectedText[i]);
        const int low = HexValue(protectedText[i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        bytes.push_back(static_cast<BYTE>(high * 16 + low));
    }
    DATA_BLOB in{static_cast<DWORD>(bytes.size()), bytes.data()};
    LocalBlob out;
    if (!::CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN,
                              &out.blob)) {
        return std::nullopt;
    }
    // The length is passed explicitly, so a secret that holds NUL bytes comes back whole.
    return std::string(reinterpret_cast<const char*>(out.blob.pbData), out.blob.cbData);
}

}  // namespace fw::win32
