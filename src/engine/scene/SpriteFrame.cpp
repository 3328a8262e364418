/*
 * Builds frames that pair a texture with a rectangle of it. The two shorter overloads supply
 * defaults or load the picture, then funnel into the full one, which alone checks for null and
 * sets the fields.
 */
#include "engine/scene/SpriteFrame.h"

#include "engine/base/Create.h"
#include "engine/resources/TextureCache.h"

namespace eng {

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect) {
    return create(texture, rect, false, Point(), rect.size);
}

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect, bool rotated,
                                 const Point& offset, const Size& originalSize) {
    if (texture == nullptr) {
        return nullptr;
    }
    return createAutoreleasedWith<SpriteFrame>([&](SpriteFrame* frame) {
        frame->texture_ = texture;
        frame->rect_ = rect;
        frame->rotated_ = rotated;
        frame->offset_ = offset;
        frame->originalSize_ = originalSize;
        return true;
    });
}

SpriteFrame* SpriteFrame::create(const std::string& filename, const Rect& rect) {
    // A null texture from the cache becomes a null frame through that same check.
    return create(TextureCache::instance().addImage(filename), rect);
}

}  // namespace eng
