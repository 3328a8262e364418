// The battlefield painter: sky, textured ground, scenery by theme, then cover drawn exactly
// where the level's soldiers stand (read from the game's own formation tables).
#include <algorithm>
#include <cmath>

#include "common/Rng.h"
#include "game/LevelTables.h"
#include "pictures/MapThemes.h"
#include "pictures/Picture.h"
#include "pictures/Style.h"

namespace assetgen {

namespace {

constexpr int kW = 1000, kH = 600;
constexpr double kStandHeight = 72;   // a standing soldier at scale 1, in map pixels
constexpr double kCrouchHeight = 46;  // crouching

// Size of things at a picture row: far (near the horizon) small, near (bottom) large.
double depthScale(const MapTheme& t, double y) {
    // Runs from 0.35 at the horizon to 1.15 at the bottom edge. With the horizon at 200, row 400
    // is halfway down and gives 0.35 + 0.8 * 0.5 = 0.75. The clamp matters because props may stand
    // up to 20 rows below the picture.
    return 0.35 + 0.8 * std::clamp((y - t.horizon) / (kH - t.horizon), 0.0, 1.0);
}

// Clamps before scaling, so a colour brightened past 1 becomes 255 instead of overflowing the
// byte. Adding 0.5 turns the truncating cast into rounding: 0.5 gives 128.
uint8_t toByte(double v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0, 1.0) * 255 + 0.5);
}

// Fills the pixels directly rather than through cairo, from noise that depends on the seed and the
// position. Neither division by the horizon distance can hit zero: the sky branch needs y <
// horizon, the ground branch runs only for rows above kH.
Image paintBase(const MapTheme& t, uint32_t seed) {
    Image img(kW, kH);
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            Rgb c;
            if (y < t.horizon) {
                const double k = static_cast<double>(y) / t.horizon;
                c = mix(t.skyTop, t.skyBottom, k);
                const double cloud = fbm(seed + 7, x / 160.0, y / 40.0, 4);
                // Only noise above 0.55 shows as cloud, so the rest of the sky stays a plain
                // gradient. A value of 0.75 blends in 0.2 * 1.6 = 0.32 of the lighter tone.
                c = mix(c, shade(t.skyBottom, 1.1), std::max(0.0, cloud - 0.55) * 1.6);
            } else {
                const double k = static_cast<double>(y - t.horizon) / (kH - t.horizon);
                c = mix(t.groundFar, t.groundNear, k);
                // Texture shrinks towards the horizon, as the ground recedes.
                const double s = 0.25 + k;
                // s grows from 0.25 at the horizon to almost 1.25 at the bottom, so the coarse
                // patches go from about 10 x 4.5 pixels to 50 x 22.5. The start at 0.25 also keeps
                // the divisor above zero.
                const double n = fbm(seed, x / (40.0 * s), y / (18.0 * s), 5);
                const double fine = valueNoise(seed + 3, x / (3.0 * s), y / (2.0 * s));
                // With both noises at 0.5 the factor is 0.99, so the ground keeps the theme's
                // colour on the whole and only varies around it.
                c = shade(c, 0.82 + 0.34 * n + 0.08 * (fine - 0.5));
            }
            uint8_t* p = img.pixel(x, y);
            // The light level is baked into the base here. Whatever is painted on top later has to
            // multiply its own colours by t.light to match.
            p[0] = toByte(c.r * t.light);
            p[1] = toByte(c.g * t.light);
            p[2] = toByte(c.b * t.light);
            p[3] = 255;
        }
    }
    return img;
}

// The far band along the horizon: hills, tree line or skyline.
void paintHorizon(const Canvas& c, const MapTheme& t, Rng& rng) {
    cairo_t* cr = c.cr();
    const Rgb far = shade(mix(t.skyBottom, t.groundFar, 0.55), 0.8 * t.light);
    c.setColor(far);
    // The outline starts and ends 4 pixels below the horizon, so the band overlaps the ground and
    // leaves no seam.
    cairo_move_to(cr, 0, t.horizon + 4);
    for (int x = 0; x <= kW; x += 10) {
        double bump = 0;
        // The noise seeds are fixed rather than taken from the level, so levels with the same
        // scenery share one outline, moved to their own horizon.
        switch (t.scenery) {
            case Scenery::Forest:
                // The last term switches between 0 and 6 at each 10-pixel step, which makes the
                // jagged treetops.
                bump = 10 + 14 * valueNoise(11, x / 14.0, 0) + 6 * ((x / 10) % 2);
                break;
            case Scenery::Dunes:
                bump = 30 * valueNoise(12, x / 120.0, 0) + 6;
                break;
            case Scenery::Harbour:
            case Scenery::Industrial:
                // Integer division makes flat blocks 60 pixels wide, every third one tall: x 0 to
                // 50 is 30 high, 60 to 170 is 12, and 180 is tall again.
                bump = (x / 60) % 3 == 0 ? 30 : 12;
                break;
            default:
                // Rounding the noise down to thirds gives flat roofs instead of hills: 0.5 becomes
                // 1/3, a bump of about 15 pixels.
                bump = 8 + 22 * std::floor(valueNoise(13, x / 50.0, 0) * 3) / 3;
        }
        cairo_line_to(cr, x, t.horizon - bump);
    }
    cairo_line_to(cr, kW, t.horizon + 4);
    cairo_close_path(cr);
    cairo_fill(cr);
    if (t.scenery == Scenery::Harbour) {
        // Water between the far shore and the quay.
        c.verticalGradient(0, t.horizon, kW, 50, shade(hex(0x4A6A80), t.light),
                           shade(hex(0x2E4A5C), t.light));
        c.setColor(style::kBone, 0.25);
        cairo_set_line_width(cr, 1);
        for (int i = 0; i < 60; ++i) {
            const double x = rng.range(0, kW), y = rng.range(t.horizon + 3, t.horizon + 48);
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + rng.range(8, 30), y);
        }
        cairo_stroke(cr);
        // The quay edge is painted after the water and covers its last two rows, so the glints end
        // behind it.
        c.fillRect(0, t.horizon + 48, kW, 5, shade(hex(0x5A5850), t.light));
    }
}

// Stands on the line y = base and grows upwards by h. The number of random draws depends on the
// size, on ruined and on the light, and the generator is shared, so a change here also shifts
// whatever is painted later on the same map.
void building(const Canvas& c, const MapTheme& t, double x, double base, double w, double h,
              Rng& rng, bool ruined) {
    cairo_t* cr = c.cr();
    const Rgb wall = shade(t.wall, (0.85 + 0.2 * rng.uniform()) * t.light);
    c.setColor(wall);
    cairo_move_to(cr, x, base);
    if (ruined) {
        cairo_line_to(cr, x, base - h * 0.8);
        for (int i = 1; i <= 5; ++i) {
            // Five equal steps across the width, each between 55 and 100 percent of the height,
            // form the broken top; the fifth lands on the right wall.
            cairo_line_to(cr, x + w * i / 5.0, base - h * rng.range(0.55, 1.0));
        }
    } else {
        cairo_line_to(cr, x, base - h);
        cairo_line_to(cr, x + w, base - h);
    }
    cairo_line_to(cr, x + w, base);
    cairo_close_path(cr);
    cairo_fill(cr);
    // Shadowed side and roof line give it volume.
    c.fillRect(x + w - w * 0.12, base - h * 0.8, w * 0.12, h * 0.8, style::kInk, 0.25);
    if (!ruined) {
        c.fillRect(x - 3, base - h - 4, w + 6, 5, shade(wall, 0.6));
    }
    // Windows.
    const double s = h / 110;
    const bool night = t.light < 0.7;
    for (double wy = base - h + 14 * s; wy < base - 30 * s; wy += 28 * s) {
        for (double wx = x + 8 * s; wx < x + w - 16 * s; wx += 22 * s) {
            if (ruined && rng.uniform() < 0.3) {
                continue;
            }
            // The test for night comes first, so maps with a light of 0.7 or more take no random
            // number here.
            const bool lit = night && rng.uniform() < 0.35;
            c.fillRect(wx, wy, 10 * s, 14 * s, lit ? hex(0xE0B060) : hex(0x1E201C), 0.9);
        }
    }
    if (ruined) {
        // Rubble heap at the foot.
        for (int i = 0; i < 12; ++i) {
            c.setColor(shade(wall, rng.range(0.5, 0.9)));
            cairo_arc(cr, x + rng.range(-10, w + 10), base - rng.range(0, 6), rng.range(3, 9) * s,
                      0, 2 * M_PI);
            cairo_fill(cr);
        }
    }
}

// Three stacked triangles, painted from the bottom up so that each upper tier overlaps the one
// below. The tip ends at 0.25 + 0.44 + 0.36 = 1.05 of h, slightly above the nominal height.
void tree(const Canvas& c, const MapTheme& t, double x, double base, double h, Rng& rng) {
    cairo_t* cr = c.cr();
    // Snow on the branches follows the theme's cover, not its scenery.
    const bool snowy = t.cover == Cover::SnowBags;
    c.fillRect(x - h * 0.04, base - h * 0.3, h * 0.08, h * 0.3, shade(hex(0x4A3A28), t.light));
    const Rgb leaf = shade(t.scenery == Scenery::Village ? hex(0x4E6A34) : hex(0x2E4A2A),
                           (0.8 + 0.3 * rng.uniform()) * t.light);
    for (int tier = 0; tier < 3; ++tier) {
        const double ty = base - h * 0.25 - tier * h * 0.22;
        const double tw = h * (0.38 - tier * 0.09);
        c.setColor(leaf);
        cairo_move_to(cr, x - tw, ty);
        cairo_line_to(cr, x, ty - h * 0.36);
        cairo_line_to(cr, x + tw, ty);
        cairo_close_path(cr);
        cairo_fill(cr);
        if (snowy) {
            c.setColor(hex(0xF0F4F8), 0.9);
            // The cap begins halfway up the tier, where the triangle is half as wide, so its lower
            // corners lie exactly on the tier's edges.
            cairo_move_to(cr, x - tw * 0.5, ty - h * 0.18);
            cairo_line_to(cr, x, ty - h * 0.36);
            cairo_line_to(cr, x + tw * 0.5, ty - h * 0.18);
            cairo_close_path(cr);
            cairo_fill(cr);
        }
    }
}

void container(const Canvas& c, const MapTheme& t, double x, double base, double w, double h,
               Rng& rng) {
    static constexpr Rgb kColours[4] = {hex(0x8A3A2A), hex(0x2E5A7A), hex(0x5A6A3A), hex(0xA08030)};
    const Rgb col = shade(kColours[rng.intRange(0, 3)], t.light);
    c.fillRect(x, base - h, w, h, col);
    // The ribs keep a fixed 6-pixel pitch whatever the scale, so a container 120 wide gets 19 and
    // one 60 wide gets 9.
    for (double rx = x + 4; rx < x + w - 2; rx += 6) {
        c.fillRect(rx, base - h + 2, 2, h - 4, style::kInk, 0.18);
    }
    c.fillRect(x, base - h, w, 3, shade(col, 1.2));
}

void rock(const Canvas& c, const MapTheme& t, double x, double base, double r, Rng& rng) {
    cairo_t* cr = c.cr();
    c.setColor(shade(mix(t.groundNear, hex(0x6A665E), 0.6), (0.7 + 0.2 * rng.uniform()) * t.light));
    cairo_move_to(cr, x - r, base);
    // The control points are above the real outline: the curve peaks at about 0.94 r, not at 1.3
    // r.
    cairo_curve_to(cr, x - r, base - r * 1.2, x + r * 0.8, base - r * 1.3, x + r, base);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// Scattered scenery by depth, drawn far to near.
void paintScenery(const Canvas& c, const MapTheme& t, Rng& rng) {
    // A prop is placed before it is drawn so that the whole set can be sorted by depth. The kind
    // is a random number that each scenery turns into its own mix of shapes.
    struct Prop {
        double x, base;
        int kind;
    };
    std::vector<Prop> props;
    const int count = t.scenery == Scenery::Forest ? 38 : 16;
    for (int i = 0; i < count; ++i) {
        // A braced list is evaluated left to right, so the draws come in the order x, base, kind
        // and a seed gives the same layout. Props may begin 40 pixels left of the picture or stand
        // 20 below it, so the edges are not left bare.
        props.push_back(
            {rng.range(-40, kW), rng.range(t.horizon + 20, kH + 20), rng.intRange(0, 9)});
    }
    std::sort(props.begin(), props.end(),
              [](const Prop& a, const Prop& b) { return a.base < b.base; });
    for (const Prop& p : props) {
        // The sizes below are for scale 1 and shrink with distance: at 0.5 a town house 70 to 140
        // wide becomes 35 to 70.
        const double s = depthScale(t, p.base);
        switch (t.scenery) {
            case Scenery::Town:
            case Scenery::Village:
                if (p.kind < 6) {
                    building(c, t, p.x, p.base, rng.range(70, 140) * s, rng.range(90, 150) * s, rng,
                             false);
                } else {
                    tree(c, t, p.x, p.base, 120 * s, rng);
                }
                break;
            case Scenery::Ruins:
                building(c, t, p.x, p.base, rng.range(70, 150) * s, rng.range(80, 160) * s, rng,
                         true);
                break;
            case Scenery::Forest:
            case Scenery::Snow:
                // Forest and snow share this branch, but only snow gets houses among its trees.
                if (t.scenery == Scenery::Snow && p.kind < 4) {
                    building(c, t, p.x, p.base, rng.range(70, 110) * s, rng.range(70, 100) * s, rng,
                             false);
                } else {
                    tree(c, t, p.x, p.base, rng.range(120, 190) * s, rng);
                }
                break;
            case Scenery::Harbour:
            case Scenery::Industrial:
                if (p.kind < 7) {
                    container(c, t, p.x, p.base, 120 * s, 52 * s, rng);
                } else {
                    building(c, t, p.x, p.base, 160 * s, 120 * s, rng, false);
                }
                break;
            case Scenery::Dunes:
                rock(c, t, p.x, p.base, rng.range(20, 50) * s, rng);
                break;
        }
    }
}

// One sandbag / log / crate / rubble block, w wide and h high, bottom at y.
void coverBlock(const Canvas& c, const MapTheme& t, double x, double y, double w, double h,
                Rng& rng) {
    cairo_t* cr = c.cr();
    const double L = t.light;
    switch (t.cover) {
        case Cover::Sandbags:
        case Cover::SnowBags: {
            const Rgb bag = shade(hex(0xA89468), L);
            // At least one row, so the division below is never by zero. A block 34.5 high gives 3
            // rows of 11.5, which fill the height exactly.
            const int rows = std::max(1, static_cast<int>(h / 9));
            const double bh = h / rows;
            for (int r = 0; r < rows; ++r) {
                const double by = y - (r + 1) * bh;
                // Odd rows move left by one bag height, about half a bag, so the joints are
                // staggered as in a brick wall.
                const double off = (r % 2) * bh;
                for (double bx = x - off; bx < x + w; bx += bh * 2.2) {
                    // Bags are cut at both ends of the block. Pieces under 2 pixels are dropped,
                    // which also keeps the inner shape below, 1.6 narrower, at a positive width.
                    const double x0 = std::max(bx, x), x1 = std::min(bx + bh * 2.1, x + w);
                    if (x1 - x0 < 2) {
                        continue;
                    }
                    // A dark bag at full size goes under a lighter, slightly smaller one; the rim
                    // left over reads as the seam.
                    c.setColor(shade(bag, 0.55));
                    c.roundedRect(x0, by, x1 - x0, bh, bh * 0.45);
                    cairo_fill(cr);
                    c.setColor(shade(bag, 0.85 + 0.25 * rng.uniform()));
                    c.roundedRect(x0 + 0.8, by + 0.8, x1 - x0 - 1.6, bh - 1.8, bh * 0.4);
                    cairo_fill(cr);
                }
            }
            if (t.cover == Cover::SnowBags) {
                c.setColor(hex(0xF2F6FA));
                c.roundedRect(x - 1, y - h - 2, w + 2, std::max(3.0, h * 0.2), 2);
                cairo_fill(cr);
            }
            break;
        }
        case Cover::Logs: {
            // Same row rule as the bags, with logs about 8 pixels thick or more. The pale circle
            // is the cut end and appears only on the left.
            const int rows = std::max(1, static_cast<int>(h / 8));
            const double lh = h / rows;
            for (int r = 0; r < rows; ++r) {
                const double ly = y - (r + 1) * lh;
                c.fillRect(x, ly, w, lh, shade(hex(0x5A4028), L * (0.8 + 0.3 * rng.uniform())));
                c.fillRect(x, ly, w, lh * 0.25, shade(hex(0x8A6A48), L));
                c.setColor(shade(hex(0xB89870), L));
                cairo_arc(cr, x + lh * 0.5, ly + lh * 0.5, lh * 0.45, 0, 2 * M_PI);
                cairo_fill(cr);
            }
            break;
        }
        case Cover::Crates: {
            double bx = x;
            while (bx < x + w - 2) {
                // Crates are a little wider than high, and the last is cut to the space left. With
                // w 76 and h 34.5 the first is 37.95 wide and the second 37.05, and then the loop
                // ends.
                const double cw = std::min(h * 1.1, x + w - bx);
                const Rgb wood = shade(hex(0x8A6A40), L * (0.8 + 0.3 * rng.uniform()));
                c.fillRect(bx, y - h, cw, h, shade(wood, 0.6));
                c.fillRect(bx + 1, y - h + 1, cw - 2, h - 2, wood);
                c.setColor(shade(wood, 0.6));
                cairo_set_line_width(cr, std::max(1.0, h * 0.07));
                cairo_move_to(cr, bx + 1, y - 1);
                cairo_line_to(cr, bx + cw - 1, y - h + 1);
                cairo_stroke(cr);
                bx += cw + 1;
            }
            break;
        }
        case Cover::Rubble: {
            const Rgb stone = shade(mix(t.wall, hex(0x6A6A66), 0.4), L);
            c.fillRect(x, y - h * 0.8, w, h * 0.8, shade(stone, 0.7));
            // The number of stones follows the width: 76 pixels give 19 + 3 = 22. They cover the
            // hard top edge of the dark body, and the slab drawn last gives the heap a flat crest.
            for (int i = 0; i < static_cast<int>(w / 4) + 3; ++i) {
                c.setColor(shade(stone, rng.range(0.7, 1.15)));
                const double bx = x + rng.range(0, w), r = rng.range(0.15, 0.3) * h;
                cairo_arc(cr, bx, y - rng.range(0.2, 0.8) * h, r, 0, 2 * M_PI);
                cairo_fill(cr);
            }
            c.fillRect(x + w * 0.1, y - h, w * 0.8, h * 0.3, stone);
            break;
        }
    }
}

// Cover where a soldier of the given posture stands with his feet on (x, y).
void paintCover(const Canvas& c, const MapTheme& t, const FormationPoint& p, Rng& rng,
                bool tutorial) {
    cairo_t* cr = c.cr();
    // The table holds the scale in percent, so 110 becomes 1.1, and every offset below is
    // multiplied by it to keep the cover in proportion to the soldier.
    const double s = p.scale / 100.0;
    const double x = p.x, y = p.y;
    // Ground patch under the feet: a trodden, darker strip.
    const auto groundPatch = [&](double x0, double x1) {
        c.setColor(style::kInk, 0.22);
        // The unit circle becomes a flat ellipse under the scaling. Cairo does not save the path
        // with the graphics state, so the shape survives the restore and is filled afterwards.
        cairo_save(cr);
        cairo_translate(cr, (x0 + x1) / 2, y + 1);
        cairo_scale(cr, (x1 - x0) / 2, 4 * s + 2);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_fill(cr);
    };
    if (p.type == 0) {
        // A nest: a low wall behind the crouching soldier and shoulders on both sides.
        const double h = kCrouchHeight * s;
        groundPatch(x - 40 * s, x + 40 * s);
        // The wall ends 6 units above the feet and the shoulders 2 below them, so the shoulders,
        // drawn later, stand in front. They leave a gap of 52 units for the soldier.
        coverBlock(c, t, x - 38 * s, y - 6 * s, 76 * s, h * 0.75, rng);
        coverBlock(c, t, x - 46 * s, y + 2 * s, 20 * s, h * 0.55, rng);
        coverBlock(c, t, x + 26 * s, y + 2 * s, 20 * s, h * 0.55, rng);
    } else if (p.type == 1 && !tutorial) {
        // A wall with a dark doorway framing the soldier; the sill is at his feet.
        const double h = kStandHeight * s;
        // At scale 1 the wall is 84 wide and 104.4 high, around an opening of 44 by 82.8 that
        // clears a soldier of 72.
        const double ww = 84 * s, wh = h * 1.45;
        const Rgb wall = shade(t.wall, t.light * 0.9);
        c.fillRect(x - ww / 2, y - wh, ww, wh + 4 * s, wall);
        c.fillRect(x - ww / 2, y - wh, ww, 4 * s, shade(wall, 0.6));
        c.fillRect(x + ww / 2 - 8 * s, y - wh, 8 * s, wh + 4 * s, style::kInk, 0.25);
        c.fillRect(x - 22 * s, y - h * 1.15, 44 * s, h * 1.15, hex(0x141512));
        c.fillRect(x - 26 * s, y - h * 1.15 - 4 * s, 52 * s, 4 * s, shade(wall, 0.65));
        c.fillRect(x - 26 * s, y, 52 * s, 4 * s, shade(wall, 1.15));
    } else {
        // A walkway along the patrol strip with a low parapet behind it.
        double x0 = x, x1 = x;
        const double strip = 60 * s;
        // Only a patrol gets the long strip: to the right for direction 2, otherwise to the left.
        // At x 500 and scale 1, direction 2 gives a walkway from 474 to 586, while a standing
        // soldier gets 474 to 526.
        if (p.type == 2) {
            if (p.direction == 2) {
                x1 = x + strip;
            } else {
                x0 = x - strip;
            }
        }
        x0 -= 26 * s;
        x1 += 26 * s;
        const Rgb path = shade(mix(t.groundNear, hex(0x9A9284), 0.45), t.light);
        c.fillRect(x0, y - 3 * s, x1 - x0, 8 * s, path);
        c.fillRect(x0, y + 5 * s, x1 - x0, 2 * s, style::kInk, 0.3);
        // The parapet rests on the back edge of the path, 3 units above the feet, and is about 30
        // units high at scale 1, below half of a standing soldier.
        coverBlock(c, t, x0, y - 3 * s, x1 - x0, kStandHeight * s * 0.42, rng);
        groundPatch(x0, x1);
    }
}

}  // namespace

// The level must be 1 to 18; it is not checked before it picks the theme. One generator runs
// through horizon, scenery and cover in turn, so swapping these calls changes the picture as well
// as the layering.
Image paintMap(int level) {
    const MapTheme& t = kMapThemes[level - 1];
    // Levels lie 7919 apart (8919 for level 1, 16838 for level 2), so the small offsets added to
    // the seed for clouds, fine texture and grain never reach another level's seed.
    const uint32_t seed = 1000u + static_cast<uint32_t>(level) * 7919u;
    Canvas c(kW, kH);
    c.drawImage(paintBase(t, seed), 0, 0, kW, kH);
    Rng rng(seed);
    paintHorizon(c, t, rng);
    paintScenery(c, t, rng);
    // Cover, far to near, so nearer cover overlaps farther.
    const FormationTable table = formationOfLevel(level);
    // Sorts a copy, since the table's own order gives the soldiers their index. The stable sort
    // keeps soldiers on the same row in table order, so the random draws fall the same way each
    // time.
    std::vector<FormationPoint> points(table.points, table.points + table.count);
    std::stable_sort(points.begin(), points.end(),
                     [](const FormationPoint& a, const FormationPoint& b) { return a.y < b.y; });
    for (const FormationPoint& p : points) {
        paintCover(c, t, p, rng, false);
    }
    // The point has type 1, which would normally get a doorway; the last argument sends it to the
    // walkway instead, 497 plus and minus 28.6 pixels wide.
    if (level == 1) {
        // The tutorial soldier stands in the open on a walkway at (497, 430), scale 110 %.
        paintCover(c, t, FormationPoint{1, 497, 430, 110, 0}, rng, true);
    }
    // Grain goes on last so that it covers base, scenery and cover alike and ties them together.
    c.grain(seed + 1, 0.035);
    return c.toImage();
}

}  // namespace assetgen
