/*
 * Builds the engine's default programs from a source table and hands them out by kind. program()
 * compiles on first request and remembers the attempt in built_. reloadDefaultShaders() clears
 * those marks and builds everything again for a new context.
 */
#include "engine/render/ShaderCache.h"

#include "engine/render/GLStateCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderSources.h"
#include "engine/runtime/Engine.h"

namespace eng {

namespace {

struct ProgramSource {
    const char* name;
    const char* vertex;
    const char* fragment;
};

// Indexed by Kind, so the entries must stay in the enum's order.
constexpr ProgramSource kSources[ShaderCache::kCount] = {
    {"position-texture-color", shaders::kPositionTextureColorVert,
     shaders::kPositionTextureColorFrag},
    {"position-color", shaders::kPositionColorVert, shaders::kPositionColorFrag},
    {"position-texture-color-mvp", shaders::kPositionTextureColorMvpVert,
     shaders::kPositionTextureColorFrag},
};

}  // namespace

ShaderCache* ShaderCache::instance() {
    return Engine::instance()->shaderCache();
}

ShaderCache::~ShaderCache() {
    if (Renderer::instance()->surfaceAvailable()) {
        for (int k = 0; k < kCount; ++k) {
            if (programs_[k].name() != 0)
                glDeleteProgram(programs_[k].name());
            programs_[k].abandon();
        }
    }
    GLStateCache::instance()->invalidate();
}

GLProgram* ShaderCache::program(Kind kind) {
    if (kind < 0 || kind >= kCount)
        return nullptr;
    if (!built_[kind]) {
        // Set before building, so a program that fails is not compiled again on every request; it
        // stays null until abandonAll() clears the mark.
        built_[kind] = true;
        const ProgramSource& src = kSources[kind];
        programs_[kind].build(src.name, src.vertex, src.fragment);
    }
    return programs_[kind].name() ? &programs_[kind] : nullptr;
}

bool ShaderCache::reloadDefaultShaders() {
    abandonAll();
    bool ok = true;
    // program() stands to the left of &&, so the remaining programs are still built after one has
    // failed.
    for (int k = 0; k < kCount; ++k)
        ok = program(static_cast<Kind>(k)) != nullptr && ok;
    return ok;
}

void ShaderCache::abandonAll() {
    for (int k = 0; k < kCount; ++k) {
        programs_[k].abandon();
        built_[k] = false;
    }
}

}  // namespace eng
