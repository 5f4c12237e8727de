/*
 * Parses Steam-style key-value text into a tree of KeyValueNode by recursive descent.
 * ReadKeyValueText checks the size limit, strips a UTF-8 byte order mark and hands the rest to one
 * Reader, whose Entries calls itself for each braced block. The Reader keeps one cursor and one
 * entry count across all depths, so the entry limit covers the whole text, not each block. Any
 * grammar break or limit fails the whole read; no partial tree comes back.
 */
#include "game/key_value_text.h"

#include "common/text.h"

namespace fw {

namespace {

// Holds only a view of the text, so the text must outlive it; the cursor only moves forward, so
// each Reader serves one pass.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    // The entries up to a closing brace (inside a block) or the end.
    bool Entries(std::vector<KeyValueNode>& into, int depth) {
        // Each turn reads one entry: a key, an optional condition, then a braced block or a value
        // token, then an optional trailing condition.
        for (;;) {
            SkipBlanksAndComments();
            if (AtEnd()) {
                // Running out of text is correct only at the top; inside a block it means a brace
                // left open.
                return depth == 0;
            }
            if (text_[at_] == '}') {
                // A closing brace at the top has no block to close.
                if (depth == 0) {
                    return false;
                }
                ++at_;
                return true;
            }
            // Counted before the entry is read and shared by every depth: with the limit at 20000,
            // the 20001st entry anywhere in the text fails the read.
            if (++entries_ > kKeyValueMaxEntries) {
                return false;
            }
            KeyValueNode node;
            if (!Token(node.key)) {
                return false;
            }
            SkipBlanksAndComments();
            SkipCondition();
            if (AtEnd()) {
                return false;
            }
            if (text_[at_] == '{') {
                // The top is depth 0, so with kKeyValueMaxDepth at 16 blocks nest down to depth
                // 15, and a block opened at depth 15 fails.
                if (depth + 1 >= kKeyValueMaxDepth) {
                    return false;
                }
                ++at_;
                node.block = true;
                // A failure inside the block fails every enclosing level too.
                if (!Entries(node.children, depth + 1)) {
                    return false;
                }
            } else if (!Token(node.value)) {
                return false;
            }
            SkipBlanksAndComments();
            SkipCondition();
            into.push_back(std::move(node));
        }
    }

private:
    bool AtEnd() const { return at_ >= text_.size(); }

    void SkipBlanksAndComments() {
        while (!AtEnd()) {
            const char c = text_[at_];
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
                ++at_;
            } else if (c == '/' && at_ + 1 < text_.size() && text_[at_ + 1] == '/') {
                // The comment runs up to the newline, which the next turn of the loop skips as a
                // blank.
                while (!AtEnd() && text_[at_] != '\n') {
                    ++at_;
                }
            } else {
                return;
            }
        }
    }

    // A platform condition such as [$WIN32] after a key or value: read past.
    void SkipCondition() {
        if (AtEnd() || text_[at_] != '[') {
            return;
        }
        const auto close = text_.find(']', at_);
        // A bracket that never closes swallows the rest of the text, and the caller then finds
        // itself at the end.
        at_ = close == std::string_view::npos ? text_.size() : close + 1;
        SkipBlanksAndComments();
    }

    // A quoted text with its escapes, or a bare word up to a blank or brace.
    bool Token(std::string& out) {
        if (AtEnd()) {
            return false;
        }
        // A bare word does not stop at "//" or "[", so a comment or condition written without a
        // blank before it stays part of the word.
        if (text_[at_] != '"') {
            const std::size_t start = at_;
            while (!AtEnd()) {
                const char c = text_[at_];
                if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '{' || c == '}' ||
                    c == '"') {
                    break;
                }
                ++at_;
            }
            out.assign(text_.substr(start, at_ - start));
            // Empty only when the cursor stands on a brace: a block with no key, or a key followed
            // directly by a closing brace, fails the read.
            return !out.empty();
        }
        ++at_;
        while (!AtEnd()) {
            char c = text_[at_++];
            if (c == '"') {
                return true;
            }
            // A backslash as the text's last byte is kept, and the loop then ends with the quote
            // still open.
            if (c == '\\' && !AtEnd()) {
                const char next = text_[at_++];
                switch (next) {
                    case 'n':
                        c = '\n';
                        break;
                    case 't':
                        c = '\t';
                        break;
                    case '\\':
                    case '"':
                        c = next;
                        break;
                    default:
                        // An unknown escape keeps its backslash, as a path
                        // written without doubled backslashes needs.
                        out.push_back('\\');
                        c = next;
                        break;
                }
            }
            out.push_back(c);
        }
        return false;  // the quote never closed
    }

    std::string_view text_;
    std::size_t at_ = 0;
    // Entries of every block together, for the limit in Entries.
    std::size_t entries_ = 0;
};

}  // namespace

// A scan in file order, so the first of duplicate keys wins; later ones are reachable only through
// children.
const KeyValueNode* KeyValueNode::Child(std::string_view name) const {
    for (const KeyValueNode& child : children) {
        if (EqualsIgnoreCase(child.key, name)) {
            return &child;
        }
    }
    return nullptr;
}

std::optional<std::vector<KeyValueNode>> ReadKeyValueText(std::string_view text) {
    if (text.size() > kKeyValueMaxBytes) {
        return std::nullopt;
    }
    // A byte order mark some editors leave.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") {
        text.remove_prefix(3);
    }
    std::vector<KeyValueNode> top;
    Reader reader(text);
    if (!reader.Entries(top, 0)) {
        return std::nullopt;
    }
    return top;
}

}  // namespace fw
