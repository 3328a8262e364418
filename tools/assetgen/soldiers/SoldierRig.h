// A soldier's skeleton: a pose of joint angles becomes one frame of placed tiles and
// collision boxes. Directions in degrees: 0 points down, 90 forward (-x), 180 up.
#pragma once

#include <cmath>

#include "soldiers/SpriteFile.h"
#include "soldiers/TileAtlas.h"

namespace assetgen {

enum class Hold {
    Aim,      // butt at the shoulder, bore level
    Port,     // across the body, muzzle up and forward
    Dropped,  // let go: the weapon lies where the pose puts it, the arms are posed freely
};

constexpr double kOnFeet = NAN;  // hipY: stand the hip over the lower foot

struct Pose {
    double hipX = 0, hipY = kOnFeet;  // the hip joint, relative to the origin (y down)
    double lean = 0;                  // torso lean, forward positive
    double headTilt = 0;              // head against the torso, forward positive
    double farThigh = 0, farShin = 0, nearThigh = 0, nearShin = 0;  // directions
    Hold hold = Hold::Port;
    // Aim / Port: nudges of the grip and of the bore direction from the hold's own;
    // Dropped: the grip's position from the origin and the bore direction.
    double gripX = 0, gripY = 0, weaponAngle = 0;
    double farUpper = 0, farFore = 0, nearUpper = 0, nearFore = 0;  // arms, Dropped only
    bool flash = false;
};

class SoldierRig {
public:
    SoldierRig(const SoldierStyle& style, TileAtlas& atlas);

    SpriteFrame frame(const Pose& pose);

private:
    void place(SpriteFrame& f, PartKind kind, double angle, double px, double py, bool far);

    const SoldierStyle& style_;
    TileAtlas& atlas_;
};

}  // namespace assetgen
