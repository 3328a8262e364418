#include "engine/render/GLStateCache.h"

namespace eng {

namespace {

// ~0 marks "unknown": after invalidate() even a call with the same value reaches GL.
constexpr GLuint kUnknown = ~0u;
constexpr uint32_t kMaxAttribs = 3;

struct CachedState {
    GLuint program = kUnknown;
    GLuint texture = kUnknown;
    GLuint arrayBuffer = kUnknown;
    GLuint elementBuffer = kUnknown;
    uint32_t attribs = 0;
    bool attribsKnown = false;
    GLenum blendSrc = kUnknown;
    GLenum blendDst = kUnknown;
    int blendEnabled = -1;  // -1 unknown, 0 off, 1 on
    uint64_t passed = 0;
};

CachedState& state() {
    static CachedState s;
    return s;
}

// Kept apart from the cached state: a context loss forgets the state, not the counts.
struct DrawCounts {
    uint64_t calls = 0;
    uint64_t triangles = 0;
};

DrawCounts& drawCounts() {
    static DrawCounts c;
    return c;
}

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

void countDraw(GLenum mode, GLsizei count) {
    DrawCounts& c = drawCounts();
    ++c.calls;
    c.triangles += trianglesOf(mode, count);
}

}  // namespace

void GLStateCache::useProgram(GLuint program) {
    CachedState& s = state();
    if (s.program == program)
        return;
    s.program = program;
    ++s.passed;
    glUseProgram(program);
}

void GLStateCache::bindTexture2D(GLuint texture) {
    CachedState& s = state();
    if (s.texture == texture)
        return;
    s.texture = texture;
    ++s.passed;
    glBindTexture(GL_TEXTURE_2D, texture);
}

void GLStateCache::deleteTexture(GLuint texture) {
    CachedState& s = state();
    if (s.texture == texture)
        s.texture = kUnknown;
    glDeleteTextures(1, &texture);
}

void GLStateCache::enableVertexAttribs(uint32_t flags) {
    CachedState& s = state();
    for (uint32_t i = 0; i < kMaxAttribs; ++i) {
        const uint32_t bit = 1u << i;
        const bool want = (flags & bit) != 0;
        const bool have = (s.attribs & bit) != 0;
        if (s.attribsKnown && want == have)
            continue;
        ++s.passed;
        if (want) {
            glEnableVertexAttribArray(i);
        } else {
            glDisableVertexAttribArray(i);
        }
    }
    s.attribs = flags;
    s.attribsKnown = true;
}

void GLStateCache::blendFunc(GLenum src, GLenum dst) {
    CachedState& s = state();
    const int enable = (src == GL_ONE && dst == GL_ZERO) ? 0 : 1;
    if (s.blendEnabled != enable) {
        s.blendEnabled = enable;
        ++s.passed;
        if (enable) {
            glEnable(GL_BLEND);
        } else {
            glDisable(GL_BLEND);
        }
    }
    if (!enable || (s.blendSrc == src && s.blendDst == dst))
        return;
    s.blendSrc = src;
    s.blendDst = dst;
    ++s.passed;
    glBlendFunc(src, dst);
}

void GLStateCache::bindArrayBuffer(GLuint buffer) {
    CachedState& s = state();
    if (s.arrayBuffer == buffer)
        return;
    s.arrayBuffer = buffer;
    ++s.passed;
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
}

void GLStateCache::bindElementBuffer(GLuint buffer) {
    CachedState& s = state();
    if (s.elementBuffer == buffer)
        return;
    s.elementBuffer = buffer;
    ++s.passed;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer);
}

void GLStateCache::invalidate() {
    const uint64_t passed = state().passed;
    state() = CachedState{};
    state().passed = passed;
}

void GLStateCache::drawArrays(GLenum mode, GLint first, GLsizei count) {
    countDraw(mode, count);
    glDrawArrays(mode, first, count);
}

void GLStateCache::drawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) {
    countDraw(mode, count);
    glDrawElements(mode, count, type, indices);
}

uint64_t GLStateCache::drawCallCount() {
    return drawCounts().calls;
}

uint64_t GLStateCache::triangleCount() {
    return drawCounts().triangles;
}

GLuint GLStateCache::currentProgram() {
    return state().program == kUnknown ? 0 : state().program;
}

GLuint GLStateCache::boundTexture2D() {
    return state().texture == kUnknown ? 0 : state().texture;
}

uint64_t GLStateCache::passedCallCount() {
    return state().passed;
}

void GLStateCache::resetCallCount() {
    state().passed = 0;
}

}  // namespace eng
