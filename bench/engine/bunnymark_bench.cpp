// N moving sprites of one atlas drawn by the engine, headless: the per-frame cost of node
// updates, quad batching and GL drawing. The SDL_Renderer peer (sdl_renderer_peer_bench) draws
// the same sprites on the same kind of surface for comparison.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "BunnyWorld.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/SurfaceEntry.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Image.h"
#include "engine/resources/Texture2D.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

namespace {

eng::SdlPlatform* platform() {
    static eng::NullInputSink input;
    static eng::SdlPlatform p(&input);
    static bool ok = [] {
        eng::SurfaceConfig c;
        c.headless = true;
        std::string error;
        if (!p.openSurface(c, error))
            std::fprintf(stderr, "no GL: %s\n", error.c_str());
        return !error.empty() ? false : true;
    }();
    return ok ? &p : nullptr;
}

class BunnyApp : public eng::Application {
public:
    bool onLaunch() override {
        eng::Director::instance()->setOpenGLView(eng::GLView::instance());
        eng::GLView::instance()->setDesignResolutionSize(800, 480, eng::ResolutionPolicy::ExactFit);
        return true;
    }
    void onBackground() override {}
    void onForeground() override {}
};

void BM_EngineBunnymark(benchmark::State& state) {
    if (!platform()) {
        state.SkipWithError("no offscreen GL");
        return;
    }
    static bool launched =
        eng::surfaceCreated(800, 480, [] { return std::make_unique<BunnyApp>(); });
    (void)launched;
    const int n = static_cast<int>(state.range(0));
    bench::BunnyWorld world(n);
    std::vector<uint8_t> px = bench::bunnyAtlasPixels();
    eng::Texture2D* atlas =
        eng::Texture2D::create(eng::Image(bench::kAtlasW, bench::kAtlasH, std::move(px), false));
    // Pixel-exact sampling, as SDL's renderer does by default: the same picture at the same cost.
    atlas->setAliasTexParameters();
    eng::Scene* scene = eng::Scene::create();
    eng::Layer* layer = eng::Layer::create();
    scene->addChild(layer);
    std::vector<eng::Sprite*> sprites;
    for (int i = 0; i < n; ++i) {
        const bench::FrameRect f = bench::frameFor(i);
        eng::Sprite* s = eng::Sprite::createWithSpriteFrame(
            eng::SpriteFrame::create(atlas, eng::Rect(f.x, f.y, f.w, f.h)));
        layer->addChild(s);
        sprites.push_back(s);
    }
    eng::Director* director = eng::Director::instance();
    if (director->runningScene()) {
        director->replaceScene(scene);
    } else {
        director->runWithScene(scene);
    }
    director->tick();
    for (auto _ : state) {
        world.step();
        for (int i = 0; i < n; ++i) {
            // The peer draws rectangles by their top-left corner in y-down pixels.
            const bench::Bunny& b = world.bunnies[i];
            sprites[i]->setPosition(b.x + bench::kBunnyW / 2.0f, 480 - b.y - bench::kBunnyH / 2.0f);
        }
        director->tick();
        // Wait for the GPU (software renderer) so the figure is the whole frame.
        benchmark::DoNotOptimize(eng::Renderer::instance()->pixelAt(0, 0));
        platform()->presentFrame();
    }
    state.counters["ms_per_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 1e-3,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    director->replaceScene(eng::Scene::create());
    director->tick();
}

}  // namespace

BENCHMARK(BM_EngineBunnymark)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
