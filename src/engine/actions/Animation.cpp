/*
 * Builds animations from frame lists, cached names or picture files. Each route ends in
 * addSpriteFrame(), which drops nulls, so players of the animation need not test single frames.
 */
#include "engine/actions/Animation.h"

#include "engine/base/Create.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"

namespace eng {

Animation* Animation::create() {
    return createAutoreleased<Animation>();
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delay) {
    Animation* animation = create();
    for (SpriteFrame* frame : frames) {
        animation->addSpriteFrame(frame);
    }
    animation->setDelayPerUnit(delay);
    return animation;
}

Animation* Animation::createWithSpriteFrames(const Array* frames, float delay) {
    Animation* animation = create();
    if (frames != nullptr) {
        for (Ref* object : *frames) {
            // An object of another type becomes null in the cast and is then skipped.
            animation->addSpriteFrame(dynamic_cast<SpriteFrame*>(object));
        }
    }
    animation->setDelayPerUnit(delay);
    return animation;
}

// An Animate takes duration() when it is created, so add frames before that: one made from 4
// frames at 0.1 s stays 0.4 s long whatever is appended later.
void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (frame != nullptr) {
        frames_.emplace_back(frame);
    }
}

void Animation::addSpriteFrameWithName(const std::string& name) {
    addSpriteFrame(SpriteFrameCache::instance()->spriteFrameByName(name));
}

void Animation::addSpriteFrameWithFileName(const std::string& filename) {
    Texture2D* texture = TextureCache::instance().addImage(filename);
    if (texture != nullptr) {
        addSpriteFrame(SpriteFrame::create(texture, Rect(Point(), texture->contentSize())));
    }
}

}  // namespace eng
