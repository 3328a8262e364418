// Drawing through the quad renderer, matrix stacks and GL state cache on an offscreen context,
// checked by reading pixels back.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/render/GLStateCache.h"
#include "engine/render/MatrixStack.h"
#include "engine/render/QuadRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderCache.h"
#include "engine/resources/Image.h"
#include "support/HeadlessGL.h"
#include "support/TempDir.h"

namespace {

using eng::BlendFunc;
using eng::QuadRenderer;
using eng::Renderer;
using eng::V2F_C4B_T2F;

// Corner colour handed to makeQuad, one byte per channel. With the default premultiplied blend, r,
// g and b must already be multiplied by a: full blue at half opacity is {0, 0, 128, 128}, not {0,
// 0, 255, 128}.
struct Rgba {
    uint8_t r, g, b, a;
};

// A quad from (x0, y0) to (x1, y1) in design space; the picture's top row (v = 0) on top.
void makeQuad(V2F_C4B_T2F q[4], float x0, float y0, float x1, float y1, Rgba c, float u0 = 0,
              float v0 = 0, float u1 = 1, float v1 = 1) {
    // Corner order is bottom-left, bottom-right, top-left, top-right, because y points up. The
    // bottom corners take v1 and the top ones v0, so a caller flips the picture by swapping the
    // pair.
    q[0] = {x0, y0, c.r, c.g, c.b, c.a, u0, v1};
    q[1] = {x1, y0, c.r, c.g, c.b, c.a, u1, v1};
    q[2] = {x0, y1, c.r, c.g, c.b, c.a, u0, v0};
    q[3] = {x1, y1, c.r, c.g, c.b, c.a, u1, v0};
}

void colorQuad(float x0, float y0, float x1, float y1, Rgba c,
               BlendFunc blend = eng::kBlendPremultiplied) {
    V2F_C4B_T2F q[4];
    makeQuad(q, x0, y0, x1, y1, c);
    // This only queues the quad. The tests call endFrame before they read pixels, or flush before
    // they look at the counters.
    QuadRenderer::instance()->addColorQuad(q, blend);
}

// The frame's pixel at design point (x, y), on the 800 x 480 surface.
uint32_t at(float x, float y) {
    // pixelAt counts rows from the top while design y points up, so y = 470 becomes row 10. y has
    // to be above 0, since y = 0 would give row 480, one past the last.
    return Renderer::instance()->pixelAt(static_cast<int>(x), static_cast<int>(480 - y));
}

// Red goes into the top byte and alpha into the lowest, as in the values pixelAt returns: opaque
// red is 0xff0000ff. Unsigned parameters keep r << 24 from overflowing a signed int.
constexpr uint32_t rgba(unsigned r, unsigned g, unsigned b, unsigned a = 255) {
    return (r << 24) | (g << 16) | (b << 8) | a;
}

// Channels may differ by one from rounding in the blend.
::testing::AssertionResult near(uint32_t actual, uint32_t expected) {
    for (int shift = 0; shift < 32; shift += 8) {
        // Signed ints let a - e go negative; in unsigned arithmetic 127 - 128 would wrap to a huge
        // difference.
        const int a = (actual >> shift) & 0xff, e = (expected >> shift) & 0xff;
        if (a - e > 1 || e - a > 1) {
            return ::testing::AssertionFailure()
                   << std::hex << "pixel 0x" << actual << ", expected 0x" << expected;
        }
    }
    return ::testing::AssertionSuccess();
}

// A 2 x 2 texture: red, green on the top row; blue, white below. Nearest filtering.
GLuint fourColourTexture() {
    const uint8_t px[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    GLuint tex = 0;
    glGenTextures(1, &tex);
    // The parameter and upload calls below act on whichever texture is bound, so the bind has to
    // come first. It goes through the state cache instead of around it.
    eng::GLStateCache::instance()->bindTexture2D(tex);
    // GL's default minifying filter needs mipmaps and only level 0 is uploaded, so without this
    // line the texture would be incomplete. Nearest sampling also gives each quarter of a quad one
    // flat colour to probe.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The first row uploaded lies at v = 0, which makeQuad puts at the top, so red and green
    // appear above blue and white.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    // The caller owns the texture and deletes it once endFrame or flush has drawn the quads that
    // use it.
    return tex;
}

// Renderer, quad batch and state cache are shared instances that outlive a test, so SetUp brings
// sizes, GL defaults and counters to a known state each time.
class RenderQuads : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping returns from SetUp and keeps the test body from running, so nothing is drawn
        // without a context.
        if (!qm_test::HeadlessGL::platform())
            GTEST_SKIP() << "no offscreen GL: " << qm_test::HeadlessGL::error();
        Renderer& r = *Renderer::instance();
        // With equal surface and design sizes one design unit is one pixel, which lets at()
        // convert coordinates without scaling.
        r.setSurfaceSize(800, 480);
        r.setDesignSize(800, 480);
        r.applyGLDefaults();
        r.beginFrame();
        QuadRenderer::instance()->resetStats();
    }
    void TearDown() override { Renderer::instance()->setSurfaceSize(800, 480); }
};

TEST_F(RenderQuads, ColourQuadsLandInDesignSpaceAndBlendPremultiplied) {
    colorQuad(100, 100, 300, 200, {255, 0, 0, 255});
    colorQuad(200, 150, 400, 300, {0, 0, 128, 128});  // half-transparent blue, premultiplied
    colorQuad(0, 440, 800, 480, {0, 255, 0, 255});    // a strip along the top (y is up)
    Renderer::instance()->endFrame();

    struct Probe {
        float x, y;
        uint32_t expected;
    };
    // (250, 175) lies where red and blue overlap: red keeps 255 * (1 - 128/255) = 127 and blue
    // adds its 128 unscaled, giving (127, 0, 128). (400, 420) is just below the strip that starts
    // at 440.
    const Probe probes[] = {
        {150, 120, rgba(255, 0, 0)}, {250, 175, rgba(127, 0, 128)}, {350, 250, rgba(0, 0, 128)},
        {50, 50, rgba(0, 0, 0)},     {600, 300, rgba(0, 0, 0)},     {400, 470, rgba(0, 255, 0)},
        {400, 420, rgba(0, 0, 0)},
    };
    for (const Probe& p : probes) {
        EXPECT_TRUE(near(at(p.x, p.y), p.expected)) << "at (" << p.x << ", " << p.y << ")";
    }
}

TEST_F(RenderQuads, TexturedQuadsSampleUprightFlippedAndTinted) {
    const GLuint tex = fourColourTexture();
    V2F_C4B_T2F q[4];
    // Each texel covers 100 x 100 units of a 200-unit quad, so probes 50 units in from the edges
    // hit texel centres.
    makeQuad(q, 0, 0, 200, 200, {255, 255, 255, 255});
    QuadRenderer::instance()->addTexturedQuad(tex, q);
    // u runs from 1 to 0, so the upper left probe (350, 150) reads green, not red.
    makeQuad(q, 300, 0, 500, 200, {255, 255, 255, 255}, 1, 0, 0, 1);  // flipped in x
    QuadRenderer::instance()->addTexturedQuad(tex, q);
    makeQuad(q, 600, 0, 800, 200, {255, 255, 255, 255}, 0, 1, 1, 0);  // flipped in y
    QuadRenderer::instance()->addTexturedQuad(tex, q);
    // The tint scales the texel's four channels: red becomes (128, 0, 0, 128), and over opaque
    // black the pixel reads (128, 0, 0) with alpha back at 255.
    makeQuad(q, 0, 250, 200, 450, {128, 128, 128, 128});  // 50 % opacity, premultiplied
    QuadRenderer::instance()->addTexturedQuad(tex, q);
    Renderer::instance()->endFrame();
    EXPECT_EQ(QuadRenderer::instance()->drawCalls(), 1u);

    struct Probe {
        float x, y;
        uint32_t expected;
    };
    const Probe probes[] = {
        {50, 150, rgba(255, 0, 0)},      {150, 150, rgba(0, 255, 0)}, {50, 50, rgba(0, 0, 255)},
        {150, 50, rgba(255, 255, 255)},  {350, 150, rgba(0, 255, 0)}, {450, 150, rgba(255, 0, 0)},
        {650, 150, rgba(0, 0, 255)},     {650, 50, rgba(255, 0, 0)},  {50, 400, rgba(128, 0, 0)},
        {150, 300, rgba(128, 128, 128)},
    };
    for (const Probe& p : probes) {
        EXPECT_TRUE(near(at(p.x, p.y), p.expected)) << "at (" << p.x << ", " << p.y << ")";
    }
    eng::GLStateCache::instance()->deleteTexture(tex);
}

TEST_F(RenderQuads, BatchesOnlyConsecutiveQuadsSharingTextureProgramAndBlend) {
    // Each step: texture (0 = colour quad) and blend; the draw calls the sequence needs.
    struct Step {
        // An index into tex below, not a GL texture name.
        GLuint texture;
        BlendFunc blend;
    };
    const BlendFunc pm = eng::kBlendPremultiplied, straight = eng::kBlendAlphaNonPremultiplied;
    struct Case {
        const char* name;
        std::vector<Step> steps;
        uint64_t drawCalls;
    };
    // Returning to an earlier texture cannot rejoin its old batch without changing the drawing
    // order, so 1, 2, 1 costs three calls. In the fourth case the two colour quads share one call
    // between two textured ones.
    const Case cases[] = {
        {"empty", {}, 0},
        {"same texture", {{1, pm}, {1, pm}, {1, pm}}, 1},
        {"texture changes back", {{1, pm}, {2, pm}, {1, pm}}, 3},
        {"colour quads between", {{1, pm}, {0, pm}, {0, pm}, {1, pm}}, 3},
        {"blend changes", {{1, pm}, {1, straight}}, 2},
    };
    const GLuint tex[3] = {0, fourColourTexture(), fourColourTexture()};
    for (const Case& c : cases) {
        // The counters add up over flushes, so each case starts from zero.
        QuadRenderer::instance()->resetStats();
        V2F_C4B_T2F q[4];
        makeQuad(q, 0, 0, 10, 10, {255, 255, 255, 255});
        for (const Step& s : c.steps) {
            if (s.texture) {
                QuadRenderer::instance()->addTexturedQuad(tex[s.texture], q, s.blend);
            } else {
                QuadRenderer::instance()->addColorQuad(q, s.blend);
            }
        }
        // The last run of quads has no later change to push it out; without this flush it would
        // stay pending and uncounted. With no steps it must draw nothing.
        QuadRenderer::instance()->flush();
        EXPECT_EQ(QuadRenderer::instance()->drawCalls(), c.drawCalls) << c.name;
        EXPECT_EQ(QuadRenderer::instance()->quadsDrawn(), c.steps.size()) << c.name;
        EXPECT_EQ(QuadRenderer::instance()->pendingQuads(), 0u) << c.name;
    }
    eng::GLStateCache::instance()->deleteTexture(tex[1]);
    eng::GLStateCache::instance()->deleteTexture(tex[2]);
}

TEST_F(RenderQuads, LargeBatchesSplitAtTheIndexLimitAndAllQuadsArrive) {
    // 20,000 quads exceed one 16-bit index range: the last one must still be drawn.
    for (int i = 0; i < 20000; ++i)
        colorQuad(0, 0, 1, 1, {0, 0, 0, 255});
    // 16-bit indices reach 65,536 vertices, or 16,384 quads of four, so 20,001 quads need two
    // draws. This one comes last and lies apart from the others, so its pixel shows that the
    // second draw used the right vertices.
    colorQuad(700, 400, 800, 480, {0, 0, 255, 255});
    Renderer::instance()->endFrame();
    EXPECT_EQ(QuadRenderer::instance()->quadsDrawn(), 20001u);
    EXPECT_EQ(QuadRenderer::instance()->drawCalls(), 2u);
    EXPECT_TRUE(near(at(750, 440), rgba(0, 0, 255)));
}

// The way the animation runtime draws tiles: flush the batch, push the model-view matrix,
// draw client-side vertex arrays as a triangle fan.
TEST_F(RenderQuads, DirectDrawingAfterFlushUsesTheMatrixStackAndDrawsOnTop) {
    colorQuad(0, 0, 100, 100, {255, 0, 0, 255});
    // Without this flush the red quad would stay in the batch until endFrame and be drawn over the
    // fan.
    QuadRenderer::instance()->flush();

    eng::MatrixStack& mv = eng::MatrixStack::modelView();
    mv.push();
    mv.translate(50, 50);
    // Scaling is applied to a vertex before the earlier translation: (50, 50) becomes (100, 100),
    // then (150, 150). The fan covers 50 to 150; in the other order it would cover 100 to 200.
    mv.scale(2, 2);
    eng::GLProgram* program = eng::ShaderCache::instance()->positionColor();
    ASSERT_NE(program, nullptr);
    program->use();
    // Uniforms go to the program in use, so use() comes first. They take the matrix as it stands
    // now, which is why the pop can precede the draw.
    program->setUniformsForBuiltins();
    mv.pop();
    const GLfloat vertices[] = {0, 0, 0, 50, 50, 50, 50, 0};  // 100 x 100 once scaled
    const GLubyte colours[] = {0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255};
    eng::GLStateCache::instance()->blendFunc(eng::kBlendPremultiplied);
    eng::GLStateCache::instance()->enableVertexAttribs(eng::kVertexAttribFlagPosColor);
    // Client-side arrays are read at the draw call, so vertices and colours must stay alive until
    // then, and no array buffer may be bound or the pointers would count as offsets.
    glVertexAttribPointer(eng::kVertexAttribPosition, 2, GL_FLOAT, GL_FALSE, 0, vertices);
    glVertexAttribPointer(eng::kVertexAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, 0, colours);
    // The red quad's flush has already been counted, so the test compares differences. A
    // difference of one also shows that endFrame had nothing left to draw.
    const uint64_t calls = eng::GLStateCache::instance()->drawCallCount();
    const uint64_t triangles = eng::GLStateCache::instance()->triangleCount();
    eng::GLStateCache::instance()->drawArrays(GL_TRIANGLE_FAN, 0, 4);
    Renderer::instance()->endFrame();
    EXPECT_EQ(eng::GLStateCache::instance()->drawCallCount() - calls, 1u)
        << "direct draws are counted too";
    EXPECT_EQ(eng::GLStateCache::instance()->triangleCount() - triangles, 2u);

    EXPECT_EQ(mv.depth(), 1u);
    EXPECT_TRUE(near(at(25, 25), rgba(255, 0, 0)));
    EXPECT_TRUE(near(at(75, 75), rgba(0, 255, 0)));  // the fan covers the quad drawn before
    EXPECT_TRUE(near(at(140, 140), rgba(0, 255, 0)));
    EXPECT_TRUE(near(at(160, 160), rgba(0, 0, 0)));
}

TEST_F(RenderQuads, ExactFitStretchesTheDesignSpaceOverAnotherSurfaceSize) {
    // A 400 x 120 surface: x halves, y shrinks to a quarter; no borders, no cropping.
    Renderer& r = *Renderer::instance();
    r.setSurfaceSize(400, 120);
    // SetUp began its frame at 800 x 480, so a new one is begun after the size change.
    r.beginFrame();
    colorQuad(400, 240, 800, 480, {255, 255, 0, 255});  // the top-right quarter
    r.endFrame();
    // These are surface pixels with rows from the top; at() assumes 480 rows and would not fit.
    // The quad lands on columns 200 to 400 and rows 0 to 60, so column 190 and row 70 are just
    // outside.
    EXPECT_TRUE(near(r.pixelAt(300, 30), rgba(255, 255, 0)));
    EXPECT_TRUE(near(r.pixelAt(395, 2), rgba(255, 255, 0)));
    EXPECT_TRUE(near(r.pixelAt(190, 30), rgba(0, 0, 0)));
    EXPECT_TRUE(near(r.pixelAt(300, 70), rgba(0, 0, 0)));
}

TEST_F(RenderQuads, ScreenshotWritesTheFrameAsPng) {
    colorQuad(0, 0, 400, 480, {255, 0, 0, 255});
    qm_test::TempDir dir;
    const std::string path = dir.file("shot.png");
    // The request must precede endFrame, which carries it out; the file is read right afterwards.
    Renderer::instance()->requestScreenshot(path);
    Renderer::instance()->endFrame();
    auto image = eng::Image::loadFile(path);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width(), 800);
    EXPECT_EQ(image->height(), 480);
    EXPECT_EQ(image->pixelAt(100, 10), rgba(255, 0, 0));
    EXPECT_EQ(image->pixelAt(700, 470), rgba(0, 0, 0));
    EXPECT_FALSE(Renderer::instance()->saveScreenshot(dir.file("no/such/folder/shot.png")));
}

TEST_F(RenderQuads, StateCacheSkipsRepeatsUntilInvalidated) {
    const GLuint program = eng::ShaderCache::instance()->positionColor()->name();
    eng::GLStateCache::instance()->useProgram(program);
    eng::GLStateCache::instance()->blendFunc(eng::kBlendPremultiplied);
    // The two calls above may or may not reach GL, depending on earlier state. Counting starts
    // after them, when both values are known to be set.
    eng::GLStateCache::instance()->resetCallCount();
    eng::GLStateCache::instance()->useProgram(program);
    eng::GLStateCache::instance()->blendFunc(eng::kBlendPremultiplied);
    EXPECT_EQ(eng::GLStateCache::instance()->passedCallCount(), 0u);
    eng::GLStateCache::instance()->invalidate();
    eng::GLStateCache::instance()->useProgram(program);
    eng::GLStateCache::instance()->blendFunc(eng::kBlendPremultiplied);
    EXPECT_EQ(eng::GLStateCache::instance()->passedCallCount(), 3u);  // program, enable, function
}

}  // namespace
