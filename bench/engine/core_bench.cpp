// Cost of the engine's logic tick and of touch dispatch.
#include <benchmark/benchmark.h>

#include "engine/eng.h"
#include "engine/runtime/Engine.h"

using namespace eng;

namespace {

// A node with a trivial per-tick update, as the game's soldiers have.
class Busy : public Node {
public:
    static Busy* create() { return autoreleased(new Busy); }
    void update(float dt) override { acc_ += dt; }

private:
    float acc_ = 0.0f;
};

// One tick (actions, per-tick updates, scene visit, pool drain) of N nodes, each with one
// running action and one per-tick update. Reported per node.
void BM_TickPerNode(benchmark::State& state) {
    Engine::shutdown();  // a fresh engine for each benchmark
    Director* director = Director::instance();
    Clock::instance()->setVirtual(true);
    const int count = static_cast<int>(state.range(0));
    Scene* scene = Scene::create();
    for (int i = 0; i < count; ++i) {
        Busy* node = Busy::create();
        node->setPosition(static_cast<float>(i % 800), static_cast<float>(i % 480));
        scene->addChild(node);
        node->scheduleUpdate();
        node->runAction(RepeatForever::create(RotateBy::create(1.0f, 360)));
    }
    director->runWithScene(scene);
    director->tick();
    for (auto _ : state)
        director->tick();
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["ns_per_node"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Engine::shutdown();
}
BENCHMARK(BM_TickPerNode)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The logic part alone (scheduler with actions), without visiting the scene.
void BM_SchedulerOnlyPerNode(benchmark::State& state) {
    Engine::shutdown();  // a fresh engine for each benchmark
    Director* director = Director::instance();
    const int count = static_cast<int>(state.range(0));
    Scene* scene = Scene::create();
    for (int i = 0; i < count; ++i) {
        Busy* node = Busy::create();
        scene->addChild(node);
        node->scheduleUpdate();
        node->runAction(RepeatForever::create(RotateBy::create(1.0f, 360)));
    }
    director->runWithScene(scene);
    director->tick();
    Scheduler* scheduler = director->scheduler();
    for (auto _ : state)
        scheduler->update(1.0f / 60.0f);
    state.counters["ns_per_node"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Engine::shutdown();
}
BENCHMARK(BM_SchedulerOnlyPerNode)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A targeted receiver that claims nothing, so every touch is offered to all of them.
class Passer : public Node, public TouchDelegate {
public:
    static Passer* create() { return autoreleased(new Passer); }
    bool onTouchBegan(Touch* touch) override {
        benchmark::DoNotOptimize(touch->location());
        return false;
    }
};

// One touch down and up through N targeted receivers (the last one claims).
void BM_TouchThroughTargetedReceivers(benchmark::State& state) {
    Engine::shutdown();  // a fresh engine for each benchmark
    Director* director = Director::instance();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    director->tick();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        Passer* p = Passer::create();
        scene->addChild(p);
        director->touchDispatcher()->addTargetedDelegate(p, i % 5, true);
    }
    AutoreleasePool::instance()->drain();
    GLView* view = GLView::instance();
    const int id = 1;
    const float x = 400, y = 240;
    for (auto _ : state) {
        view->handleTouchesBegin(1, &id, &x, &y);
        view->handleTouchesEnd(1, &id, &x, &y);
        AutoreleasePool::instance()->drain();
    }
    Engine::shutdown();
}
BENCHMARK(BM_TouchThroughTargetedReceivers)->Arg(50)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
