/*
 * Keeps a vector of matrices whose last element is the current transform. New transforms are
 * multiplied on the right, so the one applied last acts first on a vertex. The static accessors
 * reach the two stacks through the running engine's renderer and therefore need one to exist.
 */
#include "engine/render/MatrixStack.h"

#include "engine/render/Renderer.h"

namespace eng {

namespace {

Mat4 identity() {
    return Mat4::identity();
}

Mat4 product(const Mat4& a, const Mat4& b) {
    return a * b;
}

}  // namespace

MatrixStack& MatrixStack::modelView() {
    return Renderer::instance()->modelView();
}

MatrixStack& MatrixStack::projection() {
    return Renderer::instance()->projection();
}

Mat4 MatrixStack::modelViewProjection() {
    const Renderer* renderer = Renderer::instance();
    return product(renderer->projection().top(), renderer->modelView().top());
}

// Maps each range onto -1..1. With left 0 and right 800, m[0] is 0.0025 and m[12] is -1, so x =
// 400 lands on 0. An empty range, such as left equal to right, would divide by zero.
Mat4 MatrixStack::orthographic(float left, float right, float bottom, float top, float zNear,
                               float zFar) {
    Mat4 r = identity();
    r.m[0] = 2.0f / (right - left);
    r.m[5] = 2.0f / (top - bottom);
    r.m[10] = -2.0f / (zFar - zNear);
    r.m[12] = -(right + left) / (right - left);
    r.m[13] = -(top + bottom) / (top - bottom);
    r.m[14] = -(zFar + zNear) / (zFar - zNear);
    return r;
}

MatrixStack::MatrixStack() {
    stack_.push_back(identity());
}

void MatrixStack::push() {
    stack_.push_back(stack_.back());
}

void MatrixStack::pop() {
    // The other methods use back(), which is undefined on an empty vector.
    if (stack_.size() > 1)
        stack_.pop_back();
}

void MatrixStack::load(const Mat4& m) {
    stack_.back() = m;
}

void MatrixStack::loadIdentity() {
    stack_.back() = identity();
}

void MatrixStack::multiply(const Mat4& m) {
    stack_.back() = product(stack_.back(), m);
}

void MatrixStack::translate(float x, float y, float z) {
    multiply(Mat4::translation(x, y, z));
}

void MatrixStack::scale(float x, float y, float z) {
    multiply(Mat4::scaling(x, y, z));
}

void MatrixStack::rotateZ(float degrees) {
    multiply(Mat4::rotationZ(degrees));
}

void MatrixStack::reset() {
    stack_.clear();
    stack_.push_back(identity());
}

}  // namespace eng
