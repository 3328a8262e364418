/*
 * Reads an atlas property list into frame records and a texture file name. The XML is parsed into
 * a tree, the frames dictionary is walked pair by pair, and each entry becomes either a record or
 * a name in a list of rejects that is reported once at the end. Coordinates are stored as text
 * such as "{{2,2},{60,40}}", so a small number scanner sits beneath the point and rectangle
 * parsers. Lookups return null nodes for absent keys, and these can be passed on to further
 * lookups without a check in between.
 */
#include "engine/resources/AtlasPlist.h"

#include <pugixml.hpp>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "engine/resources/Warn.h"

namespace eng {

namespace {

// Up to `count` numbers in order of appearance, ignoring braces, commas and spaces.
int scanNumbers(const std::string& text, float* out, int count) {
    int found = 0;
    const char* p = text.c_str();
    while (*p != '\0' && found < count) {
        if (std::strchr("0123456789+-.", *p) == nullptr) {
            ++p;
            continue;
        }
        char* end = nullptr;
        float value = std::strtof(p, &end);
        // A sign or dot with no digits after it converts to nothing; stepping over it keeps the
        // loop from standing still.
        if (end == p) {
            ++p;
            continue;
        }
        // Infinite values can get through here, for example from an overflowing number, so frame
        // data is checked with isUsable afterwards.
        out[found++] = value;
        p = end;
    }
    return found;
}

// Calls fn(key, value) for each key/value pair of a <dict> element.
void forEachEntry(pugi::xml_node dict,
                  const std::function<void(const std::string&, pugi::xml_node)>& fn) {
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        // A property list puts the value right after its key. The parser's default options drop
        // comments and blank text, so the next sibling is that value element.
        pugi::xml_node value = key.next_sibling();
        if (value) {
            fn(key.child_value(), value);
        }
    }
}

// The value element stored under `key` in a <dict>, or a null node.
pugi::xml_node valueFor(pugi::xml_node dict, const char* key) {
    for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key")) {
        if (std::strcmp(k.child_value(), key) == 0) {
            return k.next_sibling();
        }
    }
    return {};
}

// The first of several spellings of a key that is present.
pugi::xml_node valueForAny(pugi::xml_node dict, std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        if (pugi::xml_node v = valueFor(dict, key)) {
            return v;
        }
    }
    return {};
}

bool isTrue(pugi::xml_node value) {
    // Property list booleans are empty elements, so the answer is in the element's name and not in
    // its text. An absent key counts as false.
    return value && std::strcmp(value.name(), "true") == 0;
}

// Frame numbers that drawing can use: finite, sizes not negative.
bool isUsable(const Rect& r) {
    return std::isfinite(r.origin.x) && std::isfinite(r.origin.y) && std::isfinite(r.size.width) &&
           std::isfinite(r.size.height) && r.size.width >= 0 && r.size.height >= 0;
}

std::optional<AtlasFrameInfo> readFrame(const std::string& frameName, pugi::xml_node entry) {
    AtlasFrameInfo info;
    info.name = frameName;
    pugi::xml_node rect = valueForAny(entry, {"frame", "textureRect"});
    // The order matters: the rectangle is checked for usable numbers after it has been parsed, and
    // a failure at either step rejects the frame.
    if (!rect || !parsePlistRect(rect.child_value(), info.rect) || !isUsable(info.rect)) {
        return std::nullopt;
    }
    info.rotated = isTrue(valueForAny(entry, {"rotated", "textureRotated"}));
    if (pugi::xml_node offset = valueForAny(entry, {"offset", "spriteOffset"})) {
        parsePlistPoint(offset.child_value(), info.offset);
    }
    // Without a readable source size the frame counts as untrimmed, its full size being that of
    // the rectangle.
    info.sourceSize = info.rect.size;
    if (pugi::xml_node source = valueForAny(entry, {"sourceSize", "spriteSourceSize"})) {
        Point size;
        if (parsePlistPoint(source.child_value(), size)) {
            info.sourceSize = Size{size.x, size.y};
        }
    }
    // Offset and source size are packed into a Rect just to reuse the same check; the offset may
    // be negative, the size may not.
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
    return text + (names.size() == 1 ? " has" : " have");
}

bool parsePlistPoint(const std::string& text, Point& out) {
    float v[2];
    // The numbers land in a local array first, so a failed parse leaves the caller's value as it
    // was. readFrame relies on this for its defaults.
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
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        resourceWarning("atlas " + name + " is not valid XML: " + parsed.description());
        return std::nullopt;
    }
    pugi::xml_node root = doc.child("plist").child("dict");
    pugi::xml_node frames = valueFor(root, "frames");
    // The value after the key could be some other element, such as an array, so its type is
    // checked as well as its presence.
    if (!frames || std::strcmp(frames.name(), "dict") != 0) {
        resourceWarning("atlas " + name + " has no frames dictionary");
        return std::nullopt;
    }
    AtlasDescription atlas;
    std::vector<std::string> unusable;
    // Frames keep the order of the file, and a name that occurs twice gives two records.
    forEachEntry(frames, [&](const std::string& frameName, pugi::xml_node entry) {
        auto frame = readFrame(frameName, entry);
        if (frame) {
            atlas.frames.push_back(std::move(*frame));
        } else {
            unusable.push_back(frameName);
        }
    });
    if (!unusable.empty()) {
        // One line for the whole list, however many frames it spoils.
        resourceWarning("atlas " + name + ": " + describeFrames(unusable) +
                        " no usable rectangle and left out");
    }
    pugi::xml_node metadata = valueFor(root, "metadata");
    // The name directly under the metadata wins; otherwise the one in a nested "target" dictionary
    // is used. If neither exists the string stays empty and the atlas is still returned.
    if (pugi::xml_node texture = valueFor(metadata, "textureFileName")) {
        atlas.textureFileName = texture.child_value();
    } else if (pugi::xml_node real = valueFor(valueFor(metadata, "target"), "textureFileName")) {
        atlas.textureFileName = real.child_value();
    }
    return atlas;
}

}  // namespace eng
