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
