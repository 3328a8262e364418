// The XML property list of a sprite-frame atlas in the common packer layout (format 2).
#pragma once

#include <string>
#include <vector>

namespace assetgen {

struct AtlasFrame {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;  // on the page, pixels, y down
};

// The whole .plist text; frames are written in the given order.
std::string atlasPlist(const std::string& textureFileName, int pageWidth, int pageHeight,
                       const std::vector<AtlasFrame>& frames);
// XML-escapes &, <, > and quotes.
std::string xmlEscape(const std::string& s);

}  // namespace assetgen
