#pragma once

// GLSL ES 1.00 sources of the engine's default programs. Colours arrive premultiplied where the
// blend function expects it; the textured program simply multiplies texel by vertex colour.
namespace eng::shaders {

inline constexpr const char* kPositionTextureColorVert = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_MVPMatrix;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = u_MVPMatrix * a_position;
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

inline constexpr const char* kPositionTextureColorFrag = R"(
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = v_color * texture2D(u_texture, v_texCoord);
}
)";

// The textured program with the model-view-projection matrix given per vertex, so quads that
// each have a transform of their own share a draw call. Positions are in the quad's own space
// and reach the same product as through u_MVPMatrix (column 2 meets z = 0).
inline constexpr const char* kPositionTextureColorMvpVert = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
attribute vec4 a_mvp0;
attribute vec4 a_mvp1;
attribute vec4 a_mvp3;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = mat4(a_mvp0, a_mvp1, vec4(0.0), a_mvp3) * a_position;
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

inline constexpr const char* kPositionColorVert = R"(
attribute vec4 a_position;
attribute vec4 a_color;
uniform mat4 u_MVPMatrix;
varying lowp vec4 v_color;
void main() {
    gl_Position = u_MVPMatrix * a_position;
    v_color = a_color;
}
)";

inline constexpr const char* kPositionColorFrag = R"(
precision mediump float;
varying lowp vec4 v_color;
void main() {
    gl_FragColor = v_color;
}
)";

}  // namespace eng::shaders
