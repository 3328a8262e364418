// The peer of bunnymark_bench: the same sprites drawn with SDL2's own 2-D renderer on its
// OpenGL ES 2 back end, on the offscreen driver (same software GL), one SDL_RenderCopy each.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "BunnyWorld.h"

namespace {

// Times whole frames of moving bunnies drawn through SDL's renderer, for comparison with the
// engine's benchmark. The window, renderer and atlas texture are built once, on the first call of
// peer(), and are shared by the runs at both sprite counts. Each timed iteration steps the world,
// clears, issues one copy per bunny, reads a pixel back and presents.
struct Peer {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* atlas = nullptr;
};

Peer* peer() {
    static Peer p;
    // The static initialiser runs once, so a failed setup is remembered and not tried again; every
    // later call then returns null.
    static bool ok = [] {
        // SDL picks its video driver during SDL_Init, so the variable has to be set before it.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (SDL_Init(SDL_INIT_VIDEO) != 0)
            return false;
        // Both hints are read when the renderer is created and would have no effect on it if set
        // later.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        p.window = SDL_CreateWindow("peer", 0, 0, 800, 480, SDL_WINDOW_OPENGL);
        if (!p.window)
            return false;
        p.renderer = SDL_CreateRenderer(p.window, -1, SDL_RENDERER_ACCELERATED);
        if (!p.renderer)
            return false;
        SDL_RendererInfo info;
        SDL_GetRendererInfo(p.renderer, &info);
        std::fprintf(stderr, "peer renderer: %s\n", info.name);
        p.atlas = SDL_CreateTexture(p.renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                    bench::kAtlasW, bench::kAtlasH);
        const auto px = bench::bunnyAtlasPixels();
        // The last argument is the length of a row in bytes: four per pixel.
        SDL_UpdateTexture(p.atlas, nullptr, px.data(), bench::kAtlasW * 4);
        SDL_SetTextureBlendMode(p.atlas, SDL_BLENDMODE_BLEND);
        return true;
    }();
    return ok ? &p : nullptr;
}

void BM_SdlRendererBunnymark(benchmark::State& state) {
    Peer* p = peer();
    if (!p) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    const int n = static_cast<int>(state.range(0));
    bench::BunnyWorld world(n);
    for (auto _ : state) {
        world.step();
        SDL_SetRenderDrawColor(p->renderer, 0, 0, 0, 255);
        SDL_RenderClear(p->renderer);
        for (int i = 0; i < n; ++i) {
            const bench::FrameRect f = bench::frameFor(i);
            const SDL_Rect src{f.x, f.y, f.w, f.h};
            const bench::Bunny& b = world.bunnies[i];
            const SDL_FRect dst{b.x, b.y, static_cast<float>(f.w), static_cast<float>(f.h)};
            SDL_RenderCopyF(p->renderer, p->atlas, &src, &dst);
        }
        // Reading a pixel waits for the frame, as the engine's benchmark does.
        uint32_t pixel = 0;
        const SDL_Rect one{0, 0, 1, 1};
        // The read comes before the present because the back buffer's contents are not defined
        // afterwards. It also makes SDL submit the copies it has batched.
        SDL_RenderReadPixels(p->renderer, &one, SDL_PIXELFORMAT_ABGR8888, &pixel, 4);
        benchmark::DoNotOptimize(pixel);
        SDL_RenderPresent(p->renderer);
    }
    // The rate is iterations / 1000 per second, and inverting it gives milliseconds per frame: 200
    // frames in 3 s give 0.2 / 3, inverted 15.
    state.counters["ms_per_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 1e-3,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_SdlRendererBunnymark)
    ->Arg(5000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_MAIN();
