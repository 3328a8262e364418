#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/GLStateCache.h"
#include "engine/resources/Texture2D.h"
#include "engine/scene/Node.h"

namespace eng {

// A parent for sprites that all show the same texture. Its children draw one after another,
// so the quad renderer merges them into one draw call; a sprite of another texture is refused.
class SpriteBatchNode : public Node {
public:
    // A batch of the picture file (decoded through the texture cache); null plus one warning
    // when it is missing. `capacity` is a hint and may be exceeded.
    static SpriteBatchNode* create(const std::string& filename, unsigned capacity = 29);
    // A batch of an existing texture; null without one.
    static SpriteBatchNode* createWithTexture(Texture2D* texture, unsigned capacity = 29);

    // The shared texture.
    Texture2D* texture() const { return texture_.get(); }

    // Adds a child; a sprite showing another texture is refused with a warning.
    void addChild(Node* child) override;
    void addChild(Node* child, int zOrder) override;
    void addChild(Node* child, int zOrder, int tag) override;

protected:
    SpriteBatchNode() = default;
    friend class CreateAccess;

private:
    bool accepts(Node* child) const;

    RefPtr<Texture2D> texture_;
};

}  // namespace eng
