/*
 * Turns a store's values into one line-based text record and back, and moves that record through
 * the page's qmStore object. Opening reads the record, decodes it into the store's own map and
 * copies that map out as rows; each write merges the changed rows into a copy of the map and sends
 * the whole of it as a new record. The JavaScript helpers answer with malloc'd strings, which
 * take() copies and frees. The map stands for the last record loaded or saved, so it changes only
 * once a write has succeeded.
 */
#include "engine/platform/web/WebStore.h"

#include <emscripten.h>

#include <cstdio>
#include <cstdlib>

namespace eng {

namespace {

constexpr const char* kRecordPrefix = "store:";
// The first line of every record: what it is and how it is written.
constexpr const char* kHeader = "key-value store 1\n";

// The record's text (malloc'd, the caller frees), "" when there is none; null when the
// storage cannot be used, with the reason in *why (malloc'd too).
// clang-format off: the bodies are JavaScript.
EM_JS(char*, qm_store_read, (const char* key, char** why), {
    var text = Module.qmStore.read(UTF8ToString(key));
    if (typeof text.error == 'string') {
        // lengthBytesUTF8 leaves out the terminating zero, hence the extra byte; stringToUTF8 gets
        // the same size as its limit.
        var n = lengthBytesUTF8(text.error) + 1;
        var p = _malloc(n);
        stringToUTF8(text.error, p, n);
        // HEAP32 is indexed in 4-byte words, so the byte address in why is shifted right by 2.
        HEAP32[why >> 2] = p;
        return 0;
    }
    var bytes = lengthBytesUTF8(text.value) + 1;
    var out = _malloc(bytes);
    stringToUTF8(text.value, out, bytes);
    return out;
});

// Replaces the record; "" on success, else the reason (malloc'd).
EM_JS(char*, qm_store_write, (const char* key, const char* text), {
    var error = Module.qmStore.write(UTF8ToString(key), UTF8ToString(text));
    if (!error)
        return 0;
    var n = lengthBytesUTF8(error) + 1;
    var p = _malloc(n);
    stringToUTF8(error, p, n);
    return p;
});

// Copies the record under the first free ".corrupt-<n>" name; that name, or "" (malloc'd).
EM_JS(char*, qm_store_set_aside, (const char* key), {
    var name = Module.qmStore.setAside(UTF8ToString(key));
    var n = lengthBytesUTF8(name) + 1;
    var p = _malloc(n);
    stringToUTF8(name, p, n);
    return p;
});
// clang-format on

std::string take(char* text) {
    // Null becomes "", which is how qm_store_write reports success; freeing null does nothing.
    std::string s = text != nullptr ? text : "";
    std::free(text);
    return s;
}

// Appends s with no raw tab or newline left in it, since those two separate fields and rows. The
// backslash is escaped as well, so a real backslash followed by t stays distinct from a tab.
void escapeInto(std::string& out, const std::string& s) {
    for (char c : s) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            default:
                out += c;
        }
    }
}

// Reverses escapeInto(). False on an unknown escape or a backslash at the very end; out then holds
// only the part read so far.
bool unescape(const std::string& s, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            out += s[i];
            continue;
        }
        if (++i >= s.size())
            return false;
        switch (s[i]) {
            case '\\':
                out += '\\';
                break;
            case 't':
                out += '\t';
                break;
            case 'n':
                out += '\n';
                break;
            default:
                return false;
        }
    }
    return true;
}

}  // namespace

// One row is a kind letter, the escaped key, a tab, the escaped value and a newline: key lives
// with the integer 3 becomes "ilives", tab, "3".
std::string WebStore::encode(const std::map<std::string, Value>& values) {
    std::string text = kHeader;
    for (const auto& [key, value] : values) {
        char kind = 's';
        std::string shown;
        if (const auto* i = std::get_if<std::int64_t>(&value)) {
            kind = 'i';
            shown = std::to_string(*i);
        } else if (const auto* d = std::get_if<double>(&value)) {
            kind = 'd';
            char buffer[40];
            // 17 significant digits bring a double back to exactly the same value; 0.1 is written
            // as 0.10000000000000001.
            std::snprintf(buffer, sizeof buffer, "%.17g", *d);
            shown = buffer;
        } else {
            shown = std::get<std::string>(value);
        }
        text += kind;
        escapeInto(text, key);
        text += '\t';
        escapeInto(text, shown);
        text += '\n';
    }
    return text;
}

// On false, values may still hold the rows read before the damage, so the caller must discard
// them. A header with no rows is a valid, empty store.
bool WebStore::decode(const std::string& text, std::map<std::string, Value>& values) {
    values.clear();
    const std::string header = kHeader;
    if (text.compare(0, header.size(), header) != 0)
        return false;
    std::size_t at = header.size();
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        if (end == std::string::npos)
            return false;  // a record is whole: its last line ends too
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        const std::size_t tab = line.find('\t');
        if (line.empty() || tab == std::string::npos)
            return false;
        std::string key, shown;
        // For "ilives", tab, "3" the tab is at 6: five characters from 1 give the key, the rest
        // from 7 the value.
        if (!unescape(line.substr(1, tab - 1), key) || !unescape(line.substr(tab + 1), shown))
            return false;
        char* stop = nullptr;
        switch (line[0]) {
            case 'i': {
                const long long v = std::strtoll(shown.c_str(), &stop, 10);
                // An empty value also leaves stop at the terminator, so it needs its own test;
                // "12x" stops at the x and is refused.
                if (shown.empty() || *stop != '\0')
                    return false;
                values[key] = static_cast<std::int64_t>(v);
                break;
            }
            case 'd': {
                const double v = std::strtod(shown.c_str(), &stop);
                if (shown.empty() || *stop != '\0')
                    return false;
                values[key] = v;
                break;
            }
            case 's':
                values[key] = shown;
                break;
            default:
                return false;
        }
    }
    return true;
}

// Rows hold only what changed, while the record is replaced whole, so they are laid over a copy of
// all known values. On failure values_ still matches the stored record and lastError_ has the
// reason.
bool WebStore::write(const std::vector<std::pair<const std::string*, const Value*>>& rows) {
    std::map<std::string, Value> next = values_;
    for (const auto& [key, value] : rows)
        next[*key] = *value;
    const std::string error = take(qm_store_write(key_.c_str(), encode(next).c_str()));
    if (!error.empty()) {
        lastError_ = error;
        return false;
    }
    values_ = std::move(next);
    return true;
}

std::unique_ptr<UserDefaultStore> openWebStore(const std::string& path,
                                               std::vector<UserDefaultStore::Row>& rows,
                                               bool* /*retry*/) {
    const std::string key = kRecordPrefix + path;
    char* why = nullptr;
    char* text = qm_store_read(key.c_str(), &why);
    // Null means unusable storage, with the reason in why; a missing record arrives as an empty
    // string instead.
    if (text == nullptr) {
        std::fprintf(stderr,
                     "store: the page's storage cannot be used (%s); the game is not saved\n",
                     take(why).c_str());
        return nullptr;
    }
    const std::string record = take(text);
    auto store = std::make_unique<WebStore>(key);
    // An empty record skips decode(), which would refuse it for lacking the header and make a
    // first start look damaged.
    if (!record.empty() && !WebStore::decode(record, store->values_)) {
        // The copy must exist before the store is handed out, because its first write replaces the
        // record under this key.
        const std::string aside = take(qm_store_set_aside(key.c_str()));
        if (aside.empty()) {
            // Nothing may be lost: a record that cannot be kept aside is left as it is, unsaved.
            std::fprintf(stderr,
                         "store: the saved game in %s is damaged and could not be kept "
                         "aside; the game is not saved\n",
                         key.c_str());
            return nullptr;
        }
        std::fprintf(stderr,
                     "store: the saved game in %s is damaged; kept as %s, starting afresh\n",
                     key.c_str(), aside.c_str());
        // Drops the rows decoded before the damage was met.
        store->values_.clear();
    }
    // The caller gets copies; the store keeps its own map, from which write() builds every later
    // record.
    for (const auto& [k, v] : store->values_)
        rows.emplace_back(k, v);
    return store;
}

}  // namespace eng
