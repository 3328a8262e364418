/*
 * Runs a timed hand-over between two scenes while being a scene itself. create() captures both
 * scenes and a clear overlay, onEnter() stops the old scene and starts the new one, and update()
 * raises and lowers the overlay's opacity until finish() gives the new scene to the director.
 * visit() chooses the scene beneath the overlay from the same elapsed time. finished_ tells
 * onExit() whether the fade ran to its end or was cut short.
 */
#include "engine/scene/TransitionFade.h"

#include <algorithm>

#include "engine/base/Create.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/TouchDispatcher.h"

namespace eng {

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    if (scene == nullptr) {
        return nullptr;
    }
    TransitionFade* fade = createAutoreleased<TransitionFade>();
    if (fade == nullptr) {
        return nullptr;
    }
    fade->duration_ = std::max(0.0f, duration);
    fade->in_ = scene;
    // The director hands the old scene over to the transition without exiting it.
    Scene* running = Director::instance()->runningScene();
    // Fading to the scene that already runs leaves out_ null, so that scene is not exited and
    // cleaned up as the old one.
    if (running != scene) {
        fade->out_ = running;
    }
    fade->overlay_ = LayerColor::create(Color4B{color.r, color.g, color.b, 0});
    fade->addChild(fade->overlay_, 1);
    return fade;
}

TransitionFade::~TransitionFade() = default;

void TransitionFade::onEnter() {
    Scene::onEnter();
    if (out_ && out_->isRunning()) {
        out_->onExitTransitionDidStart();
        out_->onExit();
    }
    if (!in_->isRunning()) {
        in_->onEnter();
    }
    if (TouchDispatcher* touches = Director::instance()->touchDispatcher()) {
        // The earlier state is kept so that touches already off before the fade stay off after it.
        holdsTouches_ = touches->isDispatchEvents();
        touches->setDispatchEvents(false);
    }
    scheduleUpdate();
}

void TransitionFade::onExit() {
    if (holdsTouches_) {
        if (TouchDispatcher* touches = Director::instance()->touchDispatcher()) {
            touches->setDispatchEvents(true);
        }
        holdsTouches_ = false;
    }
    if (!finished_) {
        // Replaced before the end: neither scene goes on running.
        if (in_->isRunning()) {
            in_->onExit();
        }
        in_->cleanup();
        if (out_) {
            out_->cleanup();
        }
    }
    Scene::onExit();
}

void TransitionFade::update(float dt) {
    if (finished_) {
        return;
    }
    elapsed_ += dt;
    const double half = duration_ * 0.5;
    // The level climbs to 1 at the middle and falls back. With a duration of 0.4, elapsed times
    // 0.1 and 0.3 both give 0.5, which rounds to opacity 128.
    double level = 1.0;
    if (half > 0.0) {
        level = elapsed_ < half ? elapsed_ / half : 1.0 - (elapsed_ - half) / half;
    }
    // The small tolerance ends the fade on the intended tick when the summed steps fall a hair
    // short of the duration.
    if (elapsed_ + 1e-6 >= duration_) {
        level = 0.0;
    }
    overlay_->setOpacity(static_cast<std::uint8_t>(std::clamp(level, 0.0, 1.0) * 255.0 + 0.5));
    if (elapsed_ + 1e-6 >= duration_) {
        finish();
    }
}

void TransitionFade::finish() {
    // Set before the scene is replaced, so that an onExit() that follows does not stop the new
    // scene.
    finished_ = true;
    unscheduleUpdate();
    if (out_) {
        out_->cleanup();
        out_.reset();
    }
    in_->onEnterTransitionDidFinish();
    if (holdsTouches_) {
        if (TouchDispatcher* touches = Director::instance()->touchDispatcher()) {
            touches->setDispatchEvents(true);
        }
        holdsTouches_ = false;
    }
    // The director does not enter the new scene again: it already runs.
    Director::instance()->replaceScene(in_.get());
}

void TransitionFade::visit(const Mat4& parentToWorld) {
    const bool firstHalf = !finished_ && elapsed_ < duration_ * 0.5;
    // Without an old scene the first half shows only the overlay.
    Scene* shown = firstHalf && out_ ? out_.get() : (firstHalf ? nullptr : in_.get());
    if (shown != nullptr) {
        shown->visit(parentToWorld);
    }
    Scene::visit(parentToWorld);
}

}  // namespace eng
