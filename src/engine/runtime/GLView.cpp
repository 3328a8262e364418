/*
 * Keeps the scale between surface pixels and design coordinates and turns platform touches into
 * Touch objects for the director's dispatcher. Both size setters recompute the scale, which the
 * two point conversions then use. A finger's Touch is created and retained on begin, found again
 * by its platform id on move, and taken out of the map and released on end or cancel, so one
 * object stands for the finger from press to lift.
 */
#include "engine/runtime/GLView.h"

#include <vector>

#include "engine/runtime/Director.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Touch.h"
#include "engine/runtime/TouchDispatcher.h"

namespace eng {

namespace {
constexpr Size kDefaultSize{800.0f, 480.0f};
}

GLView* GLView::instance() {
    return Engine::instance()->glView();
}

GLView::GLView() : frameSize_(kDefaultSize), designSize_(kDefaultSize) {}

// Releases without dispatching: at engine shutdown the director, which owns the way to the
// dispatcher, is destroyed before the view.
GLView::~GLView() {
    releaseAllTouches();
}

void GLView::setFrameSize(float width, float height) {
    frameSize_ = {width, height};
    updateScale();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    // An unusable size leaves the previous resolution, policy and scale in force.
    if (width <= 0.0f || height <= 0.0f)
        return;
    designSize_ = {width, height};
    policy_ = policy;
    updateScale();
}

void GLView::updateScale() {
    // Exact fit: each axis stretched on its own.
    scaleX_ = designSize_.width > 0.0f ? frameSize_.width / designSize_.width : 1.0f;
    scaleY_ = designSize_.height > 0.0f ? frameSize_.height / designSize_.height : 1.0f;
    // A frame of zero or negative size would give such a scale too; 1 keeps the division in
    // frameToDesign() valid.
    if (scaleX_ <= 0.0f)
        scaleX_ = 1.0f;
    if (scaleY_ <= 0.0f)
        scaleY_ = 1.0f;
}

// The y axis is flipped in pixels before scaling: with a 1600x960 frame and an 800x480 design
// (scale 2), pixel (400, 240) becomes (200, 360), since (960 - 240) / 2 = 360.
Point GLView::frameToDesign(float px, float py) const {
    return {px / scaleX_, (frameSize_.height - py) / scaleY_};
}

Point GLView::designToFrame(const Point& design) const {
    return {design.x * scaleX_, frameSize_.height - design.y * scaleY_};
}

void GLView::handleTouchesBegin(int count, const int ids[], const float xs[], const float ys[]) {
    std::vector<Touch*> began;
    for (int i = 0; i < count; ++i) {
        if (touches_.count(ids[i]))
            continue;  // already down: the platform repeated itself
        Touch* touch = Touch::create(ids[i], frameToDesign(xs[i], ys[i]));
        touch->retain();
        touches_[ids[i]] = touch;
        began.push_back(touch);
    }
    Director::instance()->touchDispatcher()->touchesBegan(began);
}

void GLView::handleTouchesMove(int count, const int ids[], const float xs[], const float ys[]) {
    std::vector<Touch*> moved;
    for (int i = 0; i < count; ++i) {
        auto it = touches_.find(ids[i]);
        // A finger that is not in the map, for example after releaseAllTouches(), is ignored until
        // it begins again.
        if (it == touches_.end())
            continue;
        it->second->moveTo(frameToDesign(xs[i], ys[i]));
        moved.push_back(it->second);
    }
    Director::instance()->touchDispatcher()->touchesMoved(moved);
}

void GLView::finishTouches(bool cancelled, int count, const int ids[], const float xs[],
                           const float ys[]) {
    std::vector<Touch*> ended;
    for (int i = 0; i < count; ++i) {
        auto it = touches_.find(ids[i]);
        if (it == touches_.end())
            continue;
        it->second->moveTo(frameToDesign(xs[i], ys[i]));
        ended.push_back(it->second);  // keeps our reference until the dispatch is over
        // Erased before the dispatch, so receivers no longer see the finger in activeTouchCount(),
        // and a releaseAllTouches() from one of them cannot release this touch a second time.
        touches_.erase(it);
    }
    TouchDispatcher* dispatcher = Director::instance()->touchDispatcher();
    if (cancelled) {
        dispatcher->touchesCancelled(ended);
    } else {
        dispatcher->touchesEnded(ended);
    }
    for (Touch* t : ended)
        t->release();
}

void GLView::handleTouchesEnd(int count, const int ids[], const float xs[], const float ys[]) {
    finishTouches(false, count, ids, xs, ys);
}

void GLView::handleTouchesCancel(int count, const int ids[], const float xs[], const float ys[]) {
    finishTouches(true, count, ids, xs, ys);
}

void GLView::releaseAllTouches() {
    std::map<int, Touch*> old;
    // The map is emptied first, so anything the releases set off finds no finger down.
    old.swap(touches_);
    for (auto& [id, touch] : old)
        touch->release();
}

}  // namespace eng
