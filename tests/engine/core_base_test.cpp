// Reference counting, containers, geometry and the clock.
#include <gtest/gtest.h>

#include <ctime>

#include <string>

#include <thread>

#include <chrono>

#include <cmath>

#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/testing/EngineReset.h"

using namespace eng;

namespace {

// It adds nothing to Ref, so each instance shows up simply as one more in Ref::liveCount().
class Counted : public Ref {
public:
    static Counted* create() { return autoreleased(new Counted); }
};

TEST(CoreRef, AutoreleasedObjectDiesAtDrainUnlessRetained) {
    // Objects left in the pool by earlier tests would otherwise die during this one and upset the
    // count taken next.
    AutoreleasePool::instance()->drain();
    const long before = Ref::liveCount();
    Counted* kept = Counted::create();
    // Nobody keeps this pointer, so the pool is the only owner and the drain destroys the object.
    Counted::create();
    EXPECT_EQ(Ref::liveCount(), before + 2);
    EXPECT_TRUE(AutoreleasePool::instance()->contains(kept));
    // The count goes from 1 (the pool's) to 2, and the drain takes it back to 1.
    kept->retain();
    AutoreleasePool::instance()->drain();
    EXPECT_EQ(Ref::liveCount(), before + 1);
    EXPECT_EQ(kept->referenceCount(), 1u);
    // This gives up the last reference, so kept must not be used afterwards.
    kept->release();
    EXPECT_EQ(Ref::liveCount(), before);
}

TEST(CoreRef, RefPtrOwnsAcrossCopyMoveAndReset) {
    AutoreleasePool::instance()->drain();
    const long before = Ref::liveCount();
    {
        RefPtr<Counted> a = Counted::create();
        AutoreleasePool::instance()->drain();  // only the RefPtr holds it now
        EXPECT_EQ(a->referenceCount(), 1u);
        RefPtr<Counted> b = a;
        EXPECT_EQ(a->referenceCount(), 2u);
        // A move hands over b's reference without touching the count: a and c now hold the two,
        // and b is empty.
        RefPtr<Counted> c = std::move(b);
        EXPECT_FALSE(b);
        EXPECT_EQ(c->referenceCount(), 2u);
        a = c;  // assigning the object it already holds keeps the count
        EXPECT_EQ(c->referenceCount(), 2u);
        a.reset();
        EXPECT_EQ(c->referenceCount(), 1u);
    }
    // The last reference went when c left the block, without any explicit release.
    EXPECT_EQ(Ref::liveCount(), before);
}

TEST(CoreContainers, ArrayAndDictionaryRetainWhatTheyHold) {
    AutoreleasePool::instance()->drain();
    const long before = Ref::liveCount();
    Array* array = Array::create();
    Dictionary* dict = Dictionary::create();
    // The containers are autoreleased too, so without these retains the drain below would free
    // them before the checks.
    array->retain();
    dict->retain();
    Counted* x = Counted::create();
    Counted* y = Counted::create();
    array->addObject(x);
    array->addObject(y);
    // Duplicates are allowed and each entry retains separately. The array is now y, x, y, and the
    // null added next is ignored, so the count stays at 3.
    array->insertObject(y, 0);
    array->addObject(nullptr);
    dict->setObject(x, "x");
    // Replacing a value has to release the old one; otherwise x would end with three references
    // instead of two.
    dict->setObject(y, "x");  // replaces x
    dict->setObject(x, "a");
    // With the pool's references gone, the counts below show only what the containers hold.
    AutoreleasePool::instance()->drain();

    EXPECT_EQ(array->count(), 3u);
    EXPECT_EQ(array->objectAtIndex(0), y);
    // Index 3 is one past the end and yields null.
    EXPECT_EQ(array->objectAtIndex(3), nullptr);
    EXPECT_EQ(array->indexOfObject(x), 1u);
    EXPECT_EQ(dict->objectForKey("x"), y);
    EXPECT_EQ(dict->objectForKey("missing"), nullptr);
    // Keys come back sorted, not in insertion order: "a" was added last.
    EXPECT_EQ(dict->allKeys(), (std::vector<std::string>{"a", "x"}));
    EXPECT_EQ(x->referenceCount(), 2u);  // array once, dictionary once
    EXPECT_EQ(y->referenceCount(), 3u);  // array twice, dictionary once

    // The entry at index 0 goes, leaving x, y.
    array->removeObject(y);  // first occurrence only
    EXPECT_EQ(array->count(), 2u);
    EXPECT_EQ(y->referenceCount(), 2u);
    // This leaves y with a single reference, the array's, so releasing the array next frees y,
    // while x survives through key "a".
    dict->removeObjectForKey("x");
    array->release();                         // frees x's and y's array references
    EXPECT_EQ(Ref::liveCount(), before + 2);  // dict and x
    dict->release();
    EXPECT_EQ(Ref::liveCount(), before);
}

TEST(CoreGeometry, RectContainsEdgesAndIntersectsOnlyOnOverlap) {
    // The rectangle spans x 10 to 110 and y 20 to 70. Points on the border count as inside at both
    // ends, so both opposite corners are contained.
    const Rect r(10, 20, 100, 50);
    struct Case {
        Point p;
        bool inside;
    };
    for (const Case& c : {Case{{10, 20}, true}, Case{{110, 70}, true}, Case{{60, 45}, true},
                          Case{{9.99f, 30}, false}, Case{{50, 70.01f}, false}}) {
        EXPECT_EQ(r.containsPoint(c.p), c.inside) << c.p.x << "," << c.p.y;
    }
    EXPECT_TRUE(r.intersectsRect({100, 60, 50, 50}));
    // Unlike containsPoint, this test needs a shared area: the second rectangle starts at x 110,
    // just where r ends.
    EXPECT_FALSE(r.intersectsRect({110, 20, 10, 10}));  // touching edge only
    // The overlap runs from x 100 to 110 and y 60 to 70, hence 10 by 10.
    EXPECT_EQ(r.intersection({100, 60, 50, 50}), Rect(100, 60, 10, 10));
    // Only the size is checked for disjoint rectangles; the origin of an empty result is left
    // open.
    EXPECT_EQ(r.intersection({200, 200, 5, 5}).size, Size(0, 0));
}

TEST(CoreGeometry, RotationIsClockwiseAndInverseUndoesTransforms) {
    const Point p = Mat4::rotationZ(90).transformPoint({1, 0});
    EXPECT_NEAR(p.x, 0.0f, 1e-6f);
    EXPECT_NEAR(p.y, -1.0f, 1e-6f);  // clockwise with y up

    // The uneven scale matters: with it, simply transposing the matrix would not give the inverse.
    const Mat4 m = Mat4::translation(30, -7) * Mat4::rotationZ(33) * Mat4::scaling(2, 0.5f);
    const Point q = m.inverse().transformPoint(m.transformPoint({12.5f, -3}));
    EXPECT_NEAR(q.x, 12.5f, 1e-4f);
    EXPECT_NEAR(q.y, -3.0f, 1e-4f);
    EXPECT_EQ(Mat4::scaling(0, 1).inverse(), Mat4::identity());  // singular: identity

    // The quarter turn maps (x, y) to (y, -x), so the 4 by 2 box becomes 2 wide and reaches from y
    // -4 to 0.
    const Rect bounds = Mat4::rotationZ(90).transformRect({0, 0, 4, 2});
    EXPECT_NEAR(bounds.minY(), -4.0f, 1e-5f);
    EXPECT_NEAR(bounds.size.width, 2.0f, 1e-5f);
}

TEST(CoreClock, VirtualTimeMovesOnlyWhenAdvancedAndCarriesTheDate) {
    eng::testing::restartEngine();
    Clock* clock = Clock::instance();
    // Setting an explicit time is enough to make the clock virtual.
    clock->setMilliseconds(1'000'000);
    EXPECT_TRUE(clock->isVirtual());
    // Each step is about 16.67 ms. Cutting every step to whole milliseconds would add up to 48,
    // not 50, so the clock has to keep the fraction.
    clock->advance(1.0 / 60.0);
    clock->advance(1.0 / 60.0);
    clock->advance(1.0 / 60.0);
    EXPECT_EQ(clock->milliseconds(), 1'000'050u);  // sub-millisecond steps add up
    EXPECT_NEAR(clock->seconds(), 1000.05, 1e-5);

    clock->setDate({2024, 2, 29});
    EXPECT_EQ(clock->today(), (LocalDate{2024, 2, 29}));
    // The reading is taken after setDate, so the difference below covers only the advance.
    const std::uint64_t ms = clock->milliseconds();
    // One day after 29 February in a leap year is 1 March, and the date has to follow the time
    // without another setDate.
    clock->advance(24 * 3600.0);
    EXPECT_EQ(clock->today(), (LocalDate{2024, 3, 1}));
    EXPECT_EQ(clock->milliseconds(), ms + 24u * 3600u * 1000u);

    // A fresh engine's clock runs on real time: the virtual instant goes with the old engine.
    eng::testing::restartEngine();
    EXPECT_FALSE(Clock::instance()->isVirtual());
    // 1.6e9 seconds after the 1970 epoch falls in 2020, so a clock counting from its own start
    // would fail here.
    EXPECT_GT(Clock::instance()->seconds(), 1.6e9);
}

TEST(CoreClock, CalendarDatesAndTheDaysBetweenThem) {
    const struct {
        LocalDate date;
        bool real;
        long days;  // since 1 January 1970, for real dates
    } cases[] = {
        {{1970, 1, 1}, true, 0},      {{1969, 12, 31}, true, -1},  {{2000, 2, 29}, true, 11016},
        {{2024, 2, 29}, true, 19782}, {{2024, 3, 1}, true, 19783}, {{2025, 1, 1}, true, 20089},
        {{2025, 2, 29}, false, 0},    {{1900, 2, 29}, false, 0},   {{2025, 4, 31}, false, 0},
        {{2025, 13, 1}, false, 0},    {{2025, 0, 10}, false, 0},   {{2025, 6, 0}, false, 0},
        {{0, 0, 0}, false, 0},
    };
    // The dates cover a day before the epoch (-1), the leap year 2000 and the common year 1900.
    // For 29 February 2000, 30 years give 10957 days, and 59 more make 11016.
    for (const auto& c : cases) {
        const std::string what = std::to_string(c.date.year) + "-" + std::to_string(c.date.month) +
                                 "-" + std::to_string(c.date.day);
        EXPECT_EQ(eng::isCalendarDate(c.date), c.real) << what;
        // The zero beside an unreal date is only filler, so the day count is not compared there.
        if (c.real) {
            EXPECT_EQ(eng::daysSinceEpoch(c.date), c.days) << what;
        }
    }
}

// The moved real clock keeps the real time of day, so a test that reads its date must not start
// in the last seconds before midnight: there it waits for the new day.
void waitOutMidnight() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // At 23:59:58 two seconds are left, so the sleep of three ends at about 00:00:01 on the new
    // day.
    const int left = 24 * 3600 - (local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec);
    if (left <= 2) {
        std::this_thread::sleep_for(std::chrono::seconds(left + 1));
    }
}

// A date given on the command line moves the desktop's real clock to that day, and it runs on.
TEST(CoreClock, MovingRealTimeToADateKeepsItRunning) {
    // The wait has to come before the clock is moved, because the moved clock would cross midnight
    // together with the real one and today() would then give 16 July.
    waitOutMidnight();
    eng::testing::restartEngine();
    Clock* clock = Clock::instance();
    clock->moveToDate({2031, 7, 15});
    EXPECT_FALSE(clock->isVirtual());
    EXPECT_EQ(clock->today(), (LocalDate{2031, 7, 15}));
    const std::uint64_t a = clock->milliseconds();
    // The check below asks for 15 of these 20 ms to leave room for rounding, and sets no upper
    // limit because a sleep may run long.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_GE(clock->milliseconds(), a + 15) << "real time still runs";
    // Going virtual later starts from the moved instant.
    clock->setVirtual(true);
    EXPECT_EQ(clock->today(), (LocalDate{2031, 7, 15}));
    // Moving also works on a virtual clock, and backwards in time.
    clock->moveToDate({2020, 1, 31});
    EXPECT_EQ(clock->today(), (LocalDate{2020, 1, 31}));
    // The restart drops the moved, virtual clock so that later tests don't inherit it.
    eng::testing::restartEngine();
}

}  // namespace
