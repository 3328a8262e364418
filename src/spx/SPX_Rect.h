#pragma once

#include "engine/base/Geometry.h"

// Four floats that most operations read as two corners (x1, y1) and (x2, y2); the collision
// path keeps an origin and a size in them instead (x, y, width, height), which is what the
// constructor from an engine rectangle, Translate and getIRect assume.
class SPX_Rect {
public:
    // All four zero.
    SPX_Rect() = default;
    // Corners (a, b) and (c, d), as SetRect.
    SPX_Rect(float a, float b, float c, float d) : x1(a), y1(b), x2(c), y2(d) {}
    // Origin and size of the rectangle in x1, y1, x2, y2; null leaves all four zero.
    explicit SPX_Rect(const eng::Rect* rect);

    // Sets the four fields.
    void SetRect(float a, float b, float c, float d);
    // Corners from an origin and a size.
    void SetRect2(float x, float y, float w, float h);

    // The smaller x of the corners.
    float GetX() const;
    // The smaller y of the corners.
    float GetY() const;
    // |x2 - x1|.
    float GetWidth() const;
    // |y2 - y1|.
    float GetHeight() const;
    // The fields.
    float GetX1() const { return x1; }
    float GetY1() const { return y1; }
    float GetX2() const { return x2; }
    float GetY2() const { return y2; }

    // True when other is not null and all four fields are equal.
    bool Equals(const SPX_Rect* other) const;
    // True when the rectangle has no width or no height.
    bool IsEmpty() const;

    // Moves the origin: x1 += tx; y1 = ty - y1 (y flips from picture to parent space).
    void Translate(float tx, float ty);
    // Multiplies the x fields by sx and the y fields by sy.
    void Scale(float sx, float sy);
    // Applies a transform code to an origin-and-size rectangle, bit by bit: 2 mirrors x,
    // 1 mirrors y, 4 exchanges the axes.
    void Transform(int flags);
    // Orders the corners so that x1 <= x2 and y1 <= y2.
    void Normalize();
    // Rotation is not supported by an axis-aligned rectangle: nothing changes.
    void SetRotation(float degrees);

    // True when the rectangle with corners (a, b) and (c, d) overlaps or touches this one.
    bool IntersectTest(float a, float b, float c, float d) const;
    // As above with other's corners; false for null.
    bool IntersectTest(const SPX_Rect* other) const;

    // The engine rectangle with origin (x1, y1) and size (x2, y2).
    eng::Rect getIRect() const;

    float x1 = 0.0f;
    float y1 = 0.0f;
    float x2 = 0.0f;
    float y2 = 0.0f;
};
