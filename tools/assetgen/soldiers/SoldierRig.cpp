/*
 * Turns a pose into a frame by forward kinematics. frame() snaps the angles, chains the joints
 * from the hip outwards, solves the arms by two-bone reach when the weapon is held, and calls
 * place() for each body part, which asks the atlas for a tile and grows the frame's bounds.
 * Collision boxes are then built from the same joints, and a final shift sets the figure on the
 * ground. The order of the place() calls matters, since elements are painted in list order, back
 * to front.
 */
#include "soldiers/SoldierRig.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Angles snap to this step so that near-identical poses share their tiles.
constexpr int kAngleStep = 2;

struct Vec {
    double x, y;
    Vec operator+(Vec o) const { return {x + o.x, y + o.y}; }
    Vec operator-(Vec o) const { return {x - o.x, y - o.y}; }
    Vec operator*(double k) const { return {x * k, y * k}; }
};

// Rounds to the nearest step and wraps into 0 to 358, so equal directions give equal tile angles:
// -5 becomes -6 and then 354, and 359.5 becomes 360 and then 0.
int snapAngle(double deg) {
    int a = static_cast<int>(std::lround(deg / kAngleStep)) * kAngleStep;
    a %= 360;
    return a < 0 ? a + 360 : a;
}

// A unit vector with y down: 0 gives (0, 1), 90 gives (-1, 0) and 180 gives (0, -1). directionOf
// is its inverse, with results from -180 to 180.
Vec along(double deg) {
    const double r = deg * kPi / 180.0;
    return {-std::sin(r), std::cos(r)};
}

double directionOf(Vec v) {
    return std::atan2(-v.x, v.y) * 180.0 / kPi;
}

// Two-bone reach from the shoulder to the hand with the elbow below the line between them.
void reach(Vec shoulder, Vec hand, double upper, double fore, double& upperDir, double& foreDir) {
    const Vec d = hand - shoulder;
    // The clamp keeps the three lengths a real triangle, so acos below stays in its domain and
    // dist never reaches zero. With bones of 10 and 8, a hand 25 away is treated as 17.99 away:
    // the arm points at it, nearly straight, and falls short.
    const double dist =
        std::clamp(std::hypot(d.x, d.y), std::abs(upper - fore) + 0.01, upper + fore - 0.01);
    const double base = std::atan2(d.y, d.x);
    // The law of cosines gives the angle at the shoulder between the upper arm and the line to the
    // hand.
    const double bend = std::acos((upper * upper + dist * dist - fore * fore) / (2 * upper * dist));
    Vec best{};
    for (double sign : {1.0, -1.0}) {
        const Vec elbow =
            shoulder + Vec{std::cos(base + sign * bend), std::sin(base + sign * bend)} * upper;
        // The first candidate is taken as it is; the second replaces it only when its elbow is
        // lower, which is a larger y.
        if (sign > 0 || elbow.y > best.y) {
            best = elbow;
        }
    }
    upperDir = directionOf(best - shoulder);
    foreDir = directionOf(hand - best);
}

// A box around the corners given in body units, in pixels.
Corners boxAround(double x0, double y0, double x1, double y1) {
    // Callers pass the smaller corner first. Rounding outwards makes the box cover the whole
    // shape: 3.2 to 5.1 becomes 3 to 6.
    x0 *= kFigureScale, y0 *= kFigureScale, x1 *= kFigureScale, y1 *= kFigureScale;
    Corners c{static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)),
              static_cast<int>(std::ceil(x1)), static_cast<int>(std::ceil(y1))};
    c.x2 = std::max(c.x2, c.x1 + 1);
    c.y2 = std::max(c.y2, c.y1 + 1);
    return c;
}

// Boxes along a limb from a to b of the given half width; slanted limbs get several smaller
// boxes so that the corners stay close to the drawing.
void segmentBoxes(std::vector<Corners>& out, Vec a, Vec b, double halfWidth) {
    const Vec d = b - a;
    const double len = std::hypot(d.x, d.y);
    const double slant = std::abs(d.x * d.y) / std::max(1e-6, len * len);  // 0 axis, 0.5 diagonal
    // A limb within about 8 degrees of an axis gets one box. A diagonal one of length 16 gets
    // ceil(16 / 7) = 3. A limb of no length has slant 0 and still gets one.
    const int pieces = slant < 0.15 ? 1 : std::max(2, static_cast<int>(std::ceil(len / 7)));
    for (int i = 0; i < pieces; ++i) {
        const Vec p = a + d * (static_cast<double>(i) / pieces);
        const Vec q = a + d * (static_cast<double>(i + 1) / pieces);
        out.push_back(boxAround(std::min(p.x, q.x) - halfWidth, std::min(p.y, q.y) - halfWidth,
                                std::max(p.x, q.x) + halfWidth, std::max(p.y, q.y) + halfWidth));
    }
}

}  // namespace

// Both arguments are kept by reference and must outlive the rig.
SoldierRig::SoldierRig(const SoldierStyle& style, TileAtlas& atlas)
    : style_(style), atlas_(atlas) {}

void SoldierRig::place(SpriteFrame& f, PartKind kind, double angle, double px, double py,
                       bool far) {
    const TileRef t = atlas_.tile(kind, snapAngle(angle), far);
    TileElement e;
    e.tile = t.index;
    // Subtracting the pivot puts the tile's pivot, not its corner, on the joint.
    e.x = static_cast<int>(std::lround(px * kFigureScale)) - t.pivotX;
    e.y = static_cast<int>(std::lround(py * kFigureScale)) - t.pivotY;
    const Corners r{e.x, e.y, e.x + atlas_.width(t.index), e.y + atlas_.height(t.index)};
    // The first tile sets the bounds outright, so that the values of a fresh frame don't widen
    // them.
    if (f.elements.empty()) {
        f.bounds = r;
    } else {
        f.bounds.unite(r);
    }
    f.elements.push_back(e);
}

SpriteFrame SoldierRig::frame(const Pose& p) {
    const BodyMetrics m = bodyMetrics(style_);
    const WeaponGeometry& w = weaponGeometry(style_.weapon);
    auto snapped = [](double a) { return static_cast<double>(snapAngle(a)); };

    // Joints are computed from the snapped angles, the ones the tiles are drawn at; with the raw
    // angles the limbs would drift apart at knees and elbows.
    const double farThigh = snapped(p.farThigh), farShin = snapped(p.farShin);
    const double nearThigh = snapped(p.nearThigh), nearShin = snapped(p.nearShin);
    const double torsoDir = snapped(180 - p.lean);
    const double headDir = snapped(180 - p.lean - p.headTilt);

    double hipY = p.hipY;
    if (std::isnan(hipY)) {
        auto drop = [&](double thigh, double shin) {
            return m.thigh * along(thigh).y + m.shin * along(shin).y;
        };
        // The leg that reaches further down decides the height, which puts its sole at y = 0.
        hipY = -m.ankleHeight - std::max(drop(farThigh, farShin), drop(nearThigh, nearShin));
    }
    const Vec hip{p.hipX, hipY};
    const Vec neck = hip + along(torsoDir) * m.torso;
    const Vec shoulder = neck - along(torsoDir) * 3.0;
    const Vec farKnee = hip + along(farThigh) * m.thigh;
    const Vec nearKnee = hip + along(nearThigh) * m.thigh;

    double weaponDir = 0;
    Vec grip{};
    switch (p.hold) {
        case Hold::Aim:
            weaponDir = 90 + p.weaponAngle;
            // Forward is -x, so a butt of 10 puts the grip 8 ahead of the shoulder and the stock's
            // end 2 behind it.
            grip = shoulder + Vec{2 - w.butt + p.gripX, -1.5 + p.gripY};
            break;
        case Hold::Port:
            weaponDir = 125 + p.weaponAngle;
            grip = shoulder + Vec{-4 + p.gripX, 10 + p.gripY};
            break;
        case Hold::Dropped:
            weaponDir = p.weaponAngle;
            grip = {p.gripX, p.gripY};
            break;
    }
    weaponDir = snapped(weaponDir);
    const Vec bore = along(weaponDir);
    const Vec below{bore.y, -bore.x};  // the weapon's underside direction

    double farUpper = p.farUpper, farFore = p.farFore, nearUpper = p.nearUpper,
           nearFore = p.nearFore;
    // The far hand goes to the trigger grip and the near hand to the fore grip; the pose's own arm
    // angles are overwritten.
    if (p.hold != Hold::Dropped) {
        reach(shoulder, grip + below * 2.5, m.upperArm, m.forearm, farUpper, farFore);
        reach(shoulder, grip + bore * w.foreGrip + below * 1.5, m.upperArm, m.forearm, nearUpper,
              nearFore);
    }
    farUpper = snapped(farUpper), farFore = snapped(farFore);
    nearUpper = snapped(nearUpper), nearFore = snapped(nearFore);

    SpriteFrame f;
    // A dropped weapon is placed first and lies behind the body; a held one comes after the head,
    // so that only the near arm and the flash cover it.
    if (p.hold == Hold::Dropped) {
        place(f, PartKind::Weapon, weaponDir, grip.x, grip.y, false);
    }
    const Vec farElbow = shoulder + along(farUpper) * m.upperArm;
    place(f, PartKind::UpperArm, farUpper, shoulder.x, shoulder.y, true);
    place(f, PartKind::Forearm, farFore, farElbow.x, farElbow.y, true);
    place(f, PartKind::Thigh, farThigh, hip.x, hip.y, true);
    place(f, PartKind::Shin, farShin, farKnee.x, farKnee.y, true);
    place(f, PartKind::Torso, torsoDir, hip.x, hip.y, false);
    place(f, PartKind::Thigh, nearThigh, hip.x, hip.y, false);
    place(f, PartKind::Shin, nearShin, nearKnee.x, nearKnee.y, false);
    place(f, PartKind::Head, headDir, neck.x, neck.y, false);
    if (p.hold != Hold::Dropped) {
        place(f, PartKind::Weapon, weaponDir, grip.x, grip.y, false);
    }
    const Vec nearElbow = shoulder + along(nearUpper) * m.upperArm;
    place(f, PartKind::UpperArm, nearUpper, shoulder.x, shoulder.y, false);
    place(f, PartKind::Forearm, nearFore, nearElbow.x, nearElbow.y, false);
    if (p.flash) {
        const Vec muzzle = grip + bore * w.muzzle;
        place(f, PartKind::Flash, weaponDir, muzzle.x, muzzle.y, false);
    }

    // Four head boxes (a cross that follows the round head, given twice), then the body.
    const double r = m.headRadius;
    const Vec head = neck + along(headDir) * (m.neck + r);
    const Corners wide = boxAround(head.x - r, head.y - r * 0.6, head.x + r, head.y + r * 0.6);
    const Corners tall =
        boxAround(head.x - r * 0.6, head.y - r - 0.5, head.x + r * 0.6, head.y + r);
    // Readers of the frame tell head from body by position, so these four must stay in front.
    f.boxes = {wide, tall, wide, tall};
    segmentBoxes(f.boxes, hip, neck, m.torsoWidth * 0.45);
    const Vec knees[2] = {farKnee, nearKnee};
    const double shins[2] = {farShin, nearShin};
    for (int leg = 0; leg < 2; ++leg) {
        segmentBoxes(f.boxes, hip, knees[leg], m.legWidth * 0.45);
        segmentBoxes(f.boxes, knees[leg], knees[leg] + along(shins[leg]) * m.shin,
                     m.legWidth * 0.45);
    }

    // Whatever the pose, its lowest drawn pixel rests on the ground line through the origin
    // (tiles keep one clear pixel below the drawing).
    const int lift = f.bounds.y2 - 1;
    for (TileElement& e : f.elements) {
        e.y -= lift;
    }
    for (Corners& c : f.boxes) {
        c.y1 -= lift, c.y2 -= lift;
    }
    f.bounds.y1 -= lift, f.bounds.y2 -= lift;
    return f;
}

}  // namespace assetgen
