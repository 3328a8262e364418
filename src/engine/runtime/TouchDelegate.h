#pragma once

#include <vector>

namespace eng {

class Touch;

// A receiver of touches. Targeted receivers (one touch at a time, with claiming) implement the
// onTouch... calls; standard receivers (every unclaimed touch of an event at once) implement
// the onTouches... calls. A receiver that is also an engine object is retained while
// registered.
class TouchDelegate {
public:
    virtual ~TouchDelegate() = default;

    // Targeted: a touch went down; return true to claim it (later events of the touch then
    // come here).
    virtual bool onTouchBegan(Touch* touch) {
        (void)touch;
        return false;
    }
    // Targeted: a claimed touch moved / went up / was cancelled.
    virtual void onTouchMoved(Touch* touch) { (void)touch; }
    virtual void onTouchEnded(Touch* touch) { (void)touch; }
    virtual void onTouchCancelled(Touch* touch) { (void)touch; }

    // Standard: the touches of one event that no swallowing receiver claimed.
    virtual void onTouchesBegan(const std::vector<Touch*>& touches) { (void)touches; }
    virtual void onTouchesMoved(const std::vector<Touch*>& touches) { (void)touches; }
    virtual void onTouchesEnded(const std::vector<Touch*>& touches) { (void)touches; }
    virtual void onTouchesCancelled(const std::vector<Touch*>& touches) { (void)touches; }
};

}  // namespace eng
