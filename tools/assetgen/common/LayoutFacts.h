// The layout facts the screen tour's check reads beside the atlases (layout.txt): where every
// picture lies in its file (an atlas page or a picture of its own) and where it carries text.
// Which parts of a picture are text only the painter knows; the check maps these boxes through
// the scene onto the screen.
#pragma once

#include <string>
#include <vector>

#include "common/Canvas.h"

namespace assetgen {

struct PlacedPicture {
    std::string name;                         // the frame or file name the game asks for
    std::string file;                         // the file holding its pixels
    int x = 0, y = 0, width = 0, height = 0;  // where in that file, pixels from the top-left
    std::vector<TextBox> text;                // relative to the picture's own top-left corner
};

inline constexpr const char* kLayoutFactsFile = "layout.txt";

// The whole file: one "picture" line per picture, then one "text" line per text box, both in
// pixels of the holding file. Sorted, so the bytes do not depend on drawing order.
std::string layoutFacts(const std::vector<PlacedPicture>& pictures);

}  // namespace assetgen
