/*
 * Turns the bytes of a plan file into Windows-1252 text, or into a problem message with the line
 * where it was found. DecodePlanText first refuses either UTF-16 byte order mark. It then sends a
 * file with a UTF-8 signature, or one whose high bytes are all well-formed UTF-8, through
 * FromUtf8, which turns each code point into Windows-1252 text. Any other file is checked byte by
 * byte as Windows-1252. Detection and conversion both use Utf8Sequence, so they agree on what
 * counts as well-formed.
 */
#include "run/plan/plan_text.h"

#include <cstdint>
#include <cstdio>

#include "common/text.h"

namespace fw {

namespace {

// Two uppercase hexadecimal digits, e.g. 0x1B gives "1B"; the buffer has room for them and the
// terminating NUL.
std::string HexByte(unsigned char byte) {
    char text[3];
    std::snprintf(text, sizeof text, "%02X", byte);
    return text;
}

// The text stays empty, so a caller can return this result as it is.
DecodedPlanText Problem(std::string message, int line) {
    DecodedPlanText out;
    out.problem = std::move(message);
    out.problemLine = line;
    return out;
}

// The length of the well-formed UTF-8 sequence at `i` and its code point, or
// 0 when the bytes there are none.
std::size_t Utf8Sequence(std::string_view bytes, std::size_t i, std::uint32_t& code) {
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
    const unsigned char lead = at(i);
    std::size_t length = 0;
    std::uint32_t minimum = 0;
    // Leads C0 and C1 could only encode values below 0x80, and leads above F4 only values past
    // 10FFFF, so they start no sequence.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, code = lead & 0x1Fu, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, code = lead & 0x0Fu, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, code = lead & 0x07u, minimum = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut short by the end of the bytes is not well-formed.
    if (i + length > bytes.size()) {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if ((at(i + k) & 0xC0u) != 0x80u) {
            return 0;
        }
        // Each continuation byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
        code = (code << 6) | (at(i + k) & 0x3Fu);
    }
    // Rejects overlong forms (E0 80 80 yields 0, below 0x800), values past 10FFFF and UTF-16
    // surrogate halves.
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return 0;
    }
    return length;
}

// Pure ASCII returns false, so it is read as Windows-1252, which gives the same text.
bool IsUtf8WithHighBytes(std::string_view bytes) {
    bool high = false;
    for (std::size_t i = 0; i < bytes.size();) {
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            ++i;
            continue;
        }
        std::uint32_t code = 0;
        const std::size_t length = Utf8Sequence(bytes, i, code);
        if (length == 0) {
            return false;
        }
        high = true;
        i += length;
    }
    return high;
}

bool IsRefusedControl(unsigned char byte) {
    return byte < 0x20 && byte != '\t' && byte != '\r' && byte != '\n';
}

// Counts lines the way the reader does: CR LF, LF and CR each end one.
int LineAt(std::string_view bytes, std::size_t end) {
    int line = 1;
    for (std::size_t i = 0; i < end; ++i) {
        if (bytes[i] == '\n' ||
            (bytes[i] == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n'))) {
            ++line;
        }
    }
    return line;
}

DecodedPlanText FromUtf8(std::string_view bytes) {
    DecodedPlanText out;
    // The output is never longer than the input: ASCII bytes are kept one for one, and a
    // multi-byte sequence becomes converted text in its place.
    out.text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte < 0x80) {
            if (IsRefusedControl(byte)) {
                return Problem("The control character " + HexByte(byte) +
                                   " (hexadecimal) has no place in a plan.",
                               LineAt(bytes, i));
            }
            out.text += static_cast<char>(byte);
            ++i;
            continue;
        }
        std::uint32_t code = 0;
        const std::size_t length = Utf8Sequence(bytes, i, code);
        if (length == 0) {
            return Problem("The file starts as UTF-8 but holds bytes that are not UTF-8.",
                           LineAt(bytes, i));
        }
        // Code points up to FFFF are converted one at a time; larger ones become "?" and are then
        // refused below.
        bool lossless = true;
        const std::string single =
            code <= 0xFFFF ? Cp1252FromWide(std::wstring(1, static_cast<wchar_t>(code)), &lossless)
                           : std::string("?");
        // The C1 controls map to themselves but are no text either.
        if (code > 0xFFFF || !lossless || (code >= 0x80 && code <= 0x9F)) {
            char name[16];
            std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code));
            return Problem(
                std::string("The character ") + name + " cannot be written in Windows-1252.",
                LineAt(bytes, i));
        }
        out.text += single;
        i += length;
    }
    return out;
}

}  // namespace

DecodedPlanText DecodePlanText(std::string_view bytes) {
    if (bytes.size() >= 2 && ((bytes[0] == '\xFF' && bytes[1] == '\xFE') ||
                              (bytes[0] == '\xFE' && bytes[1] == '\xFF'))) {
        return Problem("The file is saved as UTF-16; save it as ANSI or UTF-8.", 1);
    }
    // The signature is dropped from the text; it holds no line break, so line numbers stay right.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        return FromUtf8(bytes.substr(3));
    }
    if (IsUtf8WithHighBytes(bytes)) {
        return FromUtf8(bytes);
    }
    // Windows-1252 path: the whole file is scanned, and the first undefined or control byte is
    // reported with its line.
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        const bool undefined =
            byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
        if (undefined || IsRefusedControl(byte)) {
            return Problem(
                "The byte " + HexByte(byte) + " (hexadecimal) is no Windows-1252 text character.",
                LineAt(bytes, i));
        }
    }
    return {std::string(bytes), std::nullopt, 0};
}

}  // namespace fw
