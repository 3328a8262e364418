// Menus driven through the real touch path: selection, tracking, activation, and what a menu
// must not claim; sprite items' images and toggles.
#include <gtest/gtest.h>

#include "engine/runtime/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/MenuItemToggle.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/TestDriver.h"
#include "support/AssetFolder.h"

namespace {

using eng::Menu;
using eng::MenuItemSprite;
using eng::Sprite;

// A targeted layer below the menu that records the touches it is offered.
class Backstop : public eng::Layer {
public:
    // The touch mode is set before touches are enabled, so the layer is one-by-one from the moment
    // it starts to receive them.
    static Backstop* create() {
        auto* layer = new Backstop();
        layer->init();
        layer->setTouchMode(eng::TouchMode::OneByOne);
        layer->setTouchEnabled(true);
        return eng::autoreleased(layer);
    }
    // Counts the touches that get past the menu. Returning true claims the touch, as an ordinary
    // receiver would.
    bool onTouchBegan(eng::Touch*) override {
        ++offered;
        return true;
    }
    int offered = 0;
};

// Members are public so the table of cases below can reach them from lambdas.
class MenuTest : public ::testing::Test {
public:
    // The pictures are written first because button() loads them by name. The tree is scene, then
    // backstop and holder, then the menu inside the holder.
    void SetUp() override {
        ASSERT_TRUE(assets_.writeSolidPng("btn.png", 100, 40, qm_test::kGreen));
        ASSERT_TRUE(assets_.writeSolidPng("btn_down.png", 100, 40, qm_test::kRed));
        scene_ = eng::Scene::create();
        backstop_ = Backstop::create();
        scene_->addChild(backstop_);
        // The holder gives the menu a parent that a test can hide without touching the menu
        // itself.
        holder_ = eng::Node::create();
        scene_->addChild(holder_, 1);
        // Two buttons: A centred at (200, 100), B at (400, 100), in a menu at (0, 0).
        a_ = button([this](eng::Ref*) { ++activatedA_; });
        b_ = button([this](eng::Ref*) { ++activatedB_; });
        a_->setPosition(200, 100);
        b_->setPosition(400, 100);
        menu_ = Menu::create(a_, b_);
        // A new menu places itself at the screen centre; moving it to the origin makes item
        // positions equal to the touch positions used in the tests.
        menu_->setPosition(0, 0);
        holder_->addChild(menu_);
        eng::Director::instance()->runWithScene(scene_);
        driver_.step(1);
    }

    // No disabled image is given, which the fallback test below relies on. The callback is the one
    // sign that an item was activated.
    static MenuItemSprite* button(std::function<void(eng::Ref*)> callback) {
        return MenuItemSprite::create(Sprite::create("btn.png"), Sprite::create("btn_down.png"),
                                      nullptr, std::move(callback));
    }

    qm_test::AssetFolder assets_;
    eng::TestDriver driver_;
    // Plain pointers from here on: the nodes are kept alive by the running scene and its children,
    // not by the fixture.
    eng::Scene* scene_ = nullptr;
    Backstop* backstop_ = nullptr;
    eng::Node* holder_ = nullptr;
    Menu* menu_ = nullptr;
    MenuItemSprite* a_ = nullptr;
    MenuItemSprite* b_ = nullptr;
    int activatedA_ = 0;
    int activatedB_ = 0;
};

TEST_F(MenuTest, DefaultsToAScreenCentredSwallowingLayer) {
    Menu* fresh = Menu::create();
    // Half of an 800 x 480 screen.
    EXPECT_EQ(fresh->position(), eng::Point(400, 240));
    EXPECT_EQ(fresh->touchPriority(), Menu::kMenuTouchPriority);
    EXPECT_EQ(fresh->touchMode(), eng::TouchMode::OneByOne);
    EXPECT_TRUE(fresh->isSwallowsTouches());
}

TEST_F(MenuTest, PressMoveOutAndBackThenReleaseActivatesOnce) {
    // A is 100 x 40 around (200, 100), so it covers x 150 to 250 and y 80 to 120. This press is
    // inside, x 300 is outside, and (245, 115) is 5 short of the top right corner.
    driver_.press(0, 160, 90);
    EXPECT_TRUE(a_->isSelected());
    // Exactly one of the two images is visible at a time, so both are checked.
    EXPECT_TRUE(a_->selectedImage()->isVisible());
    EXPECT_FALSE(a_->normalImage()->isVisible());
    driver_.move(0, 300, 90);  // between the buttons
    EXPECT_FALSE(a_->isSelected());
    EXPECT_TRUE(a_->normalImage()->isVisible());
    driver_.move(0, 245, 115);  // back on A, near its corner
    EXPECT_TRUE(a_->isSelected());
    driver_.release(0, 245, 115);
    // Leaving and coming back still counts as one press: the callback runs on release, once.
    EXPECT_EQ(activatedA_, 1);
    EXPECT_EQ(activatedB_, 0);
    EXPECT_FALSE(a_->isSelected());
    EXPECT_EQ(backstop_->offered, 0) << "the menu swallowed the touch";

    // Sliding from A onto B and letting go there activates B only.
    driver_.press(0, 200, 100);
    // B covers x 350 to 450. Tracking moves the highlight to the item now under the finger, and
    // that item is the one activated.
    driver_.move(0, 400, 100);
    EXPECT_FALSE(a_->isSelected());
    EXPECT_TRUE(b_->isSelected());
    driver_.release(0, 400, 100);
    EXPECT_EQ(activatedA_, 1);
    EXPECT_EQ(activatedB_, 1);

    // Released away from every item: nothing happens.
    driver_.press(0, 200, 100);
    driver_.move(0, 600, 300);
    driver_.release(0, 600, 300);
    // The counts run on through the whole test, so unchanged values mean that this last touch did
    // nothing.
    EXPECT_EQ(activatedA_, 1);
    EXPECT_EQ(activatedB_, 1);
}

TEST_F(MenuTest, TouchesTheMenuMustNotClaimGoOnToTheNextReceiver) {
    struct Case {
        const char* what;
        // Puts the menu into the state under test, after the loop has undone the previous case.
        std::function<void(MenuTest&)> setUp;
        float x, y;
    };
    // (200, 100) is the centre of A, so in every case but the first the touch would hit an item
    // were it not for the state that was set.
    const Case cases[] = {
        {"no item there", [](MenuTest&) {}, 600, 300},
        {"disabled item", [](MenuTest& t) { t.a_->setEnabled(false); }, 200, 100},
        {"invisible item", [](MenuTest& t) { t.a_->setVisible(false); }, 200, 100},
        {"invisible menu", [](MenuTest& t) { t.menu_->setVisible(false); }, 200, 100},
        {"invisible ancestor", [](MenuTest& t) { t.holder_->setVisible(false); }, 200, 100},
        {"disabled menu", [](MenuTest& t) { t.menu_->setEnabled(false); }, 200, 100},
    };
    for (const Case& c : cases) {
        // All cases share one fixture, so each flag a case may have turned off is turned on again
        // first.
        a_->setEnabled(true);
        a_->setVisible(true);
        menu_->setVisible(true);
        menu_->setEnabled(true);
        holder_->setVisible(true);
        backstop_->offered = 0;
        c.setUp(*this);
        driver_.tap(c.x, c.y);
        EXPECT_EQ(activatedA_, 0) << c.what;
        // Exactly one offer shows that the menu did not swallow the touch, while the zero above
        // shows that it did not act on it either.
        EXPECT_EQ(backstop_->offered, 1) << c.what;
    }
}

TEST_F(MenuTest, ItemShowsDisabledImageOrFallsBackToNormal) {
    // Kept in a variable because the test follows this image's own visibility.
    Sprite* disabled = Sprite::create("btn_down.png");
    MenuItemSprite* withDisabled =
        MenuItemSprite::create(Sprite::create("btn.png"), nullptr, disabled);
    withDisabled->setEnabled(false);
    EXPECT_TRUE(disabled->isVisible());
    EXPECT_FALSE(withDisabled->normalImage()->isVisible());
    withDisabled->setEnabled(true);
    EXPECT_TRUE(withDisabled->normalImage()->isVisible());
    EXPECT_FALSE(disabled->isVisible());

    // Selecting by code is a lasting highlight; with no disabled image disabling shows normal.
    a_->selected();
    EXPECT_TRUE(a_->selectedImage()->isVisible());
    // The highlight is taken off first, so that the images checked next are the result of
    // disabling alone.
    a_->unselected();
    a_->setEnabled(false);
    EXPECT_TRUE(a_->normalImage()->isVisible());
    EXPECT_FALSE(a_->selectedImage()->isVisible());
    // The item takes the size of its picture, and that is what the touch areas in the other tests
    // rest on.
    EXPECT_EQ(a_->contentSize(), eng::Size(100, 40));
    // With its anchor at the corner, the picture starts at the item's origin and fills it exactly.
    EXPECT_EQ(a_->normalImage()->anchorPoint(), eng::Point(0, 0));
}

TEST_F(MenuTest, ToggleAdvancesBeforeCallingBackAndWraps) {
    std::vector<unsigned> seen;
    auto* on = MenuItemSprite::create(Sprite::create("btn.png"), nullptr);
    auto* off = MenuItemSprite::create(Sprite::create("btn_down.png"), nullptr);
    // Declared before create so that the callback, which captures it by reference, sees the
    // finished toggle by the time a tap runs it.
    eng::MenuItemToggle* toggle = nullptr;
    toggle = eng::MenuItemToggle::create(
        [&](eng::Ref* sender) {
            EXPECT_EQ(sender, toggle);
            seen.push_back(toggle->selectedIndex());
        },
        {on, off});
    toggle->setPosition(600, 100);
    menu_->addChild(toggle);
    EXPECT_EQ(toggle->selectedItem(), on);

    driver_.tap(600, 100);
    EXPECT_EQ(toggle->selectedItem(), off);
    // The item on show is the toggle's child and the other is detached. The detached one has to
    // stay alive apart from the child list, as the next tap brings it back.
    EXPECT_EQ(off->parent(), toggle);
    EXPECT_EQ(on->parent(), nullptr);
    driver_.tap(600, 100);
    // Index 1 comes first because the toggle advances before it calls back; the second tap wraps
    // from 1 to 0. Calling back first would have recorded 0, then 1.
    EXPECT_EQ(seen, (std::vector<unsigned>{1, 0}));

    toggle->setEnabled(false);
    driver_.tap(600, 100);
    EXPECT_EQ(seen.size(), 2u);
    // Disabling the toggle reaches its items too, here the one on show after the wrap.
    EXPECT_FALSE(on->isEnabled());
}

}  // namespace
