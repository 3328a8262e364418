#pragma once

#include "engine/actions/Action.h"
#include "engine/actions/Animation.h"
#include "engine/base/RefPtr.h"

namespace eng {

class Sprite;

// Plays a frame animation on a sprite: frame i shows from i x delay on. When the animation
// asks for it, the sprite's original picture comes back at the end of every run (so inside a
// repeat each round ends on it) and when the action is stopped early.
class Animate : public ActionInterval {
public:
    // An action playing `animation`; null without one; autoreleased.
    static Animate* create(Animation* animation);

    Animation* animation() const { return animation_.get(); }

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    explicit Animate(Animation* animation);
    friend class CreateAccess;

    RefPtr<Animation> animation_;
    RefPtr<SpriteFrame> original_;
    Sprite* sprite_ = nullptr;  // the target, when it is a sprite
    int shown_ = -1;            // index of the frame last shown in this run
};

}  // namespace eng
