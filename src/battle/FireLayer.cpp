/*
 * Runs the scope view of the battle: the shot and what it hits, recoil and hit shake, held breath,
 * the reload gauge, the round icons and the tutorial's hints. The button handlers mostly set flags
 * and counters, which the per-frame update and the reload timer then work off and draw. A hit only
 * lowers a soldier's life; the soldier notices that in its own update, plays its death and leaves.
 * Battlefield and HUD are looked up in the registry at each use and may be null. The tutorial goes
 * from the left pointer to the right one and ends with the first kill.
 */
#include "battle/FireLayer.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "battle/BattleTick.h"
#include "battle/Enemy.h"
#include "battle/GameLayer.h"
#include "battle/KillingLight.h"
#include "battle/ScreenLayer.h"
#include "battle/TX.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Array.h"
#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/UserDefault.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "game/Aim.h"
#include "game/Catalogue.h"
#include "game/Condition.h"
#include "game/DesignSpace.h"
#include "game/GameState.h"
#include "game/GameVariables.h"
#include "game/JavaBridge.h"
#include "game/Money.h"
#include "game/Random.h"
#include "game/Sound.h"
#include "spx/SPX_Sprite.h"
#include "ui/Art.h"

using ui::uiFrame;
using ui::uiSprite;

namespace {

constexpr int kScopeZ = 9;
constexpr int kGaugeZ = 11;
constexpr int kBatchZ = 10;
constexpr int kHintZ = 10;
constexpr int kRoundIconZ = 20;
constexpr float kScopeStartScale = 1.01f;
const eng::Point kBreathBarAt{53.0f, 0.0f};
const eng::Point kReloadBarAt{631.0f, 0.0f};

// Recoil: frames of shake after a shot, the scope's scale meanwhile and the jitter.
constexpr int kRecoilFrames = 15;
constexpr float kRecoilScale = 1.05f;
constexpr int kRecoilJitter = 5;
// Hit shake, by the red flash's strength.
constexpr int kHeavyHitFrom = 40;
// One enemy shot adds 40 to the flash, so from a clear screen a single shot already counts as
// heavy; 20 to 39 is light.
constexpr int kLightHitFrom = 20;

// Breath: what one held frame uses at full life, and what one free frame gives back.
constexpr double kBreathPerFrame = 0.7;
constexpr double kBreathWoundCost = 0.2;
constexpr float kBreathRecovery = 0.7f;

// Round icons: the first at full size, the others smaller down a slope.
const eng::Point kFirstRoundAt{620.0f, 60.0f};
constexpr float kOtherRoundsScale = 0.65f;

const eng::Point kNoAmmoAt{400.0f, 140.0f};
const eng::Point kCartridgeAt{640.0f, 70.0f};
constexpr float kCartridgeScale = 0.3f;
constexpr float kMissScale = 0.2f;
const eng::Point kHeadShotAt{690.0f, 370.0f};
const eng::Point kMedalAt{400.0f, 330.0f};

// Tutorial pictures.
const eng::Point kPhoneAt{600.0f, 285.0f};
const eng::Point kPhoneDetailAt{70.0f, 45.0f};
const eng::Point kPhoneTextAt{600.0f, 370.0f};
constexpr float kPhoneTurnSeconds = 0.5f;
constexpr float kPhoneTurnDegrees = 10.0f;
constexpr int kPhoneTurns = 10;
constexpr float kPhoneInterval = 0.2f;
const eng::Point kLeftHintAt{185.0f, 115.0f};
const eng::Point kLeftHintTextAt{220.0f, 120.0f};
const eng::Point kRightHintAt{615.0f, 115.0f};
const eng::Point kRightHintTextAt{20.0f, 120.0f};
constexpr int kHintFadeStep = 7;

// Medals, checked in this order; each needs its count exactly.
struct MedalRule {
    const int* count;
    int reached;
    int medal;
};
const MedalRule kMedals[] = {
    {&CJ_deadNpcNum, 10, 1}, {&CJ_baooHead, 30, 2},    {&CJ_deadNpcNum, 80, 3},
    {&CJ_baooHead, 80, 4},   {&CJ_deadNpcNum, 300, 5},
};

// The name is built from the weapon's scope group and 1 for held breath, else 0: group 2 with
// breath held gives 2_1.png. Null when gameLayer is null, and showScope() then keeps the picture
// it has.
eng::SpriteFrame* scopeFrame(bool breathHeld) {
    char name[16];
    std::snprintf(name, sizeof name, "%d_%d.png", armoury::weaponInfo(Armed_weapon).scopeGroup,
                  breathHeld ? 1 : 0);
    return gameLayer != nullptr ? gameLayer->spriteFrameByName(name) : nullptr;
}

float armedCondition() {
    // Armed_weapon counts from 1 and the array from 0; bringBattleStateIntoRange() keeps the
    // number within 1 to 6, so the index is 0 to 5.
    return gun_mosun[Armed_weapon - 1];
}

float shakeOffset(int range) {
    return armoury::scopeShakeOffset(randomRange(-range, range), Armed_weapon, armedCondition());
}

void increment(int& count) {
    count = armoury::addSaturating(count, 1);
}

void playIfSoundOn(const char* file) {
    if (MOUNT_SOUND) {
        eng::AudioEngine::instance()->playEffect(file, false);
    }
}

}  // namespace

FireLayer* FireLayer::create() {
    return eng::createAutoreleased<FireLayer>();
}

FireLayer::FireLayer() : registered_(registry()->m_pFireLayer, this) {}

bool FireLayer::init() {
    if (!Layer::init()) {
        return false;
    }
    stepDone_ = false;
    breathPressed_ = false;

    scopeSprite_ = eng::Sprite::createWithSpriteFrame(scopeFrame(false));
    // An empty sprite stands in for a missing picture, here and for both gauges, because the
    // per-frame code uses all three without a null test.
    if (scopeSprite_ == nullptr) {
        scopeSprite_ = eng::Sprite::create();
    }
    scopeSprite_->setPosition(kScreenCentre);
    scopeSprite_->setScale(kScopeStartScale);
    addChild(scopeSprite_, kScopeZ);

    breathBar_ = eng::Sprite::create("huxi_h.png");
    if (breathBar_ == nullptr) {
        breathBar_ = eng::Sprite::create();
    }
    breathBar_->setAnchorPoint(eng::Point(0.0f, 0.0f));
    breathBar_->setPosition(kBreathBarAt);
    addChild(breathBar_, kGaugeZ);

    // Kept for the gauge's texture, never shown.
    if (eng::SpriteBatchNode* batch = eng::SpriteBatchNode::create("zidan_h.png")) {
        batch->setVisible(false);
        addChild(batch, kBatchZ);
    }
    reloadBar_ = eng::Sprite::create("zidan_h.png");
    if (reloadBar_ == nullptr) {
        reloadBar_ = eng::Sprite::create();
    }
    reloadBar_->setAnchorPoint(eng::Point(0.0f, 0.0f));
    reloadBar_->setPosition(kReloadBarAt);
    addChild(reloadBar_, kGaugeZ);

    scheduleUpdateWithPriority(kScopePriority);
    schedule(&FireLayer::update_reload, 1.0f / 60.0f);
    // While hidden the layer refuses shots and breath holding, but its update and timer stay
    // scheduled, so breath recovers and a reload finishes out of sight.
    setVisible(false);
    return true;
}

void FireLayer::onExit() {
    // Whatever takes the scope out of the scene takes the heartbeat with it.
    releaseBreath();
    Layer::onExit();
}

void FireLayer::update(float /*dt*/) {
    ScreenLayer* field = registry()->m_pScreenLayer;
    if (field != nullptr && field->tutorialDone()) {
        recoil();
    }
    // Must follow recoil(), whose scale and position it replaces while the flash is 20 or more. In
    // the other order an idle recoil() would set scale 1 and (0, 0) again, and no shake would
    // show.
    hitShake();
    breathe();
    refillRounds();
    if (reloadCountdown_ == 0 && isVisible() && field != nullptr &&
        field->fireButton() != nullptr) {
        field->fireButton()->setDisplayFrame(uiFrame("hit_0.png"));
    }
}

void FireLayer::recoil() {
    // Lowered before it is tested: a shot's 15 gives shaken frames at 14 down to 1, and the frame
    // that reaches 0 puts scale and position back.
    recoilTicks_ = std::max(recoilTicks_ - 1, 0);
    if (recoilTicks_ < 1) {
        scopeSprite_->setScale(1.0f);
        setPosition(0.0f, 0.0f);
    } else {
        scopeSprite_->setScale(kRecoilScale);
        setPosition(randomRange(-kRecoilJitter, kRecoilJitter),
                    randomRange(-kRecoilJitter, kRecoilJitter));
    }
}

void FireLayer::hitShake() {
    ScreenLayer* field = registry()->m_pScreenLayer;
    if (field == nullptr) {
        return;
    }
    struct Shake {
        float scale;
        int range;
    };
    const int o = field->redOverlay()->opacity();
    if (o < kLightHitFrom) {
        return;
    }
    const bool heavy = o >= kHeavyHitFrom;
    // The breath button held steadies the shake by one step.
    const Shake shake = heavy ? (breathPressed_ ? Shake{1.15f, 25} : Shake{1.25f, 45})
                              : (breathPressed_ ? Shake{1.05f, 15} : Shake{1.15f, 25});
    scopeSprite_->setScale(shake.scale);
    const float x = shakeOffset(shake.range);
    const float y = shakeOffset(shake.range);
    setPosition(x, y);
    if (heavy || MOUNT_SOUND) {
        vibRate();
    }
}

void FireLayer::breathe() {
    if (breathHeld_) {
        const GameLayer* hud = registry()->m_pGameLayer;
        const double full = roleHp > 0 ? roleHp : 1;
        const double life = hud != nullptr ? hud->playerLife() : full;
        breathLevel_ = static_cast<float>(breathLevel_ + kBreathPerFrame -
                                          kBreathWoundCost * (full - life) / full);
        // The breath is used up, so the hold ends even if the button is still down. The heartbeat
        // and the paused music stay as they are until releaseBreath().
        if (breathLevel_ >= kGaugeHeight) {
            breathLevel_ = kGaugeHeight;
            breathHeld_ = false;
            showScope(false);
        }
    } else {
        breathLevel_ -= kBreathRecovery;
    }
    breathLevel_ = std::clamp(breathLevel_, 0.0f, kGaugeHeight);
    // breathLevel_ is breath used, not breath left: at 0 the whole bar shows, at a quarter of
    // kGaugeHeight the remaining three quarters.
    breathBar_->setTextureRect(
        eng::Rect{{0.0f, breathLevel_}, {kGaugeWidth, kGaugeHeight - breathLevel_}});
}

void FireLayer::refillRounds() {
    if (roundsShown_ >= 1) {
        return;
    }
    for (int i = 0; i < kRoundsPerMagazine; ++i) {
        // After the first, each icon sits 5 further right and 14 lower than the one before: i = 1
        // gives (635, 46), i = 2 gives (640, 32).
        const eng::Point at = i == 0 ? kFirstRoundAt
                                     : eng::Point(630.0f + 5.0f * static_cast<float>(i),
                                                  60.0f - 14.0f * static_cast<float>(i));
        if (TX* icon = TX::TX_creatTx(kTxRoundIcon, at, i == 0 ? 1.0f : kOtherRoundsScale)) {
            addChild(icon, kRoundIconZ, kRoundIconTagBase + i);
        }
    }
    // Set even when an icon could not be made; left at 0, the loop and its sound would repeat
    // every frame.
    roundsShown_ = kRoundsPerMagazine;
    creatSound(Cue::AmmoRefill);
}

void FireLayer::update_reload(float /*dt*/) {
    if (reloadCountdown_ < 1) {
        return;
    }
    --reloadCountdown_;
    const int ticks = GameGuneReloadTime[Armed_weapon - 1];
    // The cap here and the test for 0 below keep the fraction at 1 or less and avoid a division by
    // zero. With 40 ticks, the tenth call shows 0.25.
    reloadProgress_ = std::min(reloadProgress_ + 1, ticks);
    const float r = ticks > 0 ? std::min(static_cast<float>(reloadProgress_) / ticks, 1.0f) : 1.0f;
    showReload(r);
}

void FireLayer::showReload(float fraction) {
    const float r = std::clamp(fraction, 0.0f, 1.0f);
    // At 0.25 the rectangle starts at three quarters of the gauge's height and is one quarter
    // high. The anchor holds the lower left corner in place, so the bar grows upwards.
    reloadBar_->setTextureRect(
        eng::Rect{{0.0f, (1.0f - r) * kGaugeHeight}, {kGaugeWidth, r * kGaugeHeight}});
}

void FireLayer::showScope(bool held) {
    if (eng::SpriteFrame* frame = scopeFrame(held)) {
        scopeSprite_->setDisplayFrame(frame);
    }
}

void FireLayer::setBreathBarVisible(bool visible) {
    breathBar_->setVisible(visible);
}

void FireLayer::bt_HuxiDonw() {
    // Set even while hidden, and kept apart from breathHeld_: hitShake() is steadied as long as
    // the button is down, also after the breath has run out, while breathHeld_ drives the gauge
    // and ends with it.
    breathPressed_ = true;
    if (!isVisible()) {
        return;
    }
    creatSound(Cue::Breath);
    eng::AudioEngine* audio = eng::AudioEngine::instance();
    if (!musicPausedForBreath_) {
        audio->pauseBackgroundMusic();
        musicPausedForBreath_ = true;
    }
    // One heartbeat at a time: a second press replaces the first.
    if (heartbeatEffect_ != 0) {
        audio->stopEffect(heartbeatEffect_);
    }
    heartbeatEffect_ = audio->playEffect(kHeartbeatSound, true);
    breathHeld_ = true;
    if (ScreenLayer* field = registry()->m_pScreenLayer) {
        if (field->breathButton() != nullptr) {
            field->breathButton()->setDisplayFrame(uiFrame("huxi_1.png"));
        }
    }
    showScope(true);
}

void FireLayer::bt_HuxiUp() {
    breathPressed_ = false;
    if (isVisible()) {
        releaseBreath();
    }
}

// Each part tests its own flag, so a second call, such as onExit() after bt_HuxiUp(), stops and
// resumes nothing twice.
void FireLayer::releaseBreath() {
    breathPressed_ = false;
    eng::AudioEngine* audio = eng::AudioEngine::instance();
    if (musicPausedForBreath_) {
        audio->resumeBackgroundMusic();
        musicPausedForBreath_ = false;
    }
    if (heartbeatEffect_ != 0) {
        audio->stopEffect(heartbeatEffect_);
        heartbeatEffect_ = 0;
    }
    ScreenLayer* field = registry()->m_pScreenLayer;
    if (field != nullptr && field->breathButton() != nullptr) {
        field->breathButton()->setDisplayFrame(uiFrame("huxi_0.png"));
    }
    if (breathHeld_) {
        showScope(false);
    }
    breathHeld_ = false;
}

void FireLayer::bt_FireDown() {
    if (!isVisible()) {
        return;
    }
    if (gun_zd < 1) {
        addEffect(kTxNoAmmo, kNoAmmoAt, 1.0f);
        creatSound(Cue::NoAmmo);
    }
    if (reloadCountdown_ != 0 || gun_zd < 1) {
        return;
    }
    GameLayer* hud = registry()->m_pGameLayer;
    if (gun_zd <= 9 && hud != nullptr) {
        hud->setLowAmmoShown(false);
    }
    showReload(0.0f);
    reloadProgress_ = 0;
    reloadCountdown_ = GameGuneReloadTime[Armed_weapon - 1];
    hitFlag_ = false;

    // Icons go from the highest tag down: with three shown, the one at kRoundIconTagBase + 2
    // leaves, and the full-size first icon goes last.
    if (getChildByTag(roundsShown_ + kRoundIconTagBase - 1) != nullptr) {
        removeChildByTag(roundsShown_ + kRoundIconTagBase - 1, true);
    }
    roundsShown_ = std::max(roundsShown_ - 1, 0);
    increment(hit_zd);
    --gun_zd;
    armoury::wearArmedWeapon();

    ScreenLayer* field = registry()->m_pScreenLayer;
    if (field != nullptr && field->fireButton() != nullptr) {
        field->fireButton()->setDisplayFrame(uiFrame("hit_1.png"));
    }
    recoilTicks_ = kRecoilFrames;
    creatSound(armoury::weaponInfo(Armed_weapon).fireCue);
    addEffect(kTxCartridge, kCartridgeAt, kCartridgeScale);

    if (field != nullptr) {
        // The soldiers hit are those on the field when the shot goes off.
        std::vector<eng::RefPtr<Enemy>> targets;
        // A copy that holds references, so the loop does not depend on the array keeping its
        // soldiers. shoot() removes none of them: a dying soldier stays on the field until its
        // death has played and can be hit again meanwhile.
        for (eng::Ref* object : *field->getArrayForEnemy()) {
            targets.emplace_back(static_cast<Enemy*>(object));
        }
        for (const eng::RefPtr<Enemy>& enemy : targets) {
            const int boxes = enemy->sprite()->GetFrameCollideCount();
            for (int j = 0; j < boxes; ++j) {
                // Boxes are tested from 0 up and the first hit ends the search, so the head boxes,
                // 0 to 3, win over the body and a soldier is hit at most once per shot. The outer
                // loop goes on, so one shot can hit several soldiers.
                if (enemy->isHit(j)) {
                    shoot(enemy.get(), j);
                    break;
                }
            }
        }
    }
    if (!hitFlag_) {
        addEffect(kTxMiss, scopeMapPoint(), kMissScale);
    }
}

void FireLayer::shoot(Enemy* enemy, int box) {
    hitFlag_ = true;
    ScreenLayer* field = registry()->m_pScreenLayer;
    // Read before endTutorial() changes it, so the kill that ends the tutorial adds nothing to the
    // counts.
    const bool tutorialOver = field == nullptr || field->tutorialDone();
    if (box < Enemy::kFirstBodyBox) {
        enemy->setLife(0);
        if (tutorialOver) {
            increment(head_npc);
            increment(dead_npc);
            raiseJifen();
            increment(CJ_baooHead);
            addEffect(kTxHeadShot, kHeadShotAt, 1.0f);
            playIfSoundOn(kHeadShotSound);
            playIfSoundOn(kKillSound);
        } else {
            endTutorial();
            setCJ();
        }
    } else {
        // A dying soldier hit again stays at or below 0 and counts again, never wrapping.
        enemy->setLife(std::max(enemy->life(), 0) - armoury::weaponInfo(Armed_weapon).bodyDamage);
        // With 30 life and 50 damage the life becomes -20, a kill. Another hit while the soldier
        // is dying starts from 0 and gives -50.
        if (enemy->life() <= 0) {
            if (tutorialOver) {
                increment(dead_npc);
                increment(CJ_deadNpcNum);
                raiseJifen();
                playIfSoundOn(kKillSound);
            } else {
                endTutorial();
            }
        }
        setCJ();
    }
    addEffect(kTxBlood, scopeMapPoint(), enemy->enemyScale());
}

void FireLayer::raiseJifen() {
    eng::UserDefault* store = eng::UserDefault::instance();
    // A head shot raises both counters and a body kill only dead_npc, so head shots weigh double:
    // 3 and 10 make 13. The store is written and flushed only when the record is beaten.
    const int best = armoury::addSaturating(head_npc, dead_npc);
    if (storedValue(kBestScore) < best) {
        storeValue(kBestScore, best);
        store->flush();
    }
}

void FireLayer::setCJ() {
    for (const MedalRule& rule : kMedals) {
        // A count can stand at 10 through several body hits that do not kill; the CJ_xunzhang test
        // keeps the same medal from being given again each time. The value passed to addEffect()
        // is the medal's number here, where the other calls pass a scale.
        if (*rule.count == rule.reached && CJ_xunzhang != rule.medal) {
            CJ_xunzhang = rule.medal;
            addEffect(kTxMedal, kMedalAt, static_cast<float>(rule.medal));
        }
    }
    saveData();
}

void FireLayer::endTutorial() {
    playIfSoundOn(kKillSound);
    stepDone_ = true;
    removeLeftHint();
    removeRightHint();
    if (ScreenLayer* field = registry()->m_pScreenLayer) {
        field->setTouchEnabled(true);
        field->setTutorialDone(true);
    }
}

eng::Point FireLayer::scopeMapPoint() const {
    const ScreenLayer* field = registry()->m_pScreenLayer;
    if (field == nullptr || field->scale() == 0.0f) {
        return kScreenCentre;
    }
    // The map point under the cross-hair at the battlefield's zoom of this moment.
    const eng::Point p = field->position();
    // Undoes the field's move, then its zoom: with a centre x of 400, a field x of -200 and scale
    // 2 give 300.
    return {(kScreenCentre.x - p.x) / field->scale(), (kScreenCentre.y - p.y) / field->scale()};
}

void FireLayer::addEffect(int type, const eng::Point& at, float value) {
    TX* effect = TX::TX_creatTx(type, at, value);
    if (effect == nullptr) {
        return;
    }
    const TxPlacement place = txPlacement(type);
    // This layer takes the effect unless txPlacement() names the battlefield or the HUD, so the
    // point passed in must be in the coordinates of the layer its type belongs to.
    eng::Node* layer = this;
    if (place.layer == TxLayer::Battlefield) {
        layer = registry()->m_pScreenLayer;
    } else if (place.layer == TxLayer::Hud) {
        layer = registry()->m_pGameLayer;
    }
    if (layer != nullptr) {
        layer->addChild(effect, place.zOrder);
    }
}

// ---- tutorial -------------------------------------------------------------------------------

void FireLayer::addiPhone() {
    const ScreenLayer* field = registry()->m_pScreenLayer;
    if (field != nullptr && field->tutorialDone()) {
        return;
    }
    phoneSprite_ = uiSprite("newfresh3.png");
    if (phoneSprite_ != nullptr) {
        phoneSprite_->setPosition(kPhoneAt);
        addChild(phoneSprite_, kHintZ);
        if (eng::Sprite* detail = uiSprite("newfresh4.png")) {
            detail->setPosition(kPhoneDetailAt);
            // As a child of the phone it turns and leaves with it; the text made next belongs to
            // the layer and stays upright.
            phoneSprite_->addChild(detail);
        }
    }
    hintText_ = uiSprite("newfresh5.png");
    if (hintText_ != nullptr) {
        hintText_->setPosition(kPhoneTextAt);
        addChild(hintText_, kHintZ);
    }
    flag = 0;
    schedule(&FireLayer::update_iphong, kPhoneInterval);
}

void FireLayer::update_iphong(float /*dt*/) {
    if (phoneSprite_ == nullptr) {
        return;
    }
    // Called every 0.2 s while one turn takes 0.5 s, so the turns overlap. Even counts turn by 10
    // degrees and odd ones by -10; on the tenth call, about 2 s in, the phone and its text are
    // taken down.
    phoneSprite_->runAction(eng::RotateBy::create(
        kPhoneTurnSeconds, flag % 2 != 0 ? -kPhoneTurnDegrees : kPhoneTurnDegrees));
    ++flag;
    if (flag != kPhoneTurns) {
        return;
    }
    removeHint(hintText_);
    removeHint(phoneSprite_);
    unschedule(&FireLayer::update_iphong);
    const ScreenLayer* field = registry()->m_pScreenLayer;
    if (field != nullptr && field->tutorialDone()) {
        return;
    }
    // The first step may be done while the phone is still turning; the left pointer is then
    // skipped.
    if (stepDone_) {
        removeLeftHint();
        rightSpriteShow();
    } else {
        leftHint_ = makeHint(false, "newfresh7.png", kLeftHintTextAt);
    }
}

void FireLayer::yaoGanXinShou() {
    const ScreenLayer* field = registry()->m_pScreenLayer;
    if (field != nullptr && field->tutorialDone()) {
        return;
    }
    if (stepDone_) {
        rightSpriteShow();
    } else if (leftHint_ == nullptr) {
        leftHint_ = makeHint(false, "operation_2.png", kLeftHintTextAt);
    }
}

void FireLayer::rightSpriteShow() {
    if (rightHint_ != nullptr) {
        return;
    }
    rightHint_ = makeHint(true, "newfresh8.png", kRightHintTextAt);
}

eng::Sprite* FireLayer::makeHint(bool right, const char* text, const eng::Point& textAt) {
    // A text still up without a pointer (the phone's) goes first, so one pointer owns it.
    if (hintText_ != nullptr && hintText_->parent() == this) {
        removeHint(hintText_);
    }
    eng::Sprite* hint = uiSprite("newfresh6.png");
    if (hint == nullptr) {
        return nullptr;
    }
    hint->setFlipX(right);
    hint->setPosition(right ? kRightHintAt : kLeftHintAt);
    hint->setOpacity(0);
    addChild(hint, kHintZ);
    hintText_ = uiSprite(text);
    if (hintText_ != nullptr) {
        hintText_->setPosition(textAt);
        hint->addChild(hintText_);
    }
    schedule(&FireLayer::update_Opacity, 0.0f);
    return hint;
}

// Takes the field itself, so the caller's pointer is null afterwards. A text that is a child of
// the hint is forgotten first, or hintText_ would point at a sprite gone with its parent. The test
// against hint covers a call with hintText_ itself.
void FireLayer::removeHint(eng::Sprite*& hint) {
    if (hint == nullptr) {
        return;
    }
    if (hintText_ != nullptr && hintText_ != hint && hintText_->parent() == hint) {
        hintText_ = nullptr;  // leaves with its pointer
    }
    hint->removeFromParentAndCleanup(true);
    hint = nullptr;
}

void FireLayer::removeLeftHint() {
    removeHint(leftHint_);
}

void FireLayer::removeRightHint() {
    removeHint(rightHint_);
}

// With no left pointer up, only the flag is set; update_iphong() reads it when the phone is
// finished.
void FireLayer::firstStepDone() {
    stepDone_ = true;
    if (leftHint_ != nullptr) {
        removeLeftHint();
        rightSpriteShow();
    }
}

void FireLayer::update_Opacity(float /*dt*/) {
    eng::Sprite* hint = leftHint_ != nullptr ? leftHint_ : rightHint_;
    if (hint == nullptr) {
        unschedule(&FireLayer::update_Opacity);
        return;
    }
    // Rises by 7 a frame and starts over: 0, 7 and on to 252, then 259 % 256 = 3. From 3 it climbs
    // to 255, which % 255 turns into 0, so 7 comes next.
    hint->setOpacity(static_cast<std::uint8_t>((hint->opacity() % 255 + kHintFadeStep) % 256));
}
