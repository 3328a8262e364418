// The tour's layout check: on a screen at rest, every text a player should read (the text in a
// picture, digits, labels) must lie on the 800 x 480 screen and must not be covered by a
// picture drawn after it. The pictures' boxes come from the scene (position, anchor, scale,
// rotation, opacity, the texture rectangle shown), their opaque parts from the content's
// pixels, and where a picture carries text from the generator's layout facts beside the
// atlases (layout.txt).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/resources/Image.h"

namespace eng {
class Node;
}

namespace tour {

// What one screen showed: how many texts were checked and what was wrong with them.
struct LayoutReport {
    int texts = 0;
    std::vector<std::string> findings;
};

class LayoutCheck {
public:
    // Reads the layout facts of the content folder the game runs on; false with the reason in
    // `error` when they are missing or unreadable.
    bool load(std::string& error);

    // Checks the scene under `root` as it was last drawn. Allowed overlaps are left out.
    LayoutReport check(const std::string& screen, eng::Node* root);

private:
    struct Placed {
        int x, y, width, height;
        std::string name;
        std::vector<eng::Rect> text;  // pixels of the file, from its top-left corner
    };
    // The pictures held by each file of the content, by the file's name in the content folder.
    std::map<std::string, std::vector<Placed>> files_;
    std::map<std::string, std::optional<eng::Image>> pixels_;  // by resolved path

    friend struct Walk;
    const Placed* pictureAt(const std::string& file, const eng::Rect& rect) const;
    const std::string* fileOf(const std::string& path) const;
    const eng::Image* pixelsOf(const std::string& path);
};

}  // namespace tour
