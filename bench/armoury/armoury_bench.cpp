// Opening battle preparation (as the main menu and the result screens do: a new shop scene
// replaces the running one) to its first drawn frame, and the draw calls of each shop screen and
// page, on the generated content, headless. Run from a build folder with generated assets
// (QM_ASSETS or ./assets): armoury_bench [runs].
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/AppEntry.h"
#include "armoury/WeaponsShop.h"
#include "engine/base/Clock.h"
#include "engine/platform/InputSink.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/GL.h"
#include "engine/render/QuadRenderer.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/UserDefault.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/FrameStats.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/GameState.h"
#include "ui/Scenes.h"

namespace {

using Clock = std::chrono::steady_clock;

eng::Director* director() {
    return eng::Director::instance();
}

void ticks(int n) {
    for (int i = 0; i < n; ++i) {
        director()->tick();
    }
}

// Draw calls of the screen on show: a full stats window after it has settled.
unsigned long long drawCallsNow() {
    ticks(61);
    return static_cast<unsigned long long>(director()->frameStats().latest().drawCalls);
}

WeaponsShop* runningShop() {
    for (eng::Node* child : director()->runningScene()->children()) {
        if (auto* shop = dynamic_cast<WeaponsShop*>(child)) {
            return shop;
        }
    }
    return nullptr;
}

// Activates a button as a tap would (the bench measures drawing, not input).
void press(eng::MenuItemSprite* button) {
    button->selected();
    button->unselected();
    button->activate();
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    const char* assets = std::getenv("QM_ASSETS");
    eng::FileUtils::instance()->setSearchPaths({assets != nullptr ? assets : "assets"});
    const auto store = std::filesystem::temp_directory_path() / "qm-armoury-bench";
    std::filesystem::remove_all(store);
    std::filesystem::create_directories(store);
    eng::UserDefault::setStorageDirectory(store.string());
    eng::Clock::instance()->setVirtual(true);

    eng::NullInputSink input;
    eng::SdlPlatform platform(&input);
    eng::SurfaceConfig config;
    config.headless = true;
    std::string error;
    if (!platform.openSurface(config, error) || !GameRendererInit(800, 480)) {
        std::fprintf(stderr, "no game: %s\n", error.c_str());
        return 1;
    }
    ticks(2);

    // A richer player than a first run: equipment armed, medals, statistics.
    Armed_equipment = 2;
    EP2_State = 2;
    CJ_xunzhang = 5;
    dead_npc = 340;
    head_npc = 120;
    hit_zd = 900;
    GameLevel_Index = 10;

    std::vector<double> openMs;
    for (int r = 0; r < runs; ++r) {
        director()->replaceScene(menuScene());
        ticks(2);
        const auto t0 = Clock::now();
        director()->replaceScene(preparationScene());
        director()->tick();
        eng::QuadRenderer::instance()->flush();
        glFinish();
        openMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    std::sort(openMs.begin(), openMs.end());
    std::printf(
        "open preparation to first drawn frame: median %.2f ms, min %.2f, max %.2f (%d runs)\n",
        openMs[openMs.size() / 2], openMs.front(), openMs.back(), runs);

    WeaponsShop* shop = runningShop();
    ticks(90);
    std::printf("draw calls, preparation: %llu\n", drawCallsNow());
    press(shop->shopButton());
    ticks(90);
    std::printf("draw calls, shop weapons page 1: %llu\n", drawCallsNow());
    press(shop->page2Button());
    std::printf("draw calls, shop weapons page 2: %llu\n", drawCallsNow());
    press(shop->equipmentTab());
    std::printf("draw calls, shop equipment page 1: %llu\n", drawCallsNow());
    press(shop->page2Button());
    std::printf("draw calls, shop equipment page 2: %llu\n", drawCallsNow());
    shop->onBackKey();
    ticks(90);
    press(shop->startButton());
    ticks(150);
    std::printf("draw calls, level select: %llu\n", drawCallsNow());
    std::printf("frame stats line: %s\n",
                eng::FrameStats::formatLine(director()->frameStats().latest()).c_str());
    std::filesystem::remove_all(store);
    return 0;
}
