/*
 * Builds one layer that shows a battlefield with its soldiers and lets two buttons drive it.
 * init() puts up level 1, the title and the menu; showLevel() swaps the map, refills soldiers_
 * from the level's formation and calls nextAction(), which gives each soldier the action at the
 * shared step_. soldiers_ holds plain pointers to children of map_, so the list must be refilled
 * whenever the map is replaced. Autoplay sends touches through the view, so it works the same
 * buttons a finger would.
 */
#include "app/ContentGallery.h"

#include <string>

#include "app/shell/Program.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Array.h"
#include "engine/base/Create.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "game/GameState.h"
#include "game/Sound.h"
#include "spx/spx.h"
#include "ui/MenuItemScale.h"
#include "ui/NumSet.h"

namespace {

// The battlefield is shown whole: 1000 x 600 map units at 0.8.
constexpr float kMapScale = 0.8f;
// Formation points count y downwards from the map's top, the scene upwards from its bottom: a
// point at y 150 stands at 600 - 150 = 450.
constexpr float kMapHeight = 600.0f;
// Actions by index: what a standing and a crouching soldier cycle through.
constexpr int kStandingCycle[] = {0, 1, 2, 0, 3};
// Must keep kCycleLength entries, like the standing cycle, because both are read with the same
// step_.
constexpr int kCrouchingCycle[] = {4, 5, 4, 5, 6};
constexpr int kCycleLength = 5;
// Soldiers step their animation every 80 ms on top of their own delays, as in battle.
constexpr unsigned kStepDelayMs = 80;
// Where the autoplay presses (the buttons' centres) and how often it writes a screenshot.
constexpr eng::Point kStartButton{310, 40};
constexpr eng::Point kHelpButton{490, 40};
constexpr int kPressesPerScreenshot = 3;

// Takes design coordinates and converts them, since the view is given touches in frame pixels.
// Begin and end share one id, so they form one complete tap.
void press(const eng::Point& design) {
    eng::GLView* view = eng::GLView::instance();
    const eng::Point px = view->designToFrame(design);
    const int id = 0;
    view->handleTouchesBegin(1, &id, &px.x, &px.y);
    view->handleTouchesEnd(1, &id, &px.x, &px.y);
}

}  // namespace

ContentGallery* ContentGallery::create() {
    return eng::createAutoreleased<ContentGallery>();
}

eng::Scene* ContentGallery::scene() {
    eng::Scene* scene = eng::Scene::create();
    if (ContentGallery* layer = create()) {
        scene->addChild(layer);
    }
    return scene;
}

bool ContentGallery::init() {
    if (!eng::Layer::init()) {
        return false;
    }
    // A battlefield that cannot be shown leaves the rest of the gallery working; Start moves on.
    showLevel(1);
    if (eng::Sprite* title = eng::Sprite::createWithSpriteFrameName("main_name.png")) {
        title->setPosition(400, 440);
        title->setScale(0.6f);
        addChild(title, 10);
    }
    eng::MenuItemSprite* start =
        MenuItemScale::create(frameCache_UI, "main_start1.png", "main_start1.png", this,
                              eng::menuHandler(&ContentGallery::onStart));
    eng::MenuItemSprite* help =
        MenuItemScale::create(frameCache_UI, "main_help.png", "main_help.png", this,
                              eng::menuHandler(&ContentGallery::onHelp));
    if (start == nullptr || help == nullptr) {
        return false;
    }
    // Items are placed relative to the menu at x 400: Start gets 310 - 400 = -90 and appears at
    // 310, where autoplay presses.
    start->setPosition(kStartButton.x - 400, 0);
    help->setPosition(kHelpButton.x - 400, 0);
    eng::Menu* menu = eng::Menu::create(start, help);
    menu->setPosition(400, kStartButton.y);
    addChild(menu, 10);

    if (MOUNT_MUSIC && !eng::AudioEngine::instance()->isBackgroundMusicPlaying()) {
        eng::AudioEngine::instance()->playBackgroundMusic(kMenuMusic, true);
    }
    setKeypadEnabled(true);
    if (shell::programOptions().autoplay) {
        schedule(&ContentGallery::autoplay, 1.5f);
    }
    return true;
}

void ContentGallery::showLevel(int level) {
    char name[32];
    std::snprintf(name, sizeof name, "maps/map_%d.jpg", level);
    // The new map is loaded before the old one is removed, so a missing file leaves the
    // battlefield, the soldiers and level_ as they were.
    eng::Sprite* map = eng::Sprite::create(name);
    if (map == nullptr) {
        return;
    }
    if (map_ != nullptr) {
        map_->removeFromParentAndCleanup(true);
    }
    map_ = map;
    level_ = level;
    map_->setAnchorPoint({0.0f, 0.0f});
    map_->setScale(kMapScale);
    addChild(map_, 0);

    // The old soldiers were children of the old map; their pointers must not reach nextAction().
    soldiers_.clear();
    const FormationTable formation = formationOfLevel(level);
    for (int i = 0; i < formation.count; ++i) {
        const FormationPoint& p = formation.points[i];
        // Type 0 marks a crouching point. The index then varies the soldier: i = 7 gives 5 + 7 % 5
        // = 7 there, and 1 + 7 % 9 = 8 on a standing point.
        const bool crouching = p.type == 0;
        // Crouching points take the types that can crouch (5 to 9).
        const int type = crouching ? 5 + i % 5 : 1 + i % 9;
        char file[32];
        std::snprintf(file, sizeof file, "npc_%d.sprite", type);
        SPX_Sprite* soldier = SPX_Manager::AddcreateSprite(file);
        if (soldier == nullptr) {
            continue;
        }
        soldier->setAnchorPoint({0.0f, 0.0f});
        soldier->setPosition(p.x, kMapHeight - p.y);
        // The table gives the scale in percent, so 80 becomes 0.8; the map's own 0.8 then shrinks
        // it on screen to 0.64.
        soldier->setScale(p.scale / 100.0f);
        soldier->SetDelay(kStepDelayMs);
        if (p.direction == 2) {
            soldier->SetTransform(2);
        }
        map_->addChild(soldier);
        soldiers_.push_back({soldier, crouching});
    }
    // nextAction() advances before it reads, so -1 makes the new soldiers start at entry 0.
    step_ = -1;
    nextAction();

    // The level number as a digit strip, as every number of the game is drawn.
    if (levelDigits_ != nullptr) {
        levelDigits_->removeFromParentAndCleanup(true);
    }
    levelDigits_ = eng::Node::create();
    eng::Array* glyphs = eng::Array::create();
    numSetFunc(glyphs, level, 0.0f, "timenum.png", 11);
    float x = 0.0f;
    for (eng::Ref* r : *glyphs) {
        auto* glyph = static_cast<eng::Sprite*>(r);
        glyph->setPosition(x, 0.0f);
        x += 20.0f;
        levelDigits_->addChild(glyph);
    }
    levelDigits_->setPosition(24.0f, 450.0f);
    addChild(levelDigits_, 10);
}

void ContentGallery::nextAction() {
    step_ = (step_ + 1) % kCycleLength;
    for (const Soldier& s : soldiers_) {
        s.sprite->SetAction(s.crouching ? kCrouchingCycle[step_] : kStandingCycle[step_], true);
        if (step_ == kCycleLength - 1) {
            s.sprite->setOnlyPlay();  // the fall ends lying down
        }
    }
}

void ContentGallery::onStart(eng::Ref*) {
    creatSound(Cue::Button);
    // Levels count from 1: level 1 leads to 2, and the last wraps round, kLevelCount % kLevelCount
    // + 1 = 1.
    showLevel(level_ % kLevelCount + 1);
}

void ContentGallery::onHelp(eng::Ref*) {
    creatSound(Cue::Button);
    nextAction();
}

void ContentGallery::onKeyBack() {
    saveData();
    eng::Director::instance()->end();
}

void ContentGallery::autoplay(float) {
    ++autoplayRuns_;
    // Odd runs press Help and even ones Start, so a battlefield shows a second action before Start
    // moves on.
    press(autoplayRuns_ % 2 == 0 ? kStartButton : kHelpButton);
    const shell::Options& o = shell::programOptions();
    // Runs 3, 6 and 9 write gallery-1, gallery-2 and gallery-3.
    if (o.headless && !o.screenshotDir.empty() && autoplayRuns_ % kPressesPerScreenshot == 0) {
        eng::Renderer::instance()->requestScreenshot(
            o.screenshotDir + "/gallery-" + std::to_string(autoplayRuns_ / kPressesPerScreenshot) +
            ".png");
    }
}
