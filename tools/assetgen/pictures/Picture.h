// A picture to draw: its content name, size and painter. The lists of pictures per atlas and
// per file live in the *Frames.cpp / *Files.cpp files beside this one.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/Canvas.h"
#include "common/Image.h"

namespace assetgen {

struct Picture {
    std::string name;
    int width;
    int height;
    std::function<void(Canvas&)> draw;
};

// The battlefields, index level - 1, already painted (some pictures are made from them).
using MapSet = std::vector<Image>;

std::vector<Picture> uiPictures();
std::vector<Picture> shopPictures(const MapSet& maps);
std::vector<Picture> scopePictures();
std::vector<Picture> backdropPictures();  // the jpgs atlas
std::vector<Picture> filePictures();      // digit strips, bars, gauges and loose pictures
std::vector<Picture> helpPagePictures();  // help_1.jpg .. help_4.jpg (ui atlas)

// The battlefield of a level (1..18), 1000 x 600.
Image paintMap(int level);

// Shared drawings used by several lists.
void drawEffectBlood(const Canvas& c, int step);  // step 1..6
void drawEffectPuff(const Canvas& c, int step);   // step 1..4
void drawSoldierFigure(const Canvas& c, int rifleKind, double x, double y, double h);

}  // namespace assetgen

namespace assetgen {
// Level-select page 1..3 (800 x 427): the route the level buttons sit on.
void drawLevelPage(const Canvas& c, int page);
// Full-screen shop backdrop shared by the shop frame and its standalone file.
void drawShopBackdrop(const Canvas& c);
}  // namespace assetgen

namespace assetgen {
// prefix + n + suffix ("b_", 3, ".png" -> "b_3.png"); built by appending, which also keeps
// GCC 12's -Wrestrict false positive on short literals + std::string quiet.
inline std::string numbered(std::string_view prefix, int n, std::string_view suffix = "") {
    std::string s(prefix);
    s.append(std::to_string(n)).append(suffix);
    return s;
}
}  // namespace assetgen
