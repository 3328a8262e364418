/*
 * A node bound to one texture that screens its children: the three addChild overloads ask accepts
 * first and pass the child on to Node only if it agrees. Refused children are not added, and the
 * caller gets only a warning.
 */
#include "engine/scene/SpriteBatchNode.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Sprite.h"

namespace eng {

SpriteBatchNode* SpriteBatchNode::create(const std::string& filename, unsigned capacity) {
    return createWithTexture(TextureCache::instance().addImage(filename), capacity);
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, unsigned /*capacity*/) {
    if (texture == nullptr) {
        return nullptr;
    }
    SpriteBatchNode* batch = createAutoreleased<SpriteBatchNode>();
    if (batch != nullptr) {
        // Assigned after creation, so the batch's init runs before the texture is set.
        batch->texture_ = texture;
    }
    return batch;
}

bool SpriteBatchNode::accepts(Node* child) const {
    auto* sprite = dynamic_cast<Sprite*>(child);
    // Null children, nodes that are not sprites and sprites without a texture pass this test. It
    // runs only on adding, so a later setTexture on a child is not checked.
    if (sprite != nullptr && sprite->texture() != nullptr && sprite->texture() != texture_.get()) {
        warnMisuse("sprite batch: a child sprite must use the batch's texture " +
                   texture_->sourcePath());
        return false;
    }
    return true;
}

void SpriteBatchNode::addChild(Node* child) {
    if (accepts(child)) {
        Node::addChild(child);
    }
}

void SpriteBatchNode::addChild(Node* child, int zOrder) {
    if (accepts(child)) {
        Node::addChild(child, zOrder);
    }
}

void SpriteBatchNode::addChild(Node* child, int zOrder, int tag) {
    if (accepts(child)) {
        Node::addChild(child, zOrder, tag);
    }
}

}  // namespace eng
