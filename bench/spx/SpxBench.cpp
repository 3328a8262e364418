// Figures of the animation runtime: loading a file of a soldier's size (60 frames, 600
// elements; or the generated npc_1.sprite when QM_ASSETS names the content folder), one
// Update of a playing sprite, and one headless frame of ten soldiers of 15 tiles each.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/InputSink.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/GL.h"
#include "engine/render/Renderer.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/Image.h"
#include "engine/scene/Scene.h"
#include "io/IO_OutputBuffer.h"
#include "io/IO_OutputDataStream.h"
#include "spx/spx.h"

namespace {

// A folder with "soldier.sprite" (60 frames of 10 elements and 6 boxes, 7 actions of 8 to 9
// steps) and a 256 x 256 picture made in memory for its bitmap.
class Folder {
public:
    Folder() {
        // mkdtemp writes the unique name over the X's in place, so this has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/qm-spx-bench-XXXXXX";
        path_ = mkdtemp(pattern);
        writeSprite();
        writePicture();
        eng::FileUtils::instance()->setSearchPaths({path_});
        if (const char* assets = std::getenv("QM_ASSETS")) {
            eng::FileUtils::instance()->addSearchPath(assets);
        }
    }
    ~Folder() { std::filesystem::remove_all(path_); }

    // The picture given to the soldier's bitmap (kept for the whole run).
    eng::Texture2D* picture() const { return picture_; }

private:
    // Writes a rectangle as two opposite corners, not as origin and size.
    static void corners(IO_OutputDataStream& out, int x1, int y1, int x2, int y2) {
        out.WriteShort(short(x1));
        out.WriteShort(short(y1));
        out.WriteShort(short(x2));
        out.WriteShort(short(y2));
    }
    // Writes the sections in sequence: tiles, frames, then actions, with each count just ahead of
    // the items it covers. A changed loop bound needs the same change in the count written before
    // it.
    void writeSprite() const {
        IO_OutputBuffer buffer;
        // With four-byte ints and two-byte shorts the whole file comes to 12,943 bytes, below this
        // figure.
        buffer.Open(16384);
        IO_OutputDataStream out;
        out.Open(&buffer);
        out.WriteInt(0x53505833);
        out.WriteByte(12);
        out.WriteShort(1);
        out.WriteShort(0), out.WriteShort(0), out.WriteShort(0);
        out.WriteShort(1);
        out.WriteByte(2);
        out.WriteShort(0);
        out.WriteShort(40);
        for (int t = 0; t < 40; ++t) {
            // Tiles of 24 x 30 on a 32-pixel grid, eight to a row. The last, t = 39, spans
            // 224..248 by 128..158, so all 40 lie inside the 256 x 256 picture.
            corners(out, (t % 8) * 32, (t / 8) * 32, (t % 8) * 32 + 24, (t / 8) * 32 + 30);
        }
        out.WriteShort(60);
        for (int f = 0; f < 60; ++f) {
            out.WriteInt(0);
            corners(out, -30, -70, 30, 0);
            out.WriteShort(10);
            for (int e = 0; e < 10; ++e) {
                out.WriteByte(1);
                out.WriteInt(0);
                out.WriteShort(0);
                // The remainder keeps the index within the 40 tiles: f = 59, e = 9 gives 68 % 40 =
                // 28.
                out.WriteShort(short((f + e) % 40));
                out.WriteByte(char(e % 8));
                out.WriteShort(short(-20 + e * 3));
                out.WriteShort(short(-70 + e * 6));
            }
            out.WriteShort(6);
            for (int b = 0; b < 6; ++b) {
                corners(out, -8, -70 + b * 10, 8, -60 + b * 10);
            }
        }
        out.WriteShort(7);
        for (int a = 0; a < 7; ++a) {
            const std::string name = "action" + std::to_string(a);
            out.WriteByte(char(name.size()));
            out.WriteFull(name.data(), int(name.size()));
            // This byte and the int after each step go together: odd actions write 1 here and an
            // int per step, even ones write 0 and no ints.
            out.WriteByte(a % 2);
            corners(out, -30, -70, 30, 0);
            out.WriteShort(short(8 + a % 2));
            for (int s = 0; s < 8 + a % 2; ++s) {
                // The highest frame reached is 55 (a = 6, s = 7), so every step names one of the
                // 60 frames.
                out.WriteShort(short((a * 8 + s) % 60));
                if (a % 2 == 1) {
                    out.WriteInt(10);
                }
            }
        }
        // The temporary stream closes at the end of this statement, so the file is complete before
        // anything loads it.
        std::ofstream(path_ + "/soldier.sprite", std::ios::binary)
            .write(reinterpret_cast<const char*>(buffer.GetBase()), buffer.GetOutputSize());
    }
    void writePicture() {
        std::vector<uint8_t> px(256 * 256 * 4, 200);
        eng::Texture2D* t = eng::Texture2D::create(eng::Image(256, 256, std::move(px), false));
        // This reference belongs to Folder and is held until the process ends, so picture_ stays
        // valid when an SPX_Data lets go of the texture.
        t->retain();
        picture_ = t;
    }

    std::string path_;
    eng::Texture2D* picture_ = nullptr;
};

// Built on the first call and shared by all benchmarks after that; its destructor removes the
// temporary folder at exit.
Folder& folder() {
    static Folder f;
    return f;
}

void loadFile(benchmark::State& state, const char* name) {
    // Called for its side effect: the search paths must be set before the lookup below.
    folder();
    if (eng::FileUtils::instance()->fullPathForFilename(name).empty()) {
        state.SkipWithError("file not found (set QM_ASSETS for the generated one)");
        return;
    }
    size_t elements = 0;
    for (auto _ : state) {
        eng::RefPtr<SPX_Data> data(new SPX_Data());
        // Drops the reference that came with new, leaving the RefPtr as sole owner. The data is
        // therefore destroyed at the end of each iteration, and that cost is part of the measured
        // time.
        data->release();
        if (data->ReadData(name) != 0) {
            state.SkipWithError("load failed");
            return;
        }
        // Reset on each pass so the counter shows one load (60 x 10 = 600 for the soldier), not a
        // running total.
        elements = 0;
        for (const SPX_Frame& f : data->frames) {
            elements += f.elements.size();
        }
        benchmark::DoNotOptimize(data.get());
    }
    state.counters["elements"] = double(elements);
}

void BM_LoadSoldierSized(benchmark::State& state) {
    loadFile(state, "soldier.sprite");
}
BENCHMARK(BM_LoadSoldierSized)->Unit(benchmark::kMicrosecond);

void BM_LoadGeneratedNpc1(benchmark::State& state) {
    loadFile(state, "npc_1.sprite");
}
BENCHMARK(BM_LoadGeneratedNpc1)->Unit(benchmark::kMicrosecond);

// Returns newly loaded data on each call, so the tiles that BM_DrawTenSoldiers adds to its frames
// do not reach BM_Update.
eng::RefPtr<SPX_Data> soldierData() {
    folder();
    eng::RefPtr<SPX_Data> data(new SPX_Data());
    data->release();
    data->ReadData("soldier.sprite");
    data->bitmaps[0].SetTexture(folder().picture());
    folder().picture()->retain();
    return data;
}

void BM_Update(benchmark::State& state) {
    eng::RefPtr<SPX_Data> data = soldierData();
    eng::RefPtr<SPX_Sprite> sprite(new SPX_Sprite());
    sprite->release();
    sprite->InitSprite(data);
    sprite->SetDelay(80);
    // Unsigned, so a very long run wraps the clock to a small value instead of overflowing.
    unsigned now = 0;
    for (auto _ : state) {
        sprite->Update(now);
        now += 3;  // a step every ~27 calls, as at 60 frames per second with real time
        benchmark::DoNotOptimize(sprite->sequencePos);
    }
}
BENCHMARK(BM_Update);

// Ten soldiers showing frames of 15 tiles, drawn as a whole frame (clear, scene, flush, finish).
void BM_DrawTenSoldiers(benchmark::State& state) {
    // The library may call this function several times while it settles the iteration count; the
    // statics keep one surface for all the calls. The input sink comes first because the platform
    // is given its address and must be destroyed before it.
    static eng::NullInputSink input;
    static eng::SdlPlatform platform(&input);
    static bool open = [] {
        eng::SurfaceConfig config;
        config.headless = true;
        std::string error;
        return platform.openSurface(config, error);
    }();
    if (!open) {
        state.SkipWithError("no offscreen GL");
        return;
    }
    // Needs the GL context opened above, so it stays after the check.
    eng::Renderer::instance()->applyGLDefaults();
    eng::RefPtr<SPX_Data> data = soldierData();
    // Frames of 15 elements: five more tiles on every frame.
    for (SPX_Frame& f : data->frames) {
        for (int e = 0; e < 5; ++e) {
            auto tile = std::make_unique<SPX_TileElement>();
            tile->tileIndex = e;
            tile->position = eng::Point(float(e * 4), float(-40));
            f.elements.push_back(std::move(tile));
        }
    }
    eng::RefPtr<eng::Scene> scene(eng::Scene::create());
    for (int i = 0; i < 10; ++i) {
        auto* s = new SPX_Sprite();
        s->InitSprite(data);
        s->setAnchorPoint(eng::Point(0, 0));
        s->setPosition(60.0f + i * 70.0f, 200.0f);
        s->setScale(0.4f + 0.07f * i);
        s->SetTransform(i % 2 == 0 ? 0 : 2);
        // Every action has at least 8 steps, so 0 to 7 is valid in each; soldiers 8 and 9 repeat
        // steps 0 and 1. Nothing calls Update here, so the frames drawn stay the same throughout.
        s->SetSequenceIndex(i % 8);
        scene->addChild(s);
        // Only after addChild, when the scene holds its own reference; released earlier, the
        // sprite would be destroyed before it was added.
        s->release();
    }
    for (auto _ : state) {
        eng::Renderer::instance()->beginFrame();
        scene->visit(eng::Mat4());
        eng::Renderer::instance()->endFrame();
        // Waits until GL has carried out the commands, so the time covers the drawing and not just
        // handing it over.
        glFinish();
    }
    // 10 soldiers x (10 tiles from the file + 5 added above).
    state.counters["tiles"] = 150;
}
BENCHMARK(BM_DrawTenSoldiers)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
