/*
 * Paints a single soldier part, weapon or muzzle flash around the origin of a cairo context, and
 * reports the box that such a drawing fits in. drawPart and partExtent both start from the
 * measures that bodyMetrics derives from the style, so a shape that grows in one may need more
 * room in the other. The helpers build a path, fill it and then stroke it, and later shapes cover
 * earlier ones, so the order of calls is the layering. Weapons come from tables of boxes instead
 * of their own drawing code. The context's colour, line width and line join are left changed for
 * the caller.
 */
#include "soldiers/BodyParts.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "common/Rng.h"

namespace assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;
// A stroke is centred on its path, so 0.4 of this width falls outside the shape. The margins in
// partExtent have to hold that as well.
constexpr double kOutline = 0.8;

constexpr Rgb kGunMetal = hex(0x34373A);
constexpr Rgb kPolymer = hex(0x26282A);
constexpr Rgb kWood = hex(0x74502F);
constexpr Rgb kGlove = hex(0x2A2622);

void setColor(cairo_t* cr, Rgb c, double alpha = 1.0) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

// Fills the current path with a light-from-the-front gradient across x0..x1 and outlines it.
void shadedFill(cairo_t* cr, Rgb base, double x0, double x1) {
    // Both ends have y 0, so the colour changes along x only. Parts of the path beyond x0 or x1
    // keep the nearer end colour, which lets callers pass a range narrower than the shape.
    cairo_pattern_t* g = cairo_pattern_create_linear(x0, 0, x1, 0);
    const Rgb light = shade(base, 1.18), dark = shade(base, 0.78);
    cairo_pattern_add_color_stop_rgb(g, 0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(g, 1, dark.r, dark.g, dark.b);
    cairo_set_source(cr, g);
    // Keeps the path for the outline; the stroke below then clears it, so the next shape starts
    // with an empty path.
    cairo_fill_preserve(cr);
    // Drops only this function's reference. The context holds its own until setColor replaces the
    // source.
    cairo_pattern_destroy(g);
    setColor(cr, shade(base, 0.42), 0.9);
    cairo_set_line_width(cr, kOutline);
    cairo_stroke(cr);
}

void flatFill(cairo_t* cr, Rgb base) {
    setColor(cr, base);
    cairo_fill_preserve(cr);
    setColor(cr, shade(base, 0.45), 0.9);
    cairo_set_line_width(cr, kOutline);
    cairo_stroke(cr);
}

void roundedRect(cairo_t* cr, double x0, double y0, double x1, double y1, double r) {
    // Limits the radius to half the shorter side so that opposite corners cannot overlap: a 10 by
    // 2 box asked for radius 3 gets 1. The corners must be given in order, x0 below x1 and y0
    // below y1.
    r = std::min({r, (x1 - x0) / 2, (y1 - y0) / 2});
    // Without this, the first arc would be joined by a line to whatever point the path already
    // ended at. Earlier outlines stay in the path, which the balaclava uses to cut its eye slit.
    cairo_new_sub_path(cr);
    // The arcs run clockwise on screen from the top right corner. cairo_arc adds the straight
    // sides between them, and closing the path adds the top edge.
    cairo_arc(cr, x1 - r, y0 + r, r, -kPi / 2, 0);
    cairo_arc(cr, x1 - r, y1 - r, r, 0, kPi / 2);
    cairo_arc(cr, x0 + r, y1 - r, r, kPi / 2, kPi);
    cairo_arc(cr, x0 + r, y0 + r, r, kPi, 1.5 * kPi);
    cairo_close_path(cr);
}

// A limb segment hanging from the origin down to (0, length), round at both ends.
void capsule(cairo_t* cr, double width, double length) {
    // The round ends are centred on the two joints and reach half a width past them, so turning a
    // segment about its joint leaves no notch. A thigh of width 5.6 and length 15 spans y from
    // -2.8 to 17.8.
    roundedRect(cr, -width / 2, -width / 2, width / 2, length + width / 2, width / 2);
}

void drawLimb(cairo_t* cr, Rgb cloth, double width, double length) {
    capsule(cr, width, length);
    shadedFill(cr, cloth, -width / 2, width / 2);
}

void drawShin(cairo_t* cr, const SoldierStyle& s, const BodyMetrics& m, double f) {
    const double w = m.legWidth * 0.92;
    // The cloth stops 2 units short so the boot can cover its round end. With shin 14 and leg
    // width 5.6 it ends near 14.6, while the boot shaft spans 9 to 15.
    drawLimb(cr, shade(s.trousers, f), w, m.shin - 2);
    // The boot points forward (-x); its sole is ankleHeight below the ankle.
    const Rgb boot = shade(s.boots, f);
    roundedRect(cr, -w / 2 - 0.2, m.shin - 5, w / 2 + 0.3, m.shin + 1, 1.0);
    shadedFill(cr, boot, -w / 2, w / 2);
    roundedRect(cr, -w / 2 - 3.6, m.shin - 1.2, w / 2 + 0.6, m.shin + m.ankleHeight, 1.3);
    shadedFill(cr, boot, -w / 2 - 3.6, w / 2);
    setColor(cr, shade(boot, 0.5));
    // The sole strip ends level with the bottom of the foot and is 0.2 shorter at toe and heel, so
    // it stays within the foot's outline.
    cairo_rectangle(cr, -w / 2 - 3.4, m.shin + m.ankleHeight - 0.9, w + 3.8, 0.9);
    cairo_fill(cr);
}

// The pivot is the hip, so the body rises into negative y and the neck joint is at -t. The
// backpack goes first because the jacket has to cover its front 2 units.
void drawTorso(cairo_t* cr, const SoldierStyle& s, const BodyMetrics& m) {
    const double hw = m.torsoWidth / 2, t = m.torso;
    if (s.backpack) {
        roundedRect(cr, hw - 2, -t + 2.5, hw + 4.2, -t * 0.35, 1.6);
        shadedFill(cr, shade(s.kit, 0.9), hw - 2, hw + 4.2);
        setColor(cr, shade(s.kit, 0.6));
        cairo_rectangle(cr, hw + 0.5, -t * 0.62, 3.2, 0.8);
        cairo_fill(cr);
    }
    // Chest a little wider than the waist.
    cairo_move_to(cr, -hw * 0.86, 1.5);
    cairo_line_to(cr, -hw, -t + 4);
    // The control points lie above the neck joint to pull the shoulders up to it: halfway along,
    // the curve is at -t + 0.1, or -18.9 for a torso of 19.
    cairo_curve_to(cr, -hw, -t - 1.2, hw, -t - 1.2, hw, -t + 4);
    cairo_line_to(cr, hw * 0.86, 1.5);
    cairo_close_path(cr);
    shadedFill(cr, s.jacket, -hw, hw);
    if (s.vest) {
        // The vest overhangs the chest by 0.4 at the front but stops at 0.7 of the half width
        // behind, leaving a strip of jacket visible along the back.
        roundedRect(cr, -hw - 0.4, -t + 4.5, hw * 0.7, -4, 1.5);
        shadedFill(cr, s.kit, -hw, hw);
        for (int i = 0; i < 2; ++i) {
            // For a torso of 19 the two pouches start at -10.45 and -5.85. Each is 3.6 high, so a
            // gap of 1 unit remains between them.
            const double y = -t * 0.55 + i * 4.6;
            roundedRect(cr, -hw - 1.4, y, -hw + 2.6, y + 3.6, 0.8);
            shadedFill(cr, shade(s.kit, 1.08), -hw - 1.4, -hw + 2.6);
        }
    } else {
        // Breast pocket and button line.
        roundedRect(cr, -hw + 0.6, -t * 0.72, -hw + 4.0, -t * 0.5, 0.6);
        flatFill(cr, shade(s.jacket, 0.92));
        setColor(cr, shade(s.jacket, 0.6), 0.8);
        // The button strip runs down to -t * 0.13, about -2.5 for a torso of 19, so that the belt
        // drawn afterwards overlaps its lower end.
        cairo_rectangle(cr, -hw + 0.4, -t * 0.45, 0.7, t * 0.32);
        cairo_fill(cr);
    }
    // Belt with a buckle at the front, and the collar.
    roundedRect(cr, -hw * 0.92, -3.4, hw * 0.92, -0.8, 0.5);
    flatFill(cr, shade(s.kit, 0.75));
    setColor(cr, hex(0xB8A46A));
    cairo_rectangle(cr, -hw * 0.92 + 0.3, -3.0, 1.6, 1.8);
    cairo_fill(cr);
    roundedRect(cr, -hw * 0.6, -t - 0.8, hw * 0.5, -t + 1.6, 1.0);
    flatFill(cr, shade(s.jacket, 0.85));
}

void drawHair(cairo_t* cr, double cy, double r) {
    // Angles grow clockwise on screen. The arc starts just above the front of the head, passes
    // over the crown and ends low at the back; closing it cuts a straight hairline that leaves the
    // face free.
    cairo_arc(cr, 0.6, cy - 0.3, r + 0.4, kPi * 1.05, kPi * 2.25);
    cairo_close_path(cr);
    flatFill(cr, hex(0x2B2119));
}

void drawHelmet(cairo_t* cr, const SoldierStyle& s, double cy, double r) {
    // The upper half circle closes along a flat edge at cy - 0.6, which the rim drawn next hides.
    cairo_arc(cr, 0.5, cy - 0.6, r + 1.4, kPi, 2 * kPi);
    cairo_close_path(cr);
    shadedFill(cr, s.headgear, -r, r);
    roundedRect(cr, -r - 2.0, cy - 1.4, r + 2.6, cy + 0.2, 0.7);
    flatFill(cr, shade(s.headgear, 0.85));
    // Chin strap.
    setColor(cr, shade(s.kit, 0.6), 0.9);
    cairo_set_line_width(cr, 0.7);
    cairo_move_to(cr, -r + 3.2, cy);
    cairo_line_to(cr, -r + 2.0, cy + r - 0.6);
    cairo_stroke(cr);
}

// Runs after the face is finished, so headgear can cover it or leave openings through which it
// shows. The beret and bandana draw hair first because they leave part of it visible. A value
// without a case adds nothing to the head.
void drawHeadgear(cairo_t* cr, const SoldierStyle& s, double cy, double r) {
    switch (s.head) {
        case Headgear::Helmet:
            drawHelmet(cr, s, cy, r);
            break;
        case Headgear::GogglesHelmet:
            drawHelmet(cr, s, cy, r);
            roundedRect(cr, -r - 0.8, cy - 4.6, -r + 3.6, cy - 2.2, 1.0);
            shadedFill(cr, s.accent, -r, -r + 3.6);
            break;
        case Headgear::Beret:
            drawHair(cr, cy, r);
            // The scaling turns a unit circle into a tilted ellipse, 7.3 by 2.6 in radius for a
            // head of 5.5. Restoring before the fill keeps the path but returns to plain units, so
            // the outline has an even width and the gradient is not distorted.
            cairo_save(cr);
            cairo_translate(cr, 1.2, cy - r + 0.9);
            cairo_rotate(cr, 0.18);
            cairo_scale(cr, r + 1.8, 2.6);
            cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
            cairo_restore(cr);
            shadedFill(cr, s.headgear, -r, r);
            cairo_arc(cr, -r + 1.8, cy - r + 1.4, 0.9, 0, 2 * kPi);
            flatFill(cr, s.accent);
            break;
        case Headgear::FieldCap:
            roundedRect(cr, -r + 0.2, cy - r - 1.8, r + 0.8, cy - 1.6, 1.6);
            shadedFill(cr, s.headgear, -r, r);
            cairo_move_to(cr, -r + 0.5, cy - 2.6);
            cairo_line_to(cr, -r - 4.2, cy - 1.4);
            cairo_line_to(cr, -r - 4.0, cy - 0.6);
            cairo_line_to(cr, -r + 0.5, cy - 1.4);
            cairo_close_path(cr);
            flatFill(cr, shade(s.headgear, 0.8));
            break;
        case Headgear::Hood: {
            // A loose camouflage hood with the face left open at the front.
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            cairo_arc(cr, 1.0, cy - 0.4, r + 1.7, 0, 2 * kPi);
            cairo_new_sub_path(cr);
            cairo_save(cr);
            cairo_translate(cr, -r + 1.3, cy + 0.9);
            cairo_scale(cr, 3.2, 4.0);
            cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
            cairo_restore(cr);
            shadedFill(cr, s.headgear, -r, r);
            // The fill rule belongs to the context and outlives this shape, so it is set back for
            // whatever is drawn next.
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            // A new generator with a constant seed is made for each drawing, so the stripes do not
            // depend on what was drawn before and match between tiles of the same head.
            Rng rng(0x600D);
            setColor(cr, s.accent, 0.8);
            cairo_set_line_width(cr, 0.8);
            for (int i = 0; i < 9; ++i) {
                // The range leaves out the bottom of the circle, since y is subtracted and half a
                // pi points up. The 0.8 factor and the shift of 1.5 towards the back keep the
                // starting points inside the hood's outline.
                const double a = rng.range(-0.3, 1.3) * kPi;
                const double x = 1.0 + std::cos(a) * (r + 0.9) * 0.8 + 1.5;
                const double y = cy - std::sin(a) * (r + 0.9) * 0.8;
                cairo_move_to(cr, x, y);
                cairo_rel_line_to(cr, rng.range(-1.6, 1.6), rng.range(-1.6, 1.6));
                cairo_stroke(cr);
            }
            break;
        }
        case Headgear::Bandana:
            drawHair(cr, cy, r);
            roundedRect(cr, -r - 0.3, cy - 3.6, r + 0.5, cy - 1.5, 0.6);
            shadedFill(cr, s.headgear, -r, r);
            cairo_move_to(cr, r - 0.2, cy - 3.0);
            cairo_line_to(cr, r + 3.6, cy - 0.6);
            cairo_line_to(cr, r + 2.4, cy + 0.6);
            cairo_line_to(cr, r - 0.6, cy - 1.6);
            cairo_close_path(cr);
            flatFill(cr, shade(s.headgear, 0.85));
            break;
        case Headgear::Balaclava:
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            cairo_arc(cr, 0.2, cy - 0.2, r + 0.5, 0, 2 * kPi);
            // The slit is a second outline in the same path, so even-odd filling leaves it open
            // and the eye already painted at cy - 0.7 shows through.
            roundedRect(cr, -r - 1, cy - 2.2, -r + 3.6, cy - 0.2, 0.6);
            shadedFill(cr, s.headgear, -r, r);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            break;
        case Headgear::PeakedCap:
            cairo_move_to(cr, -r - 0.2, cy - 2.2);
            cairo_line_to(cr, -r - 1.4, cy - r - 2.8);
            cairo_line_to(cr, r + 2.2, cy - r - 3.2);
            cairo_line_to(cr, r + 0.8, cy - 2.2);
            cairo_close_path(cr);
            shadedFill(cr, s.headgear, -r, r);
            // The band spans cy - 3.6 to cy - 2.0 and so hides the crown's lower edge at cy - 2.2.
            roundedRect(cr, -r - 0.4, cy - 3.6, r + 0.9, cy - 2.0, 0.4);
            flatFill(cr, shade(s.headgear, 0.6));
            cairo_move_to(cr, -r - 0.3, cy - 2.6);
            cairo_line_to(cr, -r - 4.4, cy - 1.2);
            cairo_line_to(cr, -r - 0.3, cy - 1.2);
            cairo_close_path(cr);
            flatFill(cr, hex(0x151515));
            cairo_arc(cr, -r + 0.6, cy - r - 0.6, 1.0, 0, 2 * kPi);
            flatFill(cr, s.accent);
            break;
        case Headgear::BoonieHat:
            roundedRect(cr, -r + 0.6, cy - r - 2.2, r + 0.8, cy - 1.8, 2.0);
            shadedFill(cr, s.headgear, -r, r);
            cairo_move_to(cr, -r - 3.8, cy - 1.0);
            cairo_curve_to(cr, -r - 2, cy - 3.4, r + 2, cy - 3.4, r + 4.2, cy - 1.0);
            cairo_line_to(cr, r + 4.0, cy - 0.2);
            cairo_curve_to(cr, r + 2, cy - 2.2, -r - 2, cy - 2.2, -r - 3.6, cy - 0.2);
            cairo_close_path(cr);
            flatFill(cr, shade(s.headgear, 0.9));
            roundedRect(cr, -r + 0.6, cy - 3.4, r + 0.8, cy - 2.4, 0.3);
            flatFill(cr, s.accent);
            break;
    }
}

void drawHead(cairo_t* cr, const SoldierStyle& s, const BodyMetrics& m) {
    // The pivot is the neck joint. With neck 2 and radius 5.5 the centre is at -7.5 and the top of
    // the skull at -13.
    const double r = m.headRadius, cy = -(m.neck + r);
    roundedRect(cr, -2.0, -m.neck - 2.5, 2.2, 1.5, 0.8);
    shadedFill(cr, shade(s.skin, 0.85), -2, 2.2);
    // Skull with a slight jaw forward, nose at the front (-x).
    cairo_arc(cr, 0.3, cy, r, 0, 2 * kPi);
    // The bright spot is moved forward and up to suit light from the front. The outer circle is
    // 1.2 radii wide, larger than the skull, so the skin does not reach the full dark tone at its
    // front edge.
    cairo_pattern_t* g = cairo_pattern_create_radial(-r * 0.4, cy - r * 0.35, 0.5, 0, cy, r * 1.2);
    const Rgb light = shade(s.skin, 1.12), dark = shade(s.skin, 0.72);
    cairo_pattern_add_color_stop_rgb(g, 0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(g, 1, dark.r, dark.g, dark.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColor(cr, shade(s.skin, 0.4), 0.9);
    cairo_set_line_width(cr, kOutline);
    cairo_stroke(cr);
    cairo_move_to(cr, -r + 0.5, cy - 1.2);
    cairo_line_to(cr, -r - 1.7, cy + 1.6);
    cairo_line_to(cr, -r + 0.7, cy + 2.2);
    cairo_close_path(cr);
    flatFill(cr, shade(s.skin, 0.95));
    cairo_arc(cr, 1.0, cy + 0.4, 1.3, 0, 2 * kPi);
    flatFill(cr, shade(s.skin, 0.8));
    // Eye, brow and mouth: enough of a face to show where the soldier looks in the scope.
    setColor(cr, hex(0x1A1410));
    cairo_arc(cr, -r + 2.3, cy - 0.7, 0.8, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_set_line_width(cr, 0.8);
    setColor(cr, shade(s.skin, 0.45));
    cairo_move_to(cr, -r + 1.0, cy - 2.1);
    cairo_line_to(cr, -r + 3.4, cy - 2.0);
    cairo_stroke(cr);
    cairo_move_to(cr, -r + 0.9, cy + 3.3);
    cairo_line_to(cr, -r + 2.6, cy + 3.0);
    cairo_stroke(cr);
    drawHeadgear(cr, s, cy, r);
}

void drawArm(cairo_t* cr, const SoldierStyle& s, const BodyMetrics& m, bool fore, double f) {
    const Rgb sleeve = shade(s.jacket, f);
    if (!fore) {
        drawLimb(cr, sleeve, m.armWidth, m.upperArm);
        return;
    }
    // The sleeve ends early and the hand is painted over its round cuff. At arm width 4.4 the
    // cloth reaches about 10.4, while the hand covers 8 to 12.
    drawLimb(cr, sleeve, m.armWidth * 0.9, m.forearm - 1.6);
    // Gloves have no setting of their own here; they follow from the headgear and the weapon.
    const bool gloved = s.head == Headgear::Balaclava || s.head == Headgear::Bandana ||
                        s.weapon == WeaponKind::MachineGun;
    cairo_arc(cr, 0, m.forearm, 2.0, 0, 2 * kPi);
    shadedFill(cr, shade(gloved ? kGlove : s.skin, f), -2, 2);
}

// One weapon part: a rounded box along the bore (x forward is -x here), in a material.
enum class Material { Metal, Furniture, Dark, Glass };
// Coordinates are in body units from the weapon's pivot, with y growing downwards. The order in a
// table is the painting order, so a piece that should appear on top must come later.
struct WeaponPiece {
    double x0, y0, x1, y1, radius;
    Material material;
};

// clang-format off
constexpr WeaponPiece kRifle[] = {
    {-20, -0.7, -11, 0.7, 0.3, Material::Metal},   // barrel
    {-13, -1.8, -3, 1.6, 0.8, Material::Furniture}, // handguard
    {-4, -2.2, 3, 1.6, 0.6, Material::Metal},       // receiver
    {-3.5, 1.4, -0.8, 6.5, 0.8, Material::Dark},    // magazine
    {0.2, 1.2, 2.2, 5.2, 0.8, Material::Furniture}, // pistol grip
    {2.5, -1.8, 10, 2.4, 1.0, Material::Furniture}, // stock
    {-2.5, -3.6, 0.5, -2.0, 0.4, Material::Dark},   // rear sight
    {-15, -2.8, -14, -0.6, 0.2, Material::Dark},    // front sight
};
constexpr WeaponPiece kCarbine[] = {
    {-16, -0.7, -9, 0.7, 0.3, Material::Metal},
    {-10, -1.8, -3, 1.5, 0.8, Material::Furniture},
    {-4, -2.2, 3, 1.6, 0.6, Material::Metal},
    {-3.2, 1.4, -0.9, 5.6, 0.8, Material::Dark},
    {0.2, 1.2, 2.2, 5.0, 0.8, Material::Furniture},
    {2.5, -1.2, 8, 1.8, 0.8, Material::Metal},
    {-2.6, -4.2, 0.6, -2.0, 0.6, Material::Dark},   // optic
};
constexpr WeaponPiece kSmg[] = {
    {-12, -0.8, -6, 0.8, 0.3, Material::Metal},
    {-7, -2.0, 2.5, 1.8, 0.7, Material::Metal},
    {-4.5, 1.6, -2.4, 7.4, 0.6, Material::Dark},    // long straight magazine
    {0.2, 1.4, 2.2, 4.8, 0.8, Material::Furniture},
    {2.2, -1.0, 5, 0.4, 0.4, Material::Dark},       // folded stock
    {-6, -3.0, -5, -1.8, 0.2, Material::Dark},
};
constexpr WeaponPiece kMachineGun[] = {
    {-23, -0.9, -11, 0.9, 0.3, Material::Metal},
    {-12, -2.4, -4, 2.0, 0.6, Material::Metal},     // barrel jacket
    {-5, -2.8, 4, 2.2, 0.6, Material::Metal},
    {-4, 2.0, 1.5, 7.5, 0.8, Material::Furniture},  // ammunition box
    {1.8, 1.8, 3.6, 5.6, 0.8, Material::Dark},
    {3.5, -2.0, 10, 2.8, 1.0, Material::Furniture},
    {-19, 0.8, -18, 5.5, 0.3, Material::Dark},      // folded bipod
    {-3.5, -4.2, 2.5, -2.6, 0.5, Material::Dark},   // carrying handle
};
// The telescope's tube, front ring and glass come in that order, because the glass overlaps both
// of the others and would otherwise be hidden.
constexpr WeaponPiece kSniper[] = {
    {-25, -0.6, -12, 0.6, 0.3, Material::Metal},
    {-13, -1.6, -2, 1.6, 0.8, Material::Furniture},
    {-3, -1.9, 3, 1.5, 0.6, Material::Metal},
    {-2.2, 1.4, -0.4, 4.0, 0.5, Material::Dark},
    {0.2, 1.2, 2.4, 5.2, 1.0, Material::Furniture},
    {2.5, -1.4, 11, 2.8, 1.2, Material::Furniture},
    {-7, -4.8, 2, -2.4, 1.1, Material::Dark},       // telescope
    {-7.6, -5.2, -6, -2.0, 0.4, Material::Dark},
    {-6.6, -4.4, -5.8, -2.8, 0.3, Material::Glass},
};
// The pump follows the magazine tube and covers its rear part, so the tube shows only from -14 to
// -11.
constexpr WeaponPiece kShotgun[] = {
    {-19, -1.1, -8, 0.5, 0.4, Material::Metal},
    {-14, 0.5, -8, 1.9, 0.5, Material::Dark},       // magazine tube
    {-11, -1.4, -4.5, 2.6, 1.0, Material::Furniture}, // pump
    {-4.5, -2.0, 2.5, 1.8, 0.6, Material::Metal},
    {0.2, 1.2, 2.4, 4.8, 0.8, Material::Furniture},
    {2.2, -1.6, 9, 3.0, 1.2, Material::Furniture},
};
// clang-format on

struct WeaponDrawing {
    // Points into one of the constant tables above, which last as long as the program; nothing
    // here is to be freed.
    const WeaponPiece* pieces;
    int count;
    // The only material colour that changes from weapon to weapon; the others are fixed in
    // drawWeapon.
    Rgb furniture;
};

WeaponDrawing weaponDrawing(WeaponKind kind) {
    switch (kind) {
        case WeaponKind::Rifle:
            return {kRifle, static_cast<int>(std::size(kRifle)), kPolymer};
        case WeaponKind::Carbine:
            return {kCarbine, static_cast<int>(std::size(kCarbine)), hex(0x3B3A33)};
        case WeaponKind::Smg:
            return {kSmg, static_cast<int>(std::size(kSmg)), kPolymer};
        case WeaponKind::MachineGun:
            return {kMachineGun, static_cast<int>(std::size(kMachineGun)), hex(0x4A4A36)};
        case WeaponKind::SniperRifle:
            return {kSniper, static_cast<int>(std::size(kSniper)), hex(0x5B5E3E)};
        case WeaponKind::Shotgun:
            return {kShotgun, static_cast<int>(std::size(kShotgun)), kWood};
    }
    // Reached only for a value outside the listed kinds. The count of 0 makes drawWeapon's loop
    // paint nothing.
    return {kRifle, 0, kPolymer};
}

// Repeats the fill and outline steps of shadedFill because that one shades along x, while a weapon
// needs its gradient along y. Every piece has its own gradient, so a thin barrel gets as full a
// range of light as a deep stock.
void drawWeapon(cairo_t* cr, const SoldierStyle& s) {
    const WeaponDrawing d = weaponDrawing(s.weapon);
    for (int i = 0; i < d.count; ++i) {
        const WeaponPiece& p = d.pieces[i];
        // The last branch serves Dark, and would also catch a material added without its own test.
        // Rifle and Smg furniture is kPolymer too, so those pieces share the colour of the dark
        // ones.
        const Rgb base = p.material == Material::Metal       ? kGunMetal
                         : p.material == Material::Furniture ? d.furniture
                         : p.material == Material::Glass     ? hex(0x8FB8C8)
                                                             : kPolymer;
        roundedRect(cr, p.x0, p.y0, p.x1, p.y1, p.radius);
        // Light from above: the gradient runs across the bore.
        cairo_pattern_t* g = cairo_pattern_create_linear(0, p.y0, 0, p.y1);
        const Rgb light = shade(base, 1.35), dark = shade(base, 0.8);
        cairo_pattern_add_color_stop_rgb(g, 0, light.r, light.g, light.b);
        cairo_pattern_add_color_stop_rgb(g, 1, dark.r, dark.g, dark.b);
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        setColor(cr, hex(0x101010), 0.85);
        cairo_set_line_width(cr, 0.6);
        cairo_stroke(cr);
    }
}

// Shared by drawFlash and partExtent so that the star and its box grow together.
double flashSize(WeaponKind kind) {
    return kind == WeaponKind::MachineGun || kind == WeaponKind::SniperRifle ? 1.3
           : kind == WeaponKind::Smg                                         ? 0.8
                                                                             : 1.0;
}

void drawFlash(cairo_t* cr, const SoldierStyle& s) {
    const double k = flashSize(s.weapon);
    static constexpr double kStar[][2] = {{0.5, -1.6}, {-3.5, -4.2}, {-3.4, -1.3}, {-9.5, 0},
                                          {-3.4, 1.3}, {-3.5, 4.2},  {0.5, 1.6}};
    // The points are mirrored above and below the bore, with the long tip at -9.5 and the pivot
    // just inside the rear edge. The loop visits the first point again, which adds only a segment
    // of no length.
    cairo_move_to(cr, kStar[0][0] * k, kStar[0][1] * k);
    for (const auto& p : kStar) {
        cairo_line_to(cr, p[0] * k, p[1] * k);
    }
    cairo_close_path(cr);
    // The outer circle reaches -10 * k, just past the tip at -9.5 * k, so the glow fades over the
    // whole star. The flash gets no outline.
    cairo_pattern_t* g = cairo_pattern_create_radial(-1.5 * k, 0, 0.3, -2 * k, 0, 8 * k);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.9, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.35, 1, 0.85, 0.3, 1);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.95, 0.45, 0.1, 0.85);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

}  // namespace

// Only the widths and the torso length depend on the style; limb lengths are the same for
// everyone. With no extra torso, the sole to the top of the bare skull measures 3 + 14 + 15 + 19 +
// 2 + 11 = 64 units.
BodyMetrics bodyMetrics(const SoldierStyle& s) {
    BodyMetrics m{};
    m.thigh = 15;
    m.shin = 14;
    m.torso = 19 + s.torsoExtra;
    m.neck = 2;
    m.headRadius = 5.5;
    m.legWidth = 5.6 * s.width;
    m.armWidth = 4.4 * s.width;
    m.torsoWidth = 12.5 * s.width;
    m.upperArm = 10;
    m.forearm = 10;
    m.ankleHeight = 3;
    return m;
}

// The boxes are worked out by hand from the drawing code, outlines included, and are not measured.
// The rest angle has to match how the part is drawn: limbs down, torso and head up, weapon and
// flash towards -x.
PartExtent partExtent(PartKind kind, const SoldierStyle& s) {
    const BodyMetrics m = bodyMetrics(s);
    const WeaponGeometry& w = weaponGeometry(s.weapon);
    switch (kind) {
        case PartKind::Thigh:
            return {0, -m.legWidth / 2 - 1, -m.legWidth / 2 - 1, m.legWidth / 2 + 1,
                    m.thigh + m.legWidth / 2 + 1};
        case PartKind::Shin:
            // The extra 5 at the front is for the boot. At leg width 5.6 the toe with its outline
            // reaches about -6.6, and the box begins at -7.8.
            return {0, -m.legWidth / 2 - 5, -m.legWidth / 2 - 1, m.legWidth / 2 + 2,
                    m.shin + m.ankleHeight + 1};
        case PartKind::Torso:
            // The back margin of 5.5 holds the backpack, which sticks out 4.2 before its outline,
            // and is kept even for a soldier without one.
            return {180, -m.torsoWidth / 2 - 2.5, -m.torso - 2.5, m.torsoWidth / 2 + 5.5, 3};
        case PartKind::Head:
            // The margins must suit the largest headgear: the peaked cap reaches 4.4 in front of
            // the skull and 3.2 above it, the boonie brim 4.2 behind.
            return {180, -m.headRadius - 6, -(m.neck + 2 * m.headRadius + 5), m.headRadius + 6, 3};
        case PartKind::UpperArm:
            return {0, -m.armWidth / 2 - 1, -m.armWidth / 2 - 1, m.armWidth / 2 + 1,
                    m.upperArm + m.armWidth / 2 + 1};
        case PartKind::Forearm:
            return {0, -3.2, -m.armWidth / 2 - 1, 3.2, m.forearm + 3.2};
        case PartKind::Weapon:
            // Length comes from weaponGeometry but the pieces come from the tables in this file,
            // so a barrel or stock changed there has to stay within 1.5 of muzzle and butt. The
            // height is fixed and must hold the tallest piece, now -5.2 to 7.5.
            return {90, -w.muzzle - 1.5, -6, w.butt + 1.5, 9};
        case PartKind::Flash:
            // Only the length follows the flash size. The fixed height still holds the largest
            // star, whose side points reach 4.2 * 1.3 = 5.46.
            return {90, -10 * flashSize(s.weapon) - 1, -6, 1.5, 6};
    }
    return {0, -1, -1, 1, 1};
}

// The caller places, turns and scales the context beforehand, since nothing here moves the origin
// for the part as a whole.
void drawPart(cairo_t* cr, PartKind kind, const SoldierStyle& s, bool far) {
    const BodyMetrics m = bodyMetrics(s);
    // Reaches only the leg and arm parts; torso, head, weapon and flash look the same whatever far
    // is.
    const double f = far ? 0.72 : 1.0;
    // With cairo's default mitred joins, sharp corners such as the nose and cap peaks would grow
    // spikes past their outlines.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    switch (kind) {
        case PartKind::Thigh:
            drawLimb(cr, shade(s.trousers, f), m.legWidth, m.thigh);
            break;
        case PartKind::Shin:
            drawShin(cr, s, m, f);
            break;
        case PartKind::Torso:
            drawTorso(cr, s, m);
            break;
        case PartKind::Head:
            drawHead(cr, s, m);
            break;
        case PartKind::UpperArm:
            drawArm(cr, s, m, false, f);
            break;
        case PartKind::Forearm:
            drawArm(cr, s, m, true, f);
            break;
        case PartKind::Weapon:
            drawWeapon(cr, s);
            break;
        case PartKind::Flash:
            drawFlash(cr, s);
            break;
    }
}

}  // namespace assetgen
