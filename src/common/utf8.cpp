/*
 * Converts between Windows-1252 and UTF-8 through wide strings: one way widens with WideFromCp1252
 * and encodes each code unit, the other decodes UTF-8 into a wide string and narrows it with
 * Cp1252FromWide.
 */
#include "common/utf8.h"

#include "common/text.h"

namespace fw {
namespace {

// Writes one code point below 0x10000 in one to three bytes; 0xE9 gives C3 A9.
void AppendUtf8(std::string& out, unsigned long code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        // Windows-1252 reaches no further than the basic plane.
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace

std::string Utf8FromCp1252(std::string_view cp1252) {
    std::string out;
    out.reserve(cp1252.size());
    for (wchar_t w : WideFromCp1252(cp1252)) {
        AppendUtf8(out, static_cast<unsigned long>(w));
    }
    return out;
}

std::string Cp1252FromUtf8(std::string_view utf8) {
    std::wstring wide;
    wide.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // `extra` is the count of continuation bytes the lead announces; a stray continuation byte
        // or a lead of F8 and above becomes '?' on its own.
        int extra = 0;
        unsigned long code = 0;
        if (lead < 0x80) {
            code = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            code = lead & 0x07;
        } else {
            wide += L'?';
            ++i;
            continue;
        }
        ++i;
        bool broken = false;
        // A missing or wrong continuation byte is not consumed and is read again as the next lead,
        // so "C3 41" gives '?' then 'A'.
        for (int k = 0; k < extra; ++k, ++i) {
            if (i >= utf8.size() || (static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) {
                broken = true;
                break;
            }
            code = (code << 6) | (static_cast<unsigned char>(utf8[i]) & 0x3F);
        }
        // Anything beyond the basic plane has no Windows-1252 form either.
        wide += broken || code > 0xFFFF ? L'?' : static_cast<wchar_t>(code);
    }
    return Cp1252FromWide(wide);
}

}  // namespace fw
