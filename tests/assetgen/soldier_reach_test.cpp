// Every soldier the battle can place must be killable from the scope. The scope's cross-hair is
// the screen centre and the zoomed view stops at the map's top and bottom and 120 units past its
// sides, so only a band of map points can ever be aimed at. For every spawn point of every
// level, every soldier type that may appear there, at the point's scale, and every frame of the
// actions a living soldier shows there, at least one head box must reach into that band.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "AssetFolder.h"
#include "SpriteParser.h"
#include "game/LevelTables.h"

namespace {

using assetgen_test::Animation;
using assetgen_test::Frame;
using assetgen_test::Rect;

// The battle's zoomed view: scale 3.4, layer position limited to x -2720..120 and y -1560..0,
// cross-hair at the screen centre (400, 240). Map y upwards; a point at table y stands at
// map y 600 - y.
constexpr double kScope = 3.4;
constexpr double kAimMinX = (400.0 - 120.0) / kScope;
constexpr double kAimMaxX = (400.0 + 2720.0) / kScope;
constexpr double kAimMinY = (240.0 - 0.0) / kScope;
constexpr double kAimMaxY = (240.0 + 1560.0) / kScope;
constexpr double kMapHeight = 600.0;
// The hit test works on whole screen units: a box must overlap the band by at least one.
constexpr double kMinOverlap = 1.0 / kScope;

// Action indices in the order the game selects them.
constexpr int kStandIdle = 0, kStandFire = 1, kStandWalk = 2, kCrouchIdle = 4, kCrouchFire = 5;
// Walkers move 60 map units times their scale per walk, from the point to one side.
constexpr double kWalkLength = 60.0;

struct MapBox {
    double x1, y1, x2, y2;
};

// A file box (y down, relative to the sprite's origin) on the map, optionally mirrored about
// the origin as the game mirrors a soldier that walked right.
MapBox onMap(const Rect& b, double x, double y, double scale, bool mirrored) {
    const double bx1 = mirrored ? -b.x2 : b.x1;
    const double bx2 = mirrored ? -b.x1 : b.x2;
    return {x + bx1 * scale, y - b.y2 * scale, x + bx2 * scale, y - b.y1 * scale};
}

bool reachable(const MapBox& m) {
    return std::min(m.x2, kAimMaxX) - std::max(m.x1, kAimMinX) >= kMinOverlap &&
           std::min(m.y2, kAimMaxY) - std::max(m.y1, kAimMinY) >= kMinOverlap;
}

bool headReachable(const Frame& f, double x, double y, double scale, bool mirrored) {
    const size_t heads = std::min<size_t>(4, f.boxes.size());
    for (size_t k = 0; k < heads; ++k) {
        if (reachable(onMap(f.boxes[k], x, y, scale, mirrored))) {
            return true;
        }
    }
    return false;
}

struct Placement {
    std::string where;
    FormationPoint point;
};

// Every spawn point of the eighteen levels, and the level-1 tutorial soldier (standing,
// scale 110 %, feet at map (497, 170)).
std::vector<Placement> allPlacements() {
    std::vector<Placement> out;
    for (int level = 1; level <= kLevelCount; ++level) {
        const FormationTable t = formationOfLevel(level);
        for (int i = 0; i < t.count; ++i) {
            out.push_back(
                {"level " + std::to_string(level) + " point " + std::to_string(i), t.points[i]});
        }
    }
    out.push_back({"level 1 tutorial soldier", {1, 497.0f, 430.0f, 110, 0}});
    return out;
}

const Animation& soldier(int n) {
    static std::vector<Animation> cache = [] {
        std::vector<Animation> files;
        for (int k = 1; k <= 9; ++k) {
            const auto path = assetgen_test::assetsDir() / ("npc_" + std::to_string(k) + ".sprite");
            files.push_back(assetgen_test::parse(assetgen_test::readFile(path)));
        }
        return files;
    }();
    return cache.at(n - 1);
}

TEST(SoldierReach, EveryLivingFrameAtEverySpawnPointHasAHeadInTheScope) {
    for (int n = 1; n <= 9; ++n) {
        ASSERT_TRUE(std::filesystem::exists(assetgen_test::assetsDir() /
                                            ("npc_" + std::to_string(n) + ".sprite")));
        ASSERT_EQ(soldier(n).actions.size(), 7u) << "npc_" << n;
    }
    int misses = 0;
    for (const Placement& p : allPlacements()) {
        const FormationPoint& fp = p.point;
        const bool crouching = fp.type == 0;
        const double scale = fp.scale / 100.0;
        const double y = kMapHeight - fp.y;
        // Crouching points draw types 5-9, standing ones 1-9.
        const int firstType = crouching ? 5 : 1;
        const std::vector<int> actions = crouching
                                             ? std::vector<int>{kCrouchIdle, kCrouchFire}
                                             : std::vector<int>{kStandIdle, kStandFire, kStandWalk};
        // A walker may stand, fire or walk anywhere on its strip, facing either way; the others
        // never leave their point and are never mirrored.
        std::vector<double> xs{fp.x};
        std::vector<bool> facings{false};
        if (fp.type == 2) {
            xs.push_back(fp.x + (fp.direction == 2 ? 1 : -1) * kWalkLength * scale);
            facings.push_back(true);
        }
        for (int n = firstType; n <= 9; ++n) {
            const Animation& a = soldier(n);
            for (int action : actions) {
                for (const auto& step : a.actions[action].steps) {
                    const Frame& f = a.frames.at(step.frame);
                    for (double x : xs) {
                        for (bool mirrored : facings) {
                            if (headReachable(f, x, y, scale, mirrored)) {
                                continue;
                            }
                            // Report the first few in full; the count tells the rest.
                            if (++misses > 20) {
                                continue;
                            }
                            std::ostringstream heads;
                            for (size_t k = 0; k < std::min<size_t>(4, f.boxes.size()); ++k) {
                                const MapBox m = onMap(f.boxes[k], x, y, scale, mirrored);
                                heads << " (" << m.x1 << "," << m.y1 << ")-(" << m.x2 << "," << m.y2
                                      << ")";
                            }
                            ADD_FAILURE()
                                << p.where << ", npc_" << n << " " << a.actions[action].name
                                << " frame " << step.frame << (mirrored ? " mirrored" : "")
                                << " at x " << x << ": head boxes on the map" << heads.str()
                                << " miss the aim band x " << kAimMinX << ".." << kAimMaxX << ", y "
                                << kAimMinY << ".." << kAimMaxY;
                        }
                    }
                }
            }
        }
    }
    EXPECT_EQ(misses, 0) << "unreachable frames in all";
}

// The tutorial ring (a 96-unit picture) is centred 80 map units above the tutorial soldier's
// feet; it marks him when his head sits well inside it, not above or below its rim.
TEST(SoldierReach, TutorialRingSurroundsTheTutorialSoldiersHead) {
    constexpr double kRingAbove = 80.0, kTutorialScale = 1.1, kInside = 24.0;
    for (int n = 1; n <= 9; ++n) {
        const Animation& a = soldier(n);
        ASSERT_EQ(a.actions.size(), 7u);
        for (int action : {kStandIdle, kStandFire}) {
            for (const auto& step : a.actions[action].steps) {
                const Frame& f = a.frames.at(step.frame);
                ASSERT_GE(f.boxes.size(), 4u);
                double top = -1e9, bottom = 1e9;
                for (size_t k = 0; k < 4; ++k) {
                    top = std::max(top, -f.boxes[k].y1 * kTutorialScale);
                    bottom = std::min(bottom, -f.boxes[k].y2 * kTutorialScale);
                }
                const double centre = (top + bottom) / 2;
                EXPECT_NEAR(centre, kRingAbove, kInside)
                    << "npc_" << n << " " << a.actions[action].name << " frame " << step.frame;
            }
        }
    }
}

}  // namespace
