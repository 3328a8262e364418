#pragma once

#include <cstdint>

#include "engine/render/GL.h"

namespace eng {

// Fixed attribute locations shared by every engine program and by direct drawing code.
enum VertexAttrib : GLuint {
    kVertexAttribPosition = 0,
    kVertexAttribColor = 1,
    kVertexAttribTexCoords = 2,
    // Columns 0, 1 and 3 of a per-vertex model-view-projection matrix (transformed quads).
    kVertexAttribMvp0 = 3,
    kVertexAttribMvp1 = 4,
    kVertexAttribMvp3 = 5,
};

// Bit flags for enableVertexAttribs().
enum VertexAttribFlag : uint32_t {
    kVertexAttribFlagNone = 0,
    kVertexAttribFlagPosition = 1u << kVertexAttribPosition,
    kVertexAttribFlagColor = 1u << kVertexAttribColor,
    kVertexAttribFlagTexCoords = 1u << kVertexAttribTexCoords,
    kVertexAttribFlagPosColorTex =
        kVertexAttribFlagPosition | kVertexAttribFlagColor | kVertexAttribFlagTexCoords,
    kVertexAttribFlagPosColor = kVertexAttribFlagPosition | kVertexAttribFlagColor,
    kVertexAttribFlagPosColorTexMvp = kVertexAttribFlagPosColorTex | (1u << kVertexAttribMvp0) |
                                      (1u << kVertexAttribMvp1) | (1u << kVertexAttribMvp3),
};

// A source/destination blend factor pair.
struct BlendFunc {
    GLenum src;
    GLenum dst;
    bool operator==(const BlendFunc&) const = default;
};

// Premultiplied alpha, the engine's default for textures.
inline constexpr BlendFunc kBlendPremultiplied{GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
// Straight (non-premultiplied) alpha.
inline constexpr BlendFunc kBlendAlphaNonPremultiplied{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
// No blending at all (source replaces destination).
inline constexpr BlendFunc kBlendDisable{GL_ONE, GL_ZERO};

// Remembers the GL state the engine last set so redundant calls never reach the driver.
// Everything goes through here, including the animation runtime's direct drawing; after the
// context is lost or foreign code touched GL, invalidate() forgets what is cached. The renderer
// owns it, so each engine run starts knowing nothing about the context it finds.
class GLStateCache {
public:
    // The running engine's cache (its renderer's); null once the renderer is gone.
    static GLStateCache* instance();

    GLStateCache(const GLStateCache&) = delete;
    GLStateCache& operator=(const GLStateCache&) = delete;

    // Makes the program current unless it already is.
    void useProgram(GLuint program);
    // Binds a 2-D texture on unit 0 unless it is already bound.
    void bindTexture2D(GLuint texture);
    // Deletes a texture and forgets it, so its name can be reused safely.
    void deleteTexture(GLuint texture);
    // Enables exactly the vertex attributes in flags (VertexAttribFlag bits), disabling the rest.
    void enableVertexAttribs(uint32_t flags);
    // Sets the blend function; {GL_ONE, GL_ZERO} disables blending altogether.
    void blendFunc(GLenum src, GLenum dst);
    // Same as blendFunc(src, dst).
    void blendFunc(BlendFunc blend) { blendFunc(blend.src, blend.dst); }
    // Binds an array buffer (0 = client-side arrays) unless already bound.
    void bindArrayBuffer(GLuint buffer);
    // Binds an element array buffer unless already bound.
    void bindElementBuffer(GLuint buffer);
    // Forgets all cached state (after a context loss); the next calls all reach GL.
    void invalidate();

    // Every draw of the engine and of the animation runtime goes through these two, so the
    // frame stats see every draw call and the triangles it made.
    void drawArrays(GLenum mode, GLint first, GLsizei count);
    void drawElements(GLenum mode, GLsizei count, GLenum type, const void* indices);
    // Draw calls made through drawArrays() and drawElements() in this run (readers take
    // differences; invalidate() keeps the counts).
    uint64_t drawCallCount() const { return drawCalls_; }
    // Triangles those draw calls made in this run.
    uint64_t triangleCount() const { return triangles_; }

    // The program the cache believes is current (0 when unknown).
    GLuint currentProgram() const;
    // The texture the cache believes is bound (0 when unknown).
    GLuint boundTexture2D() const;
    // Number of GL calls the cache let through since the last resetCallCount() (for tests).
    uint64_t passedCallCount() const { return passed_; }
    // Zeroes passedCallCount().
    void resetCallCount() { passed_ = 0; }

private:
    friend class Renderer;
    GLStateCache() = default;
    void countDraw(GLenum mode, GLsizei count);

    // ~0 marks "unknown": after invalidate() even a call with the same value reaches GL.
    static constexpr GLuint kUnknown = ~0u;

    // What invalidate() forgets; the counters below survive it.
    struct State {
        GLuint program = kUnknown;
        GLuint texture = kUnknown;
        GLuint arrayBuffer = kUnknown;
        GLuint elementBuffer = kUnknown;
        uint32_t attribs = 0;
        bool attribsKnown = false;
        GLenum blendSrc = kUnknown;
        GLenum blendDst = kUnknown;
        int blendEnabled = -1;  // -1 unknown, 0 off, 1 on
    };
    State state_;
    uint64_t passed_ = 0;
    uint64_t drawCalls_ = 0;
    uint64_t triangles_ = 0;
};

}  // namespace eng
