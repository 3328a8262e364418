/*
 * Turns a rectangle of a texture into a coloured quad and queues it for drawing. The factories
 * load or look up a picture and end in one of the init methods, which share the three-argument
 * setTextureRect with the later setters; it resets the trimming offset and the remembered frame,
 * so callers that need either set it afterwards. At draw time drawnOrigin places the rectangle
 * inside the content size, quadVertices adds texture coordinates and colour, and draw hands the
 * result to the quad renderer.
 */
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <utility>

#include "engine/base/Create.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"

namespace eng {

namespace {

Rect wholeTexture(const Texture2D* texture) {
    return Rect(Point(), texture->contentSize());
}

}  // namespace

Sprite::Sprite() {
    setAnchorPoint(Point(0.5f, 0.5f));
}

Sprite* Sprite::create() {
    return createAutoreleased<Sprite>();
}

Sprite* Sprite::create(const std::string& filename) {
    return createWithTexture(TextureCache::instance().addImage(filename));
}

Sprite* Sprite::create(const std::string& filename, const Rect& rect) {
    return createWithTexture(TextureCache::instance().addImage(filename), rect);
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    if (texture == nullptr) {
        return nullptr;
    }
    return createWithTexture(texture, wholeTexture(texture));
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    if (texture == nullptr) {
        return nullptr;
    }
    // The last argument is spelled out because a call through a member pointer cannot use the
    // default for rotated.
    return createAutoreleasedWith<Sprite>(&Sprite::initWithTexture, texture, rect, false);
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (frame == nullptr) {
        return nullptr;
    }
    return createAutoreleasedWith<Sprite>(&Sprite::initWithSpriteFrame, frame);
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return createWithSpriteFrame(SpriteFrameCache::instance()->spriteFrameByName(name));
}

bool Sprite::init() {
    return initWithTexture(nullptr, Rect());
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!Node::init()) {
        return false;
    }
    texture_ = texture;
    frame_.reset();
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (frame == nullptr || !initWithTexture(frame->texture(), frame->rect(), frame->isRotated())) {
        return false;
    }
    // The init above treated the rectangle as untrimmed; this second step applies the frame's
    // original size and offset and remembers the frame.
    setDisplayFrame(frame);
    return true;
}

void Sprite::setTexture(Texture2D* texture) {
    texture_ = texture;
    // The remembered frame names the previous texture, so it is dropped; displayFrame builds a new
    // one on demand. Rectangle, offset and content size stay as they were.
    frame_.reset();
}

void Sprite::setTextureRect(const Rect& rect) {
    setTextureRect(rect, false, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    rect_ = rect;
    rectRotated_ = rotated;
    frameOffset_ = Point();
    frame_.reset();
    setContentSize(untrimmedSize);
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (frame == nullptr) {
        return;
    }
    // The frame passed in may be the one frame_ already holds, and setTextureRect resets frame_.
    // This extra reference keeps it alive until its offset has been read and it is stored again.
    // The offset and frame_ must be set after setTextureRect, which clears both.
    RefPtr<SpriteFrame> keep(frame);
    texture_ = frame->texture();
    setTextureRect(frame->rect(), frame->isRotated(), frame->originalSize());
    frameOffset_ = frame->offset();
    frame_ = std::move(keep);
}

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    // Compares by value, so a different frame object describing the same picture also matches. The
    // original size takes no part.
    return frame != nullptr && frame->texture() == texture_.get() && frame->rect() == rect_ &&
           frame->isRotated() == rectRotated_ && frame->offset() == frameOffset_;
}

SpriteFrame* Sprite::displayFrame() {
    if (frame_) {
        return frame_.get();
    }
    if (!texture_) {
        return nullptr;
    }
    // Kept in frame_, so repeated calls return the same object until a setter resets it.
    frame_ = SpriteFrame::create(texture_.get(), rect_, rectRotated_, frameOffset_, contentSize());
    return frame_.get();
}

void Sprite::setFlipX(bool flip) {
    flipX_ = flip;
}

void Sprite::setFlipY(bool flip) {
    flipY_ = flip;
}

Point Sprite::drawnOrigin() const {
    const Size& content = contentSize();
    const float w = rect_.size.width;
    const float h = rect_.size.height;
    // Trimmed pictures sit at their offset from the centre; mirroring reflects that place
    // about the centre too, so a flipped sprite stays where the unflipped one was.
    Point origin((content.width - w) * 0.5f + frameOffset_.x,
                 (content.height - h) * 0.5f + frameOffset_.y);
    // With content 100 wide, a picture 40 wide and offset 10, the origin is 30 + 10 = 40. Flipped
    // it becomes 100 - 40 - 40 = 20, moving the picture's centre from 60 to 40, mirrored about 50.
    if (flipX_) {
        origin.x = content.width - origin.x - w;
    }
    if (flipY_) {
        origin.y = content.height - origin.y - h;
    }
    return origin;
}

void Sprite::quadVertices(const Mat4& toWorld, V2F_C4B_T2F out[4]) const {
    const Point o = drawnOrigin();
    const float w = rect_.size.width;
    const float h = rect_.size.height;
    const Point corners[4] = {{o.x, o.y}, {o.x + w, o.y}, {o.x, o.y + h}, {o.x + w, o.y + h}};

    // Texture coordinates of the corners: v runs downwards, as the rows were uploaded.
    float uv[4][2] = {};
    // Without a texture of positive size the coordinates stay zero, which also avoids dividing by
    // zero.
    if (texture_ && texture_->pixelsWide() > 0 && texture_->pixelsHigh() > 0) {
        const float tw = float(texture_->pixelsWide());
        const float th = float(texture_->pixelsHigh());
        const float l = rect_.origin.x / tw;
        const float t = rect_.origin.y / th;
        if (!rectRotated_) {
            const float r = (rect_.origin.x + w) / tw;
            const float b = (rect_.origin.y + h) / th;
            const float plain[4][2] = {{l, b}, {r, b}, {l, t}, {r, t}};
            std::copy(&plain[0][0], &plain[0][0] + 8, &uv[0][0]);
        } else {
            // Stored a quarter turn clockwise: the picture's left edge is the top of the
            // stored block, its top edge the block's right side.
            const float r = (rect_.origin.x + h) / tw;
            // Width and height belong to the upright picture, so they trade places here: a 30 x 50
            // picture at (10, 20) is stored as a block spanning x 10 to 60 and y 20 to 50.
            const float b = (rect_.origin.y + w) / th;
            const float turned[4][2] = {{l, t}, {l, b}, {r, t}, {r, b}};
            std::copy(&turned[0][0], &turned[0][0] + 8, &uv[0][0]);
        }
        // Entries are indexed by the upright picture's corners, so the same swaps serve rotated
        // and unrotated storage. The corner positions already reflect the flip through
        // drawnOrigin.
        if (flipX_) {
            std::swap(uv[0], uv[1]);
            std::swap(uv[2], uv[3]);
        }
        if (flipY_) {
            std::swap(uv[0], uv[2]);
            std::swap(uv[1], uv[3]);
        }
    }

    const Color4B c = color4B();
    const auto premultiply = [&](uint8_t channel) {
        // Adding 127 rounds to nearest instead of down: 200 at alpha 130 gives 26127 / 255 = 102,
        // where plain division gives 101. Alpha 255 leaves the channel unchanged.
        return static_cast<uint8_t>((unsigned(channel) * c.a + 127) / 255);
    };
    for (int i = 0; i < 4; ++i) {
        const Point p = toWorld.transformPoint(corners[i]);
        out[i] = V2F_C4B_T2F{p.x, p.y,      premultiply(c.r), premultiply(c.g), premultiply(c.b),
                             c.a, uv[i][0], uv[i][1]};
    }
}

void Sprite::draw() {
    if (!texture_ || rect_.size.width <= 0 || rect_.size.height <= 0) {
        return;
    }
    const GLuint name = texture_->name();
    // Zero is never the name of a generated GL texture, so there is nothing to draw from.
    if (name == 0) {
        return;
    }
    V2F_C4B_T2F quad[4];
    quadVertices(worldTransform(), quad);
    QuadRenderer::instance().addTexturedQuad(name, quad, blend_);
}

}  // namespace eng
