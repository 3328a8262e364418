#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/resources/Texture2D.h"

namespace eng {

// A picture cut from a texture: the rectangle in pixels, whether the packer turned it a
// quarter clockwise, and where the trimmed rectangle sits inside the untrimmed original.
class SpriteFrame : public Ref {
public:
    // The whole rectangle of a texture, untrimmed and unrotated; autoreleased (null without a
    // texture).
    static SpriteFrame* create(Texture2D* texture, const Rect& rect);
    // A packed frame: `rect` has the frame's own width and height even when `rotated`;
    // `offset` (y up) moves the trimmed picture from the centre of `originalSize`.
    static SpriteFrame* create(Texture2D* texture, const Rect& rect, bool rotated,
                               const Point& offset, const Size& originalSize);
    // A rectangle of the picture file `filename` (through the texture cache); null plus one
    // warning when the file is missing.
    static SpriteFrame* create(const std::string& filename, const Rect& rect);

    // The texture the frame is cut from.
    Texture2D* texture() const { return texture_.get(); }
    // The rectangle in the texture, in pixels (frame orientation).
    const Rect& rect() const { return rect_; }
    // Whether the picture is stored turned a quarter clockwise in the texture.
    bool isRotated() const { return rotated_; }
    // Offset of the trimmed picture's centre from the original's centre, y up.
    const Point& offset() const { return offset_; }
    // Size of the untrimmed picture: the content size of a sprite showing the frame.
    const Size& originalSize() const { return originalSize_; }

private:
    SpriteFrame() = default;
    friend class CreateAccess;

    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool rotated_ = false;
    Point offset_;
    Size originalSize_;
};

}  // namespace eng
