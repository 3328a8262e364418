#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/QuadRenderer.h"
#include "engine/resources/Texture2D.h"
#include "engine/scene/ColorAndOpacity.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrame.h"

namespace eng {

// A textured quad: a rectangle of a texture (possibly a packed, rotated or trimmed atlas
// frame), tinted by colour and opacity, mirrored on request. Anchored at its centre with the
// untrimmed picture's size as content size.
class Sprite : public Node, public ColorAndOpacity {
public:
    // An empty sprite (no texture, nothing drawn); autoreleased.
    static Sprite* create();
    // The whole picture file; null plus one warning when it is missing.
    static Sprite* create(const std::string& filename);
    // A rectangle (pixels, from the picture's top-left) of a picture file.
    static Sprite* create(const std::string& filename, const Rect& rect);
    // The whole texture; null without one.
    static Sprite* createWithTexture(Texture2D* texture);
    // A rectangle of a texture.
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    // The picture of a frame; null without one.
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // The frame of the shared frame cache called `name`; null plus one warning when missing.
    static Sprite* createWithSpriteFrameName(const std::string& name);

    bool init() override;
    // Shows `rect` of `texture` (the texture may be null: an empty sprite).
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    // Shows the frame's picture.
    virtual bool initWithSpriteFrame(SpriteFrame* frame);

    // The texture drawn from (null for an empty sprite).
    Texture2D* texture() const { return texture_.get(); }
    // Changes the texture, keeping the texture rectangle.
    virtual void setTexture(Texture2D* texture);
    // Shows `rect` (pixels) of the texture untrimmed: the content size becomes its size.
    void setTextureRect(const Rect& rect);
    // Shows `rect`, stored rotated or not, as a picture of `untrimmedSize`.
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    // The rectangle of the texture shown, in pixels (frame orientation).
    const Rect& textureRect() const { return rect_; }
    // Whether the rectangle is stored turned a quarter clockwise.
    bool isTextureRectRotated() const { return rectRotated_; }

    // Shows another frame (texture, rectangle, trimming); null is ignored.
    virtual void setDisplayFrame(SpriteFrame* frame);
    // Whether the sprite currently shows `frame`'s picture.
    bool isFrameDisplayed(const SpriteFrame* frame) const;
    // A frame describing what the sprite shows now (the one set, or one made from the
    // texture and rectangle); null for an empty sprite.
    SpriteFrame* displayFrame();

    // Mirrors the picture left-right (the node's transform is untouched).
    void setFlipX(bool flip);
    bool isFlipX() const { return flipX_; }
    // Mirrors the picture top-bottom.
    void setFlipY(bool flip);
    bool isFlipY() const { return flipY_; }

    // Blend function used when drawing (premultiplied alpha by default).
    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    BlendFunc blendFunc() const { return blend_; }

    // The four vertices (bottom-left, bottom-right, top-left, top-right) of the sprite's quad
    // under `toWorld`, with texture coordinates and premultiplied colour.
    void quadVertices(const Mat4& toWorld, V2F_C4B_T2F out[4]) const;
    // Queues the quad on the shared quad renderer at the current world transform.
    void draw() override;

protected:
    Sprite();
    friend class CreateAccess;
    // Where the drawn rectangle's lower-left corner lies in node space after flipping.
    Point drawnOrigin() const;

private:
    RefPtr<Texture2D> texture_;
    RefPtr<SpriteFrame> frame_;  // the frame last displayed, if it still describes the sprite
    Rect rect_;
    bool rectRotated_ = false;
    Point frameOffset_;  // trimmed picture's centre relative to the content centre, y up
    bool flipX_ = false;
    bool flipY_ = false;
    BlendFunc blend_ = kBlendPremultiplied;
};

}  // namespace eng
