#include "engine/platform/EngineInput.h"

#include "engine/base/Clock.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Accelerometer.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "engine/runtime/KeypadDispatcher.h"

namespace eng {

void EngineInput::touchesBegan(int count, const int ids[], const float xs[], const float ys[]) {
    GLView::instance()->handleTouchesBegin(count, ids, xs, ys);
}

void EngineInput::touchesMoved(int count, const int ids[], const float xs[], const float ys[]) {
    GLView::instance()->handleTouchesMove(count, ids, xs, ys);
}

void EngineInput::touchesEnded(int count, const int ids[], const float xs[], const float ys[]) {
    GLView::instance()->handleTouchesEnd(count, ids, xs, ys);
}

void EngineInput::touchesCancelled(int count, const int ids[], const float xs[], const float ys[]) {
    GLView::instance()->handleTouchesCancel(count, ids, xs, ys);
}

void EngineInput::backKey() {
    Director::instance()->keypadDispatcher()->dispatchBackKey();
}

void EngineInput::acceleration(double x, double y, double z) {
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
