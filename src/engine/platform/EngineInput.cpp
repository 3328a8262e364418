#include "engine/platform/EngineInput.h"

#include <vector>

#include "engine/base/Clock.h"
#include "engine/platform/InputBounds.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Accelerometer.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "engine/runtime/KeypadDispatcher.h"

namespace eng {

namespace {

using TouchHandler = void (GLView::*)(int, const int[], const float[], const float[]);

// A batch of touches held to the surface (InputBounds.h). Points are copied only when one is
// off the surface or not finite; a touch whose point is not finite is left out.
class BoundedTouches {
public:
    BoundedTouches(int count, const int ids[], const float xs[], const float ys[])
        : count_(count), ids_(ids), xs_(xs), ys_(ys) {
        const Size surface = GLView::instance()->frameSize();
        for (int i = 0; i < count; ++i) {
            float x = xs[i], y = ys[i];
            if (boundTouchPoint(x, y, surface.width, surface.height) && x == xs[i] && y == ys[i])
                continue;
            copy(surface);
            return;
        }
    }

    // Hands the kept touches to `handler`; those without a place go to `lost`, when given.
    void deliver(TouchHandler handler, TouchHandler lost = nullptr) const {
        GLView* view = GLView::instance();
        if (count_ > 0)
            (view->*handler)(count_, ids_, xs_, ys_);
        if (lost != nullptr && !lostIds_.empty()) {
            // Nothing is under a touch that has no place: it ends at the surface's corner.
            const std::vector<float> zero(lostIds_.size(), 0.0f);
            (view->*lost)(static_cast<int>(lostIds_.size()), lostIds_.data(), zero.data(),
                          zero.data());
        }
    }

private:
    void copy(const Size& surface) {
        for (int i = 0; i < count_; ++i) {
            float x = xs_[i], y = ys_[i];
            if (boundTouchPoint(x, y, surface.width, surface.height)) {
                keptIds_.push_back(ids_[i]);
                keptXs_.push_back(x);
                keptYs_.push_back(y);
            } else {
                lostIds_.push_back(ids_[i]);
            }
        }
        count_ = static_cast<int>(keptIds_.size());
        ids_ = keptIds_.data();
        xs_ = keptXs_.data();
        ys_ = keptYs_.data();
    }

    int count_;
    const int* ids_;
    const float* xs_;
    const float* ys_;
    std::vector<int> keptIds_, lostIds_;
    std::vector<float> keptXs_, keptYs_;
};

}  // namespace

void EngineInput::touchesBegan(int count, const int ids[], const float xs[], const float ys[]) {
    BoundedTouches(count, ids, xs, ys).deliver(&GLView::handleTouchesBegin);
}

void EngineInput::touchesMoved(int count, const int ids[], const float xs[], const float ys[]) {
    BoundedTouches(count, ids, xs, ys).deliver(&GLView::handleTouchesMove);
}

void EngineInput::touchesEnded(int count, const int ids[], const float xs[], const float ys[]) {
    // A lifted touch without a place is taken away instead, so it is not left held and
    // activates nothing.
    BoundedTouches(count, ids, xs, ys)
        .deliver(&GLView::handleTouchesEnd, &GLView::handleTouchesCancel);
}

void EngineInput::touchesCancelled(int count, const int ids[], const float xs[], const float ys[]) {
    BoundedTouches(count, ids, xs, ys)
        .deliver(&GLView::handleTouchesCancel, &GLView::handleTouchesCancel);
}

void EngineInput::backKey() {
    Director::instance()->keypadDispatcher()->dispatchBackKey();
}

void EngineInput::acceleration(double x, double y, double z) {
    if (!boundTilt(x, y, z)) {
        ++droppedReadings_;
        return;
    }
    ++accelerations_;
    Acceleration a;
    a.x = x;
    a.y = y;
    a.z = z;
    a.timestamp = Clock::instance()->seconds();
    Director::instance()->accelerometer()->dispatch(a);
}

void EngineInput::enterBackground() {
    if (Application* app = Application::instance())
        app->onBackground();
}

void EngineInput::enterForeground() {
    if (Application* app = Application::instance())
        app->onForeground();
}

void EngineInput::surfaceResized(int width, int height) {
    GLView::instance()->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    Renderer::instance()->setSurfaceSize(width, height);
}

}  // namespace eng
