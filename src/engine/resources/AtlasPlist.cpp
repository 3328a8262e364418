/*
 * Reads an atlas property list into plain frame records. The text is parsed to an XML tree, the
 * frames dictionary is walked pair by pair, and each entry is turned into a record by lookups that
 * accept either spelling of a key and by a lenient number scanner. A broken document ends the
 * parse with a warning, whereas a broken frame is dropped and the rest are kept. The dictionary
 * helpers pass null through, so lookups can be chained without a check at each level.
 */
#include "engine/resources/AtlasPlist.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "engine/resources/Warn.h"
#include "engine/resources/XmlReader.h"

namespace eng {

namespace {

// Up to `count` numbers in order of appearance, ignoring braces, commas and spaces.
int scanNumbers(const std::string& text, float* out, int count) {
    int found = 0;
    const char* p = text.c_str();
    while (*p != '\0' && found < count) {
        // The test for the end of the text in the loop condition has to come first, because strchr
        // also finds the terminating zero.
        if (std::strchr("0123456789+-.", *p) == nullptr) {
            ++p;
            continue;
        }
        char* end = nullptr;
        float value = std::strtof(p, &end);
        // A lone sign or dot passes the filter but is no number. Stepping over it keeps the loop
        // from standing still.
        if (end == p) {
            ++p;
            continue;
        }
        // "{{2,3},{40,50}}" yields 2, 3, 40 and 50; the nesting of the braces plays no part.
        out[found++] = value;
        p = end;
    }
    return found;
}

// Calls fn(key, value) for each key/value pair of a <dict> element.
void forEachEntry(const XmlElement& dict,
                  const std::function<void(const std::string&, const XmlElement&)>& fn) {
    // A property list dictionary is flat: each key element is followed by its value as a sibling.
    // The index moves by one, and value elements are passed over because their name is not "key".
    // A repeated key is reported each time it occurs.
    for (std::size_t i = 0; i < dict.children.size(); ++i) {
        if (dict.children[i].name != "key")
            continue;
        if (const XmlElement* value = dict.nextSibling(i))
            fn(dict.children[i].text, *value);
    }
}

// The value element stored under `key` in a <dict>, or null.
const XmlElement* valueFor(const XmlElement* dict, const char* key) {
    // Accepting null lets a missing outer dictionary come out as a missing value. If a key is
    // repeated, the first one wins.
    if (dict == nullptr)
        return nullptr;
    for (std::size_t i = 0; i < dict->children.size(); ++i) {
        if (dict->children[i].name == "key" && dict->children[i].text == key)
            return dict->nextSibling(i);
    }
    return nullptr;
}

// The first of several spellings of a key that is present.
const XmlElement* valueForAny(const XmlElement& dict, std::initializer_list<const char*> keys) {
    // The order of the list is the priority: when an entry holds both spellings, the earlier one
    // is used.
    for (const char* key : keys) {
        if (const XmlElement* v = valueFor(&dict, key))
            return v;
    }
    return nullptr;
}

bool isTrue(const XmlElement* value) {
    // Property list booleans are the elements <true/> and <false/>, so the answer is in the
    // element's name and not in its text. A missing value counts as false.
    return value != nullptr && value->name == "true";
}

// Frame numbers that drawing can use: finite, sizes not negative.
bool isUsable(const Rect& r) {
    // The finite checks matter because strtof accepts text such as "-inf" and turns an overflowing
    // number into infinity. Origins may be negative, since a trimming offset can point either way.
    return std::isfinite(r.origin.x) && std::isfinite(r.origin.y) && std::isfinite(r.size.width) &&
           std::isfinite(r.size.height) && r.size.width >= 0 && r.size.height >= 0;
}

std::optional<AtlasFrameInfo> readFrame(const std::string& frameName, const XmlElement& entry) {
    AtlasFrameInfo info;
    info.name = frameName;
    const XmlElement* rect = valueForAny(entry, {"frame", "textureRect"});
    // The rectangle is the one part a frame cannot do without; the later lookups all have a
    // fallback.
    if (rect == nullptr || !parsePlistRect(rect->text, info.rect) || !isUsable(info.rect)) {
        return std::nullopt;
    }
    info.rotated = isTrue(valueForAny(entry, {"rotated", "textureRotated"}));
    if (const XmlElement* offset = valueForAny(entry, {"offset", "spriteOffset"})) {
        // The result can be ignored: on failure the point is left as it was, so the offset keeps
        // its default.
        parsePlistPoint(offset->text, info.offset);
    }
    // Without a readable source size the frame counts as untrimmed, and its own size stands in.
    info.sourceSize = info.rect.size;
    if (const XmlElement* source = valueForAny(entry, {"sourceSize", "spriteSourceSize"})) {
        Point size;
        if (parsePlistPoint(source->text, size)) {
            info.sourceSize = Size{size.x, size.y};
        }
    }
    // Offset and source size are packed into a rectangle just to run them through the same check.
    if (!isUsable(Rect{info.offset, info.sourceSize})) {
        return std::nullopt;
    }
    return info;
}

}  // namespace

std::string describeFrames(const std::vector<std::string>& names) {
    constexpr size_t kShown = 3;
    std::string text = names.size() == 1 ? "frame " : std::to_string(names.size()) + " frames ";
    for (size_t i = 0; i < names.size() && i < kShown; ++i) {
        text += (i == 0 ? "" : ", ") + names[i];
    }
    if (names.size() > kShown) {
        text += " and " + std::to_string(names.size() - kShown) + " more";
    }
    // The text stops at the verb, so the caller continues the sentence. Five names a to e give "5
    // frames a, b, c and 2 more have".
    return text + (names.size() == 1 ? " has" : " have");
}

bool parsePlistPoint(const std::string& text, Point& out) {
    float v[2];
    // The array is uninitialised until scanned, so it is read after the count is known to be
    // complete. On failure `out` is untouched, which readFrame relies on; numbers beyond the
    // second are ignored.
    if (scanNumbers(text, v, 2) < 2) {
        return false;
    }
    out = Point{v[0], v[1]};
    return true;
}

bool parsePlistRect(const std::string& text, Rect& out) {
    float v[4];
    if (scanNumbers(text, v, 4) < 4) {
        return false;
    }
    out = Rect{Point{v[0], v[1]}, Size{v[2], v[3]}};
    return true;
}

std::optional<AtlasDescription> parseAtlasPlist(const std::string& xml, const std::string& name) {
    std::string error;
    const std::optional<XmlElement> doc = parseXml(xml, error);
    if (!doc) {
        resourceWarning("atlas " + name + " is not valid XML: " + error);
        return std::nullopt;
    }
    // A document with another root element gives null here and ends in the same warning as one
    // without frames.
    const XmlElement* root = doc->name == "plist" ? doc->child("dict") : nullptr;
    const XmlElement* frames = valueFor(root, "frames");
    if (frames == nullptr || frames->name != "dict") {
        resourceWarning("atlas " + name + " has no frames dictionary");
        return std::nullopt;
    }
    AtlasDescription atlas;
    std::vector<std::string> unusable;
    forEachEntry(*frames, [&](const std::string& frameName, const XmlElement& entry) {
        auto frame = readFrame(frameName, entry);
        if (frame) {
            atlas.frames.push_back(std::move(*frame));
        } else {
            // Names are collected instead of warned about one by one. An atlas whose frames are
            // all unusable still returns a description, with an empty frame list.
            unusable.push_back(frameName);
        }
    });
    if (!unusable.empty()) {
        // One line for the whole list, however many frames it spoils.
        resourceWarning("atlas " + name + ": " + describeFrames(unusable) +
                        " no usable rectangle and left out");
    }
    const XmlElement* metadata = valueFor(root, "metadata");
    if (const XmlElement* texture = valueFor(metadata, "textureFileName")) {
        // The name directly under metadata has priority; the one in the nested "target" dictionary
        // is the fallback. If neither is there, the name stays empty and no warning is given.
        atlas.textureFileName = texture->text;
    } else if (const XmlElement* real = valueFor(valueFor(metadata, "target"), "textureFileName")) {
        atlas.textureFileName = real->text;
    }
    return atlas;
}

}  // namespace eng
