#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace eng {

// One frame of an atlas as the packer describes it. `rect` is where the frame sits in the
// texture page in pixels, with the frame's own (unrotated) width and height; a rotated frame
// is stored turned a quarter clockwise, so it covers rect.size.height x rect.size.width pixels
// there. `offset` moves the trimmed picture from the centre of `sourceSize` (y upwards).
struct AtlasFrameInfo {
    std::string name;
    Rect rect;
    bool rotated = false;
    Point offset;
    Size sourceSize;
};

// What an atlas property list says: its frames and the texture page it refers to.
struct AtlasDescription {
    std::vector<AtlasFrameInfo> frames;
    std::string textureFileName;  // empty when the metadata does not name it
};

// Parses the XML property list of an atlas (the "frames" dictionary with frame/offset/rotated/
// sourceSize entries, or the textureRect/spriteOffset/textureRotated/spriteSourceSize
// spelling, and "metadata" with "textureFileName"). `name` labels warnings; nullopt plus one
// warning when the text is not such a property list. Frames without usable numbers (missing,
// not finite, negative sizes) are left out, with one warning for the list naming the first few.
std::optional<AtlasDescription> parseAtlasPlist(const std::string& xml, const std::string& name);

// "frame a.png has" / "3 frames a.png, b.png, c.png have" / "... and 2 more have": the subject
// of a warning about several frames of one atlas.
std::string describeFrames(const std::vector<std::string>& names);

// Parses "{x,y}" into a point; false when the text holds fewer than two numbers.
bool parsePlistPoint(const std::string& text, Point& out);
// Parses "{{x,y},{w,h}}" into a rectangle; false when the text holds fewer than four numbers.
bool parsePlistRect(const std::string& text, Rect& out);

}  // namespace eng
