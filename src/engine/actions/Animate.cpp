#include "engine/actions/Animate.h"

#include <algorithm>

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

namespace eng {

Animate::Animate(Animation* animation)
    : ActionInterval(animation->duration()), animation_(animation) {}

Animate* Animate::create(Animation* animation) {
    if (animation == nullptr) {
        warnMisuse("Animate::create without an animation");
        return nullptr;
    }
    return createAutoreleased<Animate>(animation);
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    if (sprite_ == nullptr) {
        warnMisuse("Animate runs on sprites only");
    }
    shown_ = -1;
    original_.reset();
    if (sprite_ != nullptr && animation_->restoreOriginalFrame()) {
        original_ = sprite_->displayFrame();
    }
}

void Animate::update(float t) {
    const auto& frames = animation_->frames();
    if (sprite_ == nullptr || frames.empty()) {
        return;
    }
    if (t >= 1.0f && original_) {
        sprite_->setDisplayFrame(original_.get());
        shown_ = -1;
        return;
    }
    // Progress through all loops, then the position within the current loop.
    const size_t count = frames.size();
    // The small bias keeps a frame boundary reached after whole ticks from rounding down.
    const double units = double(t) * double(count) * animation_->loops() + 1e-6;
    const size_t index = std::min(count - 1, size_t(units) % count);
    if (t >= 1.0f) {
        // The end of the last loop shows the last frame.
        sprite_->setDisplayFrame(frames[count - 1].get());
        shown_ = int(count - 1);
        return;
    }
    if (int(index) != shown_) {
        sprite_->setDisplayFrame(frames[index].get());
        shown_ = int(index);
    }
}

void Animate::stop() {
    if (sprite_ != nullptr && original_) {
        sprite_->setDisplayFrame(original_.get());
    }
    original_.reset();
    sprite_ = nullptr;
    ActionInterval::stop();
}

}  // namespace eng
