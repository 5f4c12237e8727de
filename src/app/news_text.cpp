/*
 * Turns the body of a fetched news page into a NewsPage holding a title, paragraphs and links.
 * ReadNewsPage drops a UTF-8 byte order mark and leading blanks, then treats the body as plain
 * text unless it starts with '<'. Plain text becomes one folded paragraph per non-empty line. For
 * markup it walks the text between tags: it decodes entities, folds blanks through Paragraphs,
 * breaks paragraphs at block tags, skips comments and script or style content, keeps title text
 * apart, and gathers each <a> whose href passes IsWebAddress.
 */
#include "app/news_text.h"

#include <array>
#include <cstdint>
#include <utility>

#include "common/text.h"

namespace fw {

namespace {

// These ASCII blanks both fold running text and separate tag attributes; every other byte, UTF-8
// multibyte ones included, counts as text.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

// ReadTag stops a tag name at the first byte outside this set, so "<br/>" gives the name "br".
bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == ':';
}

// Writes one code point as 1 to 4 UTF-8 bytes; for example 0xA9 is below 0x800, so it becomes
// 0xC0|(0xA9>>6) = C2 followed by 0x80|(0xA9&0x3F) = A9.
void AppendUtf8(std::string& out, std::uint32_t code) {
    // Zero, values past 0x10FFFF and surrogate halves have no valid encoding, so "&#0;" yields
    // U+FFFD instead of a NUL byte.
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        code = 0xFFFD;
    }
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Only these names are decoded, and the match is case-sensitive, so "&AMP;" or any other name
// stays in the text as written; nbsp becomes a plain space and so folds like any blank.
constexpr std::array<std::pair<std::string_view, std::uint32_t>, 16> kNamedEntities{{
    {"amp", '&'},
    {"lt", '<'},
    {"gt", '>'},
    {"quot", '"'},
    {"apos", '\''},
    {"nbsp", ' '},
    {"copy", 0xA9},
    {"reg", 0xAE},
    {"trade", 0x2122},
    {"hellip", 0x2026},
    {"mdash", 0x2014},
    {"ndash", 0x2013},
    {"laquo", 0xAB},
    {"raquo", 0xBB},
    {"euro", 0x20AC},
    {"times", 0xD7},
}};

// Decodes the entity at text[0] == '&'; returns how many bytes it used, 0 when
// it is no entity.
std::size_t DecodeEntityAt(std::string_view text, std::string& out) {
    // The ';' must fall within the first 13 bytes, so a name has at most 11 characters; "&hellip;"
    // has its ';' at 7, while a '&' with no ';' close by is copied as a literal.
    std::size_t end = text.find(';', 1);
    if (end == std::string_view::npos || end > 12) {
        return 0;
    }
    std::string_view name = text.substr(1, end - 1);
    // A lone "#" has size 1 and falls through to the named lookup, where it finds no match.
    if (name.size() >= 2 && name[0] == '#') {
        std::uint32_t code = 0;
        bool hex = name[1] == 'x' || name[1] == 'X';
        std::string_view digits = name.substr(hex ? 2 : 1);
        if (digits.empty()) {
            return 0;
        }
        for (char c : digits) {
            int value = -1;
            if (c >= '0' && c <= '9') {
                value = c - '0';
            } else if (hex && c >= 'a' && c <= 'f') {
                value = c - 'a' + 10;
            } else if (hex && c >= 'A' && c <= 'F') {
                value = c - 'A' + 10;
            }
            if (value < 0) {
                return 0;
            }
            // For "&#169;" the digits give 169 = 0xA9, and the function returns 6, the bytes
            // through the ';'.
            code = code * (hex ? 16 : 10) + static_cast<std::uint32_t>(value);
            if (code > 0x10FFFF) {
                // Holding the value at 0x110000 also keeps code * 16 far below the uint32 limit,
                // and AppendUtf8 turns it into U+FFFD.
                code = 0x110000;  // stays out of range however many digits follow
            }
        }
        AppendUtf8(out, code);
        return end + 1;
    }
    for (const auto& [entity, code] : kNamedEntities) {
        if (name == entity) {
            AppendUtf8(out, code);
            return end + 1;
        }
    }
    return 0;
}

// Tags that end a paragraph where they open or close.
bool IsBlockTag(std::string_view name) {
    // Tags outside this list, such as span, a, img or td, join their text to the current
    // paragraph, so the cells of a table row share one paragraph.
    constexpr std::array<std::string_view, 28> kBlocks{
        "p",   "div",  "br",         "li", "ul", "ol",  "tr",      "table",   "h1",     "h2",
        "h3",  "h4",   "h5",         "h6", "hr", "pre", "section", "article", "header", "footer",
        "nav", "main", "blockquote", "dl", "dt", "dd",  "body",    "form"};
    for (std::string_view block : kBlocks) {
        if (name == block) {
            return true;
        }
    }
    return false;
}

struct Tag {
    std::string name;  // lower case
    bool closing = false;
    std::string href;  // decoded, for <a>
    // Bytes from the '<' through the closing '>', which lets the caller step past the tag.
    std::size_t length = 0;
};

// Reads the tag at text[0] == '<'; the tag ends at the first '>' outside quotes
// or at the end of the text.
Tag ReadTag(std::string_view text) {
    Tag tag;
    std::size_t i = 1;
    if (i < text.size() && text[i] == '/') {
        tag.closing = true;
        ++i;
    }
    std::size_t nameStart = i;
    while (i < text.size() && IsNameChar(text[i])) {
        ++i;
    }
    tag.name = ToLowerAscii(text.substr(nameStart, i - nameStart));
    // Attributes: name[=value], values quoted or bare.
    while (i < text.size() && text[i] != '>') {
        // Skipping '/' lets self-closing forms such as "<br/>" and "</a>" parse without a stray
        // attribute.
        if (IsBlank(text[i]) || text[i] == '/') {
            ++i;
            continue;
        }
        std::size_t attrStart = i;
        while (i < text.size() && !IsBlank(text[i]) && text[i] != '=' && text[i] != '>') {
            ++i;
        }
        std::string attr = ToLowerAscii(text.substr(attrStart, i - attrStart));
        while (i < text.size() && IsBlank(text[i])) {
            ++i;
        }
        // An attribute with no '=' is dropped, and the loop resumes at the byte where the scan
        // stopped.
        if (i >= text.size() || text[i] != '=') {
            continue;
        }
        ++i;
        while (i < text.size() && IsBlank(text[i])) {
            ++i;
        }
        std::string_view value;
        if (i < text.size() && (text[i] == '"' || text[i] == '\'')) {
            char quote = text[i++];
            std::size_t end = text.find(quote, i);
            // An unclosed quote runs the value, and so the tag, to the end of the text, which
            // hides the rest of the page.
            if (end == std::string_view::npos) {
                end = text.size();
            }
            value = text.substr(i, end - i);
            i = end < text.size() ? end + 1 : end;
        } else {
            std::size_t valueStart = i;
            while (i < text.size() && !IsBlank(text[i]) && text[i] != '>') {
                ++i;
            }
            value = text.substr(valueStart, i - valueStart);
        }
        // Only <a>'s href is kept, and it is decoded, so "?a=1&amp;b=2" becomes "?a=1&b=2".
        if (attr == "href" && tag.name == "a") {
            tag.href = DecodeEntities(value);
        }
    }
    tag.length = i < text.size() ? i + 1 : text.size();
    return tag;
}

// Collects running text with blanks folded into single spaces.
class Paragraphs {
public:
    void AddText(std::string_view text) {
        for (char c : text) {
            AddChar(c);
        }
    }
    // A blank sets the pending space only after text has begun, and the space is written only
    // before the next non-blank, so "  a \n b " gives "a b".
    void AddChar(char c) {
        if (IsBlank(c)) {
            pendingSpace_ = !current_.empty();
            return;
        }
        if (pendingSpace_) {
            current_ += ' ';
            pendingSpace_ = false;
        }
        current_ += c;
    }
    // An empty paragraph is not kept, so back-to-back block tags leave no empty lines.
    void Break() {
        if (!current_.empty()) {
            done_.push_back(std::move(current_));
        }
        current_.clear();
        pendingSpace_ = false;
    }
    std::vector<std::string> Take() {
        Break();
        return std::move(done_);
    }

private:
    std::vector<std::string> done_;
    std::string current_;
    bool pendingSpace_ = false;
};

// AddText never breaks, so Take gives at most one string here; blank-only text gives an empty
// string.
std::string Folded(std::string_view text) {
    Paragraphs folded;
    folded.AddText(text);
    auto lines = folded.Take();
    return lines.empty() ? std::string{} : lines.front();
}

// A link's address goes to the shell as written, so the page may not offer one
// that is read differently on the way: no blanks or control bytes, no quotes or
// angle brackets (the link control reads them as markup), no backslash
// (browsers read it as '/', which moves the host), and a host after the scheme.
bool IsWebAddress(std::string_view address) {
    const std::string lower = ToLowerAscii(address.substr(0, 8));
    const std::size_t hostStart = lower.starts_with("http://")    ? 7
                                  : lower.starts_with("https://") ? 8
                                                                  : 0;
    // This refuses a bare scheme with nothing after it, as well as any address longer than 2048
    // bytes.
    if (hostStart == 0 || address.size() == hostStart || address.size() > 2048) {
        return false;
    }
    constexpr std::string_view kNoHost = "/?#";
    if (kNoHost.find(address[hostStart]) != std::string_view::npos) {
        return false;
    }
    for (char c : address) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7F || c == '"' || c == '<' || c == '>' || c == '\\') {
            return false;
        }
    }
    return true;
}

std::size_t FindIgnoreCase(std::string_view text, std::string_view part, std::size_t from) {
    if (part.size() > text.size()) {
        return std::string_view::npos;
    }
    // When `from` lies past the point where `part` still fits, the loop never runs and the result
    // is npos.
    for (std::size_t i = from; i + part.size() <= text.size(); ++i) {
        if (EqualsIgnoreCase(text.substr(i, part.size()), part)) {
            return i;
        }
    }
    return std::string_view::npos;
}

std::string_view SkipLeadingBlanks(std::string_view body) {
    if (body.starts_with("\xEF\xBB\xBF")) {
        body.remove_prefix(3);
    }
    while (!body.empty() && IsBlank(body.front())) {
        body.remove_prefix(1);
    }
    return body;
}

NewsPage ReadPlainText(std::string_view body) {
    NewsPage page;
    // Blank lines fold to empty strings and are dropped; plain text has no title and no links.
    for (std::string& line : SplitLines(body)) {
        std::string folded = Folded(line);
        if (!folded.empty()) {
            page.paragraphs.push_back(std::move(folded));
        }
    }
    return page;
}

}  // namespace

std::string DecodeEntities(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // A '&' that starts no known entity is copied as it is, and the scan goes on at the next byte,
    // so "a &amp b" keeps "&amp" unchanged.
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '&') {
            std::size_t used = DecodeEntityAt(text.substr(i), out);
            if (used > 0) {
                i += used;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

NewsPage ReadNewsPage(std::string_view body) {
    std::string_view html = SkipLeadingBlanks(body);
    // Only a leading '<' selects markup, so a body that opens with text shows any later tags as
    // plain text.
    if (!html.starts_with("<")) {
        return ReadPlainText(html);
    }
    NewsPage page;
    Paragraphs text;
    std::string titleText;
    bool inTitle = false;
    bool inLink = false;
    NewsLink link;

    // Title text stays out of the paragraphs. Link text goes both into the running paragraph and
    // into the link.
    auto addText = [&](std::string_view raw) {
        std::string decoded = DecodeEntities(raw);
        if (inTitle) {
            titleText += decoded;
            return;
        }
        text.AddText(decoded);
        if (inLink) {
            link.text += decoded;
        }
    };
    // Called at every <a> and </a> and once at the end, so a link left open is closed by the next
    // one. A link is kept only if its address passes the check, and an empty text falls back to
    // the address.
    auto endLink = [&] {
        if (inLink && IsWebAddress(link.address)) {
            link.text = Folded(link.text);
            if (link.text.empty()) {
                link.text = link.address;
            }
            page.links.push_back(std::move(link));
        }
        link = {};
        inLink = false;
    };

    std::size_t i = 0;
    while (i < html.size()) {
        std::size_t lt = html.find('<', i);
        if (lt == std::string_view::npos) {
            addText(html.substr(i));
            break;
        }
        addText(html.substr(i, lt - i));
        std::string_view rest = html.substr(lt);
        if (rest.starts_with("<!--")) {
            std::size_t end = rest.find("-->", 4);
            // An unclosed comment hides everything after it.
            i = end == std::string_view::npos ? html.size() : lt + end + 3;
            continue;
        }
        const char next = rest.size() < 2 ? '\0' : rest[1];
        const bool letter = (next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z');
        // For example "a < b": the '<' is followed by a space, so it stays in the text.
        if (!(letter || next == '/' || next == '!' || next == '?')) {
            // A lone '<' in the text.
            addText("<");
            i = lt + 1;
            continue;
        }
        // "<!DOCTYPE html>" and "<?xml ...?>" read as tags with empty names and fall through
        // without any effect.
        Tag tag = ReadTag(rest);
        i = lt + tag.length;
        if (!tag.closing && (tag.name == "script" || tag.name == "style")) {
            std::string closing = "</" + tag.name;
            std::size_t end = FindIgnoreCase(html, closing, i);
            // A script or style with no closing tag drops the rest of the page; the link, title
            // and paragraphs gathered so far are still finished below.
            if (end == std::string_view::npos) {
                break;
            }
            std::size_t close = html.find('>', end);
            i = close == std::string_view::npos ? html.size() : close + 1;
            continue;
        }
        if (tag.name == "title") {
            // Tags inside the title are still handled; only the text between them goes into the
            // title.
            inTitle = !tag.closing;
            continue;
        }
        if (tag.name == "a") {
            endLink();
            if (!tag.closing) {
                inLink = true;
                link.address = tag.href;
            }
            continue;
        }
        // Inline tags vanish without a space, so "a<b>c</b>" gives "ac".
        if (IsBlockTag(tag.name)) {
            text.Break();
        }
    }
    endLink();
    page.title = Folded(titleText);
    page.paragraphs = text.Take();
    return page;
}

}  // namespace fw
