#include "soldiers/SoldierPoses.h"

#include <iterator>

namespace assetgen {

namespace {

// Standing: feet a little apart. Crouching: kneeling on the far knee, near foot planted.
constexpr Pose kStand{.farThigh = -6, .farShin = -4, .nearThigh = 6, .nearShin = 3};
// The kneel sits low and keeps the head close above the hip: a kneeling soldier on the
// highest points must still show his head below the scope's upper limit.
constexpr Pose kKneel{.hipX = 6,
                      .hipY = -7,
                      .lean = 28,
                      .farThigh = 76,
                      .farShin = -100,
                      .nearThigh = 100,
                      .nearShin = 46};

Pose aiming(Pose p, double lean) {
    p.lean = lean;
    p.headTilt = 14;
    p.hold = Hold::Aim;
    return p;
}

// A two-step firing loop: the flash and recoil on the even step, the recovery on the odd one,
// whose extra time sets the weapon's rate of fire.
std::vector<PoseStep> firing(const Pose& aim, int holdMs) {
    Pose shot = aim;
    shot.flash = true;
    shot.gripX = 1.5;
    shot.lean -= 2;
    shot.weaponAngle = 4;
    return {{shot, 0}, {aim, holdMs}};
}

std::vector<PoseStep> breathing(const Pose& base, int delayMs) {
    std::vector<PoseStep> steps;
    constexpr double kRise[] = {0, 0.6, 1.2, 0.6};
    for (double r : kRise) {
        Pose p = base;
        p.lean += r * 1.5;
        p.gripY += r;
        steps.push_back({p, delayMs});
    }
    return steps;
}

std::vector<PoseStep> walking() {
    // Thigh direction and knee bend through one stride; the far leg runs half a stride behind.
    constexpr double kThigh[] = {25, 15, 0, -15, -25, -10, 10, 22};
    constexpr double kBend[] = {2, 6, 4, 4, 10, 40, 45, 20};
    constexpr int n = static_cast<int>(std::size(kThigh));
    std::vector<PoseStep> steps;
    for (int i = 0; i < n; ++i) {
        const int j = (i + n / 2) % n;
        Pose p;
        p.lean = 5;
        p.nearThigh = kThigh[i];
        p.nearShin = kThigh[i] - kBend[i];
        p.farThigh = kThigh[j];
        p.farShin = kThigh[j] - kBend[j];
        p.gripY = (i % 4 == 2) ? -0.8 : 0;
        steps.push_back({p, 0});
    }
    return steps;
}

// Arms let go of the weapon while falling; directions of upper arm and forearm.
Pose dropped(Pose p, double gx, double gy, double weaponDir, double farUpper, double farFore,
             double nearUpper, double nearFore) {
    p.hold = Hold::Dropped;
    p.gripX = gx, p.gripY = gy, p.weaponAngle = weaponDir;
    p.farUpper = farUpper, p.farFore = farFore, p.nearUpper = nearUpper, p.nearFore = nearFore;
    return p;
}

Pose body(double hipX, double hipY, double lean, double headTilt, double farThigh, double farShin,
          double nearThigh, double nearShin) {
    return {.hipX = hipX,
            .hipY = hipY,
            .lean = lean,
            .headTilt = headTilt,
            .farThigh = farThigh,
            .farShin = farShin,
            .nearThigh = nearThigh,
            .nearShin = nearShin};
}

// Thrown backwards by the hit, knees giving way, down on the back; the arms fly forward as
// the weapon is let go and end beside the body.
std::vector<PoseStep> standingDeath() {
    Pose hit = kStand;
    hit.lean = -12, hit.headTilt = -20, hit.hipX = 1, hit.weaponAngle = 20;
    return {
        {hit, 40},
        {dropped(body(2, kOnFeet, -25, -25, 18, -12, 28, -8), -14, -40, 150, 100, 122, 86, 108),
         60},
        {dropped(body(5, -21, -48, -15, 40, 0, 52, 10), -18, -20, 205, 125, 150, 112, 138), 60},
        {dropped(body(7, -12, -72, -5, 68, 25, 62, 35), -20, -9, 110, 150, 172, 140, 160), 70},
        {dropped(body(6, -6, -88, -4, 86, 78, 82, 86), -21, -7, 90, 95, 92, 82, 88), 550},
    };
}

// From the knee over onto the back: the kneeling leg folds, the front knee stays up.
std::vector<PoseStep> crouchingDeath() {
    Pose hit = kKneel;
    hit.lean = -8, hit.headTilt = -20, hit.weaponAngle = 20;
    return {
        {hit, 40},
        {dropped(body(5, -12, -36, -20, 45, -95, 82, 22), -16, -24, 140, 100, 122, 88, 110), 60},
        {dropped(body(8, -9, -64, -8, 62, -60, 100, 40), -19, -9, 100, 140, 165, 128, 150), 70},
        {dropped(body(6, -6, -88, -4, 116, 56, 106, 62), -21, -7, 90, 95, 92, 82, 88), 550},
    };
}

}  // namespace

std::vector<PosedAction> soldierActions(const SoldierStyle& style) {
    const int holdMs = weaponGeometry(style.weapon).fireHoldMs;
    Pose kneelPort = kKneel;
    kneelPort.gripY = -1;
    return {
        {"stand_idle", breathing(kStand, 240)},
        {"stand_fire", firing(aiming(kStand, 5), holdMs)},
        {"stand_walk", walking()},
        {"stand_die", standingDeath()},
        {"crouch_idle", breathing(kneelPort, 300)},
        {"crouch_fire", firing(aiming(kKneel, 28), holdMs)},
        {"crouch_die", crouchingDeath()},
    };
}

}  // namespace assetgen
