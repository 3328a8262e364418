// Reads every generated soldier animation file with the project's own input streams and a small
// parser of the format written here, independently of the generator, and checks what the game
// relies on: the seven actions, frame and tile references that resolve inside the picture,
// head boxes first, ordered box corners, and the postures the battlefield expects.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "AssetFolder.h"
#include "SpriteParser.h"

namespace {

using assetgen_test::Action;
using assetgen_test::Animation;
using assetgen_test::Element;
using assetgen_test::Frame;
using assetgen_test::parse;
using assetgen_test::readFile;
using assetgen_test::Rect;
using assetgen_test::Step;
using assetgen_test::TileSet;

// Width and height from a PNG's header chunk; zero when the file is not a PNG.
std::pair<int, int> pngSize(const std::filesystem::path& path) {
    const std::vector<char> b = readFile(path);
    const std::string signature = "\x89PNG\r\n\x1a\n";
    if (b.size() < 24 || std::string(b.begin(), b.begin() + 8) != signature) {
        return {0, 0};
    }
    auto be32 = [&](size_t at) {
        int v = 0;
        for (size_t i = 0; i < 4; ++i) {
            v = v << 8 | static_cast<unsigned char>(b[at + i]);
        }
        return v;
    };
    return {be32(16), be32(20)};
}

class SoldierFile : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        base_ = "npc_" + std::to_string(GetParam());
        const auto path = assetgen_test::assetsDir() / (base_ + ".sprite");
        ASSERT_TRUE(std::filesystem::exists(path)) << path;
        try {
            anim_ = parse(readFile(path));
        } catch (const IO_Exception& e) {
            FAIL() << base_ << " ends inside a record (code " << e.GetCode() << ")";
        }
    }

    const Frame& stepFrame(int action, int step) const {
        return anim_.frames.at(anim_.actions.at(action).steps.at(step).frame);
    }

    std::string base_;
    Animation anim_;
};

TEST_P(SoldierFile, HeaderSectionsAndPicture) {
    EXPECT_EQ(anim_.magic, 0x53505833);
    EXPECT_GE(anim_.version, 10);
    EXPECT_LE(anim_.version, 12);
    EXPECT_EQ(anim_.trailingBytes, 0);
    // One bitmap, so the picture is exactly npc_N.png.
    ASSERT_EQ(anim_.bitmapIds.size(), 1u);
    const auto [width, height] = pngSize(assetgen_test::assetsDir() / (base_ + ".png"));
    ASSERT_GT(width, 0) << base_ << ".png missing or not a PNG";
    ASSERT_FALSE(anim_.tileSets.empty());
    for (const TileSet& s : anim_.tileSets) {
        EXPECT_EQ(s.mode, 2);
        EXPECT_EQ(s.bitmapId, anim_.bitmapIds[0]);
        ASSERT_FALSE(s.tiles.empty());
        for (const Rect& t : s.tiles) {
            EXPECT_TRUE(0 <= t.x1 && t.x1 < t.x2 && t.x2 <= width && 0 <= t.y1 && t.y1 < t.y2 &&
                        t.y2 <= height)
                << "tile (" << t.x1 << "," << t.y1 << ")-(" << t.x2 << "," << t.y2
                << ") outside the " << width << "x" << height << " picture";
        }
    }
}

TEST_P(SoldierFile, SevenActionsNameExistingFramesAndTiles) {
    ASSERT_EQ(anim_.actions.size(), 7u);
    for (const Action& a : anim_.actions) {
        EXPECT_FALSE(a.steps.empty()) << a.name;
        EXPECT_LE(a.name.size(), 127u);
        for (const Step& s : a.steps) {
            EXPECT_TRUE(s.frame >= 0 && s.frame < static_cast<int>(anim_.frames.size()))
                << a.name << " names frame " << s.frame;
            EXPECT_GE(s.delay, 0);
        }
    }
    for (size_t i = 0; i < anim_.frames.size(); ++i) {
        const Frame& f = anim_.frames[i];
        EXPECT_FALSE(f.elements.empty()) << "frame " << i;
        for (const Element& e : f.elements) {
            EXPECT_EQ(e.kind, 1);
            EXPECT_TRUE(e.transform >= 0 && e.transform <= 7);
            ASSERT_TRUE(e.tileSet >= 0 && e.tileSet < static_cast<int>(anim_.tileSets.size()))
                << "frame " << i << " names tile set " << e.tileSet;
            EXPECT_TRUE(e.tile >= 0 &&
                        e.tile < static_cast<int>(anim_.tileSets[e.tileSet].tiles.size()))
                << "frame " << i << " names tile " << e.tile;
        }
    }
}

TEST_P(SoldierFile, BoxesOrderedWithTheHeadFirst) {
    for (size_t i = 0; i < anim_.frames.size(); ++i) {
        const Frame& f = anim_.frames[i];
        ASSERT_GE(f.boxes.size(), 4u) << "frame " << i << " has no head";
        for (const Rect& b : f.boxes) {
            EXPECT_TRUE(b.x1 < b.x2 && b.y1 < b.y2) << "frame " << i;
        }
        if (f.boxes.size() <= 4) {
            continue;
        }
        // A head shot kills: the four head boxes must cover one head-sized spot, and every
        // one of them must lie inside the frame's drawing.
        Rect head = f.boxes[0];
        for (int k = 1; k < 4; ++k) {
            head = {std::min(head.x1, f.boxes[k].x1), std::min(head.y1, f.boxes[k].y1),
                    std::max(head.x2, f.boxes[k].x2), std::max(head.y2, f.boxes[k].y2)};
        }
        EXPECT_LE(head.x2 - head.x1, 16) << "frame " << i;
        EXPECT_LE(head.y2 - head.y1, 16) << "frame " << i;
        for (const Rect& b : f.boxes) {
            EXPECT_TRUE(b.x1 >= f.bounds.x1 && b.x2 <= f.bounds.x2 && b.y1 >= f.bounds.y1 &&
                        b.y2 <= f.bounds.y2)
                << "frame " << i << " has a box outside its bounds";
        }
    }
}

TEST_P(SoldierFile, PosturesStandOnTheOrigin) {
    ASSERT_EQ(anim_.actions.size(), 7u);
    struct Expect {
        int action, step;  // step -1: the last one
        int minHeight, maxHeight;
        bool lying;
    };
    // Standing about 80 px, kneeling about 55, lying flat at the end of both deaths.
    const Expect table[] = {{0, 0, 74, 90, false}, {1, 0, 74, 90, false}, {2, 0, 74, 90, false},
                            {4, 0, 46, 62, false}, {5, 0, 46, 62, false}, {3, -1, 7, 34, true},
                            {6, -1, 7, 34, true}};
    for (const Expect& e : table) {
        const Action& a = anim_.actions[e.action];
        const int step = e.step < 0 ? static_cast<int>(a.steps.size()) - 1 : e.step;
        const Frame& f = stepFrame(e.action, step);
        const int height = f.bounds.y2 - f.bounds.y1;
        EXPECT_GE(height, e.minHeight) << a.name;
        EXPECT_LE(height, e.maxHeight) << a.name;
        if (e.lying) {
            EXPECT_GE(f.bounds.x2 - f.bounds.x1, 2 * height) << a.name << " is not lying down";
        }
        // Feet (or the lying body) on the origin: the drawing ends a pixel or two below it.
        EXPECT_GE(f.bounds.y2, 0) << a.name;
        EXPECT_LE(f.bounds.y2, 3) << a.name;
        EXPECT_LT(f.bounds.x1, 0) << a.name;
        EXPECT_GT(f.bounds.x2, 0) << a.name;
    }
}

TEST_P(SoldierFile, FiringShowsAFlashOnEvenStepsOnly) {
    // The flash is one extra element drawn on the even steps; odd steps carry none.
    for (int action : {1, 5}) {
        const Action& a = anim_.actions.at(action);
        ASSERT_GE(a.steps.size(), 2u) << a.name;
        ASSERT_EQ(a.steps.size() % 2, 0u) << a.name;
        for (size_t s = 0; s + 1 < a.steps.size(); s += 2) {
            EXPECT_EQ(stepFrame(action, static_cast<int>(s)).elements.size(),
                      stepFrame(action, static_cast<int>(s) + 1).elements.size() + 1)
                << a.name << " step " << s;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllSoldiers, SoldierFile, ::testing::Range(1, 10),
                         [](const ::testing::TestParamInfo<int>& param) {
                             return "npc_" + std::to_string(param.param);
                         });

}  // namespace
