// F11 in a real window: full screen and back leaves the view exactly as it was, and after each
// toggle the GL viewport is the whole drawable surface. The window needs an X server, so the
// test runs its own half in a second copy of this program under a virtual one (Xvfb, which has
// no window manager: the window's size changes reach the program only as later events).
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <unistd.h>

#include <GLES2/gl2.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/platform/EngineInput.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/testing/EngineReset.h"
#include "support/HeadlessGL.h"
#include "support/TempDir.h"

namespace {

constexpr const char* kChildSwitch = "QM_FULLSCREEN_WINDOW_HALF";

struct Sizes {
    int drawableW, drawableH;  // what SDL says the window's GL surface is
    int viewportW, viewportH;  // what the last frame drew into
    float frameW, frameH;      // what the engine's view maps touches from
};

bool operator==(const Sizes& a, const Sizes& b) {
    return a.drawableW == b.drawableW && a.drawableH == b.drawableH && a.viewportW == b.viewportW &&
           a.viewportH == b.viewportH && a.frameW == b.frameW && a.frameH == b.frameH;
}

std::ostream& operator<<(std::ostream& out, const Sizes& s) {
    return out << "drawable " << s.drawableW << "x" << s.drawableH << ", viewport " << s.viewportW
               << "x" << s.viewportH << ", view " << s.frameW << "x" << s.frameH;
}

// The window's half: a real window, F11 pressed as SDL delivers the key, events pumped the
// way the frame loop pumps them for a while (the server answers a resize in its own time).
class FullscreenWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::getenv(kChildSwitch) == nullptr)
            GTEST_SKIP() << "runs only inside FullscreenToggle's X server";
        eng::testing::restartEngine();
        eng::SurfaceConfig config;
        config.width = 800;
        config.height = 480;
        std::string error;
        ASSERT_TRUE(platform_.openSurface(config, error)) << error;
        eng::GLView::instance()->setDesignResolutionSize(800, 480, eng::ResolutionPolicy::ExactFit);
        eng::Director::instance()->setOpenGLView(eng::GLView::instance());
        eng::Director::instance()->setFrameRenderer(eng::Renderer::instance());
        eng::Director::instance()->runWithScene(eng::Scene::create());
    }
    void TearDown() override {
        if (std::getenv(kChildSwitch) == nullptr)
            return;
        eng::testing::restartEngine();
        platform_.closeSurface();
    }
    void pressF11() {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = SDLK_F11;
        e.key.keysym.scancode = SDL_SCANCODE_F11;
        e.key.state = SDL_PRESSED;
        SDL_PushEvent(&e);
        e.type = SDL_KEYUP;
        e.key.state = SDL_RELEASED;
        SDL_PushEvent(&e);
    }
    // Frames for about a second: pumped events, a tick, a drawn and presented frame.
    Sizes settle() {
        for (int i = 0; i < 60; ++i) {
            platform_.pumpEvents();
            eng::Director::instance()->tick();
            platform_.presentFrame();
            SDL_Delay(16);
        }
        Sizes s{};
        SDL_GL_GetDrawableSize(platform_.window(), &s.drawableW, &s.drawableH);
        GLint viewport[4] = {};
        glGetIntegerv(GL_VIEWPORT, viewport);
        s.viewportW = viewport[2];
        s.viewportH = viewport[3];
        s.frameW = eng::GLView::instance()->frameSize().width;
        s.frameH = eng::GLView::instance()->frameSize().height;
        return s;
    }
    static bool fullscreen(SDL_Window* w) {
        return (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    }

    eng::EngineInput input_;
    eng::SdlPlatform platform_{&input_};
};

// Disabled in the suite: only the driver below runs it, inside its X server.
TEST_F(FullscreenWindow, DISABLED_F11TwiceLeavesTheViewAsItWas) {
    const Sizes before = settle();
    EXPECT_EQ(before.drawableW, 800);
    EXPECT_EQ(before.drawableH, 480);
    const struct {
        const char* name;
        bool full;
    } toggles[] = {{"full screen", true}, {"back to the window", false}};
    Sizes now = before;
    for (const auto& t : toggles) {
        SCOPED_TRACE(t.name);
        pressF11();
        now = settle();
        EXPECT_EQ(fullscreen(platform_.window()), t.full);
        EXPECT_EQ(now.viewportW, now.drawableW) << now;
        EXPECT_EQ(now.viewportH, now.drawableH) << now;
        EXPECT_EQ(now.frameW, static_cast<float>(now.drawableW)) << now;
        EXPECT_EQ(now.frameH, static_cast<float>(now.drawableH)) << now;
        EXPECT_EQ(platform_.surfaceWidth(), now.drawableW);
        EXPECT_EQ(platform_.surfaceHeight(), now.drawableH);
    }
    EXPECT_EQ(now, before);
}

// The driver: the half above in a copy of this program, under Xvfb with a screen larger than
// the window, its output shown on failure.
TEST(FullscreenToggle, F11TwiceUnderAVirtualXServer) {
    if (std::getenv(kChildSwitch) != nullptr)
        GTEST_SKIP() << "this is the window's half";
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
        if (qm_test::glExpected())
            FAIL() << "no xvfb-run where a windowed GL run is expected";
        GTEST_SKIP() << "no xvfb-run";
    }
    qm_test::TempDir dir;
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string log = dir.file("window.txt");
    const std::string command =
        std::string("env ") + kChildSwitch +
        "=1 SDL_VIDEODRIVER=x11 xvfb-run -a -s '-screen 0 1280x1024x24' '" + self +
        "' --gtest_also_run_disabled_tests --gtest_filter=FullscreenWindow.* >'" + log + "' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(log);
    const std::string output((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
    if (output.find("[  PASSED  ] 1 test") == std::string::npos &&
        output.find("Failure") == std::string::npos && !qm_test::glExpected())
        GTEST_SKIP() << "no windowed run under a virtual X server: " << output;
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
}

}  // namespace
