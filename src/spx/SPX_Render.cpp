// Direct GL drawing of tiles: one textured triangle fan per tile through the engine's matrix
// stack, shader cache and GL state cache.
#include "spx/SPX_Render.h"

#include "engine/render/GL.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderCache.h"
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

constexpr GLubyte kWhite[16] = {255, 255, 255, 255, 255, 255, 255, 255,
                                255, 255, 255, 255, 255, 255, 255, 255};

}  // namespace

void SPX_DrawTile(eng::Texture2D* texture, float tx, float ty, float w, float h, int transform,
                  float px, float py, eng::BlendFunc blend) {
    const float pixelsW = static_cast<float>(texture->pixelsWide());
    const float pixelsH = static_cast<float>(texture->pixelsHigh());
    if (pixelsW <= 0 || pixelsH <= 0) {
        return;
    }
    eng::GLProgram* program = eng::ShaderCache::instance()->positionTextureColor();
    if (program == nullptr) {
        return;
    }
    eng::Renderer* renderer = eng::Renderer::instance();
    eng::GLStateCache* gl = renderer->glState();
    eng::MatrixStack& modelView = renderer->modelView();
    modelView.push();
    eng::Mat4 m;
    if (transform >= 0 && transform < 8) {
        const TileMatrix& t = kTileMatrices[transform];
        m.m[0] = t.m0;
        m.m[1] = t.m1;
        m.m[4] = t.m4;
        m.m[5] = t.m5;
        m.m[12] = px + t.xw * w + t.xh * h;
        m.m[13] = py + t.yw * w + t.yh * h;
    }
    modelView.multiply(m);
    modelView.scale(1.0f, -1.0f, 1.0f);  // the tile's y axis points down
    gl->blendFunc(blend);
    program->use();
    program->setUniformsForBuiltins();
    modelView.pop();

    gl->bindTexture2D(texture->name());
    gl->enableVertexAttribs(eng::kVertexAttribFlagPosColorTex);
    gl->bindArrayBuffer(0);
    const GLfloat vertices[8] = {0, 0, 0, h, w, h, w, 0};
    const float u1 = tx / pixelsW, v1 = ty / pixelsH;
    const float u2 = (tx + w) / pixelsW, v2 = (ty + h) / pixelsH;
    const GLfloat coords[8] = {u1, v1, u1, v2, u2, v2, u2, v1};
    glVertexAttribPointer(eng::kVertexAttribPosition, 2, GL_FLOAT, GL_FALSE, 0, vertices);
    glVertexAttribPointer(eng::kVertexAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, 0, kWhite);
    glVertexAttribPointer(eng::kVertexAttribTexCoords, 2, GL_FLOAT, GL_FALSE, 0, coords);
    gl->drawArrays(GL_TRIANGLE_FAN, 0, 4);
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
