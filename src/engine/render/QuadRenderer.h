#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/GL.h"
#include "engine/render/GLStateCache.h"

namespace eng {

class Renderer;

// One vertex of a quad: position in design (world) coordinates, colour, texture coordinates.
struct V2F_C4B_T2F {
    float x, y;
    uint8_t r, g, b, a;
    float u, v;
};

// A vertex of a quad with a transform of its own: position in the quad's own space, colour,
// texture coordinates, and columns 0, 1 and 3 of the model-view-projection matrix that places it.
struct V2F_C4B_T2F_MVP {
    V2F_C4B_T2F vertex;
    float mvp0[4], mvp1[4], mvp3[4];
};

// Collects quads in design coordinates and draws consecutive quads that share texture,
// program and blend function with one draw call. Anything that draws GL directly (the
// animation runtime's tiles) calls flush() first so the order on screen stays the order of
// drawing. Vertex order of a quad: bottom-left, bottom-right, top-left, top-right. Colours are
// used as given: with the premultiplied blend the caller premultiplies them by opacity.
class QuadRenderer {
public:
    // The running engine's quad renderer, used by all drawn nodes.
    static QuadRenderer* instance();

    // Deletes the GL buffers while the surface is available (else they went with their context).
    ~QuadRenderer();
    QuadRenderer(const QuadRenderer&) = delete;
    QuadRenderer& operator=(const QuadRenderer&) = delete;

    // Queues a textured quad (texel times vertex colour).
    void addTexturedQuad(GLuint texture, const V2F_C4B_T2F v[4],
                         BlendFunc blend = kBlendPremultiplied);
    // Queues a textured quad in its own space, placed by mvp (projection times model-view, as
    // direct drawing would give u_MVPMatrix, with z = 0). The GPU multiplies each corner by mvp
    // exactly as it would for a quad drawn on its own, so the pixels are those of direct drawing.
    void addTransformedQuad(GLuint texture, const Mat4& mvp, const V2F_C4B_T2F v[4],
                            BlendFunc blend = kBlendPremultiplied);
    // Queues an untextured quad (u, v ignored).
    void addColorQuad(const V2F_C4B_T2F v[4], BlendFunc blend = kBlendPremultiplied);
    // Draws everything queued; leaves no buffer object bound, so client-side vertex arrays work.
    void flush();
    // Number of quads queued and not yet drawn.
    size_t pendingQuads() const { return (vertices_.size() + transformed_.size()) / 4; }

    // Draw calls issued since the last resetStats().
    uint64_t drawCalls() const { return drawCalls_; }
    // Quads drawn since the last resetStats().
    uint64_t quadsDrawn() const { return quadsDrawn_; }
    // Zeroes the counters.
    void resetStats() { drawCalls_ = quadsDrawn_ = 0; }
    // Forgets GL buffers and queued quads (the context is gone); they are recreated on use.
    void abandonGLObjects();

private:
    friend class Engine;
    QuadRenderer();
    // Starts a new batch unless the quad fits the queued one (texture, program, blend, room).
    void prepare(GLuint texture, int program, BlendFunc blend);
    void add(GLuint texture, int program, const V2F_C4B_T2F v[4], BlendFunc blend);
    void setVertexPointers(bool textured, bool transformed) const;
    void ensureBuffers();
    GLStateCache* gl() const;

    // The engine's renderer, made before this and destroyed after it: its GL state cache and
    // projection are used on every flush.
    Renderer* renderer_;
    // Queued vertices of the current batch: design-space quads or transformed quads, never both.
    std::vector<V2F_C4B_T2F> vertices_;
    std::vector<V2F_C4B_T2F_MVP> transformed_;
    GLuint texture_ = 0;
    int program_ = -1;
    BlendFunc blend_ = kBlendPremultiplied;
    GLuint vbo_ = 0;
    GLuint ibo_ = 0;
    uint64_t drawCalls_ = 0;
    uint64_t quadsDrawn_ = 0;
};

}  // namespace eng
