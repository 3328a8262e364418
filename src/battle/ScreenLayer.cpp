/*
 * Runs the battlefield once a frame from update(): joystick steering first, then the wave
 * countdown, the test for the level's end, the red fade and the movement of the view. Until the
 * tutorial is done, only steering and movement run. A tap goes to zoomIn or zoomOut depending on
 * whether the scope layer is visible, and the controls are created and removed with the zoom.
 * Joystick and tilt both write velocity_, which moveView subtracts from the position before
 * onScreen clamps it. countWaves and levelEnded share the counter waveTicks_, so their order in
 * update() matters.
 */
#include "battle/ScreenLayer.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleTick.h"
#include "battle/Enemy.h"
#include "battle/FireLayer.h"
#include "battle/GameLayer.h"
#include "battle/HRocker.h"
#include "battle/KillingLight.h"
#include "battle/ResultScreens.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Array.h"
#include "engine/base/Create.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/UserDefault.h"
#include "engine/runtime/Touch.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "game/Aim.h"
#include "game/DesignSpace.h"
#include "game/GameState.h"
#include "game/GameVariables.h"
#include "game/LevelTables.h"
#include "game/Random.h"
#include "game/Sound.h"
#include "ui/Art.h"

using ui::uiFrame;
using ui::uiSprite;

namespace {

// The map is 1000 x 600 units; a touch on the 800 x 480 screen at rest picks a map point.
constexpr float kMapWidth = 1000.0f;
constexpr float kMapHeight = 600.0f;

// Waves and the level's end count frames with the field empty.
constexpr int kWaveDelayFrames = 60;
constexpr int kWaveCueFrame = 2;

// The red flash when the player is shot: never above 120, fading by 1 a frame.
constexpr int kRedMax = 120;
constexpr float kRedOverlayScale = 2.0f;

// Controls added to the scope layer when zooming in.
const eng::Point kLeftControlAt{85.5f, 78.0f};
const eng::Point kFireButtonAt{714.5f, 78.0f};
constexpr float kJoystickRadius = 60.0f;
constexpr int kControlsZ = 10;
// In joystick mode a touch in this lower-left square never zooms out.
const eng::Rect kJoystickCorner{{0.0f, 0.0f}, {160.0f, 160.0f}};

// The tutorial soldier of level 1, standing, and its ring 80 units above its feet.
const eng::Point kTutorialSoldierAt{497.0f, 170.0f};
constexpr float kTutorialSoldierScale = 1.1f;
const eng::Point kTutorialRingAt{497.0f, 250.0f};
constexpr float kRingInterval = 0.2f;
constexpr float kRingTurnSeconds = 0.1f;
constexpr float kRingTurnDegrees = 1.0f;

float clampSpeed(float v) {
    return std::clamp(v, -ScreenLayer::kMaxSpeed, ScreenLayer::kMaxSpeed);
}

// The level's row has ten columns holding indexes into kEnemyStrength, so an index repeated in
// several columns comes up more often. level counts from 1 and must lie within the table.
EnemyStrength strengthFor(int level) {
    const int column = randomRangeInt(0, 9);
    return kEnemyStrength[kStrengthChoice[level - 1][column]];
}

}  // namespace

ScreenLayer* ScreenLayer::create() {
    return eng::createAutoreleased<ScreenLayer>();
}

ScreenLayer* ScreenLayer::shareScreenLayers() {
    return registry()->m_pScreenLayer;
}

ScreenLayer::ScreenLayer()
    : registered_(registry()->m_pScreenLayer, this),
      toSpawn_(currentMap >= 1 && currentMap <= kLevelCount ? kLevelTable[currentMap - 1].enemyTotal
                                                            : 0),
      enemies_(eng::Array::create()) {
    // -1 marks a free slot, since 0 is a valid point index.
    std::fill(std::begin(usedPoints_), std::end(usedPoints_), -1);
}

ScreenLayer::~ScreenLayer() = default;

bool ScreenLayer::init() {
    if (!Layer::init()) {
        return false;
    }
    tutorialDone_ = false;
    // Scaling happens about the layer's origin, the map's lower-left corner.
    setContentSize(eng::Size(0.0f, 0.0f));

    mapSprite_ = eng::Sprite::create(battlefieldPicture(currentMap));
    // The result screens show the newest level's battlefield: the one after this level when a
    // win unlocks it, else the newest as it is.
    prefetchPictures({battlefieldPicture(GameLevel_Index),
                      battlefieldPicture(std::min(GameLevel_Index + 1, kLevelCount))});
    if (mapSprite_ != nullptr) {
        mapSprite_->setAnchorPoint(eng::Point(0.0f, 0.0f));
        addChild(mapSprite_);
        if (mapSprite_->texture() != nullptr) {
            mapSprite_->texture()->setAntiAliasTexParameters();
        }
    }

    redOverlay_ = eng::LayerColor::create({255, 0, 0, 0});
    redOverlay_->setAnchorPoint(eng::Point(0.0f, 0.0f));
    redOverlay_->setPosition(0.0f, 0.0f);
    redOverlay_->setScale(kRedOverlayScale);
    addChild(redOverlay_);

    setScale(kRestScale);
    scheduleUpdateWithPriority(kBattlefieldPriority);
    setAccelerometerEnabled(true);

    // The lesson belongs to map 1; other maps start with it done, so update() counts waves from
    // the first frame.
    if (currentMap != 1) {
        tutorialDone_ = true;
    } else {
        newFreshCreateNPC();
    }
    return true;
}

void ScreenLayer::onEnter() {
    Layer::onEnter();
    onEntered();
}

void ScreenLayer::onEntered() {
    setTouchEnabled(true);
}

// Looks for a free point before drawing, because the loop below redraws until it hits one and
// would never finish if there were none. With three points and 0, 1 and 2 used it returns -1; with
// only 0 and 2 used it redraws until it gets 1.
int ScreenLayer::drawFreePoint(int pointCount, const int (&used)[kUsedPointSlots]) {
    auto isUsed = [&used](int index) {
        return std::find(std::begin(used), std::end(used), index) != std::end(used);
    };
    bool anyFree = false;
    for (int i = 0; i < pointCount && !anyFree; ++i) {
        anyFree = !isUsed(i);
    }
    if (!anyFree) {
        return -1;
    }
    int index = 0;
    do {
        index = randomRangeInt(0, pointCount - 1);
    } while (isUsed(index));
    return index;
}

bool ScreenLayer::isGenerated(int index) const {
    return std::find(std::begin(usedPoints_), std::end(usedPoints_), index) !=
           std::end(usedPoints_);
}

// Hands its results over in shared variables, which the next call overwrites, so the caller must
// use them at once. The table measures y from the top of the map and scale in percent: y 430 with
// scale 110 becomes y 170 with scale 1.1. An index outside the table leaves the variables
// unchanged.
int ScreenLayer::inFormationOfPoint(int index) {
    const FormationTable table = formationOfLevel(currentMap);
    if (index < 0 || index >= table.count) {
        return -99;
    }
    const FormationPoint& p = table.points[index];
    pointOfNPC = eng::Point(p.x, kMapHeight - p.y);
    scaleOfNPC = static_cast<float>(p.scale) / 100.0f;
    moveDerection = p.direction;
    return p.type;
}

Enemy* ScreenLayer::spawnEnemy(int type, const eng::Point& at, float scale, int formation,
                               int direction) {
    const EnemyStrength strength = strengthFor(currentMap);
    Enemy* enemy =
        Enemy::createEnemy(type, at, scale, formation, direction, strength.life, strength.damage);
    // The array and the count rise together here and fall together in enemyLeft. A soldier that
    // could not be created enters neither.
    if (enemy != nullptr) {
        addChild(enemy);
        enemies_->addObject(enemy);
        if (aliveCount_ < 0) {
            aliveCount_ = 0;
        }
        ++aliveCount_;
    }
    return enemy;
}

void ScreenLayer::creatNpcZL() {
    // Clearing the first five slots is enough: a wave writes no others, so the last three keep the
    // -1 from the constructor.
    std::fill(usedPoints_, usedPoints_ + kWaveSize, -1);
    seedRandomFromClock();
    const FormationTable table = formationOfLevel(currentMap);
    for (int i = 0; i < kWaveSize; ++i) {
        moveDerection = 0;
        // Tested for each soldier rather than once, because the number left can drop inside this
        // loop; the last wave may therefore be smaller than five.
        if (toSpawn_ <= 0) {
            continue;
        }
        const int index = drawFreePoint(table.count, usedPoints_);
        if (index < 0) {
            // Nowhere left to stand: the soldier is given up so the level can still end.
            spawnUsedUp();
            continue;
        }
        usedPoints_[i] = index;
        const int formation = inFormationOfPoint(index);
        // Formations 1 and 2 draw from types 1 to 9 and formation 0 from 5 to 9; another formation
        // keeps type 0.
        int type = 0;
        if (formation == 1 || formation == 2) {
            type = randomRangeInt(1, 9);
        } else if (formation == 0) {
            type = randomRangeInt(5, 9);
        }
        spawnEnemy(type, pointOfNPC, scaleOfNPC, formation, moveDerection);
    }
}

// The count may already be 0 when the tutorial soldier leaves, because the fire button clears it
// early; setAliveCount then turns -1 back into 0.
void ScreenLayer::enemyLeft(Enemy* enemy) {
    enemies_->removeObject(enemy);
    setAliveCount(aliveCount_ - 1);
}

// The exact comparison relies on ScaleTo ending precisely on kScopeScale; an intermediate scale
// counts as still zooming.
bool ScreenLayer::zoomSettled() const {
    return scale() == kScopeScale;
}

void ScreenLayer::update(float /*dt*/) {
    FireLayer* scope = registry()->m_pFireLayer;
    const bool zoomedIn = scope != nullptr && scope->isVisible();
    if (operationMode == 2 && zoomedIn) {
        steerWithJoystick();
    }
    if (!tutorialDone_) {
        moveView();
        return;
    }
    countWaves();
    if (levelEnded()) {
        return;
    }
    fadeRedOverlay();
    if (zoomedIn) {
        moveView();
    }
}

void ScreenLayer::steerWithJoystick() {
    if (joystick_ == nullptr) {
        return;
    }
    // The knob gives only the direction; the speed is kJoystickSpeed however far it is pulled. A
    // centred knob gives atan2(0, 0) = 0, which stops the view.
    const float angle = GetinkAngle(joystick_->centre(), joystick_->current());
    if (angle != 0.0f) {
        velocity_ = GetAngleMove(angle, kJoystickSpeed);
        if (!tutorialDone_) {
            if (FireLayer* scope = registry()->m_pFireLayer) {
                scope->firstStepDone();
            }
        }
    } else {
        velocity_ = eng::Point(0.0f, 0.0f);
    }
    velocity_ = eng::Point(clampSpeed(velocity_.x), clampSpeed(velocity_.y));
}

// Counts frames without living soldiers: the cue sounds when the counter reaches 2 and the wave
// spawns when it reaches 61. If the wave puts nobody on the field, the count starts again from 0.
void ScreenLayer::countWaves() {
    if (aliveCount_ >= 1) {
        return;
    }
    ++waveTicks_;
    if (waveTicks_ == kWaveCueFrame) {
        creatSound(Cue::WaveComing);
    }
    if (waveTicks_ > kWaveDelayFrames) {
        creatNpcZL();
        waveTicks_ = 0;
    }
}

bool ScreenLayer::levelEnded() {
    // Only an empty field ends the level: a soldier still dying keeps it going even when the
    // tutorial has already cleared the count.
    if (toSpawn_ >= 1 || enemies_->count() != 0) {
        return false;
    }
    // With nothing left to spawn, the counter rises twice a frame, in countWaves and here.
    // Starting from 0 it stands at 60 after frame 30; on frame 31 countWaves resets it and this
    // line makes it 1; on frame 61 it reaches 61 and the level is won.
    if (++waveTicks_ <= kWaveDelayFrames) {
        return false;
    }
    const int secondsLeft =
        registry()->m_pGameLayer != nullptr ? registry()->m_pGameLayer->secondsLeft() : 0;
    getABC = levelGrade(secondsLeft);
    // The win screen must be added before endBattle(), which takes this layer out of its parent;
    // after that parent() no longer leads to the battle's scene.
    if (eng::Node* battle = parent()) {
        addWinScreen(battle);
    }
    endBattle();
    waveTicks_ = 0;
    return true;
}

// The three references are taken first, so each layer stays alive until the end of this function
// even when removal drops the scene's hold on it. A layer that is already gone is skipped.
void ScreenLayer::endBattle() {
    Global* g = registry();
    const eng::RefPtr<GameLayer> hud(g->m_pGameLayer);
    const eng::RefPtr<FireLayer> scope(g->m_pFireLayer);
    const eng::RefPtr<ScreenLayer> field(g->m_pScreenLayer);
    if (scope) {
        scope->releaseBreath();
        scope->unscheduleUpdate();
    }
    if (hud) {
        hud->unscheduleUpdate();
    }
    if (field) {
        field->unscheduleUpdate();
        field->setTouchEnabled(false);
    }
    for (eng::Node* layer :
         {static_cast<eng::Node*>(hud.get()), static_cast<eng::Node*>(scope.get()),
          static_cast<eng::Node*>(field.get())}) {
        if (layer != nullptr) {
            layer->removeFromParentAndCleanup(true);
        }
    }
}

// A flash set to 255 drops to 119 in its first frame and reaches 0 after 120 frames in all. The
// test for 0 matters because the opacity is stored in a byte, where -1 would become 255.
void ScreenLayer::fadeRedOverlay() {
    int o = redOverlay_->opacity();
    if (o > kRedMax) {
        o = kRedMax;
    }
    if (o != 0) {
        --o;
    }
    redOverlay_->setOpacity(static_cast<std::uint8_t>(o));
}

void ScreenLayer::moveView() {
    FireLayer* scope = registry()->m_pFireLayer;
    const bool slow = scope != nullptr && scope->breathHeld();
    const eng::Point step =
        slow ? eng::Point(velocity_.x / kBreathSlowdown, velocity_.y / kBreathSlowdown) : velocity_;
    setPosition(position() - step);
    onScreen();
}

// The limits follow from the scope scale. The map is 1000 * 3.4 = 3400 wide and 600 * 3.4 = 2040
// high, so its far edges meet the 800 x 480 screen at x = -2600 and y = -1560; the 120 units of
// side margin make the x limit -2720.
void ScreenLayer::onScreen() {
    eng::Point p = position();
    if (p.x >= kViewMaxX) {
        p.x = kViewMaxX;
    }
    if (p.y >= kViewMaxY) {
        p.y = kViewMaxY;
    }
    if (p.x <= kViewMinX) {
        p.x = kViewMinX;
    }
    if (p.y <= kViewMinY) {
        p.y = kViewMinY;
    }
    setPosition(p);
}

void ScreenLayer::onAcceleration(const eng::Acceleration& a) {
    FireLayer* scope = registry()->m_pFireLayer;
    const float x = static_cast<float>(a.x);
    const float y = static_cast<float>(a.y);
    // While zoomed out the base follows each reading, so the difference below is 0 and the
    // leftover velocity shrinks to 2 percent per reading.
    if (scope == nullptr || !scope->isVisible()) {
        // The attitude when zooming in becomes the neutral position.
        tiltBase_ = eng::Point(x, y);
    }
    const float gain = armoury::tiltGain(Armed_weapon, gun_mosun[Armed_weapon - 1]);
    // A steady tilt settles almost at once: a difference of 0.1 with a gain of 50 gives 5, then
    // 5.1, then about 5.102. The clamp keeps a sharp jerk within kMaxSpeed.
    velocity_.x = clampSpeed(kTiltCarry * velocity_.x + (x - tiltBase_.x) * gain);
    velocity_.y = clampSpeed(kTiltCarry * velocity_.y + (y - tiltBase_.y) * gain);
}

void ScreenLayer::onTouchesBegan(const std::vector<eng::Touch*>& touches) {
    if (touches.empty()) {
        return;
    }
    // Only the first touch of a batch counts, so two fingers landing together zoom once instead of
    // in and straight out again.
    const eng::Point at = touches.front()->location();
    FireLayer* scope = registry()->m_pFireLayer;
    if (scope == nullptr) {
        return;
    }
    if (!scope->isVisible()) {
        zoomIn(at);
    } else {
        zoomOut(at);
    }
}

void ScreenLayer::zoomIn(const eng::Point& touch) {
    FireLayer* scope = registry()->m_pFireLayer;
    // Converts the touch to a map point and moves that point to the screen centre. A touch at
    // (200, 120) gives (250, 150), so the target is the centre minus (850, 510). Near an edge the
    // target can pass the view limits; onScreen pulls it back on the following frames.
    const int mx = static_cast<int>(touch.x * kMapWidth / kDesignWidth);
    const int my = static_cast<int>(touch.y * kMapHeight / kDesignHeight);
    creatSound(Cue::ZoomIn);
    runAction(eng::ScaleTo::create(kZoomSeconds, kScopeScale));
    runAction(eng::MoveTo::create(
        kZoomSeconds, eng::Point(kScreenCentre.x - kScopeScale * static_cast<float>(mx),
                                 kScreenCentre.y - kScopeScale * static_cast<float>(my))));
    // The scope is visible from the start of the zoom, not its end, so a second tap during the
    // animation already goes to zoomOut.
    scope->setVisible(true);

    if (operationMode == 1) {
        breathButton_ = KillingLight::KillingLightWithBatchNode(uiFrame("huxi_0.png"));
        if (breathButton_ != nullptr) {
            breathButton_->setPosition(kLeftControlAt);
            scope->addChild(breathButton_, kControlsZ);
        }
    } else {
        joystick_ = HRocker::HRockerWithCenter(kLeftControlAt, kJoystickRadius,
                                               uiSprite("t_u_0.png"), uiSprite("t_d.png"), false);
        if (joystick_ != nullptr) {
            scope->addChild(joystick_, kControlsZ);
        }
        scope->setBreathBarVisible(false);
        // Mode 0 becomes 2 and is saved, because update() steers by joystick and zoomOut spares
        // its corner in mode 2 alone.
        if (operationMode == 0) {
            operationMode = 2;
            storeVariable(operationMode);
            eng::UserDefault::instance()->flush();
        }
    }
    fireButton_ = KillingLightS::KillingLightWithBatchNode(uiFrame("hit_0.png"));
    if (fireButton_ != nullptr) {
        fireButton_->setPosition(kFireButtonAt);
        scope->addChild(fireButton_, kControlsZ);
    }
}

void ScreenLayer::zoomOut(const eng::Point& touch) {
    // The joystick, centred at (85.5, 78) with radius 60, reaches from 25.5 to 145.5 across and
    // from 18 to 138 up, so the 160-unit corner covers it and steering does not close the scope.
    if (operationMode == 2 && kJoystickCorner.containsPoint(touch)) {
        return;
    }
    FireLayer* scope = registry()->m_pFireLayer;
    // Leaving the scope lets the breath go: no heartbeat loops on, the music plays again.
    scope->releaseBreath();
    // A tap during the zoom-in stops here; resetting now would let the running actions go on
    // changing scale and position at rest.
    if (!zoomSettled()) {
        return;
    }
    removeControls();
    setScale(kRestScale);
    setPosition(0.0f, 0.0f);
    scope->setVisible(false);
    // The whole map shows at rest; nothing may carry it off.
    velocity_ = eng::Point(0.0f, 0.0f);
}

// The pointers do not own the controls, so each is cleared as its node leaves the scope layer.
// Without this the next zoomIn would add a second set over the first.
void ScreenLayer::removeControls() {
    if (breathButton_ != nullptr) {
        breathButton_->removeFromParentAndCleanup(true);
        breathButton_ = nullptr;
    }
    if (joystick_ != nullptr) {
        joystick_->removeFromParentAndCleanup(true);
        joystick_ = nullptr;
    }
    if (fireButton_ != nullptr) {
        fireButton_->removeFromParentAndCleanup(true);
        fireButton_ = nullptr;
    }
}

void ScreenLayer::newFreshCreateNPC() {
    moveDerection = 0;
    pointOfNPC = kTutorialSoldierAt;
    scaleOfNPC = kTutorialSoldierScale;
    const int type = randomRangeInt(1, 9);
    if (spawnEnemy(type, kTutorialSoldierAt, kTutorialSoldierScale, 1, 0) == nullptr) {
        // No soldier to show the first shot on (its animation is damaged): the level plays
        // without the lesson, so it can still end.
        tutorialDone_ = true;
        return;
    }
    tutorialRing_ = uiSprite("newfresh1.png");
    if (tutorialRing_ != nullptr) {
        tutorialRing_->setPosition(kTutorialRingAt);
        addChild(tutorialRing_);
    }
    schedule(&ScreenLayer::update_rings, kRingInterval);
}

// Until the first zoom, each call swaps the ring's picture and turns it one degree further. Once
// the scope is visible, the ring goes, the hint for the current control mode appears and the timer
// stops itself, so the hint is requested once.
void ScreenLayer::update_rings(float /*dt*/) {
    FireLayer* scope = registry()->m_pFireLayer;
    if (scope != nullptr && scope->isVisible()) {
        if (tutorialRing_ != nullptr) {
            tutorialRing_->removeFromParentAndCleanup(true);
            tutorialRing_ = nullptr;
        }
        if (operationMode == 1) {
            scope->addiPhone();
        } else if (operationMode == 2) {
            scope->yaoGanXinShou();
        }
        unschedule(&ScreenLayer::update_rings);
        return;
    }
    if (tutorialRing_ != nullptr) {
        tutorialRing_->setDisplayFrame(
            uiFrame(ringDisplay % 2 != 0 ? "newfresh1.png" : "newfresh2.png"));
        tutorialRing_->runAction(eng::RotateBy::create(kRingTurnSeconds, kRingTurnDegrees));
    }
    ++ringDisplay;
}

// Passing x before y puts angle 0 straight up; a point directly to the right gives pi / 2.
float ScreenLayer::GetinkAngle(const eng::Point& a, const eng::Point& b) {
    return std::atan2(b.x - a.x, b.y - a.y);
}

// The inverse of GetinkAngle: an angle of pi / 2 with length 3.5 gives (3.5, 0), apart from
// rounding.
eng::Point ScreenLayer::GetAngleMove(float angle, float length) {
    return eng::Point(std::sin(angle) * length, std::cos(angle) * length);
}
