// The list that may change while it is walked: one table of edits made during a walk, run
// through the bare list and through every service built on it (scheduler updates and timers,
// actions, targeted and standard touch receivers, back key and tilt receivers); then the
// list's own rules (order, handles, kept references, deferred changes, re-entry).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/base/DeferredList.h"
#include "support/CoreFixture.h"

using namespace eng;
using coretest::CoreTest;

namespace {

using Log = std::vector<std::string>;

// A receiver of every kind. A visit, by whichever service, logs its id and then runs what the
// test wants done at that moment; its destructor logs "~id".
class Probe : public Layer {
public:
    // Both pointers are borrowed, so the log must outlive the probe and the callback must outlive
    // every visit. The creation reference goes to the autorelease pool: after a drain the probe
    // lives only if a service or a RefPtr holds it.
    static Probe* create(int id, Log* log, std::function<void(int)>* onVisit) {
        auto* p = new Probe;
        p->init();
        p->id_ = id;
        p->log_ = log;
        p->onVisit_ = onVisit;
        return autoreleased(p);
    }
    ~Probe() override { log_->push_back("~" + std::to_string(id_)); }
    // Logs before it runs the callback, so visits made by a nested round land after the visit that
    // started it: probe 1 starting a nested round gives "1", "1", "3", and then the outer round's
    // own "3".
    void reached() {
        log_->push_back(std::to_string(id_));
        (*onVisit_)(id_);
        ++visits_;  // touches the probe after what it did: it must still be alive
    }
    // Returning false declines the touch, so each round offers its new touch to every targeted
    // receiver that is still registered.
    bool onTouchBegan(Touch*) override {
        reached();
        return false;
    }
    // The touches arrive together in one call, so a round logs one visit per receiver and matches
    // the other services.
    void onTouchesBegan(const std::vector<Touch*>&) override { reached(); }
    void onKeyBack() override { reached(); }
    void onAcceleration(const Acceleration&) override { reached(); }

private:
    int id_ = 0;
    int visits_ = 0;
    Log* log_ = nullptr;
    std::function<void(int)>* onVisit_ = nullptr;
};

// An endless action that visits its node on every step.
class ProbeAction : public Action {
public:
    static ProbeAction* create() { return autoreleased(new ProbeAction); }
    // The cast holds because the harness adds this action only to Probe targets. Overriding step()
    // itself gives one visit per manager update, with no duration involved.
    void step(float) override { static_cast<Probe*>(target())->reached(); }
    void update(float) override {}
    // Never done, so the manager does not drop the action by itself and only the table's Remove
    // steps end it.
    bool isDone() const override { return false; }
};

// One service seen as a list of probes: register, unregister, one round.
class Harness {
public:
    virtual ~Harness() = default;
    // Implementations must visit in order of registration and must hold a reference to the probe,
    // because after the test drains the pool nothing else keeps probes 1 to 3 alive.
    virtual void add(Probe* p) = 0;
    // Has to work in the middle of a round, also for the very probe being visited.
    virtual void remove(Probe* p) = 0;
    // Has to be re-entrant: a NestedRound step calls it from inside a visit.
    virtual void round() = 0;
};

class BareList : public Harness {
public:
    // The entry itself holds a bare pointer. The second argument is the object the list keeps a
    // reference to for as long as the entry needs it, and that is what delays "~id" to the end of
    // the round.
    void add(Probe* p) override { list_.add(Entry{p}, p); }
    void remove(Probe* p) override {
        // The interface passes a probe and not a handle, so the entry is looked up by pointer.
        list_.removeIf([p](const Entry& e) { return e.probe == p; });
    }
    void round() override {
        list_.forEach([](Entry& e) { e.probe->reached(); });
    }

private:
    struct Entry {
        Probe* probe = nullptr;
    };
    DeferredList<Entry> list_;
};

class SchedulerUpdates : public Harness {
public:
    void add(Probe* p) override {
        // All probes share priority 0, so their order is that of registration. The lambda captures
        // a bare pointer and relies on the scheduler keeping its target alive.
        scheduler()->scheduleUpdate(
            p, [p](float) { p->reached(); }, 0, false);
    }
    void remove(Probe* p) override { scheduler()->unscheduleUpdate(p); }
    void round() override { scheduler()->update(1.0f / 60.0f); }
    // Asked for on each call and not cached, so no harness carries a scheduler pointer over the
    // engine restart that ends each case.
    static Scheduler* scheduler() { return Director::instance()->scheduler(); }
};

class SchedulerTimers : public Harness {
public:
    void add(Probe* p) override {
        // Interval 0 makes the timer fire on every update, so one round is one visit. The key
        // "probe" together with the target names the timer, and remove() must pass the same pair.
        SchedulerUpdates::scheduler()->schedule([p](float) { p->reached(); }, p, "probe", 0.0f,
                                                kRepeatForever, 0.0f, false);
    }
    void remove(Probe* p) override { SchedulerUpdates::scheduler()->unschedule("probe", p); }
    void round() override { SchedulerUpdates::scheduler()->update(1.0f / 60.0f); }
};

class Actions : public Harness {
public:
    // Each add makes a new action, so a probe that is removed and added back comes in as a new
    // arrival at the end.
    void add(Probe* p) override { manager()->addAction(ProbeAction::create(), p, false); }
    // The action is not remembered, so removal goes by target. A probe has one live action at
    // most, so this ends just that one.
    void remove(Probe* p) override { manager()->removeAllActionsFromTarget(p); }
    void round() override { manager()->update(1.0f / 60.0f); }
    static ActionManager* manager() { return Director::instance()->actionManager(); }
};

// Touch receivers get rising priorities, so that their order is the order of registration.
class TargetedTouches : public Harness {
public:
    // The counter also rises for a probe that is added back: 1, 2 and 3 take priorities 1 to 3, a
    // returning 2 takes 4, and the next round reads 1, 3, 2.
    void add(Probe* p) override { dispatcher()->addTargetedDelegate(p, ++priority_, false); }
    void remove(Probe* p) override { dispatcher()->removeDelegate(p); }
    void round() override { dispatcher()->touchesBegan({Touch::create(1, {10, 10})}); }
    static TouchDispatcher* dispatcher() { return Director::instance()->touchDispatcher(); }

private:
    int priority_ = 0;
};

class StandardTouches : public Harness {
public:
    void add(Probe* p) override {
        // Uses the same rising priority as the targeted receivers, for the same reason: a
        // returning probe must sort last.
        TargetedTouches::dispatcher()->addStandardDelegate(p, ++priority_);
    }
    void remove(Probe* p) override { TargetedTouches::dispatcher()->removeDelegate(p); }
    void round() override {
        TargetedTouches::dispatcher()->touchesBegan({Touch::create(1, {10, 10})});
    }

private:
    int priority_ = 0;
};

class BackKey : public Harness {
public:
    void add(Probe* p) override { Director::instance()->keypadDispatcher()->addDelegate(p); }
    void remove(Probe* p) override { Director::instance()->keypadDispatcher()->removeDelegate(p); }
    void round() override { Director::instance()->keypadDispatcher()->dispatchBackKey(); }
};

class Tilt : public Harness {
public:
    void add(Probe* p) override { Director::instance()->accelerometer()->addDelegate(p); }
    void remove(Probe* p) override { Director::instance()->accelerometer()->removeDelegate(p); }
    // The reading is left at its defaults because a probe ignores the values and logs only that it
    // was reached.
    void round() override { Director::instance()->accelerometer()->dispatch(Acceleration{}); }
};

// What a probe does the first time it is visited.
enum class Op { Add, Remove, NestedRound };
// Steps with the same "at" run in table order during one visit, and each runs once per case even
// if a nested or second round visits that probe again. NestedRound ignores the id.
struct Step {
    int at;  // the probe being visited
    Op op;
    int id;  // the probe added or removed
};

struct EditCase {
    const char* name;
    std::vector<Step> steps;
    Log firstRound;  // visits, and "~id" when a probe is freed
    // By now all the steps have run, so this round shows only what the edits left behind.
    Log secondRound;
};

// Probes 1, 2 and 3 are registered and owned by nothing else; 4 is held by the test.
const std::vector<EditCase> kEditCases = {
    {"nothing changes", {}, {"1", "2", "3"}, {"1", "2", "3"}},
    {"a later entry removed: not visited, freed after the round",
     {{1, Op::Remove, 3}},
     {"1", "2", "~3"},
     {"1", "2"}},
    {"an earlier entry removed", {{2, Op::Remove, 1}}, {"1", "2", "3", "~1"}, {"2", "3"}},
    {"an entry removes itself: alive until the round ends",
     {{2, Op::Remove, 2}},
     {"1", "2", "3", "~2"},
     {"1", "3"}},
    {"an entry added: first visited in the next round",
     {{1, Op::Add, 4}},
     {"1", "2", "3"},
     {"1", "2", "3", "4"}},
    {"added and removed in one round: never visited",
     {{1, Op::Add, 4}, {2, Op::Remove, 4}},
     {"1", "2", "3"},
     {"1", "2", "3"}},
    {"removed and added back in one round: kept alive, back as the newest",
     {{1, Op::Remove, 2}, {1, Op::Add, 2}},
     {"1", "3"},
     {"1", "3", "2"}},
    {"an entry removes and adds itself",
     {{1, Op::Remove, 1}, {1, Op::Add, 1}},
     {"1", "2", "3"},
     {"2", "3", "1"}},
    {"every entry removed mid-round",
     {{2, Op::Remove, 1}, {2, Op::Remove, 2}, {2, Op::Remove, 3}},
     {"1", "2", "~1", "~2", "~3"},
     {}},
    {"a nested round skips removals, waits for additions, releases nothing",
     {{1, Op::Remove, 2}, {1, Op::Add, 4}, {1, Op::NestedRound, 0}},
     {"1", "1", "3", "3", "~2"},
     {"1", "3", "4"}},
};

// Carries a factory and not a harness, since every row of the table needs a new, empty one.
struct HarnessKind {
    const char* name;
    std::function<std::unique_ptr<Harness>()> make;
};

// Test names and messages show the service, not the bytes of the row.
void PrintTo(const HarnessKind& k, std::ostream* os) {
    *os << k.name;
}

template <class H>
HarnessKind kind(const char* name) {
    return {name, [] { return std::make_unique<H>(); }};
}

// Joins the engine fixture, which supplies the log, with the service under test. Each service runs
// the whole table inside a single test.
class DeferredEdits : public CoreTest, public ::testing::WithParamInterface<HarnessKind> {};

TEST_P(DeferredEdits, EditsDuringARoundFollowTheSameRules) {
    for (const EditCase& c : kEditCases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Harness> harness = GetParam().make();
        // Slot 0 stays empty so that a probe's id is also its index.
        std::vector<Probe*> probes(5, nullptr);
        std::vector<bool> done(c.steps.size(), false);
        // The probes keep a pointer to this object, so it is declared before they are made and
        // stays in scope for both rounds.
        std::function<void(int)> onVisit = [&](int at) {
            for (std::size_t i = 0; i < c.steps.size(); ++i) {
                const Step& s = c.steps[i];
                if (s.at != at || done[i])
                    continue;
                // Marked before the step runs, not after: a nested round visits the same probe
                // again, and an unmarked NestedRound step would then start itself without end.
                done[i] = true;
                switch (s.op) {
                    case Op::Add:
                        harness->add(probes[static_cast<std::size_t>(s.id)]);
                        break;
                    case Op::Remove:
                        harness->remove(probes[static_cast<std::size_t>(s.id)]);
                        break;
                    case Op::NestedRound:
                        harness->round();
                        break;
                }
            }
        };
        for (int id = 1; id <= 4; ++id)
            probes[static_cast<std::size_t>(id)] = Probe::create(id, &log, &onVisit);
        // Probe 4 starts unregistered, so without this reference the drain below would free it
        // before a step could add it. It is also why "~4" appears in no expected round.
        RefPtr<Probe> fourth(probes[4]);
        for (int id = 1; id <= 3; ++id)
            harness->add(probes[static_cast<std::size_t>(id)]);
        // Until this drain the pool shares ownership, and no "~id" could appear at the end of a
        // round.
        AutoreleasePool::instance()->drain();  // the registrations own 1 to 3 now

        log.clear();
        harness->round();
        // EXPECT and not ASSERT, so that a failing row still reaches the cleanup below and the
        // next row starts from a restarted engine.
        EXPECT_EQ(log, c.firstRound);
        log.clear();
        harness->round();
        EXPECT_EQ(log, c.secondRound);
        // From here the log collects only the releases of the cleanup. Those of the first round
        // are counted from the table instead.
        log.clear();

        // Unregister whoever is left (1 to 3 are freed then), then let 4 go.
        eng::testing::restartEngine();
        // The restart does not reach the bare list, which belongs to the harness. Its probes go
        // when the harness does.
        harness.reset();
        fourth.reset();
        AutoreleasePool::instance()->drain();
        for (int id = 1; id <= 4; ++id) {
            // Adds the releases seen in cleanup to those listed for the first round. With "a later
            // entry removed", 3 counts once from the table and 1, 2 and 4 once each from the log.
            // A sum of 0 would be a leak.
            const bool freed = std::count(log.begin(), log.end(), "~" + std::to_string(id)) +
                                   std::count(c.firstRound.begin(), c.firstRound.end(),
                                              "~" + std::to_string(id)) ==
                               1;
            EXPECT_TRUE(freed) << "probe " << id << " freed exactly once";
        }
    }
}

// The last argument turns a row's name into the test's suffix, so the names must be unique and use
// only characters gtest accepts in a test name.
INSTANTIATE_TEST_SUITE_P(EveryUser, DeferredEdits,
                         ::testing::Values(kind<BareList>("BareList"),
                                           kind<SchedulerUpdates>("SchedulerUpdates"),
                                           kind<SchedulerTimers>("SchedulerTimers"),
                                           kind<Actions>("Actions"),
                                           kind<TargetedTouches>("TargetedTouches"),
                                           kind<StandardTouches>("StandardTouches"),
                                           kind<BackKey>("BackKey"), kind<Tilt>("Tilt")),
                         [](const auto& param) { return std::string(param.param.name); });

// --- the list's own rules -------------------------------------------------------------------

struct Item {
    int priority = 0;
    char name = '?';
};
// The strict comparison leaves a tie behind what is already there: an added 1 does not go before
// an existing 1.
struct Fifo {
    static bool goesBefore(const Item& added, const Item& existing) {
        return added.priority < existing.priority;
    }
};
// Accepting equality puts a newcomer in front of entries with the same priority.
struct Lifo {
    static bool goesBefore(const Item& added, const Item& existing) {
        return added.priority <= existing.priority;
    }
};

// Reads the order through a real round, so entries still waiting to be placed do not show if it is
// called inside another round.
template <class List>
std::string names(List& list) {
    std::string out;
    list.forEach([&](const Item& i) { out += i.name; });
    return out;
}

// Adds "before" outside a round and "during" while the first item of "before" is being visited,
// wherever the order has put it. "before" must not be empty, and names must differ or the
// additions would be made more than once.
template <class Order>
std::string orderOf(const std::vector<Item>& before, const std::vector<Item>& during) {
    DeferredList<Item, Order> list;
    for (const Item& i : before)
        list.add(i);
    list.forEach([&](const Item& visited) {
        if (visited.name == before.front().name) {
            for (const Item& i : during)
                list.add(i);
        }
    });
    // Read after the round has ended, when the waiting entries have taken their places.
    return names(list);
}

TEST(DeferredList, OrderPlacesEntriesAddedBeforeAndDuringARound) {
    // Two priorities, added alternately: some outside a round, some inside one.
    const std::vector<Item> before = {{5, 'a'}, {1, 'b'}, {5, 'c'}, {1, 'd'}};
    const std::vector<Item> during = {{1, 'e'}, {5, 'f'}, {3, 'g'}};
    EXPECT_EQ(orderOf<ArrivalOrder>(before, during), "abcdefg");
    // Before the round the list is b d a c. Then e (1) goes behind d, f (5) behind c, and g (3)
    // between the ones and the fives.
    EXPECT_EQ(orderOf<Fifo>(before, during), "bdegacf") << "ties in order of arrival";
    // Before the round the list is d b c a. Then e goes in front of d, f in front of c, and g
    // between b and f.
    EXPECT_EQ(orderOf<Lifo>(before, during), "edbgfca") << "ties newest first";
}

TEST(DeferredList, HandlesNameEntriesUntilRemovedAndAreNotReusedWithinARound) {
    DeferredList<Item> list;
    std::vector<DeferredList<Item>::Handle> handles;
    // The priority repeats the index, so a handle that led to the wrong entry after compaction
    // would show up as a wrong number.
    for (int i = 0; i < 40; ++i)
        handles.push_back(list.add(Item{i, static_cast<char>('A' + i % 26)}));
    // Removing most entries outside a round compacts the list: the rest keep their handles.
    for (int i = 0; i < 40; ++i) {
        // Keeps 0, 4, 8 and so on up to 36, which makes ten entries.
        if (i % 4 != 0)
            list.remove(handles[static_cast<std::size_t>(i)]);
    }
    ASSERT_EQ(list.size(), 10u);
    for (int i = 0; i < 40; ++i) {
        const Item* item = list.get(handles[static_cast<std::size_t>(i)]);
        if (i % 4 == 0) {
            ASSERT_NE(item, nullptr) << i;
            EXPECT_EQ(item->priority, i);
        } else {
            EXPECT_EQ(item, nullptr) << i;
            EXPECT_FALSE(list.contains(handles[static_cast<std::size_t>(i)]));
        }
    }

    DeferredList<Item>::Handle removed = handles[0];
    DeferredList<Item>::Handle addedDuring = DeferredList<Item>::kNoHandle;
    list.forEach([&](DeferredList<Item>::Handle h, Item& item) {
        // Only the entry with priority 0 makes the edits; the other visits do nothing.
        if (item.priority != 0)
            return;
        EXPECT_EQ(h, removed);
        list.remove(h);
        addedDuring = list.add(Item{100, 'z'});
        EXPECT_NE(addedDuring, removed) << "a handle removed in a round names nothing else in it";
        ASSERT_NE(list.get(addedDuring), nullptr) << "an entry added in a round can be read";
        EXPECT_EQ(list.get(addedDuring)->name, 'z');
        EXPECT_EQ(list.get(removed), nullptr);
        // Ten less the removed entry plus the waiting one: the count follows the edits at once,
        // although the list is settled only after the round.
        EXPECT_EQ(list.size(), 10u);
    });
    // The handle given out during the round still names the entry once it has joined the list.
    EXPECT_EQ(list.get(addedDuring)->priority, 100);
    int visited = 0;
    list.forEach([&](const Item&) { ++visited; });
    EXPECT_EQ(visited, 10);
}

// A Ref that logs when it goes.
class Kept : public Ref {
public:
    // Made with plain new, so the maker owns the first reference and has to release it.
    Kept(Log* log, std::string name) : log_(log), name_(std::move(name)) {}
    ~Kept() override { log_->push_back("~" + name_); }

private:
    Log* log_;
    std::string name_;
};

struct Held {
    RefPtr<Kept> extra;  // something the entry owns, as a callback's captures are
};

TEST(DeferredList, KeptReferencesAndValuesGoAtOnceOutsideARoundAndAfterTheOutermostInside) {
    Log log;
    DeferredList<Held> list;
    // The list takes its own references to both objects, through the RefPtr in the value and
    // through the second argument. The two releases must follow the add, or the objects would die
    // before the list held them.
    auto make = [&](const std::string& name) {
        Kept* k = new Kept(&log, name);
        Kept* extra = new Kept(&log, name + ".extra");
        const auto h = list.add(Held{extra}, k);
        extra->release();
        k->release();  // the list is the only owner now
        return h;
    };
    const auto a = make("a");
    const auto b = make("b");
    const auto c = make("c");
    // Nothing was freed by the releases in make(), which shows that the list holds both objects of
    // each entry.
    EXPECT_TRUE(log.empty());

    list.remove(a);
    EXPECT_EQ(log, (Log{"~a.extra", "~a"})) << "outside a round: at once, value first";
    log.clear();

    int round = 0;
    list.forEach([&](DeferredList<Held>::Handle h, Held&) {
        // Edits only while b is visited. c is removed during that visit, so the outer round does
        // not reach it.
        if (h != b)
            return;
        list.remove(b);
        list.remove(c);
        list.forEach([&](Held&) { ++round; });  // nested: ends without releasing
        // The outer round is still running b's callback, so the end of the nested round must not
        // free what b owns.
        EXPECT_TRUE(log.empty());
    });
    EXPECT_EQ(round, 0) << "the nested round saw only removed entries";
    // The values of all removed entries go first, then the kept objects, each group in order of
    // removal.
    EXPECT_EQ(log, (Log{"~b.extra", "~c.extra", "~b", "~c"}));
    EXPECT_TRUE(list.empty());
}

TEST(DeferredList, ChangesWaitForTheOutermostRoundUnlessTheEntryCannotBeRunning) {
    DeferredList<Item> list;
    const auto a = list.add(Item{1, 'a'});
    const auto b = list.add(Item{2, 'b'});
    list.change(a, [](Item& i) { i.name = 'A'; });
    EXPECT_EQ(list.get(a)->name, 'A') << "outside a round: at once";

    DeferredList<Item>::Handle fresh = DeferredList<Item>::kNoHandle;
    list.forEach([&](Item& visited) {
        if (visited.name != 'A')
            return;
        // a is the entry being visited, so its change is queued and the reference "visited" keeps
        // its old contents until the outermost round ends.
        list.change(a, [](Item& i) { i.name = 'x'; });
        list.change(b, [](Item& i) { i.name = 'y'; });
        list.forEach([&](Item&) {});  // a nested round does not apply them
        fresh = list.add(Item{3, 'c'});
        list.change(fresh, [](Item& i) { i.name = 'C'; });
        EXPECT_EQ(list.get(fresh)->name, 'C') << "an entry added in the round is not running";
        list.remove(b);  // its queued change is dropped with it
        // Also shows that the reference survived an add and a removal made during its own visit.
        EXPECT_EQ(visited.name, 'A');
    });
    EXPECT_EQ(list.get(a)->name, 'x');
    // b is gone together with its queued 'y', a took its queued 'x', and the entry added in the
    // round kept the 'C' it was given at once.
    EXPECT_EQ(names(list), "xC");
}

TEST(DeferredList, ReleasesMayComeBackIntoTheList) {
    // The kept object's destructor adds one entry and removes another, as a node's cleanup
    // does with its services.
    struct Entry {
        char name = '?';
    };
    DeferredList<Entry> list;
    class Reentrant : public Ref {
    public:
        explicit Reentrant(std::function<void()> onDestroy) : onDestroy_(std::move(onDestroy)) {}
        ~Reentrant() override { onDestroy_(); }

    private:
        std::function<void()> onDestroy_;
    };
    // Captured by reference and filled in further down. The destructor reads it only when it runs,
    // by which time it names 'v'.
    DeferredList<Entry>::Handle victim = DeferredList<Entry>::kNoHandle;
    std::string order;
    auto* kept = new Reentrant([&] {
        list.add(Entry{'n'});
        list.remove(victim);
    });
    const auto self = list.add(Entry{'s'}, kept);
    // Leaves the list as the only owner, so removing the entry is what triggers the destructor.
    kept->release();
    victim = list.add(Entry{'v'});
    list.add(Entry{'w'});

    list.forEach([&](DeferredList<Entry>::Handle h, Entry& e) {
        order += e.name;
        if (h == self)
            list.remove(self);  // its release runs the destructor after the round
    });
    // v is still visited: its removal comes from the destructor, which does not run until the walk
    // is over.
    EXPECT_EQ(order, "svw");
    order.clear();
    list.forEach([&](Entry& e) { order += e.name; });
    // s and v are gone, and n was appended behind w although it was added while the list was
    // releasing.
    EXPECT_EQ(order, "wn");
    EXPECT_EQ(list.size(), 2u);

    // The same from a removal outside any round.
    auto* again = new Reentrant([&] { list.add(Entry{'m'}); });
    const auto h = list.add(Entry{'r'}, again);
    again->release();
    // With no round open the destructor runs inside this call, so the list is added to while
    // remove() is still at work.
    list.remove(h);
    order.clear();
    list.forEach([&](Entry& e) { order += e.name; });
    EXPECT_EQ(order, "wnm");
}

TEST(DeferredList, ARoundGuardHoldsChangesAcrossWalksAndForEachUntilStops) {
    DeferredList<Item> list;
    for (char n : std::string("abcd"))
        list.add(Item{0, n});
    std::string seen;
    {
        // The guard counts as the outermost round, which makes the walks below nested ones.
        // Additions wait until it leaves scope.
        DeferredList<Item>::Round hold(list);
        // Stops at the first callback that returns true and reports it. Here a and b are seen, c
        // and d are not.
        const bool stopped = list.forEachUntil([&](const Item& i) {
            seen += i.name;
            return i.name == 'b';
        });
        EXPECT_TRUE(stopped);
        list.add(Item{0, 'e'});
        list.removeIf([](const Item& i) { return i.name == 'c'; });
        // Four entries less c plus the waiting e.
        EXPECT_EQ(list.size(), 4u) << "the count includes the waiting entry";
        EXPECT_NE(list.find([](const Item& i) { return i.name == 'e'; }),
                  DeferredList<Item>::kNoHandle)
            << "a waiting entry can be found";
        list.forEach([&](const Item& i) { seen += i.name; });
        EXPECT_FALSE(list.forEachUntil([](const Item&) { return false; }));
    }
    // "ab" from the walk that stopped, then "abd" from the full one: c is skipped as soon as it is
    // removed, and e is still waiting.
    EXPECT_EQ(seen, "ababd");
    EXPECT_EQ(names(list), "abde");
}

}  // namespace
