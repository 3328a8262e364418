#pragma once

#include <string>

#include "engine/render/GL.h"

namespace eng {

// One linked shader program with the engine's fixed attribute locations and its built-in
// uniforms (the model-view-projection matrix, the texture sampler on unit 0).
class GLProgram {
public:
    GLProgram() = default;
    ~GLProgram();
    GLProgram(const GLProgram&) = delete;
    GLProgram& operator=(const GLProgram&) = delete;

    // Compiles and links; on failure prints one line naming the program and returns false.
    bool build(const char* name, const char* vertexSource, const char* fragmentSource);
    // Forgets the GL name without deleting it (the context that owned it is gone).
    void abandon();
    // Makes this program current through the GL state cache.
    void use() const;
    // Loads the current model-view-projection matrix of the matrix stacks into the program.
    void setUniformsForBuiltins();
    // Loads the given column-major matrix as the model-view-projection matrix.
    void setMVP(const float m[16]);

    // The GL program name (0 when not built).
    GLuint name() const { return program_; }
    // The name the program was built under (for messages).
    const std::string& label() const { return label_; }

private:
    GLuint program_ = 0;
    GLint mvpLocation_ = -1;
    GLint samplerLocation_ = -1;
    std::string label_;
    float lastMVP_[16] = {};
    bool mvpKnown_ = false;
};

}  // namespace eng
