// The transform tables against the linear maps they stand for, and the rectangle class.
#include <gtest/gtest.h>

#include <array>

#include "spx/SPX_Rect.h"
#include "spx/SPX_Transform.h"

namespace {

// The map of each code on picture coordinates, as a 2 x 2 matrix (row-major: x' = a x + b y,
// y' = c x + d y).
using M2 = std::array<int, 4>;
// Checks the transform and rotation tables by matrix arithmetic, then the corner, transform and
// intersection rules of SPX_Rect. Row n here is the map for transform code n: codes 0 to 3 keep
// the axes and 4 to 7 swap them. The composition test multiplies these rows with product and looks
// for the row that SPX_GetTransform names, so their order must stay as it is.
constexpr M2 kMaps[8] = {
    {1, 0, 0, 1}, {1, 0, 0, -1}, {-1, 0, 0, 1}, {-1, 0, 0, -1},
    {0, 1, 1, 0}, {0, -1, 1, 0}, {0, 1, -1, 0}, {0, -1, -1, 0},
};

M2 product(const M2& p, const M2& q) {  // p after q
    return {p[0] * q[0] + p[1] * q[2], p[0] * q[1] + p[1] * q[3], p[2] * q[0] + p[3] * q[2],
            p[2] * q[1] + p[3] * q[3]};
}

TEST(TransformTables, ComposeAsTheMapsDo) {
    for (int a = 0; a < 8; ++a) {
        for (int b = 0; b < 8; ++b) {
            SPX_Transform out = -1;
            ASSERT_EQ(SPX_GetTransform(a, b, out), 0);
            ASSERT_TRUE(out >= 0 && out < 8);
            // The map applied first stands on the right of the product, hence b before a.
            EXPECT_EQ(kMaps[out], product(kMaps[b], kMaps[a])) << a << " then " << b;
        }
    }
    // Order matters: 4 then 1 swaps the axes and then negates y, giving {0, 1, -1, 0}, code 6; the
    // other way round gives {0, -1, 1, 0}, code 5.
    SPX_Transform out = -1;
    SPX_GetTransform(4, 1, out);
    EXPECT_EQ(out, 6);
    SPX_GetTransform(1, 4, out);
    EXPECT_EQ(out, 5);
}

TEST(TransformTables, RotateIsComposeWithTheNamedOperation) {
    // The transform code equal to each rotate operation, by index: 6 and 5 are the two quarter
    // turns, 2 negates x and 1 negates y.
    const int operand[4] = {6, 5, 2, 1};
    for (int t = 0; t < 8; ++t) {
        for (int op = 0; op < 4; ++op) {
            SPX_Transform rotated = -1, composed = -1;
            ASSERT_EQ(SPX_GetRotate(t, op, rotated), 0);
            SPX_GetTransform(t, operand[op], composed);
            EXPECT_EQ(rotated, composed) << t << " op " << op;
        }
        SPX_Transform r = t;
        for (int i = 0; i < 4; ++i) {
            SPX_GetRotate(r, SPX_ROTATE_CLOCKWISE, r);
        }
        EXPECT_EQ(r, t);
    }
}

TEST(TransformTables, OutOfRangeLeavesTheResultAlone) {
    SPX_Transform out = 42;
    EXPECT_EQ(SPX_GetTransform(8, 0, out), 4);
    EXPECT_EQ(SPX_GetTransform(0, -1, out), 4);
    EXPECT_EQ(SPX_GetRotate(0, 4, out), 4);
    EXPECT_EQ(SPX_GetRotate(-1, 0, out), 4);
    EXPECT_EQ(out, 42);
}

void expectFields(const SPX_Rect& r, float x1, float y1, float x2, float y2) {
    EXPECT_FLOAT_EQ(r.x1, x1);
    EXPECT_FLOAT_EQ(r.y1, y1);
    EXPECT_FLOAT_EQ(r.x2, x2);
    EXPECT_FLOAT_EQ(r.y2, y2);
}

TEST(Rect, CornersAndSizes) {
    SPX_Rect r;
    expectFields(r, 0, 0, 0, 0);
    EXPECT_TRUE(r.IsEmpty());
    r.SetRect2(10, 20, 30, 40);
    EXPECT_FLOAT_EQ(r.GetWidth(), 30);
    EXPECT_FLOAT_EQ(r.GetHeight(), 40);
    EXPECT_FLOAT_EQ(r.GetX2(), 40);
    EXPECT_FLOAT_EQ(r.GetY2(), 60);
    // SetRect takes two corners where SetRect2 takes a position and a size. With x running from 8
    // to 2, GetX still gives the smaller 2 and GetWidth a positive 6; Normalize then stores the
    // corners in order.
    r.SetRect(8, 9, 2, 3);
    EXPECT_FLOAT_EQ(r.GetX(), 2);
    EXPECT_FLOAT_EQ(r.GetY(), 3);
    EXPECT_FLOAT_EQ(r.GetWidth(), 6);
    r.Normalize();
    expectFields(r, 2, 3, 8, 9);

    const eng::Rect engine(1, 2, 3, 4);
    expectFields(SPX_Rect(&engine), 1, 2, 3, 4);
    expectFields(SPX_Rect(static_cast<const eng::Rect*>(nullptr)), 0, 0, 0, 0);
    EXPECT_EQ(SPX_Rect(&engine).getIRect(), engine);

    EXPECT_TRUE(r.Equals(&r));
    const SPX_Rect other(2, 3, 8, 10);
    EXPECT_FALSE(r.Equals(&other));
    EXPECT_FALSE(r.Equals(nullptr));
    EXPECT_TRUE(SPX_Rect(1, 1, 1, 5).IsEmpty());
    r.SetRotation(90);
    expectFields(r, 2, 3, 8, 9);
}

TEST(Rect, Operations) {
    SPX_Rect r(2, 5, 4, 6);
    r.Transform(3);
    expectFields(r, -6, -5, 4, 6);
    r = SPX_Rect(2, 5, 4, 6);
    r.Transform(4);
    expectFields(r, 5, 2, 6, 4);
    r.Transform(0);
    expectFields(r, 5, 2, 6, 4);
    // Each field is multiplied by its axis factor without reordering, so the y values 2 and 4
    // become -6 and -12.
    r.Scale(2, -3);
    expectFields(r, 10, -6, 12, -12);
    r.Translate(100, 50);
    expectFields(r, 110, 56, 12, -12);
}

TEST(Rect, IntersectionIncludesTouching) {
    const SPX_Rect r(20, 20, 10, 10);  // corners in any order
    // r spans 10 to 20 on both axes, so sharing just the corner point (10, 10) counts.
    EXPECT_TRUE(r.IntersectTest(0, 0, 10, 10));
    EXPECT_FALSE(SPX_Rect(10.5f, 10, 20, 20).IntersectTest(0, 0, 10, 10));
    EXPECT_TRUE(r.IntersectTest(15, 30, 25, 0));
    // These four miss on one side each: past 20 in x, past 20 in y, short of 10 in x, short of 10
    // in y.
    EXPECT_FALSE(r.IntersectTest(21, 0, 30, 30));
    EXPECT_FALSE(r.IntersectTest(0, 21, 30, 30));
    EXPECT_FALSE(r.IntersectTest(0, 0, 9, 30));
    EXPECT_FALSE(r.IntersectTest(0, 0, 30, 9.9f));
    const SPX_Rect inside(12, 12, 13, 13);
    EXPECT_TRUE(r.IntersectTest(&inside));
    EXPECT_FALSE(r.IntersectTest(nullptr));
}

}  // namespace
