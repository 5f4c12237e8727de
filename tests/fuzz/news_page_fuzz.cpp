// libFuzzer target over the news page: the downloaded HTML (or plain text)
// turned into a title, paragraphs and links, and the entity decoder under it.
// Input: the page's bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/news_text.h"
#include "fuzz/fuzz_check.h"

namespace {

using fw::fuzz::Check;

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text) {
    // Walks one sequence per step: the lead byte fixes the length and its payload bits, then each
    // continuation adds six bits, e.g. C3 A9 gives 0x03, then (0x03 << 6) | 0x29 = 0xE9.
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        std::uint32_t code = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text is invalid rather than read past the end.
        if (i + length > text.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            code = (code << 6) | (next & 0x3F);
        }
        // The smallest code point each length may encode; E0 80 80 decodes to 0, below 0x800, so
        // it is refused as overlong.
        const std::uint32_t smallest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
        if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}

// The bytes CheckFolded counts as blanks; a vertical tab, for one, is not among them.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

// Running text as the window shows it: blanks folded into single spaces,
// none at either end.
void CheckFolded(std::string_view text, const char* what) {
    if (text.empty()) {
        return;
    }
    // The ends are checked first, so the loop below only looks at the next byte for a space that
    // is not the last byte.
    Check(text.front() != ' ' && text.back() != ' ', what);
    // Any blank other than a plain space fails, and a space followed by another space fails.
    for (std::size_t i = 0; i < text.size(); ++i) {
        Check(!IsBlank(text[i]) || (text[i] == ' ' && text[i + 1] != ' '), what);
    }
}

// Only the text is lowered, so start must already be in lower case, as both callers pass it.
bool StartsWithIgnoreCase(std::string_view text, std::string_view start) {
    if (text.size() < start.size()) {
        return false;
    }
    for (std::size_t i = 0; i < start.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        if (c != start[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    // The UTF-8 checks below apply only when the input itself was valid, since invalid input gives
    // no promise about what the decoder or the page reader return.
    const bool utf8 = IsValidUtf8(body);

    // Every entity is at least as long as the UTF-8 it stands for.
    const std::string decoded = fw::DecodeEntities(body);
    Check(decoded.size() <= body.size(), "decoding made the text longer");
    // Without any '&' nothing can be an entity, so decoding must return the input byte for byte.
    Check(body.find('&') != std::string_view::npos || decoded == body,
          "a text without entities changed");
    Check(!utf8 || IsValidUtf8(decoded), "decoding broke valid UTF-8");

    const fw::NewsPage page = fw::ReadNewsPage(body);
    CheckFolded(page.title, "the title is not folded");
    Check(!utf8 || IsValidUtf8(page.title), "the title is no valid UTF-8");
    for (const std::string& paragraph : page.paragraphs) {
        Check(!paragraph.empty(), "an empty paragraph");
        CheckFolded(paragraph, "a paragraph is not folded");
        Check(!utf8 || IsValidUtf8(paragraph), "a paragraph is no valid UTF-8");
    }
    for (const fw::NewsLink& link : page.links) {
        Check(!link.text.empty(), "a link without text");
        CheckFolded(link.text, "a link's text is not folded");
        Check(StartsWithIgnoreCase(link.address, "http://") ||
                  StartsWithIgnoreCase(link.address, "https://"),
              "a link that is no web address");
        Check(link.address.size() <= 2048, "an overlong link");
        for (char c : link.address) {
            const auto byte = static_cast<unsigned char>(c);
            // Requiring more than 0x20 rules out the space and every C0 control byte; 0x7F is DEL.
            Check(byte > 0x20 && byte != 0x7F, "a link address with a blank or control byte");
            Check(c != '"' && c != '<' && c != '>' && c != '\\',
                  "a link address with a byte the shell or link control reads differently");
        }
        const std::size_t host = link.address.find("//") + 2;
        Check(host < link.address.size() && link.address[host] != '/', "a link without a host");
        Check(!utf8 || (IsValidUtf8(link.text) && IsValidUtf8(link.address)),
              "a link is no valid UTF-8");
    }
    return 0;
}
