// Sizes the game relies on, the packer's layout and extrusion, and the scope's see-through view.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include "AssetFolder.h"
#include "common/AtlasPacker.h"
#include "common/Manifest.h"
#include "engine/resources/Image.h"

using assetgen_test::assetsDir;

namespace {

struct Size {
    int w = 0, h = 0;
};

// Reads the size from the file's header without decoding the pixels. A failure is recorded but
// does not stop the test, and the caller then gets 0 x 0.
Size imageSize(const std::string& name) {
    Size s;
    int comp = 0;
    const std::string path = (assetsDir() / name).string();
    EXPECT_TRUE(stbi_info(path.c_str(), &s.w, &s.h, &comp)) << name;
    return s;
}

// Pixels lie row by row from the top, four bytes each in the order R, G, B, A. In a picture 800
// wide, at(5, 5) starts at byte (5 * 800 + 5) * 4 = 16020. Nothing checks that x and y are inside.
struct Decoded {
    int w = 0, h = 0;
    std::vector<unsigned char> rgba;
    const unsigned char* at(int x, int y) const { return &rgba[(size_t(y) * w + x) * 4]; }
};

// Asks for four channels whatever the file holds, so a JPEG gets an alpha of 255 and palette
// entries become full colours. The pixels are copied because stb's buffer has to be freed by its
// own call.
Decoded decode(const std::string& name) {
    Decoded d;
    int comp = 0;
    const std::string path = (assetsDir() / name).string();
    unsigned char* data = stbi_load(path.c_str(), &d.w, &d.h, &comp, 4);
    EXPECT_NE(data, nullptr) << name;
    if (data) {
        d.rgba.assign(data, data + size_t(d.w) * d.h * 4);
        stbi_image_free(data);
    }
    return d;
}

}  // namespace

TEST(PictureSizes, FixedSizesOfFilesLoadedByName) {
    struct Expect {
        const char* name;
        int w, h;
    };
    const Expect table[] = {
        {"timenum.png", 220, 25},    {"enemynum.png", 121, 19}, {"shadinum.png", 156, 21},
        {"fixnum.png", 121, 12},     {"shesu.png", 121, 12},    {"gl_hp_rect.png", 41, 151},
        {"gl_zd_rect.png", 41, 151}, {"huxi_h.png", 120, 158},  {"zidan_h.png", 120, 158},
        {"fixbar.png", 17, 97},      {"zhibiao1.png", 63, 24},  {"xg_bg1.png", 800, 427},
        {"xg_bg2.png", 800, 427},    {"xg_bg3.png", 800, 427},
    };
    for (const Expect& e : table) {
        const Size s = imageSize(e.name);
        EXPECT_EQ(s.w, e.w) << e.name;
        EXPECT_EQ(s.h, e.h) << e.name;
    }
    // Strips whose cell size is free must still be an exact multiple of their cell count.
    for (auto [name, cells] : {std::pair{"moneynum.png", 10}, std::pair{"shanghainum.png", 10}}) {
        const Size s = imageSize(name);
        // Needed because 0 % cells is 0, so an unreadable strip would pass the next check.
        EXPECT_GT(s.w, 0) << name;
        EXPECT_EQ(s.w % cells, 0) << name;
    }
    for (int level = 1; level <= 18; ++level) {
        const Size s = imageSize("maps/map_" + std::to_string(level) + ".jpg");
        EXPECT_EQ(s.w, 1000) << level;
        EXPECT_EQ(s.h, 600) << level;
    }
}

TEST(PictureSizes, AtlasPagesAtMost2048) {
    for (const auto& atlas : assetgen::atlasManifest()) {
        const Size s = imageSize(atlas.page);
        EXPECT_GT(s.w, 0) << atlas.page;
        EXPECT_LE(s.w, 2048) << atlas.page;
        EXPECT_LE(s.h, 2048) << atlas.page;
    }
}

// The large pages are written with a palette; the engine reads those through its general decoder
// (its quick reader takes full-colour files only) and must get every pixel the file holds.
TEST(PictureSizes, PalettePagesAreReadWhole) {
    // Counted so that the test cannot pass by finding no palette page at all.
    int pages = 0;
    for (const auto& atlas : assetgen::atlasManifest()) {
        if (!atlas.palette) {
            continue;
        }
        ++pages;
        std::ifstream in(assetsDir() / atlas.page, std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        // A PNG starts with an 8-byte signature, an 8-byte chunk header, then width and height at
        // 4 bytes each and the bit depth at byte 24. The colour type is therefore byte 25, where 3
        // means palette, and the file must be longer than that to be indexed.
        ASSERT_GT(bytes.size(), 26u) << atlas.page;
        EXPECT_EQ(bytes[25], 3) << atlas.page << ": the header's colour type is not a palette";
        const auto image = eng::Image::decode(bytes, atlas.page);
        ASSERT_TRUE(image) << atlas.page;
        const Decoded reference = decode(atlas.page);
        EXPECT_EQ(image->width(), reference.w) << atlas.page;
        // The pixel buffers also compare by length, so with equal widths a difference in height
        // fails here too.
        EXPECT_TRUE(image->pixels() == reference.rgba) << atlas.page;
    }
    EXPECT_EQ(pages, 2);
}

TEST(PictureSizes, MapsDiffer) {
    // Eighteen different places: no two battlefields share their average colour.
    std::vector<std::array<double, 3>> means;
    for (int level = 1; level <= 18; ++level) {
        const Decoded d = decode("maps/map_" + std::to_string(level) + ".jpg");
        std::array<double, 3> m{};
        // Steps a whole pixel at a time and sums only the three colours, leaving alpha out.
        for (size_t i = 0; i < d.rgba.size(); i += 4) {
            for (int c = 0; c < 3; ++c) {
                m[c] += d.rgba[i + c];
            }
        }
        for (double& v : m) {
            v /= d.rgba.size() / 4.0;
        }
        for (const auto& other : means) {
            // The distance is the sum of the three channel differences. Averages of (100, 100,
            // 100) and (101, 100.5, 100) are 1.5 apart and would fail.
            const double dist =
                std::abs(other[0] - m[0]) + std::abs(other[1] - m[1]) + std::abs(other[2] - m[2]);
            EXPECT_GT(dist, 2.0) << "level " << level;
        }
        // Added only after the comparison, so a map is never measured against itself and each pair
        // is compared once.
        means.push_back(m);
    }
}

TEST(AtlasPacker, FramesDoNotOverlapAndEdgesAreExtruded) {
    std::vector<assetgen::PackItem> items;
    // Widths grow from 10 to 87 while heights shrink from 30 to 8, giving the packer mixed shapes.
    // The red value 20 * i, at most 220, tells the frames apart.
    for (int i = 0; i < 12; ++i) {
        assetgen::Image img(10 + i * 7, 30 - i * 2);
        for (size_t p = 0; p < img.rgba.size(); p += 4) {
            img.rgba[p] = static_cast<uint8_t>(20 * i);
            img.rgba[p + 3] = 255;
        }
        // A distinct top-left pixel shows extrusion copies the edge, not a neighbour.
        img.pixel(0, 0)[1] = 200;
        items.push_back({"f" + std::to_string(i), img});
    }
    const auto packed = assetgen::packAtlas(items, 256, 2);
    ASSERT_EQ(packed.frames.size(), items.size());
    for (size_t a = 0; a < packed.frames.size(); ++a) {
        const auto& f = packed.frames[a];
        // Frames come back in the order of the items, which the colour check below relies on when
        // it uses the index a.
        EXPECT_EQ(f.name, items[a].name);
        EXPECT_GE(f.x, 2);
        EXPECT_GE(f.y, 2);
        EXPECT_LE(f.x + f.width + 2, packed.page.width);
        EXPECT_LE(f.y + f.height + 2, packed.page.height);
        for (size_t b = a + 1; b < packed.frames.size(); ++b) {
            // Each frame owns a border of 2 on every side. With f at x = 2 and 10 wide, its padded
            // area ends at 14, so g clears it to the right only from x = 16 on.
            const auto& g = packed.frames[b];
            // Padded rectangles must be disjoint.
            const bool apart = f.x + f.width + 2 <= g.x - 2 || g.x + g.width + 2 <= f.x - 2 ||
                               f.y + f.height + 2 <= g.y - 2 || g.y + g.height + 2 <= f.y - 2;
            EXPECT_TRUE(apart) << f.name << " / " << g.name;
        }
        // Walks outwards through the border: diagonally from the top-left corner, where the green
        // 200 must repeat, and to the right along the second row, where the frame's own red must.
        for (int d = 1; d <= 2; ++d) {
            EXPECT_EQ(packed.page.pixel(f.x - d, f.y - d)[1], 200) << f.name;
            EXPECT_EQ(packed.page.pixel(f.x + f.width - 1 + d, f.y + 1)[0], 20 * a) << f.name;
        }
    }
    // A frame 300 wide cannot fit the limit of 256, and the packer must throw rather than clip it.
    EXPECT_THROW(assetgen::packAtlas({{"big", assetgen::Image(300, 10)}}, 256, 2),
                 std::runtime_error);
}

TEST(ScopePictures, ViewIsClearAtTheCentreAndTheSurroundOpaque) {
    // The scope frames are 800 x 480: read the page and check each frame's centre and corners.
    const Decoded page = decode("gamelayer.png");
    std::ifstream f(assetsDir() / "gamelayer.plist");
    std::stringstream text;
    text << f.rdbuf();
    const std::string plist = text.str();
    for (const char* name : {"0_0.png", "0_1.png", "1_0.png", "1_1.png"}) {
        // The enclosing tags make the match exact, so a longer name that ends in the same text is
        // not taken instead.
        const size_t at = plist.find(std::string("<key>") + name + "</key>");
        ASSERT_NE(at, std::string::npos) << name;
        int x = 0, y = 0, w = 0, h = 0;
        // The first double brace after the key opens the frame's rectangle, written as
        // {{x,y},{w,h}}. This holds only while that rectangle comes first in the entry.
        const size_t rect = plist.find("{{", at);
        ASSERT_EQ(std::sscanf(plist.c_str() + rect, "{{%d,%d},{%d,%d}}", &x, &y, &w, &h), 4);
        EXPECT_EQ(w, 800);
        EXPECT_EQ(h, 480);
        // Just off the reticle lines inside the view: transparent; corners: opaque.
        EXPECT_LT(page.at(x + 400 + 40, y + 240 + 40)[3], 40) << name;
        // Positions are offset by the frame's place on the page, and index 3 is alpha. The two
        // points lie 5 pixels in from the top-left and bottom-right corners.
        EXPECT_EQ(page.at(x + 5, y + 5)[3], 255) << name;
        EXPECT_EQ(page.at(x + 795, y + 475)[3], 255) << name;
    }
}
