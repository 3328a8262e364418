#include "engine/runtime/Director.h"

#include <cmath>
#include <utility>

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/resources/TextureCache.h"
#include "engine/runtime/Accelerometer.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/FrameRenderer.h"
#include "engine/runtime/GLView.h"
#include "engine/runtime/KeypadDispatcher.h"
#include "engine/runtime/Scheduler.h"
#include "engine/runtime/TouchDispatcher.h"
#include "engine/scene/Scene.h"

namespace eng {

namespace {
// Real time within this of a whole tick counts as the tick (frame timers jitter).
constexpr double kStepEpsilon = 1e-6;
}  // namespace

Director* Director::instance() {
    return Engine::instance()->director();
}

Director::Director() {
    createServices();
}

Director::~Director() {
    if (running_ || next_)
        purge();
    touchDispatcher_->removeAllDelegates();
    keypadDispatcher_->removeAllDelegates();
    accelerometer_->removeAllDelegates();
    actionManager_->removeAllActions();
    // Emptied before the action manager is released, because the update registered in
    // createServices() holds a raw pointer to it.
    scheduler_->unscheduleAll();
    AutoreleasePool::instance()->drain();
    std::exchange(actionManager_, nullptr)->release();
}

void Director::createServices() {
    scheduler_ = std::make_unique<Scheduler>();
    actionManager_ = ActionManager::createOwned();
    ActionManager* actions = actionManager_;
    // Actions run before every other update of the tick.
    scheduler_->scheduleUpdate(
        actions, [actions](float dt) { actions->update(dt); }, kPrioritySystem, false);
    touchDispatcher_ = std::make_unique<TouchDispatcher>();
    keypadDispatcher_ = std::make_unique<KeypadDispatcher>();
    accelerometer_ = std::make_unique<Accelerometer>();
}

// --- scenes ---------------------------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        warnMisuse("runWithScene: null scene ignored");
        return;
    }
    if (running_ || next_)
        warnMisuse("runWithScene: a scene is already running; replacing it");
    replaceScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        warnMisuse("replaceScene: null scene ignored");
        return;
    }
    // Two replacements before a tick: the later one wins; the earlier never enters.
    scene->retain();
    // The new scene is retained before this release, so passing the scene that is already pending
    // cannot destroy it.
    if (next_)
        next_->release();
    next_ = scene;
}

// Needs a pending scene. Going from A to a transition T and then to B, the first call enters T
// without exiting A, and the second exits T but does not enter B, which T has already brought in.
void Director::setNextScene() {
    Scene* next = next_;
    // Cleared before any callback, so a replaceScene() made from onExit() or onEnter() stays
    // pending for the next tick.
    next_ = nullptr;
    // Read now, as the release of the old scene below may destroy it.
    const bool runningIsTransition = running_ && running_->isTransition();
    const bool newIsTransition = next->isTransition();
    Scene* old = running_;
    // A transition takes the old scene over (it exits it itself); a finishing transition has
    // already brought the new scene in.
    if (old && !newIsTransition) {
        old->onExitTransitionDidStart();
        old->onExit();
        if (sendCleanupToScene_)
            old->cleanup();
    }
    running_ = next;  // the reference held as next_
    if (old) {
        old->release();
        if (!newIsTransition)
            replacementCompleted_ = true;
    }
    if (!runningIsTransition) {
        running_->onEnter();
        running_->onEnterTransitionDidFinish();
    }
}

void Director::pause() {
    paused_ = true;
}

void Director::resume() {
    paused_ = false;
}

void Director::end() {
    endRequested_ = true;
}

void Director::purge() {
    endRequested_ = false;
    ended_ = true;
    // Cleanup is sent here whatever sendCleanupToScene_ says. The pending scene is released after
    // these callbacks, so one queued from onExit() is dropped too, without entering.
    if (running_) {
        Scene* old = running_;
        running_ = nullptr;
        old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
        old->release();
    }
    if (next_)
        std::exchange(next_, nullptr)->release();
    AutoreleasePool::instance()->drain();
}

void Director::startAnimation() {
    animating_ = true;
    accumulator_ = 0.0;  // no catch-up burst for the time spent stopped
}

void Director::stopAnimation() {
    animating_ = false;
}

void Director::setAnimationInterval(double seconds) {
    // Written as a negated comparison so that NaN is refused as well.
    if (!(seconds > 0.0)) {
        warnMisuse("setAnimationInterval: the interval must be positive");
        return;
    }
    interval_ = seconds;
}

// --- the loop -------------------------------------------------------------------------------

void Director::step() {
    if (endRequested_) {
        purge();
        return;
    }
    Clock* clock = Clock::instance();
    if (clock->isVirtual())
        clock->advance(interval_);
    // A pause skips only the scheduler: the virtual clock, the tick count and scene changes carry
    // on.
    if (!paused_) {
        const auto start = FrameStats::now();
        scheduler_->update(static_cast<float>(interval_));
        stats_.addUpdate(start);
    }
    stats_.addTick(interval_);
    // Comes after the update, so a scene requested by an action or timer enters in the same tick.
    if (next_)
        setNextScene();
    ++totalTicks_;
}

void Director::mainLoop(double elapsedRealSeconds, const std::function<bool()>& beforeTick) {
    if (ended_)
        return;
    // Tested before animating_, so end() takes effect even while the animation is stopped.
    if (endRequested_) {
        purge();
        return;
    }
    if (!animating_)
        return;
    if (elapsedRealSeconds > 0.0)
        accumulator_ += elapsedRealSeconds;
    int steps = 0;
    // A tick that comes slightly early leaves a tiny negative remainder, which the next frame
    // makes up, so the tolerance does not add up to drift.
    while (accumulator_ + kStepEpsilon >= interval_ && steps < kMaxStepsPerFrame) {
        if (beforeTick && !beforeTick())
            break;
        step();
        if (ended_)
            return;
        accumulator_ -= interval_;
        ++steps;
    }
    // Too far behind (a stall, a debugger): drop the backlog rather than run in bursts.
    if (accumulator_ >= interval_)
        accumulator_ = std::fmod(accumulator_, interval_);
    drawScene();
}

void Director::tick() {
    if (ended_)
        return;
    step();
    if (!ended_)
        drawScene();
}

void Director::tickUndrawn() {
    if (ended_)
        return;
    step();
    AutoreleasePool::instance()->drain();
    dropUnusedTexturesOrDecodeAhead();
}

void Director::drawScene() {
    const auto start = FrameStats::now();
    if (renderer_)
        renderer_->beginFrame();
    if (running_)
        running_->visit(Mat4::identity());
    if (renderer_)
        renderer_->endFrame();
    stats_.addVisit(start);
    stats_.frameDrawn(totalTicks_);
    AutoreleasePool::instance()->drain();
    // Before the present, so a decode ahead counts in the frame's main-thread time.
    dropUnusedTexturesOrDecodeAhead();
}

void Director::dropUnusedTexturesOrDecodeAhead() {
    // Only after a replacement: between scene changes the set of used pictures hardly changes,
    // and walking the cache every frame would cost for nothing.
    if (!std::exchange(replacementCompleted_, false)) {
        TextureCache::instance()->decodeOneAhead();
        return;
    }
    TextureCache::instance()->removeUnusedTextures();
}

Size Director::winSize() const {
    const GLView* view = view_ ? view_ : GLView::instance();
    return view->designResolutionSize();
}

}  // namespace eng
