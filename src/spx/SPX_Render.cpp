// Drawing of tiles: each tile becomes a quad of the engine's quad renderer, placed by the current
// model-view matrix, so consecutive tiles of one picture and blend function share a draw call.
#include "spx/SPX_Render.h"

#include "engine/render/MatrixStack.h"
#include "engine/render/QuadRenderer.h"
#include "spx/SPX_Data.h"
#include "spx/SPX_Sprite.h"

namespace {

// Per transform code: m0, m1, m4, m5 of the tile matrix (column-major), then what the
// translation adds to the tile's place: x += xw * w + xh * h, y += yw * w + yh * h.
struct TileMatrix {
    float m0, m1, m4, m5;
    float xw, xh, yw, yh;
};

constexpr TileMatrix kTileMatrices[8] = {
    {1, 0, 0, 1, 0, 0, 0, 0},   {1, 0, 0, -1, 0, 0, 0, 1},  {-1, 0, 0, 1, 1, 0, 0, 0},
    {-1, 0, 0, -1, 1, 0, 0, 1}, {0, 1, 1, 0, 0, 0, 0, 0},   {0, 1, -1, 0, 0, 1, 0, 0},
    {0, -1, 1, 0, 0, 0, 1, 0},  {0, -1, -1, 0, 0, 1, 1, 0},
};

}  // namespace

void SPX_DrawTile(eng::Texture2D* texture, float tx, float ty, float w, float h, int transform,
                  float px, float py, eng::BlendFunc blend) {
    const float pixelsW = static_cast<float>(texture->pixelsWide());
    const float pixelsH = static_cast<float>(texture->pixelsHigh());
    if (pixelsW <= 0 || pixelsH <= 0) {
        return;
    }
    eng::Mat4 tile;
    if (transform >= 0 && transform < 8) {
        const TileMatrix& t = kTileMatrices[transform];
        tile.m[0] = t.m0;
        tile.m[1] = t.m1;
        tile.m[4] = t.m4;
        tile.m[5] = t.m5;
        tile.m[12] = px + t.xw * w + t.xh * h;
        tile.m[13] = py + t.yw * w + t.yh * h;
    }
    // The matrix a tile drawn on its own would give the program: the model-view times the
    // tile's placement, its y axis pointing down, under the projection.
    eng::MatrixStack& modelView = eng::MatrixStack::modelView();
    modelView.push();
    modelView.multiply(tile);
    modelView.scale(1.0f, -1.0f, 1.0f);
    const eng::Mat4 mvp = eng::MatrixStack::modelViewProjection();
    modelView.pop();
    const float u1 = tx / pixelsW, v1 = ty / pixelsH;
    const float u2 = (tx + w) / pixelsW, v2 = (ty + h) / pixelsH;
    // The batch splits a quad along its second and third corners; with (0, 0) and (w, h) there
    // the two triangles are those of a fan over (0, 0), (0, h), (w, h), (w, 0), so every pixel
    // is interpolated as when each tile was drawn by itself.
    const eng::V2F_C4B_T2F quad[4] = {{0, h, 255, 255, 255, 255, u1, v2},
                                      {0, 0, 255, 255, 255, 255, u1, v1},
                                      {w, h, 255, 255, 255, 255, u2, v2},
                                      {w, 0, 255, 255, 255, 255, u2, v1}};
    eng::QuadRenderer::instance()->addTransformedQuad(texture->name(), mvp, quad, blend);
}

void SPX_RenderTexture(eng::Texture2D* texture, float sx1, float sy1, float sx2, float sy2,
                       int transform, float x, float y) {
    if (texture == nullptr) {
        return;
    }
    SPX_DrawTile(texture, sx1, sy1, sx2 - sx1, sy2 - sy1, transform, x, -y,
                 eng::kBlendPremultiplied);
}

void SPX_Element::Render(SPX_Sprite*, float, float) {}

void SPX_TileElement::Render(SPX_Sprite* sprite, float x, float y) {
    const SPX_Data* data = sprite != nullptr ? sprite->data.get() : nullptr;
    if (data == nullptr || tileSetIndex < 0 ||
        tileSetIndex >= static_cast<int>(data->tileSets.size())) {
        return;
    }
    // Grid-mode tile sets carry no rectangles, so their elements have nothing to draw.
    const SPX_TileSet& set = data->tileSets[tileSetIndex];
    if (tileIndex < 0 || tileIndex >= static_cast<int>(set.tiles.size()) || set.bitmapIndex < 0 ||
        set.bitmapIndex >= static_cast<int>(data->bitmaps.size())) {
        return;
    }
    eng::Texture2D* texture = data->bitmaps[set.bitmapIndex].texture.get();
    if (texture == nullptr) {
        return;
    }
    const SPX_Tile& tile = set.tiles[tileIndex];
    SPX_DrawTile(texture, tile.origin.x, tile.origin.y, tile.size.width, tile.size.height,
                 transform, x + position.x, -(y + position.y), sprite->blendFunc());
}

void SPX_Frame::Render(SPX_Sprite* sprite, float x, float y) {
    for (const auto& element : elements) {
        if (element != nullptr) {
            element->Render(sprite, x, y);
        }
    }
}
