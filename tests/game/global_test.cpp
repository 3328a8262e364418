// The registry's slots: the newest live layer of a kind, or null once it has gone.
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "game/Global.h"

namespace {

// A layer that registers itself as the battle layers will: in a shared pointer of its class.
class TrackedLayer : public eng::Layer {
public:
    static TrackedLayer* create(bool succeed = true) {
        return eng::createAutoreleased<TrackedLayer>(succeed);
    }
    static inline TrackedLayer* shared = nullptr;

    using eng::Layer::init;
    bool init(bool succeed) { return succeed && eng::Layer::init(); }

private:
    GlobalSlot<TrackedLayer> slot_{shared, this};
};

TEST(GlobalSlot, HoldsTheNewestLiveLayerAndClearsOnlyForIt) {
    eng::RefPtr<TrackedLayer> first = TrackedLayer::create();
    eng::RefPtr<TrackedLayer> second = TrackedLayer::create();
    eng::AutoreleasePool::instance()->drain();  // the RefPtrs are the only owners
    EXPECT_EQ(TrackedLayer::shared, second.get()) << "the second overwrites the first";
    first.reset();
    EXPECT_EQ(TrackedLayer::shared, second.get()) << "destroying the first leaves the slot";
    second.reset();
    EXPECT_EQ(TrackedLayer::shared, nullptr) << "destroying the second clears it";

    // The other order: the newer one goes first, and the older one is not brought back.
    first = TrackedLayer::create();
    second = TrackedLayer::create();
    eng::AutoreleasePool::instance()->drain();
    second.reset();
    EXPECT_EQ(TrackedLayer::shared, nullptr);
    first.reset();
    EXPECT_EQ(TrackedLayer::shared, nullptr);
}

TEST(GlobalSlot, ALayerThatFailsToInitialiseLeavesNoDanglingPointer) {
    eng::RefPtr<TrackedLayer> live = TrackedLayer::create();
    EXPECT_EQ(TrackedLayer::create(false), nullptr);
    EXPECT_EQ(TrackedLayer::shared, nullptr) << "the failed layer took the slot, then went";
    live.reset();
    eng::AutoreleasePool::instance()->drain();
    EXPECT_EQ(TrackedLayer::shared, nullptr);
}

}  // namespace
