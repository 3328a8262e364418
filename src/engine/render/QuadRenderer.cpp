/*
 * Collects quads in CPU-side vectors and turns each run of compatible ones into a single indexed
 * draw. The add methods go through prepare(), which flushes the queued batch when the new quad
 * cannot join it, then append four vertices. flush() picks the program, sets state through the
 * renderer's GL state cache, uploads the vertices and empties the queue. Changing the projection
 * between queuing and flushing affects plain quads, since it is read only at the flush.
 */
#include "engine/render/QuadRenderer.h"

#include <cstddef>

#include "engine/render/Renderer.h"
#include "engine/render/ShaderCache.h"
#include "engine/runtime/Engine.h"

namespace eng {

namespace {

// 16-bit indices: one batch holds at most 65536 vertices.
constexpr size_t kMaxQuads = 65536 / 4;

}  // namespace

QuadRenderer* QuadRenderer::instance() {
    return Engine::instance()->quadRenderer();
}

QuadRenderer::QuadRenderer() : renderer_(Renderer::instance()) {}

GLStateCache* QuadRenderer::gl() const {
    return renderer_->glState();
}

QuadRenderer::~QuadRenderer() {
    if ((vbo_ == 0 && ibo_ == 0) || !renderer_->surfaceAvailable())
        return;
    // Deleting a bound buffer unbinds it: the state cache must not believe it still is.
    gl()->bindArrayBuffer(0);
    gl()->bindElementBuffer(0);
    if (vbo_ != 0)
        glDeleteBuffers(1, &vbo_);
    if (ibo_ != 0)
        glDeleteBuffers(1, &ibo_);
}

void QuadRenderer::addTexturedQuad(GLuint texture, const V2F_C4B_T2F v[4], BlendFunc blend) {
    add(texture, ShaderCache::kPositionTextureColor, v, blend);
}

void QuadRenderer::addColorQuad(const V2F_C4B_T2F v[4], BlendFunc blend) {
    // Texture 0 stands in for "none", so colour quads never split a batch over their texture.
    add(0, ShaderCache::kPositionColor, v, blend);
}

void QuadRenderer::addTransformedQuad(GLuint texture, const Mat4& mvp, const V2F_C4B_T2F v[4],
                                      BlendFunc blend) {
    // This has to come before the first push_back, because it may flush and clear the vectors.
    prepare(texture, ShaderCache::kPositionTextureColorMvp, blend);
    for (int i = 0; i < 4; ++i) {
        V2F_C4B_T2F_MVP t{v[i], {}, {}, {}};
        for (int r = 0; r < 4; ++r) {
            // Matrices are column-major, so column c starts at m[4 * c]. Column 2 (m[8] to m[11])
            // is left out because it is multiplied by z, which is 0 for a two-component position.
            t.mvp0[r] = mvp.m[r];
            t.mvp1[r] = mvp.m[4 + r];
            t.mvp3[r] = mvp.m[12 + r];
        }
        transformed_.push_back(t);
    }
}

void QuadRenderer::prepare(GLuint texture, int program, BlendFunc blend) {
    // The program comparison also keeps plain and transformed vertices from being queued together,
    // as the two layouts use different programs. At 16384 queued quads the batch is full, and the
    // next quad starts a new one.
    if (pendingQuads() > 0 && (texture != texture_ || program != program_ || !(blend == blend_) ||
                               pendingQuads() >= kMaxQuads)) {
        // flush() reads texture_, program_ and blend_, so the old batch must be drawn before they
        // are overwritten below.
        flush();
    }
    texture_ = texture;
    program_ = program;
    blend_ = blend;
}

void QuadRenderer::add(GLuint texture, int program, const V2F_C4B_T2F v[4], BlendFunc blend) {
    prepare(texture, program, blend);
    vertices_.insert(vertices_.end(), v, v + 4);
}

void QuadRenderer::setVertexPointers(bool textured, bool transformed) const {
    // Attribute offsets within one vertex of either layout; the plain vertex leads both.
    const auto stride =
        static_cast<GLsizei>(transformed ? sizeof(V2F_C4B_T2F_MVP) : sizeof(V2F_C4B_T2F));
    // With an array buffer bound, GL takes the pointer argument as a byte offset into that buffer,
    // so the vertex buffer has to be bound before this method is called.
    auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
    glVertexAttribPointer(kVertexAttribPosition, 2, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(V2F_C4B_T2F, x)));
    // GL_TRUE normalises the colour bytes: 255 reaches the shader as 1.0.
    glVertexAttribPointer(kVertexAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          at(offsetof(V2F_C4B_T2F, r)));
    if (textured) {
        glVertexAttribPointer(kVertexAttribTexCoords, 2, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(V2F_C4B_T2F, u)));
    }
    if (transformed) {
        glVertexAttribPointer(kVertexAttribMvp0, 4, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(V2F_C4B_T2F_MVP, mvp0)));
        glVertexAttribPointer(kVertexAttribMvp1, 4, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(V2F_C4B_T2F_MVP, mvp1)));
        glVertexAttribPointer(kVertexAttribMvp3, 4, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(V2F_C4B_T2F_MVP, mvp3)));
    }
}

// Creates both buffers on the first flush, and again after abandonGLObjects() has zeroed the
// names. The index pattern is the same for every batch, so it is uploaded once at full size and a
// flush draws only the part it needs.
void QuadRenderer::ensureBuffers() {
    if (vbo_ && ibo_)
        return;
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    // Two triangles per quad, sharing the diagonal bottom-right / top-left.
    std::vector<GLushort> indices(kMaxQuads * 6);
    for (size_t q = 0; q < kMaxQuads; ++q) {
        // The last quad has base 16383 * 4 = 65532, so its largest index is 65535, just within
        // GLushort.
        const auto base = static_cast<GLushort>(q * 4);
        GLushort* i = &indices[q * 6];
        // Quad 1, for example, gets the indices 4, 5, 6 and 6, 5, 7.
        i[0] = base;
        i[1] = base + 1;
        i[2] = base + 2;
        i[3] = base + 2;
        i[4] = base + 1;
        i[5] = base + 3;
    }
    gl()->bindElementBuffer(ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(GLushort), indices.data(),
                 GL_STATIC_DRAW);
}

void QuadRenderer::flush() {
    const size_t quads = pendingQuads();
    if (quads == 0)
        return;
    GLProgram* program = ShaderCache::instance()->program(static_cast<ShaderCache::Kind>(program_));
    if (!program) {
        // Without a program the batch cannot be drawn. Dropping it keeps the queue from growing
        // with each later quad.
        vertices_.clear();
        transformed_.clear();
        return;
    }
    ensureBuffers();
    program->use();
    // Plain quads are already in design coordinates: only the projection applies. Transformed
    // quads carry their whole matrix (the program has no such uniform).
    program->setMVP(renderer_->projection().top().m);
    gl()->blendFunc(blend_);
    // The program kind alone decides which vector is uploaded and which vertex layout is used.
    const bool transformed = program_ == ShaderCache::kPositionTextureColorMvp;
    const bool textured = transformed || program_ == ShaderCache::kPositionTextureColor;
    if (textured)
        gl()->bindTexture2D(texture_);
    gl()->enableVertexAttribs(transformed ? kVertexAttribFlagPosColorTexMvp
                              : textured  ? kVertexAttribFlagPosColorTex
                                          : kVertexAttribFlagPosColor);

    // The upload and the attribute pointers below both refer to the buffer bound here.
    gl()->bindArrayBuffer(vbo_);
    const void* data = transformed ? static_cast<const void*>(transformed_.data())
                                   : static_cast<const void*>(vertices_.data());
    const auto bytes =
        static_cast<GLsizeiptr>(transformed ? transformed_.size() * sizeof(V2F_C4B_T2F_MVP)
                                            : vertices_.size() * sizeof(V2F_C4B_T2F));
    // Orphan the previous contents so the driver need not wait for the last draw.
    glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, data);
    setVertexPointers(textured, transformed);
    // Needed on every flush, because the previous one ended by unbinding the index buffer and
    // ensureBuffers() binds it only on creation.
    gl()->bindElementBuffer(ibo_);
    gl()->drawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_SHORT, nullptr);
    gl()->bindArrayBuffer(0);
    gl()->bindElementBuffer(0);

    ++drawCalls_;
    quadsDrawn_ += quads;
    vertices_.clear();
    transformed_.clear();
}

void QuadRenderer::abandonGLObjects() {
    // Zeroed names make ensureBuffers() generate new buffers at the next flush. The statistics are
    // left as they are.
    vbo_ = ibo_ = 0;
    vertices_.clear();
    transformed_.clear();
}

}  // namespace eng
