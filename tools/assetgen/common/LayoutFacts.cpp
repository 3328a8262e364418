/*
 * Turns the placed pictures and their text boxes into sorted lines of text, one fact a line.
 */
#include "common/LayoutFacts.h"

#include <algorithm>
#include <set>
#include <sstream>
#include <tuple>

namespace assetgen {

std::string layoutFacts(const std::vector<PlacedPicture>& pictures) {
    using Line = std::tuple<std::string, std::string, int, int, int, int, std::string>;
    // The sets order lines by file, then position, then size and name, and drop exact repeats.
    std::set<Line> placed, text;
    for (const PlacedPicture& p : pictures) {
        placed.insert({"picture", p.file, p.x, p.y, p.width, p.height, p.name});
        for (const TextBox& t : p.text) {
            // Moves the box from picture to file pixels: x = 5 in a picture placed at 100 becomes
            // 105.
            text.insert({"text", p.file, p.x + t.x, p.y + t.y, t.width, t.height, p.name});
        }
    }
    std::ostringstream out;
    out << "# kind file x y width height name: pixels of the file, from its top-left corner\n";
    for (const auto* lines : {&placed, &text}) {
        for (const auto& [kind, file, x, y, w, h, name] : *lines) {
            out << kind << ' ' << file << ' ' << x << ' ' << y << ' ' << w << ' ' << h << ' '
                << name << '\n';
        }
    }
    return out.str();
}

}  // namespace assetgen
