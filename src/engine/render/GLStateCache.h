#pragma once

#include <cstdint>

#include "engine/render/GL.h"

namespace eng {

// Fixed attribute locations shared by every engine program and by direct drawing code.
enum VertexAttrib : GLuint {
    kVertexAttribPosition = 0,
    kVertexAttribColor = 1,
    kVertexAttribTexCoords = 2,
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
// context is lost or foreign code touched GL, invalidate() forgets what is cached.
class GLStateCache {
public:
    // Makes the program current unless it already is.
    static void useProgram(GLuint program);
    // Binds a 2-D texture on unit 0 unless it is already bound.
    static void bindTexture2D(GLuint texture);
    // Forgets a texture that is being deleted, so its name can be reused safely.
    static void deleteTexture(GLuint texture);
    // Enables exactly the vertex attributes in flags (VertexAttribFlag bits), disabling the rest.
    static void enableVertexAttribs(uint32_t flags);
    // Sets the blend function; {GL_ONE, GL_ZERO} disables blending altogether.
    static void blendFunc(GLenum src, GLenum dst);
    // Same as blendFunc(src, dst).
    static void blendFunc(BlendFunc blend) { blendFunc(blend.src, blend.dst); }
    // Binds an array buffer (0 = client-side arrays) unless already bound.
    static void bindArrayBuffer(GLuint buffer);
    // Binds an element array buffer unless already bound.
    static void bindElementBuffer(GLuint buffer);
    // Forgets all cached state (after a context loss); the next calls all reach GL.
    static void invalidate();

    // Every draw of the engine and of the animation runtime goes through these two, so the
    // frame stats see every draw call and the triangles it made.
    static void drawArrays(GLenum mode, GLint first, GLsizei count);
    static void drawElements(GLenum mode, GLsizei count, GLenum type, const void* indices);
    // Draw calls made through drawArrays() and drawElements() since the process started
    // (readers take differences, so nothing ever resets it).
    static uint64_t drawCallCount();
    // Triangles those draw calls made since the process started.
    static uint64_t triangleCount();

    // The program the cache believes is current (0 when unknown).
    static GLuint currentProgram();
    // The texture the cache believes is bound (0 when unknown).
    static GLuint boundTexture2D();
    // Number of GL calls the cache let through since the last resetCallCount() (for tests).
    static uint64_t passedCallCount();
    // Zeroes passedCallCount().
    static void resetCallCount();
};

}  // namespace eng
