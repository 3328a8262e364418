/*
 * Builds a demo scene of moving sprites, labels and a two-button menu, with its picture atlas
 * drawn and its click sound computed in code. DemoApplication sets up the director and the view,
 * then runs the scene from createDemoScene, which prepares the click file and passes its path to
 * DemoLayer. The layer builds its children in init; after that, button presses, tilt readings and
 * the optional autoplay timer drive it.
 */
#include "engine/platform/sdl/DemoScene.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/sdl/Runner.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Image.h"
#include "engine/resources/Texture2D.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

namespace eng {

namespace {

// fill has no bounds check, so each frame must lie inside this size. Four 64-pixel shapes span the
// 256-pixel top row, the two 128-pixel buttons take rows 64 to 111, and the last 16 rows stay
// transparent.
constexpr int kAtlasW = 256;
constexpr int kAtlasH = 128;

// Frames of the generated atlas: pixel rectangles, rows from the top.
struct FrameRect {
    int x, y, w, h;
};
constexpr FrameRect kDisc{0, 0, 64, 64};
constexpr FrameRect kDiamond{64, 0, 64, 64};
constexpr FrameRect kRing{128, 0, 64, 64};
constexpr FrameRect kCross{192, 0, 64, 64};
constexpr FrameRect kButton{0, 64, 128, 48};
constexpr FrameRect kButtonDown{128, 64, 128, 48};

// The moving sprites: frame, start, path of the back-and-forth move, seconds per leg, spin.
struct Mover {
    FrameRect frame;
    float x, y, dx, dy, seconds, degreesPerLeg;
    uint8_t r, g, b;
};
// The first disc goes from x 120 to 680 in 3 s and takes 3 s back.
constexpr Mover kMovers[] = {
    {kDisc, 120, 330, 560, 0, 3.0f, 0, 150, 190, 110},
    {kDiamond, 680, 270, -560, 0, 2.5f, 180, 210, 170, 90},
    {kRing, 200, 200, 0, 120, 1.5f, 0, 230, 230, 200},
    {kDisc, 600, 380, 0, -160, 2.0f, 0, 200, 90, 70},
    {kDiamond, 400, 320, 120, 0, 1.0f, 90, 120, 160, 200},
};

using Pixel = std::array<uint8_t, 4>;

// shade gets pixel centres, hence the added 0.5: in a 64-pixel frame x = 0 gives u = -0.984. v
// grows downwards, because rows count from the top.
void fill(std::vector<uint8_t>& px, const FrameRect& f, auto shade) {
    for (int y = 0; y < f.h; ++y) {
        for (int x = 0; x < f.w; ++x) {
            // Coordinates relative to the frame's centre, in [-1, 1].
            const float u = (x + 0.5f) / f.w * 2 - 1, v = (y + 0.5f) / f.h * 2 - 1;
            const Pixel p = shade(u, v);
            // Four bytes per pixel in rows of the whole atlas: the first pixel of kButton, at (0,
            // 64), lands at byte 64 * 256 * 4 = 65536.
            std::copy(p.begin(), p.end(), &px[((f.y + y) * kAtlasW + f.x + x) * 4]);
        }
    }
}

// The demo's picture atlas, drawn procedurally (white shapes, tinted per sprite).
Texture2D* makeAtlas() {
    std::vector<uint8_t> px(kAtlasW * kAtlasH * 4, 0);
    const Pixel clear{0, 0, 0, 0}, white{255, 255, 255, 255};
    fill(px, kDisc, [&](float u, float v) { return u * u + v * v <= 0.9f ? white : clear; });
    fill(px, kDiamond,
         [&](float u, float v) { return std::abs(u) + std::abs(v) <= 0.95f ? white : clear; });
    fill(px, kRing, [&](float u, float v) {
        const float d = u * u + v * v;
        return d <= 0.9f && d >= 0.45f ? white : clear;
    });
    // In this 64-pixel frame, centres at 0.016 and 0.047 on either side of the middle pass the
    // 0.05 test, so each hairline is four pixels wide. The 0.15 limit leaves the aiming point
    // open.
    fill(px, kCross, [&](float u, float v) {
        const float d = std::sqrt(u * u + v * v);
        const bool ring = d > 0.78f && d < 0.9f;
        const bool hair = (std::abs(u) < 0.05f || std::abs(v) < 0.05f) && d < 0.9f && d > 0.15f;
        return ring || hair ? Pixel{220, 40, 30, 255} : clear;
    });
    // The inner lambda captures by copy because body and edge end with the outer call. The limits
    // differ per axis so that the edge is about 4 pixels thick on all sides of a 128 by 48 frame.
    auto plate = [&](Pixel body, Pixel edge) {
        return [=](float u, float v) {
            if (std::abs(u) > 0.97f || std::abs(v) > 0.92f)
                return clear;
            return (std::abs(u) > 0.9f || std::abs(v) > 0.75f) ? edge : body;
        };
    };
    fill(px, kButton, plate({86, 96, 62, 255}, {48, 54, 34, 255}));
    fill(px, kButtonDown, plate({130, 142, 92, 255}, {60, 66, 40, 255}));
    return Texture2D::create(Image(kAtlasW, kAtlasH, std::move(px), false));
}

SpriteFrame* frameOf(Texture2D* atlas, const FrameRect& f) {
    return SpriteFrame::create(atlas, Rect(f.x, f.y, f.w, f.h));
}

// A short click as a 16-bit mono WAV file in a temporary folder.
std::string writeClickSound() {
    // The process id keeps demos running at the same time out of each other's folder.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("quellmarks-demo-" + std::to_string(getpid()));
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::string path = (dir / "click.wav").string();
    // Integer division gives 1837 samples, about 83 ms.
    constexpr int rate = 22050, samples = rate / 12;
    std::vector<int16_t> pcm(samples);
    for (int i = 0; i < samples; ++i) {
        const float t = static_cast<float>(i) / rate;
        const float env = 1.0f - static_cast<float>(i) / samples;
        pcm[i] = static_cast<int16_t>(9000 * env * std::sin(2 * 3.14159265f * 880 * t));
    }
    auto u32 = [](std::ofstream& o, uint32_t v) { o.write(reinterpret_cast<char*>(&v), 4); };
    auto u16 = [](std::ofstream& o, uint16_t v) { o.write(reinterpret_cast<char*>(&v), 2); };
    std::ofstream out(path, std::ios::binary);
    const uint32_t bytes = samples * 2;
    out.write("RIFF", 4);
    // The RIFF size counts what follows this field: 36 header bytes plus 1837 * 2 = 3674 bytes of
    // samples, 3710 in a 3718-byte file.
    u32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(out, 16);
    u16(out, 1);
    u16(out, 1);
    u32(out, rate);
    u32(out, rate * 2);
    u16(out, 2);
    u16(out, 16);
    out.write("data", 4);
    u32(out, bytes);
    out.write(reinterpret_cast<const char*>(pcm.data()), bytes);
    return out ? path : std::string();
}

// The click, written on first use and removed when the process ends.
const std::string& clickSound() {
    struct Sound {
        std::string path = writeClickSound();
        // Deletes the whole parent folder, so path must keep a folder of its own.
        ~Sound() {
            std::error_code ec;
            if (!path.empty())
                std::filesystem::remove_all(std::filesystem::path(path).parent_path(), ec);
        }
    };
    // Built once on the first call; a failed write is not retried and leaves the path empty for
    // the rest of the run.
    static Sound sound;
    return sound.path;
}

class DemoLayer : public Layer {
public:
    // The new layer's one reference is released when init fails and goes to the autorelease pool
    // otherwise, so the caller must have it retained before the next drain.
    static DemoLayer* create(const std::string& clickSound) {
        auto* layer = new DemoLayer();
        layer->clickSound_ = clickSound;
        if (!layer->init()) {
            layer->release();
            return nullptr;
        }
        return autoreleased(layer);
    }

    bool init() override {
        if (!Layer::init())
            return false;
        addChild(LayerColor::create(Color4B{46, 54, 40, 255}), -10);
        Texture2D* atlas = makeAtlas();
        if (!atlas)
            return false;

        // The two moves cancel out, so each mover is back at its start after every round and does
        // not drift. Spin is a separate action and runs on through both legs.
        for (const Mover& m : kMovers) {
            Sprite* s = Sprite::createWithSpriteFrame(frameOf(atlas, m.frame));
            s->setPosition(m.x, m.y);
            s->setColor(Color3B{m.r, m.g, m.b});
            auto* there = MoveBy::create(m.seconds, Point(m.dx, m.dy));
            auto* back = MoveBy::create(m.seconds, Point(-m.dx, -m.dy));
            s->runAction(RepeatForever::create(Sequence::create(there, back)));
            if (m.degreesPerLeg != 0)
                s->runAction(RepeatForever::create(RotateBy::create(m.seconds, m.degreesPerLeg)));
            addChild(s);
        }
        // One sprite breathes in and out, one is mirrored.
        Sprite* ghost = Sprite::createWithSpriteFrame(frameOf(atlas, kRing));
        ghost->setPosition(650, 160);
        ghost->runAction(RepeatForever::create(
            Sequence::create(FadeTo::create(1.0f, 60), FadeTo::create(1.0f, 255))));
        addChild(ghost);

        crosshair_ = Sprite::createWithSpriteFrame(frameOf(atlas, kCross));
        crosshair_->setPosition(400, 240);
        addChild(crosshair_, 5);

        addChild(label("Quellmarks engine demo", 30, 400, 440), 10);
        addChild(label("arrows / WASD / stick tilt the scope, Esc quits", 16, 400, 405), 10);
        status_ = label("sound presses: 0", 18, 400, 30);
        addChild(status_, 10);

        MenuItemSprite* sound = button(atlas, "Sound", menuHandler(&DemoLayer::onSound));
        MenuItemSprite* pause = button(atlas, "Pause", menuHandler(&DemoLayer::onPause));
        // Relative to the menu at (400, 90), so Sound stands at (310, 90), the point autoplay
        // presses; change both together.
        sound->setPosition(-90, 0);
        pause->setPosition(90, 0);
        Menu* menu = Menu::create(sound, pause);
        menu->setPosition(400, 90);
        addChild(menu, 10);

        setKeypadEnabled(true);
        setAccelerometerEnabled(true);
        if (programOptions().autoplay)
            schedule(&DemoLayer::autoplay, 1.5f);
        return true;
    }

    void onKeyBack() override { Director::instance()->end(); }

    void onAcceleration(const Acceleration& a) override {
        // Tilt steers the crosshair, like the scope in the game.
        Point p = crosshair_->position();
        // Each reading adds a step, so tilt sets the speed, not the place: a.x = 0.5 moves 10
        // units. The limits keep the centre 32 units, half of the 64-pixel sprite, away from the
        // edges of the 800 by 480 area.
        p.x = std::clamp(p.x + static_cast<float>(a.x) * 20, 32.0f, 768.0f);
        p.y = std::clamp(p.y + static_cast<float>(a.y) * 20, 32.0f, 448.0f);
        crosshair_->setPosition(p);
    }

private:
    Label* label(const std::string& text, float size, float x, float y) {
        Label* l = Label::create(text, size);
        l->setPosition(x, y);
        return l;
    }

    MenuItemSprite* button(Texture2D* atlas, const std::string& text, MenuHandler handler) {
        Sprite* normal = Sprite::createWithSpriteFrame(frameOf(atlas, kButton));
        Sprite* down = Sprite::createWithSpriteFrame(frameOf(atlas, kButtonDown));
        for (Sprite* s : {normal, down}) {
            Label* l = label(text, 20, kButton.w / 2.0f, kButton.h / 2.0f);
            s->addChild(l);
        }
        return MenuItemSprite::create(normal, down, this, handler);
    }

    void onSound(Ref*) {
        ++presses_;
        if (!clickSound_.empty())
            AudioEngine::instance()->playEffect(clickSound_);
        status_->setString("sound presses: " + std::to_string(presses_));
    }

    // The same button pauses and resumes, so the menu must keep receiving touches while the
    // director is paused.
    void onPause(Ref*) {
        Director* d = Director::instance();
        if (d->isPaused()) {
            d->resume();
        } else {
            d->pause();
        }
    }

    // Presses the Sound button through the real input path, and keeps a picture now and then.
    void autoplay(float) {
        ++autoplayRuns_;
        GLView* view = GLView::instance();
        // The touch handlers take frame coordinates, so the design point is converted first. Begin
        // and end share one id and one place to make a single tap.
        const Point px = view->designToFrame(Point(310, 90));
        const int id = 0;
        view->handleTouchesBegin(1, &id, &px.x, &px.y);
        view->handleTouchesEnd(1, &id, &px.x, &px.y);
        const Options& o = programOptions();
        // Run 3 asks for demo-1.png and run 6 for demo-2.png, one picture every 4.5 s.
        if (o.headless && !o.screenshotDir.empty() && autoplayRuns_ % 3 == 0) {
            Renderer::instance().requestScreenshot(o.screenshotDir + "/demo-" +
                                                   std::to_string(autoplayRuns_ / 3) + ".png");
        }
    }

    std::string clickSound_;
    // Plain pointers to children that init adds; null until then.
    Sprite* crosshair_ = nullptr;
    Label* status_ = nullptr;
    int presses_ = 0;
    int autoplayRuns_ = 0;
};

class DemoApplication : public Application {
public:
    bool onLaunch() override {
        Director* director = Director::instance();
        director->setOpenGLView(GLView::instance());
        // The layer's fixed positions assume this 800 by 480 area, which is set before the scene
        // is built.
        GLView::instance()->setDesignResolutionSize(800, 480, ResolutionPolicy::ExactFit);
        director->setDisplayStats(false);
        setAnimationInterval(1.0 / 60);
        Scene* scene = createDemoScene();
        if (!scene)
            return false;
        director->runWithScene(scene);
        director->setProjection2D();
        return true;
    }

    // onForeground undoes these two steps, so a step added here needs its counterpart there.
    void onBackground() override {
        Director::instance()->stopAnimation();
        AudioEngine::instance()->pauseBackgroundMusic();
    }

    void onForeground() override {
        Director::instance()->startAnimation();
        AudioEngine::instance()->resumeBackgroundMusic();
    }
};

}  // namespace

// A missing click file only leaves the Sound button without its click; a layer that cannot be
// built gives null.
Scene* createDemoScene() {
    const std::string& sound = clickSound();
    if (!sound.empty())
        AudioEngine::instance()->preloadEffect(sound);
    DemoLayer* layer = DemoLayer::create(sound);
    if (!layer)
        return nullptr;
    Scene* scene = Scene::create();
    scene->addChild(layer);
    return scene;
}

std::unique_ptr<Application> createDemoApplication() {
    return std::make_unique<DemoApplication>();
}

}  // namespace eng
