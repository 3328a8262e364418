/*
 * Compiles and links shader pairs and loads their built-in uniforms while avoiding repeated
 * uploads. build must succeed before a program can draw; after that, use makes it current and
 * setMVP uploads a matrix only when it differs from the last one. Program changes go through
 * GLStateCache, so its record stays in step with GL.
 */
#include "engine/render/GLProgram.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/render/GLStateCache.h"
#include "engine/render/MatrixStack.h"

namespace eng {

namespace {

// Returns 0 on failure, after printing the driver's log and deleting the shader. The log is cut to
// 511 characters, and the zeroed buffer keeps it terminated.
GLuint compile(GLenum type, const char* source, const char* name) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE)
        return shader;
    char log[512] = {};
    glGetShaderInfoLog(shader, sizeof log - 1, nullptr, log);
    std::fprintf(stderr, "shader %s: %s shader does not compile: %s\n", name,
                 type == GL_VERTEX_SHADER ? "vertex" : "fragment", log);
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GLProgram::~GLProgram() {
    // Programs outlive the context at exit; deleting a name of a dead context is harmless
    // only when a context is current, so leave them to the driver's teardown.
}

bool GLProgram::build(const char* name, const char* vertexSource, const char* fragmentSource) {
    label_ = name;
    program_ = 0;
    // A newly linked program starts with zeroed uniforms, so a matrix remembered from an earlier
    // build must not suppress the first upload.
    mvpKnown_ = false;
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, name);
    GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, fragmentSource, name) : 0;
    if (!vs || !fs) {
        if (vs)
            glDeleteShader(vs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Attribute locations take effect at link time, so they are bound before glLinkProgram.
    glBindAttribLocation(program, kVertexAttribPosition, "a_position");
    glBindAttribLocation(program, kVertexAttribColor, "a_color");
    glBindAttribLocation(program, kVertexAttribTexCoords, "a_texCoord");
    glBindAttribLocation(program, kVertexAttribMvp0, "a_mvp0");
    glBindAttribLocation(program, kVertexAttribMvp1, "a_mvp1");
    glBindAttribLocation(program, kVertexAttribMvp3, "a_mvp3");
    glLinkProgram(program);
    // Attached shaders are only marked for deletion and go away together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[512] = {};
        glGetProgramInfoLog(program, sizeof log - 1, nullptr, log);
        std::fprintf(stderr, "shader %s: program does not link: %s\n", name, log);
        glDeleteProgram(program);
        return false;
    }
    program_ = program;
    mvpLocation_ = glGetUniformLocation(program, "u_MVPMatrix");
    samplerLocation_ = glGetUniformLocation(program, "u_texture");
    // The location is -1 when the shader has no active u_texture. glUniform1i writes to the
    // current program, hence the useProgram first.
    if (samplerLocation_ >= 0) {
        GLStateCache::instance()->useProgram(program_);
        glUniform1i(samplerLocation_, 0);
    }
    return true;
}

void GLProgram::abandon() {
    program_ = 0;
    mvpKnown_ = false;
}

void GLProgram::use() const {
    GLStateCache::instance()->useProgram(program_);
}

void GLProgram::setUniformsForBuiltins() {
    const Mat4 mvp = MatrixStack::modelViewProjection();
    setMVP(mvp.m);
}

// An unchanged matrix returns before useProgram, so callers still need use to make the program
// current. The comparison is bytewise: 0.0 and -0.0 count as different, which costs just one extra
// upload.
void GLProgram::setMVP(const float m[16]) {
    if (mvpLocation_ < 0)
        return;
    if (mvpKnown_ && std::memcmp(lastMVP_, m, sizeof lastMVP_) == 0)
        return;
    std::memcpy(lastMVP_, m, sizeof lastMVP_);
    mvpKnown_ = true;
    GLStateCache::instance()->useProgram(program_);
    glUniformMatrix4fv(mvpLocation_, 1, GL_FALSE, m);
}

}  // namespace eng
