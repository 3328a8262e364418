#pragma once

#include "engine/resources/Texture2D.h"

// The texture-cache texture of the picture at path, switched to smooth filtering, with one
// reference held for the caller; null when the picture cannot be loaded.
eng::Texture2D* SPX_CreateTexture(const char* path);

// Gives up a reference taken by SPX_CreateTexture; nothing for null. The texture cache keeps
// the picture, since other files may share it.
void SPX_DeleteTexture(eng::Texture2D* texture);
