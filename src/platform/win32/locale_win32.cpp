#include "platform/win32/locale_win32.h"

#include <windows.h>

#include <optional>
#include <string>

#include "common/text.h"

namespace fw::win32 {

namespace {

// The first character of a locale entry; nothing when the entry is empty.
std::optional<wchar_t> LocaleCharacter(LCTYPE entry) {
    wchar_t text[8] = {};
    if (::GetLocaleInfoW(LOCALE_USER_DEFAULT, entry, text, 8) <= 1) {
        return std::nullopt;
    }
    return text[0];
}

std::optional<char> Cp1252Character(wchar_t character) {
    bool lossless = true;
    std::string text = Cp1252FromWide(std::wstring(1, character), &lossless);
    return lossless ? std::optional<char>(text[0]) : std::nullopt;
}

}  // namespace

char Win32Locale::DecimalMark() {
    auto mark = LocaleCharacter(LOCALE_SDECIMAL);
    return mark ? Cp1252Character(*mark).value_or('.') : '.';
}

char Win32Locale::ThousandsMark() {
    // Locales that group with a narrow no-break space get the no-break space.
    auto mark = LocaleCharacter(LOCALE_STHOUSAND);
    return mark ? Cp1252Character(*mark).value_or('\xA0') : ',';
}

}  // namespace fw::win32
