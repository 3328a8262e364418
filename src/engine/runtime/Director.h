#pragma once

#include <functional>
#include <memory>

#include "engine/base/Geometry.h"
#include "engine/runtime/FrameStats.h"

namespace eng {

class Accelerometer;
class ActionManager;
class FrameRenderer;
class GLView;
class KeypadDispatcher;
class Scene;
class Scheduler;
class TouchDispatcher;

// How the director sets up the projection (the renderer applies it).
enum class Projection { TwoD, ThreeD };

// Runs the frame loop and owns the running scene and the per-frame services (scheduler, action
// manager, input dispatchers). The game logic counts ticks, so the loop runs fixed steps of the
// animation interval (dt is exactly the interval), as many as real time calls for (at most
// kMaxStepsPerFrame per drawn frame), then draws once. A tick: the scheduler runs unless paused
// (actions, updates by priority, timers); a pending scene change takes effect (old scene exits
// and is cleaned up, new scene enters); the frame is drawn; the autorelease pool is drained.
// Once a replacement has completed (the old scene, and any transition that took it over, are
// released and the pool is drained), the texture cache drops the textures nothing else holds:
// a long session keeps only what the shown screen, live sprite frames (the atlases) and other
// holders use. A transition starting is not a completed replacement: it still shows the old
// scene.
class Director {
public:
    static constexpr int kMaxStepsPerFrame = 4;

    // The running engine's director.
    static Director* instance();

    // The running scene leaves (exit, cleanup, release) and the per-frame services are emptied
    // before they go, so whatever the scene releases can still reach them.
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // Shows the first scene (from the next tick on).
    void runWithScene(Scene* scene);
    // Replaces the running scene at the next tick.
    void replaceScene(Scene* scene);
    // The scene being shown (null before the first tick after runWithScene).
    Scene* runningScene() const { return running_; }
    // The scene that will replace it at the next tick, if any.
    Scene* nextScene() const { return next_; }
    // Whether the old scene gets cleanup when replaced (default true).
    void setSendCleanupToScene(bool cleanup) { sendCleanupToScene_ = cleanup; }

    // Stops the scheduler (updates, timers, actions); input and drawing go on.
    void pause();
    // Restarts the scheduler.
    void resume();
    bool isPaused() const { return paused_; }
    // Stops the loop: the running scene leaves at the next tick and the loop ends.
    void end();
    // Whether the loop has ended (the platform quits).
    bool hasEnded() const { return ended_; }
    // Starts / stops the frame loop (going to the background stops it).
    void startAnimation();
    void stopAnimation();
    bool isAnimating() const { return animating_; }

    // Length of one tick in seconds (default 1/60).
    void setAnimationInterval(double seconds);
    double animationInterval() const { return interval_; }

    // The platform's frame: runs the fixed ticks that `elapsedRealSeconds` calls for, then
    // draws once. Nothing while the animation is stopped or after the end. `beforeTick` runs
    // immediately before each of those ticks (the port hands over that tick's input there);
    // when it returns false no further tick runs in this frame.
    void mainLoop(double elapsedRealSeconds, const std::function<bool()>& beforeTick = {});
    // Exactly one tick, drawn (headless runs and tests). Advances a virtual clock by the
    // interval.
    void tick();
    // One tick as tick() runs it, without drawing (the autorelease pool is still drained): for
    // headless runs and tests that need pictures only now and then.
    void tickUndrawn();
    // Draws the running scene (beginFrame, visit, endFrame) and drains the autorelease pool.
    void drawScene();
    // Number of ticks run since start (or the last reset).
    unsigned long long totalTicks() const { return totalTicks_; }

    // The design size (the GL view's design resolution; 800 x 480 without a view).
    Size winSize() const;
    Size designSize() const { return winSize(); }
    // Sets the renderer called around drawing (not owned; null = logic only).
    void setFrameRenderer(FrameRenderer* renderer) { renderer_ = renderer; }
    FrameRenderer* frameRenderer() const { return renderer_; }
    // Sets the GL view (not owned).
    void setOpenGLView(GLView* view) { view_ = view; }
    GLView* openGLView() const { return view_; }
    // Records the projection mode (the renderer reads it).
    void setProjection(Projection projection) { projection_ = projection; }
    void setProjection2D() { setProjection(Projection::TwoD); }
    Projection projection() const { return projection_; }
    // Whether the frame-stats overlay is drawn over the scene (F3 toggles it on the desktop).
    void setDisplayStats(bool display) { displayStats_ = display; }
    bool isDisplayStats() const { return displayStats_; }
    // The frame stats: timings recorded by the loop and the platform, figures once per second
    // of game time (shown by the overlay, printed with --stats).
    FrameStats& frameStats() { return stats_; }

    Scheduler* scheduler() const { return scheduler_.get(); }
    ActionManager* actionManager() const { return actionManager_; }
    TouchDispatcher* touchDispatcher() const { return touchDispatcher_.get(); }
    KeypadDispatcher* keypadDispatcher() const { return keypadDispatcher_.get(); }
    Accelerometer* accelerometer() const { return accelerometer_.get(); }

private:
    friend class Engine;
    Director();
    void step();
    void setNextScene();
    void purge();
    void createServices();
    // After a drain: the textures left unused by a completed scene replacement go. Then, on a
    // frame without a replacement (whose own first uploads are enough for one frame), one
    // picture asked for ahead is decoded in the build without threads.
    void dropUnusedTexturesOrDecodeAhead();

    Scene* running_ = nullptr;  // retained
    Scene* next_ = nullptr;     // retained
    bool sendCleanupToScene_ = true;
    bool replacementCompleted_ = false;  // since the last drain
    bool paused_ = false;
    bool ended_ = false;
    bool endRequested_ = false;
    bool animating_ = true;
    bool displayStats_ = false;
    double interval_ = 1.0 / 60.0;
    double accumulator_ = 0.0;
    unsigned long long totalTicks_ = 0;
    FrameRenderer* renderer_ = nullptr;
    GLView* view_ = nullptr;
    Projection projection_ = Projection::TwoD;
    FrameStats stats_;
    std::unique_ptr<Scheduler> scheduler_;
    ActionManager* actionManager_ = nullptr;  // retained; scheduled as system work
    std::unique_ptr<TouchDispatcher> touchDispatcher_;
    std::unique_ptr<KeypadDispatcher> keypadDispatcher_;
    std::unique_ptr<Accelerometer> accelerometer_;
};

}  // namespace eng
