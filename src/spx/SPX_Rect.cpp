/*
 * Rectangle arithmetic on four floats that are read either as two corners or as an origin and a
 * size. Nothing records which reading applies, so the caller has to keep track and convert, for
 * instance with SetRect2, before using a corner operation such as IntersectTest.
 */
#include "spx/SPX_Rect.h"

#include <algorithm>
#include <cmath>
#include <utility>

SPX_Rect::SPX_Rect(const eng::Rect* rect) {
    if (rect != nullptr) {
        x1 = rect->origin.x;
        y1 = rect->origin.y;
        x2 = rect->size.width;
        y2 = rect->size.height;
    }
}

void SPX_Rect::SetRect(float a, float b, float c, float d) {
    x1 = a;
    y1 = b;
    x2 = c;
    y2 = d;
}

void SPX_Rect::SetRect2(float x, float y, float w, float h) {
    // Origin (10, 20) and size 32 by 16 become corners (10, 20) and (42, 36).
    SetRect(x, y, x + w, y + h);
}

float SPX_Rect::GetX() const {
    return std::min(x1, x2);
}

float SPX_Rect::GetY() const {
    return std::min(y1, y2);
}

float SPX_Rect::GetWidth() const {
    return std::fabs(x2 - x1);
}

float SPX_Rect::GetHeight() const {
    return std::fabs(y2 - y1);
}

bool SPX_Rect::Equals(const SPX_Rect* other) const {
    return other != nullptr && x1 == other->x1 && y1 == other->y1 && x2 == other->x2 &&
           y2 == other->y2;
}

bool SPX_Rect::IsEmpty() const {
    return x1 == x2 || y1 == y2;
}

void SPX_Rect::Translate(float tx, float ty) {
    x1 += tx;
    // Only the origin moves, as x2 and y2 hold a size here. With ty 100, a y1 of 52 becomes 48.
    y1 = ty - y1;
}

void SPX_Rect::Scale(float sx, float sy) {
    x1 *= sx;
    x2 *= sx;
    y1 *= sy;
    y2 *= sy;
}

void SPX_Rect::Transform(int flags) {
    if (flags & 2) {
        // The span from x1 to x1 + x2 is mirrored about zero and its new left edge stored: 10 with
        // width 32 gives -42.
        x1 = -x1 - x2;
    }
    if (flags & 1) {
        y1 = -y1;
    }
    // The exchange comes after the mirrors, so those act on the axes as they were before it.
    if (flags & 4) {
        std::swap(x1, y1);
        std::swap(x2, y2);
    }
}

void SPX_Rect::Normalize() {
    if (x1 > x2) {
        std::swap(x1, x2);
    }
    if (y1 > y2) {
        std::swap(y1, y2);
    }
}

void SPX_Rect::SetRotation(float) {}

bool SPX_Rect::IntersectTest(float a, float b, float c, float d) const {
    const auto [xmin, xmax] = std::minmax(x1, x2);
    const auto [ymin, ymax] = std::minmax(y1, y2);
    const auto [axmin, axmax] = std::minmax(a, c);
    const auto [aymin, aymax] = std::minmax(b, d);
    // The comparisons are strict, so spans 0 to 10 and 10 to 20 count as touching.
    return !(aymax < ymin || aymin > ymax || axmax < xmin || axmin > xmax);
}

bool SPX_Rect::IntersectTest(const SPX_Rect* other) const {
    return other != nullptr && IntersectTest(other->x1, other->y1, other->x2, other->y2);
}

eng::Rect SPX_Rect::getIRect() const {
    return eng::Rect(x1, y1, x2, y2);
}
