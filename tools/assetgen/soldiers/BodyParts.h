// The soldier's body parts, drawn with cairo in their rest orientation around a pivot (the
// joint they hang from). Every tile of a soldier picture is one part turned to one angle.
#pragma once

#include <cairo.h>

#include "soldiers/SoldierStyle.h"

namespace assetgen {

enum class PartKind { Thigh, Shin, Torso, Head, UpperArm, Forearm, Weapon, Flash };

// Picture pixels per unit of the body's measures and part drawings. A standing soldier is about
// 66 units, so about 80 pixels: tall enough that one standing on the map's bottom edge still
// raises his head into the band the scope can aim at, and kneeling ones near the top edge
// keep theirs low enough to be reached.
constexpr double kFigureScale = 1.2;

// Lengths and widths of one soldier's body, in units (see kFigureScale).
struct BodyMetrics {
    double thigh, shin;       // hip to knee, knee to ankle
    double torso;             // hip to neck
    double neck, headRadius;  // the head's centre is neck + headRadius beyond the neck joint
    double legWidth, armWidth, torsoWidth;
    double upperArm, forearm;  // shoulder to elbow, elbow to the middle of the hand
    double ankleHeight;        // ankle above the sole
};

BodyMetrics bodyMetrics(const SoldierStyle& style);

// Angles are directions in degrees: 0 points down, 90 forward (towards -x), 180 up.
struct PartExtent {
    double restAngle;       // the direction the part points when drawn unturned
    double x0, y0, x1, y1;  // box around the pivot that holds the unturned drawing
};

PartExtent partExtent(PartKind kind, const SoldierStyle& style);

// Draws the part unturned with its pivot at the user-space origin, in units. Far-side limbs are
// darker.
void drawPart(cairo_t* cr, PartKind kind, const SoldierStyle& style, bool far);

}  // namespace assetgen
