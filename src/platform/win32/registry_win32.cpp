/*
 * Reads and writes string values under HKEY_LOCAL_MACHINE, converting every key, name and text
 * between the program's narrow strings and the API's wide ones. Each call opens its own key
 * handle, which UniqueHKey closes on return, so no state is kept between calls. Every method but
 * ReadStringIn goes through Open, which pins the 32-bit view; ReadStringIn lets the caller pick
 * the root and the view.
 */
#include "platform/win32/registry_win32.h"

#include "common/text.h"
#include "platform/win32/registry_value.h"

namespace fw::win32 {

namespace {

// Keys are named from the root ("\SOFTWARE\..."); the API wants them relative.
std::wstring SubkeyOf(const std::string& key) {
    // Only leading backslashes are stripped: "\SOFTWARE\A" becomes "SOFTWARE\A", and a key made
    // only of backslashes gives an empty subkey.
    std::wstring subkey = WideFromCp1252(key);
    auto first = subkey.find_first_not_of(L'\\');
    return first == std::wstring::npos ? std::wstring() : subkey.substr(first);
}

UniqueHKey Open(const std::string& key, REGSAM access) {
    // KEY_WOW64_32KEY is added to whatever access is asked for, so 32- and 64-bit builds reach the
    // same keys.
    return OpenRegistryKey(HKEY_LOCAL_MACHINE, SubkeyOf(key), access | KEY_WOW64_32KEY);
}

std::optional<std::string> ReadText(HKEY handle, const std::string& name) {
    auto value = QueryRegistryValue(handle, WideFromCp1252(name));
    if (!value) {
        return std::nullopt;
    }
    return Cp1252FromWide(TextOfRegistryValue(*value));
}

}  // namespace

bool Win32Registry::KeyExists(const std::string& key) {
    // The key is opened with query rights, so a key that exists but refuses them counts as absent
    // here.
    return Open(key, KEY_QUERY_VALUE).Valid();
}

bool Win32Registry::CanOpenForWrite(const std::string& key) {
    return Open(key, KEY_READ | KEY_WRITE).Valid();
}

bool Win32Registry::HasValue(const std::string& key, const std::string& name) {
    UniqueHKey handle = Open(key, KEY_QUERY_VALUE);
    if (!handle) {
        return false;
    }
    std::wstring wideName = WideFromCp1252(name);
    // With every output pointer null, the call reads no data and only reports whether a value of
    // that name exists, whatever its type.
    return ::RegQueryValueExW(handle.Get(), wideName.c_str(), nullptr, nullptr, nullptr, nullptr) ==
           ERROR_SUCCESS;
}

std::optional<std::string> Win32Registry::ReadString(const std::string& key,
                                                     const std::string& name) {
    UniqueHKey handle = Open(key, KEY_QUERY_VALUE);
    if (!handle) {
        return std::nullopt;
    }
    return ReadText(handle.Get(), name);
}

std::optional<std::string> Win32Registry::ReadStringIn(RegistryRoot root, RegistryView view,
                                                       const std::string& key,
                                                       const std::string& name) {
    // A 32-bit program on 32-bit Windows has one view; the flag is ignored there.
    const REGSAM viewFlag = view == RegistryView::Bits64 ? KEY_WOW64_64KEY : KEY_WOW64_32KEY;
    // Any root other than CurrentUser opens under HKEY_LOCAL_MACHINE.
    UniqueHKey handle =
        OpenRegistryKey(root == RegistryRoot::CurrentUser ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE,
                        SubkeyOf(key), KEY_QUERY_VALUE | viewFlag);
    if (!handle) {
        return std::nullopt;
    }
    return ReadText(handle.Get(), name);
}

bool Win32Registry::WriteString(const std::string& key, const std::string& name,
                                const std::string& value) {
    UniqueHKey handle = Open(key, KEY_SET_VALUE);
    if (!handle) {
        return false;
    }
    std::wstring wideName = WideFromCp1252(name);
    std::wstring wideValue = WideFromCp1252(value);
    // REG_SZ data is counted in bytes, including the terminating NUL: "abc" gives (3 + 1) * 2 = 8.
    auto bytes = static_cast<DWORD>((wideValue.size() + 1) * sizeof(wchar_t));
    return ::RegSetValueExW(handle.Get(), wideName.c_str(), 0, REG_SZ,
                            reinterpret_cast<const BYTE*>(wideValue.c_str()),
                            bytes) == ERROR_SUCCESS;
}

}  // namespace fw::win32
