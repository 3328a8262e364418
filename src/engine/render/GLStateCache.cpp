/*
 * Remembers the GL state it last set and passes a change on only when it differs, counting those
 * that get through in passed_. Draw calls always reach GL and are counted with their triangles.
 * The record holds only while such changes go through this class; after a direct GL call or a new
 * context, invalidate must drop it.
 */
#include "engine/render/GLStateCache.h"

#include "engine/render/Renderer.h"

namespace eng {

namespace {

constexpr uint32_t kMaxAttribs = 6;

// Seven vertices make 2 separate triangles (the seventh is left over) but 5 in a strip or fan. The
// early return also keeps n - 2 from wrapping below zero.
uint64_t trianglesOf(GLenum mode, GLsizei count) {
    if (count < 3)
        return 0;
    const auto n = static_cast<uint64_t>(count);
    switch (mode) {
        case GL_TRIANGLES:
            return n / 3;
        case GL_TRIANGLE_STRIP:
        case GL_TRIANGLE_FAN:
            return n - 2;
        default:
            return 0;  // points and lines
    }
}

}  // namespace

// Null when there is no renderer, which owns the cache.
GLStateCache* GLStateCache::instance() {
    Renderer* renderer = Renderer::instance();
    return renderer ? renderer->glState() : nullptr;
}

void GLStateCache::countDraw(GLenum mode, GLsizei count) {
    ++drawCalls_;
    triangles_ += trianglesOf(mode, count);
}

void GLStateCache::useProgram(GLuint program) {
    if (state_.program == program)
        return;
    state_.program = program;
    ++passed_;
    glUseProgram(program);
}

void GLStateCache::bindTexture2D(GLuint texture) {
    if (state_.texture == texture)
        return;
    state_.texture = texture;
    ++passed_;
    glBindTexture(GL_TEXTURE_2D, texture);
}

void GLStateCache::deleteTexture(GLuint texture) {
    // Deleting the bound texture unbinds it: the next bind of any texture must reach GL.
    if (state_.texture == texture)
        state_.texture = kUnknown;
    glDeleteTextures(1, &texture);
}

// Going from flags 0b011 to 0b101 turns attribute 1 off and 2 on and leaves 0 alone, so two calls
// pass. While attribsKnown is false, all six are set explicitly.
void GLStateCache::enableVertexAttribs(uint32_t flags) {
    for (uint32_t i = 0; i < kMaxAttribs; ++i) {
        const uint32_t bit = 1u << i;
        const bool want = (flags & bit) != 0;
        const bool have = (state_.attribs & bit) != 0;
        if (state_.attribsKnown && want == have)
            continue;
        ++passed_;
        if (want) {
            glEnableVertexAttribArray(i);
        } else {
            glDisableVertexAttribArray(i);
        }
    }
    state_.attribs = flags;
    state_.attribsKnown = true;
}

// ONE with ZERO simply overwrites the target, so blending is switched off instead of setting that
// pair.
void GLStateCache::blendFunc(GLenum src, GLenum dst) {
    const int enable = (src == GL_ONE && dst == GL_ZERO) ? 0 : 1;
    if (state_.blendEnabled != enable) {
        state_.blendEnabled = enable;
        ++passed_;
        if (enable) {
            glEnable(GL_BLEND);
        } else {
            glDisable(GL_BLEND);
        }
    }
    // The last pair stays recorded while blending is off, because GL keeps it as well; returning
    // to the same pair costs only the glEnable.
    if (!enable || (state_.blendSrc == src && state_.blendDst == dst))
        return;
    state_.blendSrc = src;
    state_.blendDst = dst;
    ++passed_;
    glBlendFunc(src, dst);
}

void GLStateCache::bindArrayBuffer(GLuint buffer) {
    if (state_.arrayBuffer == buffer)
        return;
    state_.arrayBuffer = buffer;
    ++passed_;
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
}

void GLStateCache::bindElementBuffer(GLuint buffer) {
    if (state_.elementBuffer == buffer)
        return;
    state_.elementBuffer = buffer;
    ++passed_;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer);
}

// Makes no GL call and leaves the draw and change counters as they are.
void GLStateCache::invalidate() {
    state_ = State{};
}

void GLStateCache::drawArrays(GLenum mode, GLint first, GLsizei count) {
    countDraw(mode, count);
    glDrawArrays(mode, first, count);
}

void GLStateCache::drawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) {
    countDraw(mode, count);
    glDrawElements(mode, count, type, indices);
}

// A result of 0 can mean either that no program is in use or that the current one is not known.
GLuint GLStateCache::currentProgram() const {
    return state_.program == kUnknown ? 0 : state_.program;
}

GLuint GLStateCache::boundTexture2D() const {
    return state_.texture == kUnknown ? 0 : state_.texture;
}

}  // namespace eng
