// Touch dispatch: priorities, equal-priority order, claiming and swallowing, standard
// receivers, registration changes during a dispatch, pixel to design conversion.
#include <gtest/gtest.h>

#include <functional>

#include "support/CoreFixture.h"

using namespace eng;
using coretest::CoreTest;

namespace {

using CoreTouch = CoreTest;
using Log = std::vector<std::string>;

// Looked up on each call and not stored, so it follows the current director.
TouchDispatcher* dispatcher() {
    return Director::instance()->touchDispatcher();
}

// A targeted receiver that logs and claims when told to.
class Receiver : public Node, public TouchDelegate {
public:
    static Receiver* create(Log* log, std::string name, bool claims) {
        auto* r = new Receiver;
        r->log_ = log;
        r->name_ = std::move(name);
        r->claims = claims;
        return autoreleased(r);
    }
    bool onTouchBegan(Touch* touch) override {
        log_->push_back(name_ + ".began" + std::to_string(touch->id()));
        // The hook runs before claims is read, so it can decide the answer for the very touch it
        // is given.
        if (onBegan)
            onBegan(touch);
        return claims;
    }
    void onTouchMoved(Touch* t) override {
        log_->push_back(name_ + ".moved" + std::to_string(t->id()));
    }
    void onTouchEnded(Touch* t) override {
        log_->push_back(name_ + ".ended" + std::to_string(t->id()));
        if (onEnded)
            onEnded(t);
    }
    void onTouchCancelled(Touch* t) override {
        log_->push_back(name_ + ".cancelled" + std::to_string(t->id()));
    }
    void onEnter() override {
        Node::onEnter();
        // The base class has entered first, and onExit mirrors this by unregistering before the
        // base leaves. A receiver registered by hand, with registersOnEnter false, is left alone
        // by both.
        if (registersOnEnter)
            dispatcher()->addTargetedDelegate(this, enterPriority, true);
    }
    void onExit() override {
        if (registersOnEnter)
            dispatcher()->removeDelegate(this);
        Node::onExit();
    }
    bool claims = false;
    bool registersOnEnter = false;  // like a menu: registers itself when it enters the scene
    int enterPriority = 0;
    // Optional hooks; an empty one is skipped, since calling an empty std::function throws.
    std::function<void(Touch*)> onBegan;
    std::function<void(Touch*)> onEnded;

private:
    Log* log_ = nullptr;
    std::string name_;
};

// A layer receiving the unclaimed touches all at once.
class StandardLayer : public Layer {
public:
    static StandardLayer* create(Log* log) {
        auto* l = new StandardLayer;
        l->init();
        l->log_ = log;
        // The touch mode stays at its default, which delivers touches in batches to the onTouches
        // functions.
        l->setTouchEnabled(true);
        return autoreleased(l);
    }
    void onTouchesBegan(const std::vector<Touch*>& touches) override { record("began", touches); }
    void onTouchesEnded(const std::vector<Touch*>& touches) override { record("ended", touches); }

private:
    // One entry per call, with the ids run together: touches 4 and 5 in one batch would give
    // "S.began45", so the log also shows how touches were grouped.
    void record(const std::string& phase, const std::vector<Touch*>& touches) {
        std::string ids;
        for (const Touch* t : touches)
            ids += std::to_string(t->id());
        log_->push_back("S." + phase + ids);
    }
    Log* log_ = nullptr;
};

TEST_F(CoreTouch, PriorityThenLastRegisteredFirstUntilASwallowingClaim) {
    Scene* scene = startScene();
    scene->addChild(StandardLayer::create(&log));
    Receiver* a = Receiver::create(&log, "A", false);
    Receiver* b = Receiver::create(&log, "B", true);
    Receiver* c = Receiver::create(&log, "C", true);
    Receiver* d = Receiver::create(&log, "D", true);
    // Lower numbers are asked first. B at -10 claims without swallowing, so the touch goes on to
    // C, which is asked before A because it registered later. C swallows it, so A, D and the
    // standard layer hear nothing.
    dispatcher()->addTargetedDelegate(a, 0, true);
    dispatcher()->addTargetedDelegate(b, -10, false);  // claims but lets the touch go on
    dispatcher()->addTargetedDelegate(c, 0, true);     // same priority as A, registered later
    dispatcher()->addTargetedDelegate(d, 5, true);

    driver.press(1, 100, 100);
    driver.move(1, 110, 100);
    driver.release(1, 120, 100);
    // Moves and the release go to the receivers that claimed the touch, with no new round of
    // asking.
    EXPECT_EQ(log, (Log{"B.began1", "C.began1", "B.moved1", "C.moved1", "B.ended1", "C.ended1"}));

    log.clear();
    // With C and D declining, nobody swallows the touch and everyone is asked. Only B has claimed,
    // so of the targeted receivers only B hears the end.
    c->claims = false;
    d->claims = false;
    driver.tap(50, 50, 2);
    EXPECT_EQ(log, (Log{"B.began2", "C.began2", "A.began2", "D.began2", "S.began2", "B.ended2",
                        "S.ended2"}))
        << "unclaimed or unswallowed touches reach the standard receivers";
}

TEST_F(CoreTouch, EachFingerIsClaimedOnItsOwn) {
    Scene* scene = startScene();
    scene->addChild(StandardLayer::create(&log));
    Receiver* left = Receiver::create(&log, "L", false);
    // The lambda is stored in the receiver it points to; a raw pointer avoids a reference to
    // itself that would keep the receiver alive for good.
    left->onBegan = [left](Touch* t) { left->claims = t->location().x < 400; };
    dispatcher()->addTargetedDelegate(left, 0, true);

    const int ids[2] = {4, 5};
    const float xs[2] = {100, 700};
    const float ys[2] = {10, 10};
    // Both fingers arrive in one event. Finger 4 at x 100 is claimed and swallowed; finger 5 at x
    // 700 is declined and alone reaches the standard layer, both when it begins and when it ends.
    GLView::instance()->handleTouchesBegin(2, ids, xs, ys);
    GLView::instance()->handleTouchesEnd(2, ids, xs, ys);
    EXPECT_EQ(log, (Log{"L.began4", "L.began5", "S.began5", "L.ended4", "S.ended5"}));
    EXPECT_EQ(GLView::instance()->activeTouchCount(), 0u);
}

// An overlay layer that claims every touch, with a menu-like child that registers itself
// when it enters, after its parent, at the same priority.
class Overlay : public Layer {
public:
    static Overlay* create(Log* log) {
        auto* o = new Overlay;
        o->init();
        o->log_ = log;
        // Mode and priority are set before touch is enabled and before the layer enters the scene,
        // so it registers as a targeted receiver at -128.
        o->setTouchMode(TouchMode::OneByOne);
        o->setTouchPriority(-128);
        o->setTouchEnabled(true);
        return autoreleased(o);
    }
    // Logs without a touch id and does not log the end, so a touch the overlay claims leaves the
    // single entry "overlay.began".
    bool onTouchBegan(Touch*) override {
        log_->push_back("overlay.began");
        return true;
    }
    Log* log_ = nullptr;
};

TEST_F(CoreTouch, AMenuRegisteredInOnEnterIsServedBeforeItsOverlay) {
    Scene* scene = startScene();
    scene->addChild(StandardLayer::create(&log));
    Overlay* overlay = Overlay::create(&log);
    Receiver* menu = Receiver::create(&log, "menu", true);
    menu->registersOnEnter = true;
    menu->enterPriority = -128;
    // Attached before the overlay joins the running scene, so one addChild makes both enter,
    // parent first.
    overlay->addChild(menu);
    scene->addChild(overlay);  // the overlay registers first, then its child

    driver.tap(400, 240);
    EXPECT_EQ(log, (Log{"menu.began0", "menu.ended0"}));

    log.clear();
    menu->claims = false;
    driver.tap(400, 240);
    EXPECT_EQ(log, (Log{"menu.began0", "overlay.began"})) << "the overlay claims what is left";
}

TEST_F(CoreTouch, AReceiverRemovingItselfMidDispatchIsSafeAndChangesWaitForTheEnd) {
    Scene* scene = startScene();
    Receiver* below = Receiver::create(&log, "below", true);
    // This receiver is never put into the scene, so after the drain below the dispatcher's hold is
    // what keeps it alive.
    dispatcher()->addTargetedDelegate(below, 0, true);
    Receiver* overlay = Receiver::create(&log, "overlay", true);
    Receiver* late = Receiver::create(&log, "late", true);
    scene->addChild(overlay);
    scene->addChild(late);
    dispatcher()->addTargetedDelegate(overlay, -128, true);
    overlay->onBegan = [&](Touch*) {
        // At -200 it would come ahead of the overlay if the change took effect at once. It did not
        // see the touch begin, so it hears nothing of its end either.
        dispatcher()->addTargetedDelegate(late, -200, true);  // not asked in this dispatch
    };
    overlay->onEnded = [&](Touch*) {
        dispatcher()->removeDelegate(overlay);
        // This runs inside a function object owned by the overlay itself; freeing the overlay here
        // would destroy the lambda while it is running.
        overlay->removeFromParentAndCleanup(true);  // the dispatcher keeps it until the end
    };
    // Takes away the pool's references, so that the overlay's removal can bring the live count
    // down by one.
    AutoreleasePool::instance()->drain();
    const long alive = Ref::liveCount();

    driver.tap(10, 10);
    AutoreleasePool::instance()->drain();  // the finished touch
    EXPECT_EQ(log, (Log{"overlay.began0", "overlay.ended0"}));
    EXPECT_EQ(Ref::liveCount(), alive - 1) << "the overlay is freed once the dispatch is over";
    EXPECT_TRUE(dispatcher()->isRegistered(late));

    log.clear();
    late->claims = false;
    driver.tap(10, 10);
    // The late receiver is now asked first but declines, so the touch passes to the one below; the
    // overlay is no longer registered.
    EXPECT_EQ(log, (Log{"late.began0", "below.began0", "below.ended0"}));
}

TEST_F(CoreTouch, ExactFitTurnsPixelsIntoDesignPoints) {
    Scene* scene = startScene();
    GLView* view = GLView::instance();
    view->setFrameSize(1600, 720);
    view->setDesignResolutionSize(800, 480, ResolutionPolicy::ExactFit);
    // Each axis is scaled on its own: 1600 / 800 = 2 and 720 / 480 = 1.5.
    EXPECT_FLOAT_EQ(view->scaleX(), 2.0f);
    EXPECT_FLOAT_EQ(view->scaleY(), 1.5f);
    // Frame pixels count down from the top and design points up from the bottom, so the bottom
    // left pixel corner is the design origin.
    EXPECT_EQ(view->frameToDesign(0, 720), Point(0, 0));
    EXPECT_EQ(view->frameToDesign(1600, 0), Point(800, 480));

    Receiver* r = Receiver::create(&log, "r", true);
    scene->addChild(r);
    r->setPosition(100, 300);
    Point seen, seenInNode;
    r->onBegan = [&](Touch* t) {
        seen = t->location();
        seenInNode = r->convertTouchToNodeSpace(t);
    };
    dispatcher()->addTargetedDelegate(r, 0, true);
    const int id = 3;
    const float x = 300, y = 120;  // pixels, y down
    view->handleTouchesBegin(1, &id, &x, &y);
    // x is 300 / 2 = 150 and y is (720 - 120) / 1.5 = 400. Taking off the node's position (100,
    // 300) gives (50, 100) in its own space.
    EXPECT_EQ(seen, Point(150, 400));
    EXPECT_EQ(seenInNode, Point(50, 100));
    view->handleTouchesCancel(1, &id, &x, &y);
    EXPECT_EQ(log.back(), "r.cancelled3");
}

TEST_F(CoreTouch, AStandardReceiverRegisteredByATargetedOneWaitsForTheNextDispatch) {
    Scene* scene = startScene();
    Receiver* passer = Receiver::create(&log, "T", false);
    dispatcher()->addTargetedDelegate(passer, 0, true);
    StandardLayer* standard = StandardLayer::create(&log);
    passer->onBegan = [&](Touch*) {
        // The passer is asked again for the second touch, when the layer is already in the scene
        // and must not be added twice.
        if (!standard->isRunning())
            scene->addChild(standard);  // registers its standard receiver on entering
    };
    driver.press(1, 10, 10);
    EXPECT_EQ(log, (Log{"T.began1"})) << "the touch left over is not handed to it yet";
    driver.release(1, 10, 10);
    // The layer gets the end of a touch whose beginning it never saw. The passer declined that
    // touch, so it has no end entry.
    EXPECT_EQ(log, (Log{"T.began1", "S.ended1"})) << "the next dispatch reaches it";
    log.clear();
    driver.tap(10, 10, 2);
    EXPECT_EQ(log, (Log{"T.began2", "S.began2", "S.ended2"}));
}

}  // namespace
