/*
 * Finds texts that run off the screen or lie under other pictures, by testing sample points. load
 * reads the facts about where pictures and their texts sit in each file; it has to succeed before
 * check can know the text inside pictures. check flattens the visible nodes into a list in drawing
 * order, each entry with maps between texture pixels and the screen, then samples each text box
 * against the entries after it. Shares above the limits become findings unless the overlap table
 * allows them. Decoded images stay cached between checks.
 */
#include "app/tour/LayoutCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

#include "app/tour/AllowedOverlaps.h"
#include "engine/render/QuadRenderer.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/Texture2D.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace tour {

namespace {

constexpr const char* kFactsFile = "layout.txt";
constexpr float kScreenWidth = 800.0f;
constexpr float kScreenHeight = 480.0f;
// A text counts as covered when this share of it lies under opaque pixels drawn later, and as
// cut off when this share of it lies off the screen; a shadow's edge or a rim's pixel is not.
constexpr float kCoveredShare = 0.08f;
constexpr float kOffShare = 0.02f;
// Pixels at least this opaque (after the node's opacity) hide what lies under them.
constexpr float kOpaque = 0.5f;
// Texts fainter than this are on their way in or out, not to be read.
constexpr float kReadable = 0.5f;
// Sample spacing in texture pixels.
constexpr float kStep = 1.5f;

// An affine map between a sprite's texture pixels and the screen.
struct Affine {
    eng::Point origin, ax, ay;  // world = origin + px * ax + py * ay
    eng::Point apply(float px, float py) const {
        return {origin.x + px * ax.x + py * ay.x, origin.y + px * ax.y + py * ay.y};
    }
};

// One drawn picture, in drawing order.
struct Drawn {
    std::string name;
    Affine toWorld;
    Affine toPixels;
    eng::Rect pixels;                // the texture rectangle shown
    const eng::Image* image;         // null: opaque over its whole rectangle (labels)
    float opacity;                   // 0..1
    std::vector<eng::Rect> text;     // in texture pixels, inside `pixels`
    float left, bottom, right, top;  // world bounds
};

// Writes the columns of the inverse to ia and ib. For a = (2, 0) and b = (0, 4) the determinant is
// 8, giving ia = (0.5, 0) and ib = (0, 0.25). When the columns are nearly parallel or zero it
// returns false and leaves the outputs alone.
bool invert(const eng::Point& a, const eng::Point& b, eng::Point& ia, eng::Point& ib) {
    // The inverse of the 2 x 2 matrix with columns a and b.
    const float det = a.x * b.y - b.x * a.y;
    if (std::fabs(det) < 1e-9f)
        return false;
    ia = {b.y / det, -a.y / det};
    ib = {-b.x / det, a.x / det};
    return true;
}

// Derives both maps from the corners of the quad the sprite itself supplies, so position, scale,
// rotation and flips need no handling of their own. Gives nothing for a sprite without a usable
// texture, with an empty texture rectangle, or squashed to no area.
std::optional<Drawn> drawnOf(const eng::Sprite* sprite) {
    const eng::Texture2D* texture = sprite->texture();
    if (texture == nullptr || texture->pixelsWide() <= 0 || texture->pixelsHigh() <= 0)
        return std::nullopt;
    eng::V2F_C4B_T2F q[4];
    sprite->quadVertices(sprite->nodeToWorldTransform(), q);
    const float tw = static_cast<float>(texture->pixelsWide());
    const float th = static_cast<float>(texture->pixelsHigh());
    auto px = [&](int i) { return eng::Point{q[i].u * tw, q[i].v * th}; };
    auto wd = [&](int i) { return eng::Point{q[i].x, q[i].y}; };
    // Pixel-space edges from corner 0 and the world edges they become.
    const eng::Point p0 = px(0), p1 = px(1), p2 = px(2);
    // Three corners that are not on one line fix an affine map, so corner 3 is needed only for the
    // bounds below.
    const eng::Point du{p1.x - p0.x, p1.y - p0.y}, dv{p2.x - p0.x, p2.y - p0.y};
    const eng::Point w0 = wd(0), w1 = wd(1), w2 = wd(2);
    const eng::Point eu{w1.x - w0.x, w1.y - w0.y}, ev{w2.x - w0.x, w2.y - w0.y};
    eng::Point iu, iv;
    if (!invert(du, dv, iu, iv))
        return std::nullopt;
    Drawn d;
    // world = w0 + E * inv(D) * (p - p0), E = [eu ev], D = [du dv].
    d.toWorld.ax = {eu.x * iu.x + ev.x * iu.y, eu.y * iu.x + ev.y * iu.y};
    d.toWorld.ay = {eu.x * iv.x + ev.x * iv.y, eu.y * iv.x + ev.y * iv.y};
    // Chosen so that p0 lands on w0. With p0 = (10, 20), w0 = (100, 200), ax = (2, 0) and ay = (0,
    // -2) the origin is (80, 240), and applying the map to p0 gives (100, 200) again.
    d.toWorld.origin = {w0.x - p0.x * d.toWorld.ax.x - p0.y * d.toWorld.ay.x,
                        w0.y - p0.x * d.toWorld.ax.y - p0.y * d.toWorld.ay.y};
    eng::Point jx, jy;
    // A sprite scaled to zero on either axis ends here, as no screen point leads back to a single
    // pixel.
    if (!invert(d.toWorld.ax, d.toWorld.ay, jx, jy))
        return std::nullopt;
    d.toPixels.ax = jx;
    d.toPixels.ay = jy;
    // Inverting world = origin + M * p gives p = inv(M) * world - inv(M) * origin; this is the
    // constant part.
    d.toPixels.origin = {-(d.toWorld.origin.x * jx.x + d.toWorld.origin.y * jy.x),
                         -(d.toWorld.origin.x * jx.y + d.toWorld.origin.y * jy.y)};
    float minX = p0.x, maxX = p0.x, minY = p0.y, maxY = p0.y;
    d.left = d.right = w0.x;
    d.bottom = d.top = w0.y;
    // All four corners count, because a flip or a turn can put any of them at an extreme. For a
    // turned sprite the world bounds are larger than the sprite itself.
    for (int i = 0; i < 4; ++i) {
        minX = std::min(minX, px(i).x);
        maxX = std::max(maxX, px(i).x);
        minY = std::min(minY, px(i).y);
        maxY = std::max(maxY, px(i).y);
        d.left = std::min(d.left, q[i].x);
        d.right = std::max(d.right, q[i].x);
        d.bottom = std::min(d.bottom, q[i].y);
        d.top = std::max(d.top, q[i].y);
    }
    d.pixels = {minX, minY, maxX - minX, maxY - minY};
    // Null until Walk::add fills it in for pictures; labels keep it null.
    d.image = nullptr;
    d.opacity = static_cast<float>(sprite->opacity()) / 255.0f;
    return d;
}

eng::Rect intersection(const eng::Rect& a, const eng::Rect& b) {
    const float l = std::max(a.origin.x, b.origin.x);
    const float t = std::max(a.origin.y, b.origin.y);
    const float r = std::min(a.origin.x + a.size.width, b.origin.x + b.size.width);
    const float bt = std::min(a.origin.y + a.size.height, b.origin.y + b.size.height);
    // Rectangles that do not meet get a zero width or height instead of a negative one, so callers
    // test the size and not the origin.
    return {l, t, std::max(0.0f, r - l), std::max(0.0f, bt - t)};
}

// The opacity a drawn picture has at a screen point, 0 where it does not reach.
float alphaAt(const Drawn& d, const eng::Point& world) {
    // A cheap way out for most points. The pixel test below is still needed, since a turned sprite
    // does not fill its world bounds.
    if (world.x < d.left || world.x > d.right || world.y < d.bottom || world.y > d.top)
        return 0.0f;
    const eng::Point p = d.toPixels.apply(world.x, world.y);
    const eng::Rect& r = d.pixels;
    // The far edges are excluded so that floor stays inside the rectangle: for pixels 0 to 32 the
    // last column read is 31.
    if (p.x < r.origin.x || p.y < r.origin.y || p.x >= r.origin.x + r.size.width ||
        p.y >= r.origin.y + r.size.height)
        return 0.0f;
    if (d.image == nullptr)
        return d.opacity;
    const uint32_t rgba =
        d.image->pixelAt(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)));
    // The lowest byte is alpha. An alpha of 200 on a node at half opacity gives 200 / 255 * 0.5 =
    // 0.39, which is below kOpaque and hides nothing.
    return static_cast<float>(rgba & 0xFFu) / 255.0f * d.opacity;
}

// A name as the table gives it: exact, or a prefix when it ends in '*' ("*" alone: any).
bool matches(const std::string& name, const char* pattern) {
    const std::string p(pattern);
    if (!p.empty() && p.back() == '*')
        return name.compare(0, p.size() - 1, p, 0, p.size() - 1) == 0;
    // An empty pattern gets here too and matches only an empty name.
    return name == p;
}

bool allowed(const std::string& screen, const std::string& text, const std::string& cover) {
    for (const AllowedOverlap& a : kAllowedOverlaps) {
        // rfind from position 0 is a prefix test, and the empty prefix fits any screen. The cover
        // may also be the words "off screen", so a row with cover "*" would let text run off the
        // screen as well.
        if (screen.rfind(a.screen, 0) == 0 && matches(text, a.text) && matches(cover, a.cover))
            return true;
    }
    return false;
}

}  // namespace

// Collects the drawn pictures in the order the scene draws them.
struct Walk {
    LayoutCheck& check;
    std::vector<Drawn> drawn;

    // Children below order 0 are drawn before their parent and the others after it. The first loop
    // stops at the first child that is not negative, so this relies on the children being sorted
    // by order. An invisible node hides its whole subtree.
    void visit(const eng::Node* node) {
        if (!node->isVisible())
            return;
        const auto& children = node->children();
        std::size_t i = 0;
        for (; i < children.size() && children[i]->zOrder() < 0; ++i)
            visit(children[i]);
        add(node);
        for (; i < children.size(); ++i)
            visit(children[i]);
    }

    void add(const eng::Node* node) {
        const auto* sprite = dynamic_cast<const eng::Sprite*>(node);
        if (sprite == nullptr)
            return;
        // A sprite that cannot be mapped is left out, but visit still goes through its children.
        std::optional<Drawn> d = drawnOf(sprite);
        if (!d)
            return;
        if (const auto* label = dynamic_cast<const eng::Label*>(sprite)) {
            d->name = "label '" + label->string() + "'";
            // The whole rectangle of a label counts as text, and with no image it also counts as
            // opaque when it covers something else.
            d->text.push_back(d->pixels);
        } else {
            const std::string& path = sprite->texture()->sourcePath();
            // If no pixels can be had this is null, and the picture then counts as opaque over its
            // whole rectangle.
            d->image = check.pixelsOf(path);
            const std::string* file = check.fileOf(path);
            const LayoutCheck::Placed* placed =
                file != nullptr ? check.pictureAt(*file, d->pixels) : nullptr;
            // A picture without facts goes by its path. It has no text to check but can still be
            // reported as a cover.
            d->name = placed != nullptr ? placed->name : path;
            if (placed != nullptr) {
                for (const eng::Rect& box : placed->text) {
                    // Only the part of a text box inside the shown rectangle can be read, so the
                    // rest is cut away and a box wholly outside is dropped.
                    const eng::Rect shown = intersection(box, d->pixels);
                    if (shown.size.width > 0 && shown.size.height > 0)
                        d->text.push_back(shown);
                }
            }
        }
        drawn.push_back(std::move(*d));
    }
};

// Stops at the first bad line. Facts read before it stay in files_, so the result must be tested
// before check is used.
bool LayoutCheck::load(std::string& error) {
    const std::string path = eng::FileUtils::instance()->fullPathForFilename(kFactsFile);
    std::ifstream in(path);
    if (path.empty() || !in) {
        error = std::string("the content has no layout facts (") + kFactsFile +
                "): regenerate it with qm_assetgen";
        return false;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        std::string kind, file, name;
        int x = 0, y = 0, w = 0, h = 0;
        // A line reads like "picture atlas.png 10 20 64 32 some name". The name takes the rest of
        // the line and may hold spaces; the file name may not.
        if (!(fields >> kind >> file >> x >> y >> w >> h) ||
            !std::getline(fields >> std::ws, name) || (kind != "picture" && kind != "text")) {
            error = std::string(kFactsFile) + " line " + std::to_string(number) + " is not a fact";
            return false;
        }
        std::vector<Placed>& pictures = files_[file];
        if (kind == "picture") {
            pictures.push_back({x, y, w, h, name, {}});
            continue;
        }
        // A text belongs to the picture of the same file and name, whose line must come earlier.
        // If a name occurs twice in a file, the first one gets the text.
        auto it = std::find_if(pictures.begin(), pictures.end(),
                               [&](const Placed& p) { return p.name == name; });
        if (it == pictures.end()) {
            error = std::string(kFactsFile) + " line " + std::to_string(number) +
                    ": text of a picture not placed before";
            return false;
        }
        it->text.push_back({static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                            static_cast<float>(h)});
    }
    return true;
}

// Matches whole trailing path components: "res/menu.png" ends in the file "menu.png", but
// "res/submenu.png" does not, because no slash stands before the match. The result points at a key
// of files_ and lives as long as that entry.
const std::string* LayoutCheck::fileOf(const std::string& path) const {
    for (const auto& [file, pictures] : files_) {
        // The size test must come first, as the subtractions after it are unsigned and would wrap.
        if (path.size() > file.size() &&
            path.compare(path.size() - file.size(), file.size(), file) == 0 &&
            path[path.size() - file.size() - 1] == '/')
            return &file;
    }
    return nullptr;
}

const LayoutCheck::Placed* LayoutCheck::pictureAt(const std::string& file,
                                                  const eng::Rect& rect) const {
    const auto it = files_.find(file);
    if (it == files_.end())
        return nullptr;
    // The picture whose place holds the middle of the rectangle shown.
    const float cx = rect.origin.x + rect.size.width / 2.0f;
    const float cy = rect.origin.y + rect.size.height / 2.0f;
    for (const Placed& p : it->second) {
        if (cx >= static_cast<float>(p.x) && cx <= static_cast<float>(p.x + p.width) &&
            cy >= static_cast<float>(p.y) && cy <= static_cast<float>(p.y + p.height))
            return &p;
    }
    return nullptr;
}

const eng::Image* LayoutCheck::pixelsOf(const std::string& path) {
    if (path.empty())
        return nullptr;
    // A failed load is stored as an empty optional, so each path is tried once. Entries of a
    // std::map do not move on insertion, which keeps the image pointers held in Drawn valid while
    // more files are loaded.
    auto it = pixels_.find(path);
    if (it == pixels_.end())
        it = pixels_.emplace(path, eng::Image::loadFile(path)).first;
    return it->second ? &*it->second : nullptr;
}

LayoutReport LayoutCheck::check(const std::string& screen, eng::Node* root) {
    Walk walk{*this, {}};
    if (root != nullptr)
        walk.visit(root);
    LayoutReport report;
    // Several text boxes of one picture can give the same line; it is reported once per check.
    std::set<std::string> seen;
    auto find = [&](const std::string& line) {
        if (seen.insert(line).second)
            report.findings.push_back(screen + ": " + line);
    };
    for (std::size_t i = 0; i < walk.drawn.size(); ++i) {
        const Drawn& d = walk.drawn[i];
        if (d.opacity < kReadable)
            continue;
        for (const eng::Rect& box : d.text) {
            int samples = 0, off = 0;
            // One counter for each drawn picture: the samples of this box that it hides.
            std::vector<int> under(walk.drawn.size(), 0);
            // Samples start half a step in. A box of 100 x 20 pixels gives 67 x 13 = 871 samples,
            // so it takes 18 of them off the screen, or 70 under one picture, to make a finding.
            for (float py = box.origin.y + kStep / 2; py < box.origin.y + box.size.height;
                 py += kStep) {
                for (float px = box.origin.x + kStep / 2; px < box.origin.x + box.size.width;
                     px += kStep) {
                    const eng::Point w = d.toWorld.apply(px, py);
                    ++samples;
                    if (w.x < 0 || w.x > kScreenWidth || w.y < 0 || w.y > kScreenHeight) {
                        ++off;
                        // A sample off the screen is not tested for covers, so it counts towards
                        // one problem only.
                        continue;
                    }
                    // Only entries after this one are drawn over it. The sample is charged to the
                    // first of them that is opaque there, and the break keeps it from being
                    // counted again.
                    for (std::size_t j = i + 1; j < walk.drawn.size(); ++j) {
                        if (alphaAt(walk.drawn[j], w) >= kOpaque) {
                            ++under[j];
                            break;
                        }
                    }
                }
            }
            // A box too thin to hold a sample is skipped too, which also keeps the divisions below
            // from dividing by zero.
            if (samples == 0 || off == samples)
                continue;  // wholly off the screen: a page or panel waiting beside it
            ++report.texts;
            const float total = static_cast<float>(samples);
            if (static_cast<float>(off) / total > kOffShare &&
                !allowed(screen, d.name, "off screen"))
                find("text of " + d.name + " runs off the screen");
            for (std::size_t j = i + 1; j < walk.drawn.size(); ++j) {
                if (static_cast<float>(under[j]) / total > kCoveredShare &&
                    !allowed(screen, d.name, walk.drawn[j].name))
                    find("text of " + d.name + " is covered by " + walk.drawn[j].name);
            }
        }
    }
    return report;
}

}  // namespace tour
