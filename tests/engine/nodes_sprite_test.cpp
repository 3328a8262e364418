// Sprite geometry (vertices and texture coordinates of packed, rotated, trimmed and mirrored
// frames), and drawn pixels of sprites and labels on the offscreen context.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Renderer.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "support/AssetFolder.h"
#include "support/HeadlessGL.h"

namespace {

using eng::Point;
using eng::Sprite;
using eng::V2F_C4B_T2F;

// Loads the atlas whose frames the geometry tests measure. Those tests compare computed vertices
// and draw nothing; the drawing tests build on this fixture further down.
class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        assets_.addAtlas();
        ASSERT_TRUE(eng::SpriteFrameCache::instance()->addSpriteFramesWithFile("atlas.plist"));
    }
    // The sprite's quad in its parent's space.
    static void quad(Sprite* s, V2F_C4B_T2F v[4]) {
        // The node's own transform applies position, anchor, scale and rotation, so the vertices
        // come out ready to compare with parent coordinates.
        s->quadVertices(s->nodeToParentTransform(), v);
    }

    qm_test::AssetFolder assets_;
};

// One expected vertex: x and y in the parent's space, u and v as fractions of the texture page.
struct Corner {
    float x, y, u, v;
};

// Vertices are expected in the order of the names below. Taking the wanted corners as a reference
// to an array of four makes a list of another length a compile error.
void expectQuad(const V2F_C4B_T2F v[4], const Corner (&want)[4], const std::string& what) {
    const char* names[4] = {"bottom-left", "bottom-right", "top-left", "top-right"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(v[i].x, want[i].x) << what << " " << names[i];
        EXPECT_FLOAT_EQ(v[i].y, want[i].y) << what << " " << names[i];
        EXPECT_FLOAT_EQ(v[i].u, want[i].u) << what << " " << names[i];
        EXPECT_FLOAT_EQ(v[i].v, want[i].v) << what << " " << names[i];
    }
}

TEST_F(SpriteTest, FramesGiveContentSizeVerticesAndTextureCoordinates) {
    struct Case {
        const char* frame;
        bool flipX;
        Point anchor;
        Point position;
        Corner want[4];
    };
    // The page is 8 x 8, so texel edges are multiples of 1/8; v runs down the picture.
    const Case cases[] = {
        {"plain.png",
         false,
         {0.5f, 0.5f},
         {100, 50},
         {{99, 49, 0, .5f}, {101, 49, .25f, .5f}, {99, 51, 0, .25f}, {101, 51, .25f, .25f}}},
        {"plain.png",
         true,
         {0.5f, 0.5f},
         {100, 50},
         {{99, 49, .25f, .5f}, {101, 49, 0, .5f}, {99, 51, .25f, .25f}, {101, 51, 0, .25f}}},
        // 2 x 3 picture stored turned at (4, 0), covering 3 x 2 texels there.
        {"turned.png",
         false,
         {0, 0},
         {0, 0},
         {{0, 0, .5f, 0}, {2, 0, .5f, .25f}, {0, 3, .875f, 0}, {2, 3, .875f, .25f}}},
        {"turned.png",
         true,
         {0, 0},
         {0, 0},
         {{0, 0, .5f, .25f}, {2, 0, .5f, 0}, {0, 3, .875f, .25f}, {2, 3, .875f, 0}}},
        // 2 x 2 trimmed out of 6 x 6, its centre 1 right and 1 down of the original's.
        {"trimmed.png",
         false,
         {0, 0},
         {10, 20},
         {{13, 21, 0, .75f}, {15, 21, .25f, .75f}, {13, 23, 0, .5f}, {15, 23, .25f, .5f}}},
        {"trimmed.png",
         true,
         {0, 0},
         {10, 20},
         {{11, 21, .25f, .75f}, {13, 21, 0, .75f}, {11, 23, .25f, .5f}, {13, 23, 0, .5f}}},
    };
    for (const Case& c : cases) {
        // The trimmed frame shows where the offset enters: centring 2 in 6 leaves a margin of 2,
        // so 1 right and 1 down puts the corner at (3, 1), or (13, 21) at position (10, 20).
        // Mirrored, the offset turns to 1 left, which gives x 11.
        Sprite* s = Sprite::createWithSpriteFrameName(c.frame);
        ASSERT_NE(s, nullptr) << c.frame;
        s->setFlipX(c.flipX);
        s->setAnchorPoint(c.anchor);
        s->setPosition(c.position);
        V2F_C4B_T2F v[4];
        quad(s, v);
        expectQuad(v, c.want, std::string(c.frame) + (c.flipX ? " flipped" : ""));
    }
    // Packing does not show in the content size: a trimmed frame reports its untrimmed size, and a
    // turned one its upright width and height.
    EXPECT_EQ(Sprite::createWithSpriteFrameName("trimmed.png")->contentSize(), eng::Size(6, 6));
    EXPECT_EQ(Sprite::createWithSpriteFrameName("turned.png")->contentSize(), eng::Size(2, 3));
}

TEST_F(SpriteTest, TextureRectsScaleRotationAndPremultipliedColour) {
    // A cell cut from a picture file by rectangle, as digit strips are.
    ASSERT_TRUE(assets_.writeSolidPng("digits.png", 110, 19, qm_test::kWhite));
    // Ten pixels wide from x 30, which gives the u range 30/110 to 40/110 checked below.
    Sprite* cell = Sprite::create("digits.png", eng::Rect(30, 0, 10, 19));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->contentSize(), eng::Size(10, 19));
    // The anchor is the middle of the left edge and the position stays at the origin, so the
    // vertices below are distances from the anchor.
    cell->setAnchorPoint({0, 0.5f});
    cell->setScale(2);
    cell->setRotation(90);  // clockwise: the right edge comes down
    cell->setColor({255, 0, 0});
    cell->setOpacity(128);
    V2F_C4B_T2F v[4];
    // The bottom left corner lies 9.5 below the anchor, 19 after scaling. A clockwise quarter turn
    // takes (x, y) to (y, -x), so (0, -19) goes to (-19, 0) and the bottom right, (20, -19), to
    // (-19, -20).
    quad(cell, v);
    // The rotation goes through sine and cosine, so these positions get a tolerance where the
    // texture coordinates are compared as floats.
    EXPECT_NEAR(v[0].x, -19, 1e-4);  // bottom-left corner ends up left of the anchor
    EXPECT_NEAR(v[0].y, 0, 1e-4);
    EXPECT_NEAR(v[1].x, -19, 1e-4);  // bottom-right: 20 below
    EXPECT_NEAR(v[1].y, -20, 1e-4);
    EXPECT_FLOAT_EQ(v[0].u, 30.0f / 110);
    EXPECT_FLOAT_EQ(v[1].u, 40.0f / 110);
    EXPECT_EQ(v[0].r, 128);  // red scaled by opacity for the premultiplied blend
    EXPECT_EQ(v[0].g, 0);
    EXPECT_EQ(v[0].a, 128);

    // Showing another frame adopts its texture, rectangle and size; the frame is recognised.
    eng::SpriteFrame* turned = eng::SpriteFrameCache::instance()->spriteFrameByName("turned.png");
    cell->setDisplayFrame(turned);
    EXPECT_TRUE(cell->isFrameDisplayed(turned));
    EXPECT_EQ(cell->texture(), turned->texture());
    // The content size leaves out the scale, which is still 2 here.
    EXPECT_EQ(cell->contentSize(), eng::Size(2, 3));

    // Both failures are expected to be null. What they write to stderr is captured and dropped, so
    // that it does not look like a fault in the test log.
    testing::internal::CaptureStderr();
    EXPECT_EQ(Sprite::create("no-picture.png"), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("no-frame.png"), nullptr);
    testing::internal::GetCapturedStderr();
}

TEST_F(SpriteTest, BatchTakesOnlySpritesOfItsTexture) {
    // The batch's texture is the atlas page, which the plain frame also uses, so that sprite is
    // accepted.
    auto* batch = eng::SpriteBatchNode::create("atlas.png");
    ASSERT_NE(batch, nullptr);
    batch->addChild(Sprite::createWithSpriteFrameName("plain.png"));
    ASSERT_TRUE(assets_.writeSolidPng("other.png", 2, 2, qm_test::kRed));
    testing::internal::CaptureStderr();
    batch->addChild(Sprite::create("other.png"));
    testing::internal::GetCapturedStderr();
    // The sprite with another texture was turned away: one child, not two.
    EXPECT_EQ(batch->childrenCount(), 1u);
}

// Drawing through the real renderer.
class SpriteDrawTest : public SpriteTest {
protected:
    void SetUp() override {
        // The skip returns from SetUp before any renderer call, and the test body does not run.
        if (!qm_test::HeadlessGL::platform())
            GTEST_SKIP() << "no offscreen GL: " << qm_test::HeadlessGL::error();
        SpriteTest::SetUp();
        eng::Renderer& r = *eng::Renderer::instance();
        r.setSurfaceSize(800, 480);
        // Surface and design size are equal, so one scene unit is one pixel and the tests can give
        // pixel positions in scene coordinates.
        r.setDesignSize(800, 480);
        r.applyGLDefaults();
    }
    // Starting from the identity leaves the root's coordinates as the screen's. Pixels are to be
    // read with at() after this returns, when the frame has ended.
    void draw(eng::Node* root) {
        eng::Renderer::instance()->beginFrame();
        root->visit(eng::Mat4::identity());
        eng::Renderer::instance()->endFrame();
    }
    // Scene y runs up while pixel rows are counted from the top, so y 140 is read from row 340.
    static uint32_t at(float x, float y) {
        return eng::Renderer::instance()->pixelAt(int(x), int(480 - y));
    }
};

// Red is in the top byte and alpha in the lowest, so opaque red is 0xff0000ff.
constexpr uint32_t rgba(unsigned r, unsigned g, unsigned b, unsigned a = 255) {
    return (r << 24) | (g << 16) | (b << 8) | a;
}

::testing::AssertionResult near(uint32_t actual, uint32_t expected) {
    // Starting at shift 8 leaves out the alpha byte. A difference of up to 2 in a channel is
    // accepted, which absorbs rounding in blending.
    for (int shift = 8; shift < 32; shift += 8) {  // colour channels
        const int a = (actual >> shift) & 0xff, e = (expected >> shift) & 0xff;
        if (a - e > 2 || e - a > 2)
            return ::testing::AssertionFailure()
                   << std::hex << "pixel 0x" << actual << ", expected 0x" << expected;
    }
    return ::testing::AssertionSuccess();
}

TEST_F(SpriteDrawTest, RotatedFlippedAndFadedSpritesLandWhereTheirGeometrySays) {
    auto* root = eng::Node::create();
    auto* turned = Sprite::createWithSpriteFrameName("turned.png");
    // Nearest sampling keeps each enlarged texel one solid colour; with smoothing, neighbours
    // would blend into the probed pixels. The setting belongs to the texture, so the other sprites
    // from the same page get it too.
    turned->texture()->setAliasTexParameters();
    turned->setScale(40);  // 80 x 120 around (100, 100)
    turned->setPosition(100, 100);
    root->addChild(turned);
    auto* plain = Sprite::createWithSpriteFrameName("plain.png");
    plain->setScale(40);  // 80 x 80 around (400, 100)
    plain->setPosition(400, 100);
    plain->setFlipX(true);
    plain->setOpacity(128);
    root->addChild(plain);
    auto* corner = Sprite::createWithSpriteFrameName("plain.png");
    corner->setAnchorPoint({1, 1});  // top-right corner at (800, 480)
    // 2 x 2 texels at scale 20 cover x 760 to 800 and y 440 to 480, so the probe at x 750 must
    // find the background.
    corner->setScale(20);
    corner->setPosition(800, 480);
    root->addChild(corner);
    draw(root);

    struct Probe {
        float x, y;
        uint32_t expected;
    };
    // At scale 40 each texel of the turned picture is a 40 pixel square, with centres at x 80 and
    // 120 and y 140, 100 and 60. The half-opaque sprite blends over black, so a full channel of
    // 255 comes out as 128.
    const Probe probes[] = {
        {80, 140, rgba(255, 0, 0)},      {120, 140, rgba(0, 255, 0)},  // top row of the picture
        {80, 100, rgba(0, 0, 255)},      {120, 100, rgba(255, 255, 0)}, {80, 60, rgba(255, 0, 255)},
        {120, 60, rgba(0, 255, 255)},                                  // bottom row
        {50, 100, rgba(0, 0, 0)},        {100, 170, rgba(0, 0, 0)},    // outside
        {380, 120, rgba(0, 128, 0)},     {420, 120, rgba(128, 0, 0)},  // mirrored, half opacity
        {380, 80, rgba(128, 128, 128)},  {420, 80, rgba(0, 0, 128)},    {770, 470, rgba(255, 0, 0)},
        {790, 450, rgba(255, 255, 255)}, {750, 470, rgba(0, 0, 0)},
    };
    for (const Probe& p : probes) {
        EXPECT_TRUE(near(at(p.x, p.y), p.expected)) << "at (" << p.x << ", " << p.y << ")";
    }
}

TEST_F(SpriteDrawTest, LabelRendersLatinAndChineseTextInTheDefaultFont) {
    auto* label = eng::Label::create("游戏名：Quellmarks", "", 21);
    ASSERT_NE(label, nullptr);
    const eng::Size size = label->contentSize();
    // The size is held to a range because glyph widths depend on the font in use.
    EXPECT_GT(size.width, 150);  // 17 characters at 21 pixels
    EXPECT_LT(size.width, 400);
    EXPECT_GE(size.height, 21);
    EXPECT_LT(size.height, 40);
    label->setAnchorPoint({0, 0});
    label->setPosition(242, 210);
    label->setColor({255, 255, 0});
    auto* root = eng::Node::create();
    root->addChild(label);
    draw(root);

    // Ink in the Chinese part (first four characters) and in the Latin part, none around.
    int chinese = 0, latin = 0, outside = 0;
    // The scan reaches past the label's box on all four sides, so that ink spilling over an edge
    // is counted as outside.
    for (int y = 205; y < 210 + int(size.height) + 5; ++y) {
        for (int x = 230; x < 242 + int(size.width) + 10; ++x) {
            // The half keeps the row right once at() cuts off the fraction: y 210.5 gives 269.5
            // and so row 269, which covers 210 to 211, where a whole 210 would give row 270, one
            // below.
            const uint32_t p = at(float(x), float(y) + 0.5f);
            // The top byte is red. Yellow text on black has red wherever there is ink, and the
            // threshold ignores the faintest edge pixels.
            const bool ink = (p >> 24) > 60;
            const bool inside =
                x >= 242 && x < 242 + size.width && y >= 210 && y < 210 + size.height;
            if (!inside) {
                // A bool adds 0 or 1, so these sums count inked pixels.
                outside += ink;
            } else if (x < 242 + 4 * 21) {
                chinese += ink;
            } else {
                latin += ink;
            }
            if (ink) {
                // Only inked pixels are tested for blue, with some room for blending.
                EXPECT_LT((p >> 8) & 0xff, 30u) << "yellow text has no blue";
            }
        }
    }
    // Well above a few stray pixels, so a part of the text that failed to draw would be noticed.
    EXPECT_GT(chinese, 100);
    EXPECT_GT(latin, 100);
    EXPECT_EQ(outside, 0);

    // An empty text is a valid state: the label stays usable and its width drops to zero.
    label->setString("");
    EXPECT_EQ(label->contentSize().width, 0);
}

}  // namespace
