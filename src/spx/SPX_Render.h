#pragma once

#include "engine/render/GLStateCache.h"
#include "engine/resources/Texture2D.h"

// Draws the rectangle with corners (sx1, sy1) and (sx2, sy2) of texture at (x, y) of the
// current model-view space (y down from there) with a transform code, as a tile is drawn.
void SPX_RenderTexture(eng::Texture2D* texture, float sx1, float sy1, float sx2, float sy2,
                       int transform, float x, float y);

// Draws the tile at tx, ty of size w x h of texture with a transform code; px, py are the
// tile's place in the current model-view space (y up, already negated by the caller).
void SPX_DrawTile(eng::Texture2D* texture, float tx, float ty, float w, float h, int transform,
                  float px, float py, eng::BlendFunc blend);
