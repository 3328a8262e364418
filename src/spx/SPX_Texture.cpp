/*
 * Adds one reference to each texture it returns, so a non-null result needs one matching
 * SPX_DeleteTexture; the filtering is set on the cached texture itself.
 */
#include "spx/SPX_Texture.h"

#include "engine/resources/TextureCache.h"

eng::Texture2D* SPX_CreateTexture(const char* path) {
    if (path == nullptr) {
        return nullptr;
    }
    eng::Texture2D* texture = eng::TextureCache::instance()->addImage(path);
    if (texture == nullptr) {
        return nullptr;
    }
    texture->setAntiAliasTexParameters();
    texture->retain();
    return texture;
}

void SPX_DeleteTexture(eng::Texture2D* texture) {
    if (texture != nullptr) {
        texture->release();
    }
}
