#pragma once

#include "engine/render/GLProgram.h"

namespace eng {

// The engine's default programs, shared by sprites, labels, colour layers and direct drawing.
class ShaderCache {
public:
    enum Kind {
        kPositionTextureColor = 0,
        kPositionColor = 1,
        kPositionTextureColorMvp = 2,
        kCount
    };

    // The running engine's cache; programs are built on first use.
    static ShaderCache* instance();

    // Deletes the programs while the surface is available (else they went with their context)
    // and forgets the cached GL state: the next engine's programs may reuse the names.
    ~ShaderCache();
    ShaderCache(const ShaderCache&) = delete;
    ShaderCache& operator=(const ShaderCache&) = delete;

    // The program of the given kind, built on first request (null if it fails to build).
    GLProgram* program(Kind kind);
    // Textured program: position, texture coordinates and a colour that multiplies the texel.
    GLProgram* positionTextureColor() { return program(kPositionTextureColor); }
    // Untextured program: position and colour.
    GLProgram* positionColor() { return program(kPositionColor); }
    // Textured program whose vertices carry their own model-view-projection matrix.
    GLProgram* positionTextureColorMvp() { return program(kPositionTextureColorMvp); }
    // Rebuilds every program (after a context loss the old names are meaningless).
    bool reloadDefaultShaders();
    // Forgets the programs without touching GL (the context is gone or about to be).
    void abandonAll();

private:
    friend class Engine;
    ShaderCache() = default;
    GLProgram programs_[kCount];
    bool built_[kCount] = {};
};

}  // namespace eng
