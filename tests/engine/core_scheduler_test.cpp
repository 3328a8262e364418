// Timers and per-tick updates: the accumulate-and-subtract rule, priorities, repeat and delay,
// and changes made from inside callbacks.
#include <gtest/gtest.h>

#include "support/CoreFixture.h"

using namespace eng;
using coretest::CoreTest;
using coretest::LoggingNode;

namespace {

using CoreScheduler = CoreTest;

// A timer target that records how often it was called and the sum of the dt values it was handed,
// so a test can check both the count and the time reported.
class Ticker : public Node {
public:
    static Ticker* create() { return autoreleased(new Ticker); }
    void tick(float dt) {
        ++fired;
        total += dt;
    }
    int fired = 0;
    float total = 0.0f;
};

TEST_F(CoreScheduler, IntervalTimersFireByAccumulatedTimeOverOneSecond) {
    struct Case {
        float interval;
        int expected;  // over 60 ticks of 1/60 s
    };
    // The remainder after a firing must be kept. At 0.02 s, tick 2 has 0.0333 s and fires, leaving
    // 0.0133; tick 3 reaches 0.03 and fires again. Resetting to zero would fire on every second
    // tick, 30 times and not 50. At 0.005 s a tick holds more than three intervals, so it must
    // fire several times; once per tick would give only 60.
    for (const Case c : {Case{0.0f, 60}, Case{1.0f / 60.0f, 60}, Case{0.02f, 50}, Case{0.05f, 20},
                         Case{0.005f, 200}}) {
        Scene* scene = startScene();
        Ticker* t = Ticker::create();
        scene->addChild(t);
        t->schedule(&Ticker::tick, c.interval);
        driver.step(60);
        EXPECT_EQ(t->fired, c.expected) << "interval " << c.interval;
        // Gives the next case a fresh engine, so no timer or scene of this one is still ticking.
        // The scene and t must not be used after this.
        eng::testing::restartEngine();
    }
}

TEST_F(CoreScheduler, RepeatAndDelayBoundTheFirings) {
    Scene* scene = startScene();
    Ticker* t = Ticker::create();
    scene->addChild(t);
    // The 2 counts repeats after the first firing, so three firings in all, and the first comes at
    // the end of the delay, not one interval later.
    t->schedule(&Ticker::tick, 0.1f, 2, 0.5f);  // at 0.5, 0.6, 0.7 s
    // 29 ticks are 0.483 s, just short of the delay; the 30th reaches 0.5 s.
    driver.step(29);
    EXPECT_EQ(t->fired, 0);
    driver.step(1);
    EXPECT_EQ(t->fired, 1);
    // One more second would have room for ten further firings at 0.1 s, so a total of 3 shows that
    // the limit holds and the timer then removes itself.
    driver.step(60);
    EXPECT_EQ(t->fired, 3);
    EXPECT_FALSE(t->isScheduled(&Ticker::tick));

    Ticker* once = Ticker::create();
    scene->addChild(once);
    once->scheduleOnce(&Ticker::tick, 0.25f);
    driver.step(60);
    EXPECT_EQ(once->fired, 1);
    // The callback is given the whole time accumulated since scheduling, 15 ticks or 0.25 s, and
    // not the 1/60 s of the last tick.
    EXPECT_FLOAT_EQ(once->total, 0.25f);
}

TEST_F(CoreScheduler, UpdatesRunByPriorityThenArrivalBeforeTimers) {
    Scene* scene = startScene();
    LoggingNode* late = LoggingNode::create(&log, "late");
    LoggingNode* first = LoggingNode::create(&log, "first");
    LoggingNode* second = LoggingNode::create(&log, "second");
    for (Node* n :
         {static_cast<Node*>(late), static_cast<Node*>(first), static_cast<Node*>(second)}) {
        scene->addChild(n);
    }
    // Set up in the opposite order to the expected one: the timer comes before any update, and the
    // priority 5 update before those at -1. Only the sorting can produce the log below; first and
    // second tie and keep their order of arrival.
    late->scheduleCallback([&](float) { log.push_back("timer"); }, "t");
    late->scheduleUpdateWithPriority(5);
    first->scheduleUpdateWithPriority(-1);
    second->scheduleUpdateWithPriority(-1);
    log.clear();
    driver.step();
    EXPECT_EQ(logWithout(".draw"),
              (std::vector<std::string>{"first.update", "second.update", "late.update", "timer"}));
}

// A node that, on its first update, removes itself from the scene (dropping the last
// reference anybody but the scheduler holds) and unschedules a sibling's timer.
class SelfRemover : public Node {
public:
    // Both pointers are borrowed: the counter and the other node have to outlive the updates of
    // this one.
    static SelfRemover* create(int* updates, Ticker* other) {
        auto* n = new SelfRemover;
        n->updates_ = updates;
        n->other_ = other;
        return autoreleased(n);
    }
    void update(float) override {
        // Counted here and again at the end of the function, so one complete update adds 2.
        // Stopping halfway would leave 1, and a second update would give more than 2.
        ++*updates_;
        other_->unschedule(&Ticker::tick);
        removeFromParentAndCleanup(true);
        // Still alive here: the scheduler keeps it until the callback returns.
        EXPECT_FALSE(isRunning());
        EXPECT_EQ(parent(), nullptr);
        // Reads a member after the node has left its parent, which is valid only while something
        // still holds the node.
        ++*updates_;
    }

private:
    int* updates_ = nullptr;
    Ticker* other_ = nullptr;
};

TEST_F(CoreScheduler, ANodeMayRemoveItselfAndUnscheduleOthersInsideItsUpdate) {
    Scene* scene = startScene();
    Ticker* other = Ticker::create();
    scene->addChild(other);
    // Without an interval the timer is due on every tick, so it would fire on the first one if the
    // remover's update did not unschedule it.
    other->schedule(&Ticker::tick);
    int updates = 0;
    SelfRemover* remover = SelfRemover::create(&updates, other);
    scene->addChild(remover);
    remover->scheduleUpdate();
    AutoreleasePool::instance()->drain();  // the scene is the only owner now
    const long alive = Ref::liveCount();

    driver.step(3);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(other->fired, 0) << "unscheduled before the timer pass of the same tick";
    EXPECT_EQ(scene->childrenCount(), 1u);
    // Just the remover is gone; the other node stays as a child of the scene, with its timer
    // removed.
    EXPECT_EQ(Ref::liveCount(), alive - 1) << "the remover is freed after its callback";
}

TEST_F(CoreScheduler, CallbacksScheduledDuringATickStartOnTheNext) {
    Scene* scene = startScene();
    Ticker* a = Ticker::create();
    Ticker* b = Ticker::create();
    scene->addChild(a);
    scene->addChild(b);
    a->scheduleCallback(
        [&](float) {
            // Schedules into the timer pass that is running now. The new timer is due at once but
            // must not be served before the next tick.
            b->schedule(&Ticker::tick);
            a->unscheduleCallback("arm");  // a one-shot that removes itself
        },
        "arm");
    driver.step();
    EXPECT_EQ(b->fired, 0);
    EXPECT_FALSE(a->isCallbackScheduled("arm"));
    driver.step();
    EXPECT_EQ(b->fired, 1);
}

TEST_F(CoreScheduler, PausedTargetsKeepTheirAccumulatedTime) {
    Scene* scene = startScene();
    Ticker* t = Ticker::create();
    scene->addChild(t);
    t->schedule(&Ticker::tick, 0.5f);
    // 20 ticks bank 0.333 s. The 100 paused ticks are 1.67 s, enough for three firings if they
    // counted, while losing the banked time would leave only 0.167 s after the last 10 ticks and
    // no firing.
    driver.step(20);
    t->pauseSchedulerAndActions();
    driver.step(100);
    EXPECT_EQ(t->fired, 0);
    t->resumeSchedulerAndActions();
    driver.step(10);  // 20 + 10 ticks = 0.5 s of running time
    EXPECT_EQ(t->fired, 1);
}

TEST_F(CoreScheduler, WorkScheduledDuringATickOfEitherKindStartsOnTheNext) {
    enum class Kind { Update, Timer };
    struct Case {
        const char* name;
        Kind from;
        Kind added;
    };
    // The update pass runs before the timer pass, so in the first case the new timer's pass is
    // still to come in the same tick, and it must be held back all the same.
    for (const Case c : {Case{"update adds timer", Kind::Update, Kind::Timer},
                         Case{"update adds later update", Kind::Update, Kind::Update},
                         Case{"timer adds update", Kind::Timer, Kind::Update},
                         Case{"timer adds timer", Kind::Timer, Kind::Timer}}) {
        SCOPED_TRACE(c.name);
        Scene* scene = startScene();
        Ticker* source = Ticker::create();
        Ticker* added = Ticker::create();
        scene->addChild(source);
        scene->addChild(added);
        bool armed = false;
        // The scheduler keeps a copy of this lambda, which refers to armed and added by reference.
        // Both live until the end of the loop body, after the engine has been restarted.
        auto arm = [&, c](float) {
            // The source is called on every tick; without this guard the second step would
            // schedule the added work again.
            if (armed)
                return;
            armed = true;
            if (c.added == Kind::Timer) {
                added->schedule(&Ticker::tick);
            } else {
                // Priority 5 would come after the source (priority 0) in this very pass.
                Director::instance()->scheduler()->scheduleUpdate(
                    added, [added](float dt) { added->tick(dt); }, 5, false);
            }
        };
        if (c.from == Kind::Timer) {
            source->scheduleCallback(arm, "arm");
        } else {
            // Goes to the scheduler directly because the per-tick work here is a lambda, not an
            // override of update().
            Director::instance()->scheduler()->scheduleUpdate(source, arm, 0, false);
        }
        driver.step();
        EXPECT_TRUE(armed);
        EXPECT_EQ(added->fired, 0);
        driver.step();
        EXPECT_EQ(added->fired, 1);
        eng::testing::restartEngine();
    }
}

TEST_F(CoreScheduler, ACallbackMayReplaceItselfWhileItRuns) {
    Scene* scene = startScene();
    Ticker* t = Ticker::create();
    scene->addChild(t);
    // Captures too big for the function object to hold inline: replacing the callback while it
    // runs would free them under its feet.
    const std::string label(64, 'o');
    std::string seen;
    int renewed = 0;
    t->scheduleCallback(
        [&, t, label](float) {
            // The same key replaces the running timer and does not add a second one, so the
            // interval changes from 0.1 to 0.5 s.
            t->scheduleCallback([&](float) { ++renewed; }, "self", 0.5f);
            seen = label;  // still the old callback's own copy
        },
        "self", 0.1f);
    driver.step(6);  // fires at 0.1 s and takes the new timing and callback
    EXPECT_EQ(seen, label);
    EXPECT_EQ(renewed, 0);
    // 29 ticks after the firing are 0.483 s, still short of the new interval; the 30th completes
    // 0.5 s.
    driver.step(29);
    EXPECT_EQ(renewed, 0) << "the accumulated time carries on from the last firing";
    driver.step();
    EXPECT_EQ(renewed, 1);

    // The same for a per-tick update among others of its priority: it keeps its place.
    std::vector<std::string> order;
    Ticker* a = Ticker::create();
    Ticker* b = Ticker::create();
    Ticker* c = Ticker::create();
    Scheduler* scheduler = Director::instance()->scheduler();
    scheduler->scheduleUpdate(
        a, [&](float) { order.push_back("a"); }, 0, false);
    scheduler->scheduleUpdate(
        b,
        [&, b, label](float) {
            // Replaces the update that is now running. The label is read only after this, so the
            // old function object and its captured string must last until the call returns.
            scheduler->scheduleUpdate(
                b, [&](float) { order.push_back("b2"); }, 0, false);
            order.push_back("b1" + label.substr(0, 1));
        },
        0, false);
    scheduler->scheduleUpdate(
        c, [&](float) { order.push_back("c"); }, 0, false);
    driver.step(2);
    // Taking b out and adding it again at the end would make the second tick a, c, b2.
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b1o", "c", "a", "b2", "c"}));
    // The callbacks refer to order and scheduler, locals of this test, so they must be gone before
    // the function returns and any later tick runs.
    scheduler->unscheduleAll();
}

}  // namespace
