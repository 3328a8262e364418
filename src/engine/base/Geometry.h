#pragma once

namespace eng {

// A point or vector in points (design space unless said otherwise).
struct Point {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Point() = default;
    constexpr Point(float px, float py) : x(px), y(py) {}

    constexpr Point operator+(const Point& o) const { return {x + o.x, y + o.y}; }
    constexpr Point operator-(const Point& o) const { return {x - o.x, y - o.y}; }
    constexpr Point operator-() const { return {-x, -y}; }
    constexpr Point operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Point& o) const = default;

    // Length of the vector.
    float length() const;
    // Distance to another point.
    float distance(const Point& o) const { return (*this - o).length(); }
};

// A width and height in points.
struct Size {
    float width = 0.0f;
    float height = 0.0f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size& o) const = default;
};

// An axis-aligned rectangle: lower-left origin and size.
struct Rect {
    Point origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Point& o, const Size& s) : origin(o), size(s) {}
    constexpr bool operator==(const Rect& o) const = default;

    constexpr float minX() const { return origin.x; }
    constexpr float maxX() const { return origin.x + size.width; }
    constexpr float midX() const { return origin.x + size.width * 0.5f; }
    constexpr float minY() const { return origin.y; }
    constexpr float maxY() const { return origin.y + size.height; }
    constexpr float midY() const { return origin.y + size.height * 0.5f; }

    // Whether the point lies inside; points on the edges count as inside.
    constexpr bool containsPoint(const Point& p) const {
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    // Whether the two rectangles overlap; rectangles that only touch at an edge do not.
    constexpr bool intersectsRect(const Rect& o) const {
        return !(maxX() <= o.minX() || o.maxX() <= minX() || maxY() <= o.minY() ||
                 o.maxY() <= minY());
    }
    // The overlapping part of the two rectangles (zero size when they do not overlap).
    Rect intersection(const Rect& o) const;
    // The smallest rectangle holding both.
    Rect unionWith(const Rect& o) const;
};

// A 4x4 matrix in column-major order (m[col * 4 + row]), as GL expects. Default: identity.
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    // The identity matrix.
    static Mat4 identity() { return Mat4{}; }
    // A translation.
    static Mat4 translation(float x, float y, float z = 0.0f);
    // A scaling.
    static Mat4 scaling(float x, float y, float z = 1.0f);
    // A rotation in the x-y plane by `degrees`, clockwise positive (y up).
    static Mat4 rotationZ(float degrees);

    // The product this * o (o applied first).
    Mat4 operator*(const Mat4& o) const;
    bool operator==(const Mat4& o) const;
    // The point transformed by this matrix (z = 0, w = 1).
    Point transformPoint(const Point& p) const;
    // The axis-aligned bounds of the transformed rectangle.
    Rect transformRect(const Rect& r) const;
    // The inverse (identity when the matrix is singular).
    Mat4 inverse() const;
};

}  // namespace eng
