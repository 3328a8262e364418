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
    add(0, ShaderCache::kPositionColor, v, blend);
}

void QuadRenderer::add(GLuint texture, int program, const V2F_C4B_T2F v[4], BlendFunc blend) {
    if (!vertices_.empty() && (texture != texture_ || program != program_ || !(blend == blend_) ||
                               vertices_.size() / 4 >= kMaxQuads)) {
        flush();
    }
    texture_ = texture;
    program_ = program;
    blend_ = blend;
    vertices_.insert(vertices_.end(), v, v + 4);
}

void QuadRenderer::ensureBuffers() {
    if (vbo_ && ibo_)
        return;
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    // Two triangles per quad, sharing the diagonal bottom-right / top-left.
    std::vector<GLushort> indices(kMaxQuads * 6);
    for (size_t q = 0; q < kMaxQuads; ++q) {
        const auto base = static_cast<GLushort>(q * 4);
        GLushort* i = &indices[q * 6];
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
    if (vertices_.empty())
        return;
    GLProgram* program = ShaderCache::instance()->program(static_cast<ShaderCache::Kind>(program_));
    if (!program) {
        vertices_.clear();
        return;
    }
    ensureBuffers();
    program->use();
    // Quads are already in design coordinates: only the projection applies.
    program->setMVP(renderer_->projection().top().m);
    gl()->blendFunc(blend_);
    const bool textured = program_ == ShaderCache::kPositionTextureColor;
    if (textured)
        gl()->bindTexture2D(texture_);
    gl()->enableVertexAttribs(textured ? kVertexAttribFlagPosColorTex : kVertexAttribFlagPosColor);

    gl()->bindArrayBuffer(vbo_);
    const auto bytes = static_cast<GLsizeiptr>(vertices_.size() * sizeof(V2F_C4B_T2F));
    // Orphan the previous contents so the driver need not wait for the last draw.
    glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices_.data());
    constexpr GLsizei stride = sizeof(V2F_C4B_T2F);
    glVertexAttribPointer(kVertexAttribPosition, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(V2F_C4B_T2F, x)));
    glVertexAttribPointer(kVertexAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(V2F_C4B_T2F, r)));
    if (textured) {
        glVertexAttribPointer(kVertexAttribTexCoords, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(V2F_C4B_T2F, u)));
    }
    gl()->bindElementBuffer(ibo_);
    const size_t quads = vertices_.size() / 4;
    gl()->drawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_SHORT, nullptr);
    gl()->bindArrayBuffer(0);
    gl()->bindElementBuffer(0);

    ++drawCalls_;
    quadsDrawn_ += quads;
    vertices_.clear();
}

void QuadRenderer::abandonGLObjects() {
    vbo_ = ibo_ = 0;
    vertices_.clear();
}

}  // namespace eng
