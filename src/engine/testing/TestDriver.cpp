/*
 * Runs the engine from test code: step() advances the director on virtual time, while the touch,
 * key and tilt calls pass input on at once, between ticks. Touch points arrive in design
 * coordinates and are converted to frame coordinates through the view first. A held tilt is only
 * stored until step() sends it.
 */
#include "engine/testing/TestDriver.h"

#include "engine/base/Clock.h"
#include "engine/platform/Tilt.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Accelerometer.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "engine/runtime/KeypadDispatcher.h"

namespace eng {

namespace {

// Falls back to the shared GLView while the director has no open view.
GLView* view() {
    GLView* v = Director::instance()->openGLView();
    return v ? v : GLView::instance();
}

}  // namespace

TestDriver::TestDriver() {
    Clock::instance()->setVirtual(true);
}

void TestDriver::step(int ticks) {
    // The engine may have been restarted since the driver was made, and a fresh clock is real.
    Clock::instance()->setVirtual(true);
    for (int i = 0; i < ticks; ++i) {
        if (held_)
            sendTilt(heldX_, heldY_);
        // The count carries over between step() calls: with drawEvery_ 3, two calls of step(2)
        // draw only the third tick. setDrawEvery() keeps the divisor at 1 or more.
        if (++stepped_ % static_cast<unsigned long long>(drawEvery_) == 0) {
            Director::instance()->tick();
        } else {
            Director::instance()->tickUndrawn();
        }
    }
}

void TestDriver::press(int id, float x, float y) {
    const Point p = view()->designToFrame({x, y});
    input_.touchesBegan(1, &id, &p.x, &p.y);
}

void TestDriver::move(int id, float x, float y) {
    const Point p = view()->designToFrame({x, y});
    input_.touchesMoved(1, &id, &p.x, &p.y);
}

void TestDriver::release(int id, float x, float y) {
    const Point p = view()->designToFrame({x, y});
    input_.touchesEnded(1, &id, &p.x, &p.y);
}

void TestDriver::cancel(int id, float x, float y) {
    const Point p = view()->designToFrame({x, y});
    input_.touchesCancelled(1, &id, &p.x, &p.y);
}

void TestDriver::tap(float x, float y, int id) {
    press(id, x, y);
    release(id, x, y);
}

void TestDriver::drag(const Point& from, const Point& to, int steps, int id) {
    press(id, from.x, from.y);
    // Starts at 1 because press() already covers `from`: 4 steps give t = 0.25, 0.5, 0.75, 1. With
    // steps 0 or below there are no moves, just press and release.
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        move(id, from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
    }
    release(id, to.x, to.y);
}

void TestDriver::back() {
    input_.backKey();
}

void TestDriver::tilt(float x, float y) {
    // Otherwise the next step() would send the held reading over this one.
    held_ = false;
    sendTilt(x, y);
}

void TestDriver::holdTilt(float x, float y) {
    // Sends nothing itself, so holdTilt(0, 0) ends the hold without a level reading going out.
    held_ = x != 0.0f || y != 0.0f;
    heldX_ = x;
    heldY_ = y;
}

void TestDriver::releaseTilt() {
    held_ = false;
}

void TestDriver::sendTilt(float x, float y) {
    input_.acceleration(x, y, faceUpGravityZ(x, y));
}

bool TestDriver::screenshot(const std::string& path) {
    return Renderer::instance()->saveScreenshot(path);
}

Scene* TestDriver::runningScene() const {
    return Director::instance()->runningScene();
}

}  // namespace eng
