#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/Geometry.h"

namespace eng {

// A stack of 4x4 column-major matrices, as the fixed-function pipeline had them. The renderer
// keeps two: the model-view stack (identity at the start of each frame, pushed by code that
// draws GL directly, e.g. with a node's worldTransform()) and the projection stack (the
// orthographic projection of the design space).
class MatrixStack {
public:
    // The running engine's model-view stack (its renderer's).
    static MatrixStack& modelView();
    // The running engine's projection stack.
    static MatrixStack& projection();
    // projection().top() * modelView().top(), what the programs' MVP uniform receives.
    static Mat4 modelViewProjection();
    // A column-major orthographic projection matrix.
    static Mat4 orthographic(float left, float right, float bottom, float top, float zNear,
                             float zFar);

    MatrixStack();
    // Duplicates the top matrix.
    void push();
    // Drops the top matrix; the last one is never dropped.
    void pop();
    // Replaces the top matrix.
    void load(const Mat4& m);
    // Replaces the top matrix with the identity.
    void loadIdentity();
    // top = top * m.
    void multiply(const Mat4& m);
    // top = top * translation(x, y, z).
    void translate(float x, float y, float z = 0.0f);
    // top = top * scaling(x, y, z).
    void scale(float x, float y, float z = 1.0f);
    // top = top * rotation of degrees about the z axis (clockwise positive, as node rotation).
    void rotateZ(float degrees);
    // The top matrix.
    const Mat4& top() const { return stack_.back(); }
    // Number of matrices on the stack (1 when nothing is pushed).
    size_t depth() const { return stack_.size(); }
    // Back to a single identity matrix.
    void reset();

private:
    std::vector<Mat4> stack_;
};

}  // namespace eng
