#pragma once

#include <string>
#include <vector>

#include "engine/base/Array.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/SpriteFrame.h"

namespace eng {

// A frame animation: sprite frames shown one after another, each for the same delay.
class Animation : public Ref {
public:
    // An empty animation; autoreleased.
    static Animation* create();
    // An animation of the frames (nulls are skipped), `delay` seconds each.
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames,
                                             float delay = 0.0f);
    // Same, from an engine array of SpriteFrame objects (other objects are skipped).
    static Animation* createWithSpriteFrames(const Array* frames, float delay = 0.0f);

    // Appends a frame.
    void addSpriteFrame(SpriteFrame* frame);
    // Appends the frame of the shared frame cache called `name` (missing: one warning, skipped).
    void addSpriteFrameWithName(const std::string& name);
    // Appends the whole picture file as a frame (missing: one warning, skipped).
    void addSpriteFrameWithFileName(const std::string& filename);
    // The frames in order.
    const std::vector<RefPtr<SpriteFrame>>& frames() const { return frames_; }

    // Seconds each frame shows.
    void setDelayPerUnit(float delay) { delay_ = delay; }
    float delayPerUnit() const { return delay_; }
    // How many times the frames play in one run of the animation (at least 1).
    void setLoops(unsigned loops) { loops_ = loops == 0 ? 1 : loops; }
    unsigned loops() const { return loops_; }
    // Whether the sprite gets its original picture back when the animation ends.
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    bool restoreOriginalFrame() const { return restoreOriginalFrame_; }
    // Length of one run in seconds.
    float duration() const { return delay_ * float(frames_.size()) * float(loops_); }

private:
    Animation() = default;
    friend class CreateAccess;

    std::vector<RefPtr<SpriteFrame>> frames_;
    float delay_ = 0.0f;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

}  // namespace eng
