/*
 * Runs the HUD of a battle: the countdown, the kill counter, the life and ammunition bars, the
 * purchase buttons, and the pause and revive panels. Two scheduled calls drive it: gameTime counts
 * the level time down, while update refreshes the bars and offers the revive as soon as life or
 * time is gone. The panels stop the battle by pausing the director, and the handlers that return
 * to play must resume it and restore field touch, menu touch, the purchase buttons and isPause
 * together. The sibling layers are reached through the registry and may be absent, so each lookup
 * there is checked before use.
 */
#include "battle/GameLayer.h"

#include <algorithm>

#include "battle/BattleStart.h"
#include "battle/BattleTick.h"
#include "battle/ChooseOperationMode.h"
#include "battle/FireLayer.h"
#include "battle/ResultScreens.h"
#include "battle/ScreenLayer.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Array.h"
#include "engine/base/Create.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/UserDefault.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionFade.h"
#include "game/DesignSpace.h"
#include "game/GameState.h"
#include "game/GameVariables.h"
#include "game/LevelTables.h"
#include "game/Money.h"
#include "game/Sound.h"
#include "ui/Art.h"
#include "ui/MenuItemScale.h"
#include "ui/NumSet.h"
#include "ui/Scenes.h"

using ui::frameSprite;

namespace {

constexpr float kTick = 1.0f / 60.0f;
constexpr int kTicksPerSecond = 60;
constexpr int kSecondsPerDifficulty = 10;

// Countdown digits, 20 x 25 cells of "timenum.png" on the line y 42 of the panel.
constexpr const char* kTimeDigits = "timenum.png";
// Ten digits and then the separator, so the separator is cell 10 and starts at 10 x 20 = 200. The
// kill counter's picture is laid out the same way: 10 x 11 = 110.
constexpr int kTimeCells = 11;
const eng::Rect kTimeZero{{0.0f, 0.0f}, {20.0f, 25.0f}};
const eng::Rect kTimeSeparator{{200.0f, 0.0f}, {20.0f, 25.0f}};
constexpr float kDigitsY = 42.0f;
constexpr float kSecondsLastX = 90.0f;
constexpr float kTicksFirstX = 130.0f;
constexpr float kTimeDigitWidth = 20.0f;
const eng::Point kTimeSeparatorAt{119.0f, 42.0f};
// 140 and 160 lie half a cell to the right of 130 and 150, the left edges timeNumRightReset uses,
// because these first zeros are not anchored at the left edge as the glyphs of cellGlyph are.
const eng::Point kFirstTickAt{140.0f, 42.0f};
const eng::Point kSecondTickAt{160.0f, 42.0f};
const eng::Point kTimePanelAt{293.0f, 487.0f};

// Kill counter: 11 x 19 cells of "enemynum.png", kills ending at x 100 of the panel.
constexpr const char* kKillDigitImage = "enemynum.png";
constexpr int kKillCells = 11;
const eng::Rect kKillZero{{0.0f, 0.0f}, {11.0f, 19.0f}};
const eng::Rect kKillSeparator{{110.0f, 0.0f}, {11.0f, 19.0f}};
constexpr float kKillSeparatorX = 100.0f;
constexpr float kKillDigitWidth = 11.0f;
constexpr float kKillDigitsY = 27.0f;
const eng::Point kKillPanelAt{630.0f, 480.0f};
const eng::Point kLowAmmoAt{30.0f, 355.0f};
constexpr int kLowAmmoFrom = 9;

// Bars: 41 x 151 pictures, shrinking towards their bottom.
constexpr float kBarWidth = 41.0f;
constexpr float kBarHeight = 151.0f;
constexpr int kFullAmmoBar = 100;
const eng::Point kLifeTroughAt{770.0f, 255.0f};
const eng::Point kAmmoTroughAt{35.0f, 255.0f};
const eng::Point kLifeBarAt{750.0f, 255.0f};
const eng::Point kAmmoBarAt{14.0f, 255.0f};

const eng::Point kPauseButtonAt{-5.0f, 485.0f};
const eng::Point kAmmoButtonAt{0.0f, 255.0f};
const eng::Point kLifeButtonAt{800.0f, 255.0f};
const eng::Point kContinueAt{400.0f, 280.0f};
const eng::Point kReturnAt{400.0f, 200.0f};
constexpr int kPauseMenuZ = 10;
constexpr int kRevivePanelZ = 100;
// Above the head-shot banner and medal awards, which a pause freezes where they stand.
constexpr int kPausePanelZ = 50;
const eng::Point kReviveOkAt{261.5f, 50.5f};
const eng::Point kReviveCloseAt{509.5f, 257.5f};
constexpr float kPulseSeconds = 0.5f;
constexpr float kPulseLow = 0.9f;
constexpr float kQuitFadeSeconds = 0.4f;

eng::MenuItemSprite* button(eng::SpriteFrameCache* cache, const char* frame, eng::Ref* target,
                            eng::MenuHandler handler) {
    return MenuItemScale::create(cache, frame, frame, target, handler);
}

// Takes the glyphs off the screen and empties the list.
void clearGlyphs(eng::Array* glyphs) {
    // The glyphs must leave their parent before the list is emptied, since the list is how they
    // are found again; emptying it first would leave the old digits on the panel under the new
    // ones.
    for (eng::Ref* glyph : *glyphs) {
        static_cast<eng::Node*>(glyph)->removeFromParentAndCleanup(true);
    }
    glyphs->removeAllObjects();
}

eng::Sprite* cellGlyph(const char* image, const eng::Rect& cell) {
    eng::Sprite* glyph = eng::Sprite::create(image, cell);
    if (glyph != nullptr) {
        // Anchored at the left edge and half height, so the x given to a glyph is where its cell
        // begins and neighbours stand exactly one cell width apart.
        glyph->setAnchorPoint(eng::Point(0.0f, 0.5f));
    }
    return glyph;
}

eng::Node* glyphAt(eng::Array* glyphs, std::size_t i) {
    return static_cast<eng::Node*>(glyphs->objectAtIndex(i));
}

// A two-digit-at-least number of the countdown: a leading zero below 10.
void fillTimeDigits(eng::Array* glyphs, int value) {
    clearGlyphs(glyphs);
    // For example, 7 becomes the glyphs 0 and 7, while 42 gets no extra zero and 120 keeps its
    // three digits.
    if (value <= 9) {
        glyphs->addObject(cellGlyph(kTimeDigits, kTimeZero));
    }
    numSetFunc(glyphs, value, 0.0f, kTimeDigits, kTimeCells);
}

// Stops the schedules and actions of `node` and everything below it where they stand, and
// every layer there stops taking touches, keys and tilt.
void freezeTree(eng::Node* node) {
    node->pauseSchedulerAndActions();
    if (auto* layer = dynamic_cast<eng::Layer*>(node)) {
        layer->setTouchEnabled(false);
        layer->setKeypadEnabled(false);
        layer->setAccelerometerEnabled(false);
    }
    // Pausing a node does not reach its children, hence the walk through the whole tree. Nothing
    // is added or removed on the way, so the child list can be iterated directly.
    for (eng::Node* child : node->children()) {
        freezeTree(child);
    }
}

}  // namespace

GameLayer* GameLayer::create() {
    return eng::createAutoreleased<GameLayer>();
}

eng::Scene* GameLayer::scene() {
    // Must come before the layers are created, because their init already reads the battle state:
    // this one takes its life, level time and enemy total from it.
    bringBattleStateIntoRange();
    eng::Scene* battle = eng::Scene::create();
    // The order of adding is the drawing order: the battlefield at the bottom, the scope over it
    // and the HUD on top.
    if (ScreenLayer* field = ScreenLayer::create()) {
        battle->addChild(field);
    }
    if (FireLayer* scope = FireLayer::create()) {
        battle->addChild(scope);
    }
    if (GameLayer* hud = GameLayer::create()) {
        battle->addChild(hud);
    }
    return battle;
}

GameLayer::GameLayer()
    : registered_(registry()->m_pGameLayer, this),
      secondsDigits_(eng::Array::create()),
      tickDigits_(eng::Array::create()),
      killDigits_(eng::Array::create()),
      lowAmmoDigits_(eng::Array::create()) {}

int GameLayer::levelTime() const {
    // currentMap counts from 1 and the table from 0. Each step of difficulty costs ten seconds: a
    // limit of 120 at difficulty 2 leaves 120 - 10 * 2 = 100.
    return static_cast<int>(kLevelTable[currentMap - 1].timeLimit -
                            kSecondsPerDifficulty * GameDifficulty);
}

bool GameLayer::init() {
    if (!Layer::init()) {
        return false;
    }
    if (MOUNT_MUSIC) {
        eng::AudioEngine::instance()->stopBackgroundMusic();
        eng::AudioEngine::instance()->playBackgroundMusic(kBattleMusic, true);
    }
    playerLife_ = static_cast<float>(roleHp);
    // Set before buildCountdown, which draws the starting seconds from it.
    secondsLeft_ = levelTime();

    buildCountdown();
    schedule(&GameLayer::gameTime, kTick);

    killPanel_ = frameSprite(frameCache_UI, "gl_enemy.png");
    killPanel_->setAnchorPoint(eng::Point(0.0f, 1.0f));
    killPanel_->setPosition(kKillPanelAt);
    addChild(killPanel_);
    enemyNumReset();

    buildBars();
    buildMenus();

    scheduleUpdateWithPriority(kHudPriority);
    setKeypadEnabled(true);
    return true;
}

void GameLayer::onEnter() {
    Layer::onEnter();
    // The first battle after a first run asks for the control mode before anything runs. This
    // happens when the battle comes on screen, so a battle scene built and then dropped unseen
    // leaves the director running.
    if (isVirgin) {
        // Cleared before the chooser is shown, so entering the screen again does not ask a second
        // time.
        isVirgin = false;
        chooser_ = ChooseOperationMode::scene();
        if (chooser_ != nullptr) {
            addChild(chooser_);
        }
        eng::Director::instance()->pause();
    }
}

void GameLayer::onExit() {
    // The chooser's pause belongs to this battle: a battle taken off the screen unanswered
    // gives the director back.
    if (chooserOpen()) {
        eng::Director::instance()->resume();
    }
    Layer::onExit();
}

void GameLayer::buildCountdown() {
    timePanel_ = frameSprite(frameCache_UI, "gl_time_bg.png");
    timePanel_->setAnchorPoint(eng::Point(0.0f, 1.0f));
    timePanel_->setPosition(kTimePanelAt);
    addChild(timePanel_);
    timeNumLeftReset();
    if (eng::Sprite* separator = eng::Sprite::create(kTimeDigits, kTimeSeparator)) {
        separator->setPosition(kTimeSeparatorAt);
        timePanel_->addChild(separator);
    }
    for (const eng::Point& at : {kFirstTickAt, kSecondTickAt}) {
        if (eng::Sprite* zero = eng::Sprite::create(kTimeDigits, kTimeZero)) {
            zero->setPosition(at);
            timePanel_->addChild(zero);
            // Kept in the list so that the first timeNumRightReset takes these two zeros away with
            // the rest.
            tickDigits_->addObject(zero);
        }
    }
}

void GameLayer::buildBars() {
    for (const eng::Point& at : {kLifeTroughAt, kAmmoTroughAt}) {
        eng::Sprite* trough = frameSprite(frameCache_UI, "gl_rect.png");
        trough->setAnchorPoint(eng::Point(0.5f, 0.0f));
        trough->setPosition(at);
        addChild(trough);
    }
    lifeBar_ = eng::Sprite::create("gl_hp_rect.png");
    ammoBar_ = eng::Sprite::create("gl_zd_rect.png");
    // If a picture cannot be loaded, an empty sprite stands in, so the code below and showBar can
    // use both bars without a null check.
    if (lifeBar_ == nullptr) {
        lifeBar_ = eng::Sprite::create();
    }
    if (ammoBar_ == nullptr) {
        ammoBar_ = eng::Sprite::create();
    }
    // The bottom-left anchor keeps the foot of the bar in place while showBar makes the picture
    // shorter.
    lifeBar_->setAnchorPoint(eng::Point(0.0f, 0.0f));
    lifeBar_->setPosition(kLifeBarAt);
    addChild(lifeBar_);
    ammoBar_->setAnchorPoint(eng::Point(0.0f, 0.0f));
    ammoBar_->setPosition(kAmmoBarAt);
    addChild(ammoBar_);
}

void GameLayer::buildMenus() {
    pauseButton_ =
        button(frameCache_UI, "gl_pause.png", this, eng::menuHandler(&GameLayer::onPause));
    ammoButton_ = button(frameCache_UI, "gl_zd.png", this, eng::menuHandler(&GameLayer::onAddZD));
    lifeButton_ = button(frameCache_UI, "gl_xue.png", this, eng::menuHandler(&GameLayer::onHp));
    hudMenu_ = eng::Menu::create(pauseButton_, ammoButton_, lifeButton_);
    if (pauseButton_ != nullptr) {
        pauseButton_->setAnchorPoint(eng::Point(0.0f, 1.0f));
        pauseButton_->setPosition(kPauseButtonAt);
    }
    if (ammoButton_ != nullptr) {
        ammoButton_->setAnchorPoint(eng::Point(0.0f, 1.0f));
        ammoButton_->setPosition(kAmmoButtonAt);
    }
    if (lifeButton_ != nullptr) {
        lifeButton_->setAnchorPoint(eng::Point(1.0f, 1.0f));
        lifeButton_->setPosition(kLifeButtonAt);
        // update finds the button in the menu by this tag.
        lifeButton_->setTag(kLifeButtonTag);
    }
    hudMenu_->setPosition(0.0f, 0.0f);
    addChild(hudMenu_);

    pausePanel_ = eng::Node::create();
    pausePanel_->setPosition(0.0f, 0.0f);
    eng::Sprite* pauseBackground = frameSprite(shopAndSoOn, "pause_bg.png");
    pauseBackground->setPosition(kScreenCentre);
    pausePanel_->addChild(pauseBackground);
    eng::MenuItemSprite* resume =
        button(shopAndSoOn, "pause_cuntinue.png", this, eng::menuHandler(&GameLayer::onPlay));
    eng::MenuItemSprite* leave =
        button(shopAndSoOn, "pause_returnmenupad.png", this, eng::menuHandler(&GameLayer::onBack));
    if (resume != nullptr) {
        resume->setPosition(kContinueAt);
    }
    if (leave != nullptr) {
        leave->setPosition(kReturnAt);
    }
    pauseMenu_ = eng::Menu::create(resume, leave);
    pauseMenu_->setPosition(0.0f, 0.0f);
    pausePanel_->addChild(pauseMenu_, kPauseMenuZ);
    // Both panels are built once and hidden; opening and closing them later just switches their
    // visibility. The revive panel has the higher z, so it covers the pause panel.
    pausePanel_->setVisible(false);
    addChild(pausePanel_, kPausePanelZ);

    revivePanel_ = frameSprite(shopAndSoOn, "fh_bg.png");
    revivePanel_->setPosition(kScreenCentre);
    addChild(revivePanel_, kRevivePanelZ);
    reviveButton_ = button(shopAndSoOn, "fh_ok.png", this, eng::menuHandler(&GameLayer::onSim));
    reviveClose_ =
        button(shopAndSoOn, "fh_close.png", this, eng::menuHandler(&GameLayer::onSimExit));
    if (reviveButton_ != nullptr) {
        reviveButton_->setPosition(kReviveOkAt);
        reviveButton_->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::ScaleTo::create(kPulseSeconds, 1.0f),
                                  eng::ScaleTo::create(kPulseSeconds, kPulseLow))));
    }
    if (reviveClose_ != nullptr) {
        reviveClose_->setPosition(kReviveCloseAt);
    }
    eng::Menu* reviveMenu = eng::Menu::create(reviveButton_, reviveClose_);
    reviveMenu->setPosition(0.0f, 0.0f);
    revivePanel_->addChild(reviveMenu);
    revivePanel_->setVisible(false);
}

// Counts in two parts, whole seconds and sixtieths. With 2 seconds left and tickCount_ at 0, one
// call shows 01 and 59; sixty calls later the seconds reach 0 and the sixtieths are held at 0 too.
// The call after that unschedules the countdown, so whoever refills the time must schedule it
// again.
void GameLayer::gameTime(float /*dt*/) {
    if (secondsLeft_ > 0) {
        if (tickCount_ < 1) {
            --secondsLeft_;
            // 60 is lowered to 59 a few lines below before it is drawn, so the right-hand side
            // stays within two digits. At the last second it stays 0, which ends the display at
            // zero instead of starting another round of sixtieths.
            tickCount_ = secondsLeft_ > 0 ? kTicksPerSecond : 0;
            timeNumLeftReset();
        }
        if (tickCount_ > 0) {
            --tickCount_;
        }
        timeNumRightReset();
    } else {
        secondsLeft_ = 0;
        unschedule(&GameLayer::gameTime);
    }
}

void GameLayer::timeNumLeftReset() {
    fillTimeDigits(secondsDigits_.get(), secondsLeft_);
    const std::size_t n = secondsDigits_->count();
    // Laid out from the last digit leftwards, so the units stay at x 90 however long the number
    // is: 125 puts 5 at 90, 2 at 70 and 1 at 50.
    for (std::size_t k = 0; k < n; ++k) {
        eng::Node* glyph = glyphAt(secondsDigits_.get(), n - 1 - k);
        glyph->setPosition(kSecondsLastX - kTimeDigitWidth * static_cast<float>(k), kDigitsY);
        timePanel_->addChild(glyph);
    }
}

void GameLayer::timeNumRightReset() {
    fillTimeDigits(tickDigits_.get(), tickCount_);
    const std::size_t n = tickDigits_->count();
    for (std::size_t k = 0; k < n; ++k) {
        eng::Node* glyph = glyphAt(tickDigits_.get(), k);
        glyph->setPosition(kTicksFirstX + kTimeDigitWidth * static_cast<float>(k), kDigitsY);
        timePanel_->addChild(glyph);
    }
}

void GameLayer::enemyNumReset() {
    eng::Array* glyphs = killDigits_.get();
    clearGlyphs(glyphs);
    numSetFunc(glyphs, killCount_, 0.0f, kKillDigitImage, kKillCells);
    // Remembers where the separator goes in the shared list, which holds the kills, the separator
    // and the level's total in that order.
    const std::size_t kills = glyphs->count();
    glyphs->addObject(cellGlyph(kKillDigitImage, kKillSeparator));
    numSetFunc(glyphs, kLevelTable[currentMap - 1].enemyTotal, 0.0f, kKillDigitImage, kKillCells);
    for (std::size_t i = 0; i < glyphs->count(); ++i) {
        eng::Node* glyph = glyphAt(glyphs, i);
        // Distance in cells from the separator, negative for the kills. With 12 kills of 30 the
        // digits stand at 78 and 89, the separator at 100 and the total at 111 and 122. Converted
        // to float before subtracting, because the unsigned difference would wrap for the kills.
        const float offset = static_cast<float>(i) - static_cast<float>(kills);
        glyph->setPosition(kKillSeparatorX + kKillDigitWidth * offset, kKillDigitsY);
        killPanel_->addChild(glyph);
    }
}

void GameLayer::showBar(eng::Sprite* bar, float fraction) {
    const float f = std::clamp(fraction, 0.0f, 1.0f);
    // Shows the lower part of the picture: at 0.5 the cut starts at 75.5 from the top and is 75.5
    // high. Together with the bottom anchor this makes the bar sink instead of shrinking from
    // below.
    bar->setTextureRect(
        eng::Rect{{0.0f, kBarHeight - kBarHeight * f}, {kBarWidth, kBarHeight * f}});
}

void GameLayer::update(float /*dt*/) {
    // Life can be bought while the player is alive and hurt. This runs every frame, so it also
    // corrects the button after setPurchasesEnabled has switched it on at full life.
    if (eng::Node* life = hudMenu_->getChildByTag(kLifeButtonTag)) {
        static_cast<eng::MenuItem*>(life)->setEnabled(playerLife_ > 0.0f &&
                                                      playerLife_ < static_cast<float>(roleHp));
    }
    // A maximum life of zero shows an empty bar instead of dividing by zero.
    const float lifeFraction = roleHp > 0 ? playerLife_ / static_cast<float>(roleHp) : 0.0f;
    if (playerLife_ > 0.0f && secondsLeft_ > 0) {
        showBar(lifeBar_, lifeFraction);
        // 40 rounds fill 0.4 of the bar; from 100 rounds on it stays full. The cast keeps the
        // division from being done in integers, which would give 0 below 100.
        showBar(ammoBar_, gun_zd < kFullAmmoBar ? static_cast<float>(gun_zd) / kFullAmmoBar : 1.0f);
        if (gun_zd <= kLowAmmoFrom && !lowAmmoShown_) {
            showLowAmmo();
        }
    } else {
        // The life bar is drawn once more before the pause, otherwise it would stand frozen at the
        // value before the last hit.
        showBar(lifeBar_, lifeFraction);
        offerRevive();
    }
}

void GameLayer::showLowAmmo() {
    // Old digits go first, so a repeated call replaces the number instead of drawing over it.
    removeLowAmmo();
    if (gun_zd > 0) {
        numSetFunc(lowAmmoDigits_.get(), gun_zd, 0.0f, kKillDigitImage, kKillCells);
    } else {
        lowAmmoDigits_->addObject(cellGlyph(kKillDigitImage, kKillZero));
    }
    for (eng::Ref* object : *lowAmmoDigits_) {
        auto* glyph = static_cast<eng::Node*>(object);
        // One position is enough for the whole number: update asks for it at 9 rounds or fewer,
        // which is a single digit.
        glyph->setPosition(kLowAmmoAt);
        addChild(glyph);
    }
    lowAmmoShown_ = true;
}

void GameLayer::removeLowAmmo() {
    clearGlyphs(lowAmmoDigits_.get());
}

void GameLayer::offerRevive() {
    // The breath is let go before the director stops, so that the heartbeat does not go on
    // sounding under the panel.
    if (FireLayer* scope = registry()->m_pFireLayer) {
        scope->releaseBreath();
    }
    // The pause also stops update, which would otherwise make this offer again on every frame
    // while life or time is at zero.
    eng::Director::instance()->pause();
    setBattlefieldTouch(false);
    setPurchasesEnabled(false);
    revivePanel_->setVisible(true);
    hudMenu_->setTouchEnabled(false);
    isPause = true;
}

void GameLayer::setPurchasesEnabled(bool enabled) {
    if (lifeButton_ != nullptr) {
        lifeButton_->setEnabled(enabled);
    }
    if (ammoButton_ != nullptr) {
        ammoButton_->setEnabled(enabled);
    }
}

void GameLayer::setBattlefieldTouch(bool enabled) {
    if (ScreenLayer* field = registry()->m_pScreenLayer) {
        field->setTouchEnabled(enabled);
    }
}

bool GameLayer::chooserOpen() const {
    // The chooser node stays referenced after it has been answered, so it is its children, not the
    // pointer, that tell whether it is still up.
    return chooser_ != nullptr && chooser_->childrenCount() > 0;
}

void GameLayer::onHp(eng::Ref* /*sender*/) {
    creatSound(Cue::BuyLife);
    // The payment is the last condition on purpose: with full life, or none, the test ends before
    // any money is taken. The cue above sounds either way.
    if (playerLife_ > 0.0f && playerLife_ < static_cast<float>(roleHp) &&
        armoury::spendMoney(kFullLifePrice)) {
        playerLife_ = static_cast<float>(roleHp);
        storeVariable(GameMoney);
        eng::UserDefault::instance()->flush();
    }
}

void GameLayer::onAddZD(eng::Ref* /*sender*/) {
    creatSound(Cue::BuyAmmo);
    if (armoury::buyAmmunitionPack()) {
        eng::UserDefault* store = eng::UserDefault::instance();
        // Rounds and money are stored together before the flush, so the saved purchase contains
        // both what was paid and what was received.
        storeVariable(gun_zd);
        storeVariable(GameMoney);
        store->flush();
        removeLowAmmo();
    }
}

void GameLayer::onPause(eng::Ref* /*sender*/) {
    // The revive offer has already paused the director. A pause panel opened now would lie beneath
    // it, and its continue button would resume a battle that is already lost.
    if (revivePanel_->isVisible()) {
        return;
    }
    creatSound(Cue::Button);
    saveData();
    setBattlefieldTouch(false);
    pausePanel_->setVisible(true);
    eng::Director::instance()->pause();
    setPurchasesEnabled(false);
    hudMenu_->setTouchEnabled(false);
    isPause = true;
}

// Takes back what onPause did, switch by switch. The life button may come on here although life is
// full; the next update puts that right.
void GameLayer::onPlay(eng::Ref* /*sender*/) {
    creatSound(Cue::Button);
    eng::Director::instance()->resume();
    pausePanel_->setVisible(false);
    setBattlefieldTouch(true);
    setPurchasesEnabled(true);
    hudMenu_->setTouchEnabled(true);
    isPause = false;
}

void GameLayer::onBack(eng::Ref* /*sender*/) {
    creatSound(Cue::Button);
    if (FireLayer* scope = registry()->m_pFireLayer) {
        scope->releaseBreath();
    }
    if (MOUNT_MUSIC) {
        eng::AudioEngine::instance()->stopBackgroundMusic();
        eng::AudioEngine::instance()->playBackgroundMusic(kMenuMusic, true);
    }
    isPause = false;
    saveData();
    // The fade takes the battle off the screen only after the next tick has run. The battle
    // stands still and takes no input from here: a shot landing or the time running out in that
    // tick would offer the revive, and the back key in the same frame would pause the battle,
    // either pausing the director under the fade, which would then never end.
    if (eng::Node* battle = parent()) {
        freezeTree(battle);
    }
    // onPause left the director paused, and the fade needs it running to advance. The frozen
    // battle stays still all the same, since its nodes are paused one by one.
    eng::Director::instance()->resume();
    eng::Director::instance()->replaceScene(
        eng::TransitionFade::create(kQuitFadeSeconds, preparationScene()));
}

void GameLayer::onSim(eng::Ref* /*sender*/) {
    creatSound(Cue::Button);
    simFuHuo();
}

// Life and time are both refilled, whichever of them ran out, and this has to happen before the
// battle runs on: update would offer the revive again if either were still zero.
void GameLayer::simFuHuo() {
    revivePanel_->setVisible(false);
    playerLife_ = static_cast<float>(roleHp);
    // gameTime may have unscheduled itself when the time ran out, so the countdown has to be
    // started again.
    schedule(&GameLayer::gameTime, kTick);
    secondsLeft_ = levelTime();
    setBattlefieldTouch(true);
    setPurchasesEnabled(true);
    isPause = false;
    hudMenu_->setTouchEnabled(true);
    eng::Director::instance()->resume();
}

void GameLayer::onSimExit(eng::Ref* /*sender*/) {
    // Leaving the scene below may drop the last reference while this call still runs.
    const eng::RefPtr<GameLayer> keepAlive(this);
    creatSound(Cue::Button);
    isPause = false;
    // The offer paused the director; it is released here because the battle goes on to its lose
    // screen instead of back to play.
    eng::Director::instance()->resume();
    revivePanel_->setVisible(false);
    // The lose screen is attached to the battle scene, not to this layer, and before the battle is
    // ended.
    if (eng::Node* battle = parent()) {
        addLoseScreen(battle);
    }
    ScreenLayer::endBattle();
}

void GameLayer::onBackKey() {
    // The control-mode chooser must be answered first.
    if (chooserOpen()) {
        return;
    }
    // The same key closes the pause it opened. The handlers ignore their sender, so null will do.
    if (isPause) {
        onPlay(nullptr);
    } else {
        onPause(nullptr);
    }
}
