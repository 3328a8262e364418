/*
 * Turns XML text into a tree of XmlElement values in one forward pass, by recursive descent.
 * parseXml builds a short-lived Parser whose cursor moves through the text: prolog first, then the
 * root element, which recurses into its children, then trailing comments and space. Errors travel
 * as state rather than exceptions: the first failure is recorded, the methods return early once it
 * is set, and the half-built tree is discarded.
 */
#include "engine/resources/XmlReader.h"

#include <cstdlib>
#include <cstring>

namespace eng {

// The result points into children, so it is valid only while that vector is left unchanged.
const XmlElement* XmlElement::child(const char* childName) const {
    for (const XmlElement& c : children) {
        if (c.name == childName)
            return &c;
    }
    return nullptr;
}

// With children key, string, key, calling this with index 0 and no name gives the string, and with
// "key" gives the third child. An index at or past the last child gives null.
const XmlElement* XmlElement::nextSibling(std::size_t index, const char* siblingName) const {
    for (std::size_t i = index + 1; i < children.size(); ++i) {
        if (siblingName == nullptr || children[i].name == siblingName)
            return &children[i];
    }
    return nullptr;
}

namespace {

// Nesting deeper than this is refused rather than recursed into.
constexpr int kMaxDepth = 256;

// Between calls pos_ stays within 0 and the text's size, and steps that find something wrong call
// fail() instead of throwing.
class Parser {
public:
    explicit Parser(const std::string& text) : s_(text) {}

    std::optional<XmlElement> document(std::string& error) {
        skipProlog();
        if (!failed() && !at('<'))
            fail("no root element");
        std::optional<XmlElement> root;
        if (!failed()) {
            root.emplace();
            element(*root, 0);
        }
        // After a failure pos_ may be anywhere, so the check for trailing text runs only on
        // success.
        if (!failed()) {
            skipMisc();
            if (pos_ < s_.size())
                fail("text after the root element");
        }
        if (failed()) {
            error = why_ + " at byte " + std::to_string(errorAt_);
            return std::nullopt;
        }
        return root;
    }

private:
    // The reason doubles as the error flag, so fail() must be given a text that is not empty.
    bool failed() const { return !why_.empty(); }
    void fail(const char* why) {
        // The first failure wins, so callers may call fail() again with a broader reason without
        // hiding the exact one or its offset.
        if (why_.empty()) {
            why_ = why;
            errorAt_ = pos_;
        }
    }
    bool at(char c) const { return pos_ < s_.size() && s_[pos_] == c; }
    bool startsWith(const char* prefix) const {
        // At the end of the text this compares an empty piece and is false; compare would throw if
        // pos_ were beyond the size.
        return s_.compare(pos_, std::strlen(prefix), prefix) == 0;
    }
    static bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
    static bool isNameChar(char c) {
        return !isSpace(c) && std::strchr("/>=<\"'", c) == nullptr && c != '\0';
    }
    void skipSpace() {
        while (pos_ < s_.size() && isSpace(s_[pos_]))
            ++pos_;
    }
    // Moves past `end`; fails when the text ends first.
    void skipPast(const char* end, const char* unterminated) {
        const std::size_t found = s_.find(end, pos_);
        if (found == std::string::npos) {
            // Called before pos_ moves, so the reported offset is where the search began, not the
            // end of the text.
            fail(unterminated);
            pos_ = s_.size();
            return;
        }
        pos_ = found + std::strlen(end);
    }
    // Comments and processing instructions between elements.
    bool skipOneMisc() {
        if (startsWith("<!--")) {
            skipPast("-->", "unterminated comment");
            return true;
        }
        if (startsWith("<?")) {
            skipPast("?>", "unterminated processing instruction");
            return true;
        }
        return false;
    }
    void skipMisc() {
        do {
            skipSpace();
        } while (!failed() && skipOneMisc());
    }
    void skipProlog() {
        skipMisc();
        if (!failed() && startsWith("<!DOCTYPE")) {
            // An internal subset in brackets may hold '>' characters of its own.
            int brackets = 0;
            for (; pos_ < s_.size(); ++pos_) {
                const char c = s_[pos_];
                if (c == '[')
                    ++brackets;
                else if (c == ']')
                    --brackets;
                else if (c == '>' && brackets <= 0)
                    break;
            }
            // The loop stops on the closing '>', so reaching the size means there was none.
            if (pos_ >= s_.size()) {
                fail("unterminated DOCTYPE");
                return;
            }
            ++pos_;
            skipMisc();
        }
    }
    std::string name() {
        const std::size_t start = pos_;
        while (pos_ < s_.size() && isNameChar(s_[pos_]))
            ++pos_;
        if (pos_ == start)
            fail("expected a name");
        return s_.substr(start, pos_ - start);
    }
    // Expects a code point of at most 0x10FFFF, which reference() checks. For example, 0x20AC
    // takes the three-byte branch and becomes E2 82 AC.
    static void appendUtf8(std::string& out, unsigned long cp) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    // An entity or character reference at '&', appended to out.
    void reference(std::string& out) {
        const std::size_t end = s_.find(';', pos_);
        // The limit keeps a stray '&' from pairing with a distant ';'. The longest ordinary form,
        // "&#x10FFFF;", has its ';' 9 bytes after the '&' and fits.
        if (end == std::string::npos || end - pos_ > 12) {
            fail("bad entity reference");
            return;
        }
        const std::string ref = s_.substr(pos_ + 1, end - pos_ - 1);
        static const struct {
            const char* name;
            char value;
        } kEntities[] = {{"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
        for (const auto& e : kEntities) {
            if (ref == e.name) {
                out += e.value;
                pos_ = end + 1;
                return;
            }
        }
        if (ref.size() > 1 && ref[0] == '#') {
            const bool hex = ref[1] == 'x';
            const std::string digits = ref.substr(hex ? 2 : 1);
            char* stop = nullptr;
            const unsigned long cp = std::strtoul(digits.c_str(), &stop, hex ? 16 : 10);
            // For "&#x41;" the digits are "41" and cp is 65, appended as 'A'. Requiring stop at
            // the terminator rejects trailing characters as in "&#12z;", and zero is refused.
            if (!digits.empty() && *stop == '\0' && cp > 0 && cp <= 0x10FFFF) {
                appendUtf8(out, cp);
                pos_ = end + 1;
                return;
            }
        }
        fail("unknown entity reference");
    }
    void attributes() {
        for (;;) {
            skipSpace();
            if (pos_ >= s_.size() || at('>') || at('/'))
                return;
            name();
            skipSpace();
            // name() may have failed already; its reason is then the one kept.
            if (failed() || !at('=')) {
                fail("expected '=' after an attribute name");
                return;
            }
            ++pos_;
            skipSpace();
            if (!at('"') && !at('\'')) {
                fail("expected a quoted attribute value");
                return;
            }
            const char quote = s_[pos_++];
            // Searching for the same quote character lets a value hold '>', '/' or the other kind
            // of quote without ending the tag.
            const std::size_t end = s_.find(quote, pos_);
            if (end == std::string::npos) {
                fail("unterminated attribute value");
                return;
            }
            pos_ = end + 1;
        }
    }
    // The element starting at '<'.
    void element(XmlElement& out, int depth) {
        // The root has depth 0, so 257 nested levels are accepted and the next one fails, which
        // bounds the use of the call stack.
        if (depth > kMaxDepth) {
            fail("elements nested too deeply");
            return;
        }
        ++pos_;
        out.name = name();
        attributes();
        if (failed())
            return;
        if (startsWith("/>")) {
            pos_ += 2;
            return;
        }
        if (!at('>')) {
            fail("unterminated start tag");
            return;
        }
        ++pos_;
        // Every pass moves pos_ forward, returns or records a failure, so the loop ends. Text
        // pieces around children are joined, whitespace included: "<a>x<b/>y</a>" gives a the text
        // "xy".
        while (!failed()) {
            if (pos_ >= s_.size()) {
                fail("unterminated element");
                return;
            }
            const char c = s_[pos_];
            if (c == '&') {
                reference(out.text);
            } else if (c != '<') {
                out.text += c;
                ++pos_;
            } else if (startsWith("</")) {
                pos_ += 2;
                const std::string closing = name();
                skipSpace();
                if (failed() || closing != out.name || !at('>')) {
                    fail("mismatched end tag");
                    return;
                }
                ++pos_;
                return;
            } else if (startsWith("<![CDATA[")) {
                const std::size_t start = pos_ + 9;
                pos_ = start;
                skipPast("]]>", "unterminated CDATA section");
                // pos_ is now past "]]>", hence the 3 taken off. With "<![CDATA[ab]]>" at offset
                // 0, start is 9 and pos_ is 14, leaving the 2 bytes "ab", copied without resolving
                // references.
                if (!failed())
                    out.text.append(s_, start, pos_ - 3 - start);
            } else if (!skipOneMisc()) {
                out.children.emplace_back();
                // The reference stays valid because the recursion adds only to the child's own
                // children, never to this vector.
                element(out.children.back(), depth + 1);
            }
        }
    }

    // Not a copy: the text must outlive the parser, as it does in parseXml.
    const std::string& s_;
    std::size_t pos_ = 0;
    std::string why_;
    std::size_t errorAt_ = 0;
};

}  // namespace

// error is written only on failure, so its content means nothing when a root is returned.
std::optional<XmlElement> parseXml(const std::string& text, std::string& error) {
    return Parser(text).document(error);
}

}  // namespace eng
