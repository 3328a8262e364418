#pragma once

#include <map>

#include "engine/base/Geometry.h"

namespace eng {

class Touch;

// How the design space maps onto the frame.
enum class ResolutionPolicy {
    ExactFit,  // stretched to fill the frame in both directions (no borders, no cropping)
};

// The drawing surface as the engine sees it: frame size in pixels, design resolution, and the
// conversion of platform touches (pixels, y down) to design coordinates (y up).
class GLView {
public:
    // The running engine's view.
    static GLView* instance();

    // Lets go of the fingers still down.
    ~GLView();
    GLView(const GLView&) = delete;
    GLView& operator=(const GLView&) = delete;

    // Size of the surface in pixels.
    void setFrameSize(float width, float height);
    const Size& frameSize() const { return frameSize_; }
    // The design resolution and how it fills the frame.
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& designResolutionSize() const { return designSize_; }
    ResolutionPolicy resolutionPolicy() const { return policy_; }
    // Pixels per design point along each axis.
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    // The GL viewport in pixels (the whole surface under exact fit).
    Rect viewport() const { return {0.0f, 0.0f, frameSize_.width, frameSize_.height}; }
    // The part of the design space that is visible.
    Size visibleSize() const { return designSize_; }
    Point visibleOrigin() const { return {}; }

    // A platform point (pixels, y down) in design coordinates (y up).
    Point frameToDesign(float px, float py) const;
    // The inverse: a design point in platform pixels.
    Point designToFrame(const Point& design) const;

    // Platform touch events, in pixels; converted and handed to the touch dispatcher.
    void handleTouchesBegin(int count, const int ids[], const float xs[], const float ys[]);
    void handleTouchesMove(int count, const int ids[], const float xs[], const float ys[]);
    void handleTouchesEnd(int count, const int ids[], const float xs[], const float ys[]);
    void handleTouchesCancel(int count, const int ids[], const float xs[], const float ys[]);
    // Number of fingers down.
    std::size_t activeTouchCount() const { return touches_.size(); }
    // Forgets every finger without dispatching (context or state reset).
    void releaseAllTouches();

private:
    friend class Engine;
    GLView();
    void updateScale();
    void finishTouches(bool cancelled, int count, const int ids[], const float xs[],
                       const float ys[]);

    Size frameSize_;
    Size designSize_;
    ResolutionPolicy policy_ = ResolutionPolicy::ExactFit;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    std::map<int, Touch*> touches_;  // retained, by platform id
};

}  // namespace eng
