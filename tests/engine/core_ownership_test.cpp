// Who owns what: the create() helper (protected constructors, init with and without arguments,
// failure), and wrapper actions keeping their inner actions alive exactly as long as they live.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Create.h"
#include "support/CoreFixture.h"

using namespace eng;
using coretest::CoreTest;

namespace {

// A node with protected construction and init, both reached only through the helper.
class Probe : public Node {
public:
    static Probe* create() { return createAutoreleased<Probe>(); }
    static Probe* create(int level) { return createAutoreleased<Probe>(level); }
    // The unnamed int only selects the two-argument constructor, so the 0 passed here is never
    // read.
    static Probe* createNamed(std::string name) { return createAutoreleased<Probe>(name, 0); }
    static Probe* createVia(std::string name, bool succeed) {
        // The name is moved in before init() is reached, and && stops short when succeed is false:
        // init() then never runs and the lambda's false is what makes the creation fail.
        return createAutoreleasedWith<Probe>([&](Probe* p) {
            p->name_ = std::move(name);
            return succeed && p->init();
        });
    }
    static Probe* createWithLevel(int level) {
        // The member pointer is formed here, inside the class, because initWithLevel is protected
        // and a caller outside could not name it.
        return createAutoreleasedWith<Probe>(&Probe::initWithLevel, level);
    }

    // Counts only the init() without arguments. Together with level, whose -1 no accepted
    // init(int) can leave behind, it shows which init ran.
    int plainInits = 0;
    int level = -1;
    const std::string& name() const { return name_; }

protected:
    Probe() = default;
    // No init(std::string, int): these arguments go to the constructor, and init() still runs.
    Probe(std::string name, int) : name_(std::move(name)) {}
    // Lets the helper's access class reach the protected constructors and both init overloads;
    // without it the create functions would not compile.
    friend class eng::CreateAccess;

    bool init() override {
        ++plainInits;
        return Node::init();
    }
    // Calls neither init() nor Node::init(), so an object built this way keeps plainInits at 0.
    bool init(int wanted) {
        level = wanted;
        return wanted >= 0;  // a negative level is refused
    }
    bool initWithLevel(int wanted) { return init(wanted); }

private:
    std::string name_;
};

using CoreCreate = CoreTest;

TEST_F(CoreCreate, BuildsThroughProtectedConstructorsAndTheMatchingInit) {
    // Empties the pool before counting. An object left in it from earlier would be in the count
    // now and gone after the later drain, so the final comparison would fail.
    AutoreleasePool::instance()->drain();
    const long before = Ref::liveCount();

    Probe* plain = Probe::create();
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->plainInits, 1);
    EXPECT_EQ(plain->level, -1);
    EXPECT_EQ(plain->referenceCount(), 1u);
    EXPECT_TRUE(AutoreleasePool::instance()->contains(plain));

    Probe* leveled = Probe::create(4);
    ASSERT_NE(leveled, nullptr);
    EXPECT_EQ(leveled->level, 4);
    EXPECT_EQ(leveled->plainInits, 0) << "init(args) replaces init(), as a class's own would";

    Probe* named = Probe::createNamed("scope");
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->name(), "scope");
    EXPECT_EQ(named->plainInits, 1);

    Probe* viaLambda = Probe::createVia("hud", true);
    ASSERT_NE(viaLambda, nullptr);
    EXPECT_EQ(viaLambda->name(), "hud");
    EXPECT_EQ(viaLambda->plainInits, 1);

    Probe* viaMember = Probe::createWithLevel(7);
    ASSERT_NE(viaMember, nullptr);
    EXPECT_EQ(viaMember->level, 7);

    // The five are plain, leveled, named, viaLambda and viaMember. The drain that follows frees
    // them, so none of these pointers may be used after it.
    EXPECT_EQ(Ref::liveCount(), before + 5);
    AutoreleasePool::instance()->drain();
    EXPECT_EQ(Ref::liveCount(), before) << "nothing but the pool held them";
}

TEST_F(CoreCreate, AFailedInitFreesTheObjectAndGivesNull) {
    AutoreleasePool::instance()->drain();
    const long before = Ref::liveCount();
    // One refusal for each route: init(int) with a negative level, a lambda returning false, and a
    // named init member. No drain comes between these and the count, so the helper itself has to
    // release the object.
    EXPECT_EQ(Probe::create(-1), nullptr);
    EXPECT_EQ(Probe::createVia("never", false), nullptr);
    EXPECT_EQ(Probe::createWithLevel(-3), nullptr);
    EXPECT_EQ(Ref::liveCount(), before) << "freed at once, not left in the pool";
    EXPECT_EQ(AutoreleasePool::instance()->size(), 0u);
}

using CoreActionOwnership = CoreTest;

// Every kind of wrapper, nested, so that each holds at least one inner action.
Action* nestedWrappers(int* calls) {
    // Ten objects: the outer Sequence, MoveBy, Repeat, Spawn, RotateBy, ScaleTo, EaseSineIn, the
    // inner Sequence, DelayTime and CallFunc. The result belongs to the pool, so a caller must
    // take a reference before the next drain, and calls must outlive the tree because the lambda
    // keeps the bare pointer.
    return Sequence::create(
        MoveBy::create(0.05f, {10, 0}),
        Repeat::create(Spawn::create(RotateBy::create(0.05f, 90), ScaleTo::create(0.05f, 2.0f)), 2),
        EaseSineIn::create(
            Sequence::create(DelayTime::create(0.05f), CallFunc::create([calls] { ++*calls; }))),
        nullptr);
}

TEST_F(CoreActionOwnership, WrappersKeepTheirInnerActionsUntilTheLastReferenceGoes) {
    AutoreleasePool::instance()->drain();
    const long before = Ref::liveCount();
    int calls = 0;
    // The RefPtr takes its reference before the drain below; with a raw pointer that drain would
    // free the whole tree.
    RefPtr<Action> outer = nestedWrappers(&calls);
    const long built = Ref::liveCount() - before;
    EXPECT_EQ(built, 10) << "the outer sequence and the nine actions inside it";
    AutoreleasePool::instance()->drain();
    EXPECT_EQ(Ref::liveCount(), before + built) << "the wrappers hold what the pool let go";
    // Drops the last reference to the outer sequence. The count is read with no drain in between,
    // so each wrapper must release its inner actions directly.
    outer.reset();
    EXPECT_EQ(Ref::liveCount(), before);

    RefPtr<Action> forever =
        RepeatForever::create(EaseSineIn::create(MoveBy::create(0.1f, {1, 0})));
    AutoreleasePool::instance()->drain();
    // Three objects: RepeatForever, EaseSineIn and MoveBy.
    EXPECT_EQ(Ref::liveCount(), before + 3);
    forever.reset();
    EXPECT_EQ(Ref::liveCount(), before);
}

TEST_F(CoreActionOwnership, ARunToTheEndFreesEveryActionOfTheTree) {
    Scene* scene = startScene();
    Node* node = Node::create();
    scene->addChild(node);
    int calls = 0;
    AutoreleasePool::instance()->drain();
    const long before = Ref::liveCount();
    node->runAction(nestedWrappers(&calls));
    // The tree lasts 0.05 + 2 x 0.05 + 0.05 = 0.2 s, about 12 ticks of 1/60 s, so 30 ticks leave
    // ample room for it to finish and be released.
    driver.step(30);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    EXPECT_EQ(node->position(), Point(10, 0));
    // ScaleTo sets an absolute scale, so its second round under Repeat leaves 2 and does not
    // double it to 4.
    EXPECT_EQ(node->scale(), 2.0f);
    EXPECT_EQ(Ref::liveCount(), before) << "the manager's release was the last one";
}

}  // namespace
