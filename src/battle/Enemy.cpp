#include "battle/Enemy.h"

#include <cmath>

#include "battle/BattleTick.h"
#include "battle/GameLayer.h"
#include "battle/ScreenLayer.h"
#include "engine/base/Array.h"
#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/LayerColor.h"
#include "game/Aim.h"
#include "game/Condition.h"
#include "game/GameState.h"
#include "game/Global.h"
#include "game/Money.h"
#include "game/Random.h"
#include "game/Sound.h"
#include "spx/SPX_Manager.h"
#include "spx/SPX_Sprite.h"

namespace {

// Animation file by enemy type; type 0 shares the seventh soldier.
constexpr const char* kAnimationFiles[] = {
    "npc_7.sprite", "npc_1.sprite", "npc_2.sprite", "npc_3.sprite", "npc_4.sprite",
    "npc_5.sprite", "npc_6.sprite", "npc_7.sprite", "npc_8.sprite", "npc_9.sprite",
};

// Milliseconds added to every animation step.
constexpr unsigned kStepDelayMs = 80;
// A shot completes after this many frames spent at even animation steps.
constexpr int kFireFrames = 20;
// Shots count only while the red flash is at most this strong.
constexpr int kFlashBlocksFireAbove = 49;
constexpr int kFlashPerShot = 40;
// Walking: frames per walk and distance per frame (times the soldier's scale).
constexpr int kWalkFrames = 40;
constexpr double kWalkStep = 1.5;
// Transform codes of the animation: as drawn, and mirrored.
constexpr int kFacingLeft = 0;
constexpr int kFacingRight = 2;

float randomInRange(float lo, float hi) {
    return randomRange(static_cast<int>(lo), static_cast<int>(hi));
}

// A soldier is seen only when every picture of its animation loaded: one without them could
// shoot the player unseen and never be shot, and the level would never end.
bool showsAllPictures(SPX_Sprite* sprite) {
    const SPX_Data* data = sprite->GetData();
    if (data == nullptr || data->bitmaps.empty()) {
        return false;
    }
    for (const SPX_Bitmap& bitmap : data->bitmaps) {
        if (bitmap.texture.get() == nullptr) {
            return false;
        }
    }
    return true;
}

}  // namespace

const char* Enemy::animationFileOf(int type) {
    return type >= 0 && type <= 9 ? kAnimationFiles[type] : kAnimationFiles[0];
}

Enemy* Enemy::createEnemy(int type, const eng::Point& position, float scale, int formation,
                          int moveDirection, int life, int damage) {
    return eng::createAutoreleasedWith<Enemy>(&Enemy::EnemyInit, type, position, scale, formation,
                                              moveDirection, life, damage);
}

bool Enemy::EnemyInit(int type, const eng::Point& position, float scale, int formation,
                      int moveDirection, int life, int damage) {
    // The soldier is used up first, so a soldier that cannot be shown still lets the level end.
    if (ScreenLayer* field = registry()->m_pScreenLayer) {
        field->spawnUsedUp();
    }
    if (!Node::init()) {
        return false;
    }
    sprite_ = SPX_Manager::AddcreateSprite(animationFileOf(type));
    if (sprite_ == nullptr || !showsAllPictures(sprite_)) {
        sprite_ = nullptr;
        return false;
    }
    sprite_->setAnchorPoint(eng::Point(0.0f, 0.0f));
    sprite_->setScale(scale);
    sprite_->setPosition(position);
    addChild(sprite_);
    sprite_->SetDelay(kStepDelayMs);

    action_ = (type == 0 || formation >= 1) ? kStand : kCrouch;
    sprite_->SetAction(action_);
    formation_ = formation;
    walkCount_ = moveDirection == 2 ? 1 : 0;
    timer_ = randomRangeInt(5, 20);
    scale_ = scale;
    life_ = life;
    damage_ = damage;
    scheduleUpdateWithPriority(kEnemyPriority);
    return true;
}

void Enemy::update(float /*dt*/) {
    --timer_;
    if (life_ <= 0) {
        action_ = formation_ != 0 ? kStandDie : kCrouchDie;
        sprite_->SetAction(action_);
        sprite_->setOnlyPlay();
    } else {
        chooseAction();
    }
    act();
}

void Enemy::chooseAction() {
    if (action_ == kStand && timer_ <= 0) {
        const int roll = randomRangeInt(0, 100);
        if (roll >= 93) {
            action_ = kStandFire;
            sprite_->SetAction(kStandFire, true);
            timer_ = randomRangeInt(15, 25);
        } else if (roll >= 81) {
            if (formation_ == 2 && randomRange(0, 10) > 4.0f) {
                action_ = kWalk;
                sprite_->SetAction(kWalk, false);
                timer_ = kWalkFrames;
                ++walkCount_;
            } else {
                timer_ = randomRangeInt(15, 25);
            }
        } else if (roll >= 31) {
            timer_ = randomRangeInt(15, 25);
        }
        // A low roll leaves the timer spent: the soldier rolls again next frame.
    }
    if (action_ == kStandFire && timer_ <= 0) {
        action_ = kStand;
        sprite_->SetAction(kStand, false);
        timer_ = randomRangeInt(30, 70);
    }
    if (action_ == kWalk && timer_ <= 0) {
        action_ = kStand;
        sprite_->SetAction(kStand, false);
        timer_ = randomRangeInt(20, 50);
    }
    if (action_ == kCrouch && timer_ <= 0) {
        const int roll = randomRangeInt(0, 100);
        if (roll >= 93) {
            action_ = kCrouchFire;
            sprite_->SetAction(kCrouchFire, true);
            timer_ = randomRangeInt(15, 25);
        } else {
            timer_ = randomRangeInt(15, 35);
        }
    }
    if (action_ == kCrouchFire && timer_ <= 0) {
        action_ = kCrouch;
        sprite_->SetAction(kCrouch, false);
        timer_ = randomRangeInt(30, 70);
    }
}

void Enemy::act() {
    switch (action_) {
        case kStandFire:
            fire(false);
            break;
        case kCrouchFire:
            fire(true);
            break;
        case kWalk:
            walk();
            break;
        case kStandDie:
        case kCrouchDie:
            leaveWhenDead();
            break;
        default:
            break;
    }
}

void Enemy::fire(bool crouching) {
    ScreenLayer* field = registry()->m_pScreenLayer;
    GameLayer* hud = registry()->m_pGameLayer;
    if (field == nullptr || hud == nullptr) {
        return;
    }
    eng::LayerColor* flash = field->redOverlay();
    if (sprite_->GetSequenceIndex() % 2 != 0 || flash->opacity() > kFlashBlocksFireAbove ||
        !(hud->playerLife() > 0.0f)) {
        return;
    }
    if (randomRange(0, 20) > 19.0f) {
        creatSound(crouching ? kEnemyShotsCrouching : kEnemyShots);
    }
    if (++fireTicks_ <= kFireFrames) {
        return;
    }
    creatSound(crouching ? kEnemyShotsCrouching.last : kEnemyShots.last);
    // A crouching soldier's shot flashes even during the tutorial.
    if (crouching || field->tutorialDone()) {
        flash->setOpacity(static_cast<std::uint8_t>((flash->opacity() + kFlashPerShot) % 256));
    }
    if (crouching) {
        hud->setPlayerLife(hud->playerLife() - static_cast<float>(damage_));
    } else if (Armed_equipment > 0) {
        armoury::wearArmedEquipment();
        hud->setPlayerLife(hud->playerLife() - static_cast<float>(damage_));
    }
    fireTicks_ = 0;
}

void Enemy::walk() {
    const bool right = walkCount_ % 2 == 0;
    sprite_->SetTransform(right ? kFacingRight : kFacingLeft);
    const double x = sprite_->position().x;
    const double step = kWalkStep * scale_;
    sprite_->setPosition(static_cast<float>(right ? x + step : x - step), sprite_->position().y);
}

void Enemy::leaveWhenDead() {
    if (!sprite_->IsPlayEnd()) {
        return;
    }
    // The array and the parent may hold the last references; the update still runs here.
    const eng::RefPtr<Enemy> keepAlive(this);
    if (ScreenLayer* field = registry()->m_pScreenLayer) {
        field->enemyLeft(this);
    }
    if (GameLayer* hud = registry()->m_pGameLayer) {
        hud->setKillCount(armoury::addSaturating(hud->killCount(), 1));
        hud->enemyNumReset();
    }
    removeFromParentAndCleanup(true);
}

eng::Rect Enemy::screenBox(int box, float zoom) const {
    const eng::Rect r = sprite_->GetFrameCollideFromIndex(box);
    return {convertToWorldSpace(r.origin), {r.size.width * zoom, r.size.height * zoom}};
}

bool Enemy::isHit(int box) const {
    ScreenLayer* field = registry()->m_pScreenLayer;
    // The boxes are measured at the battlefield's zoom of this moment, so a shot fired while the
    // zoom is still settling tests what is really under the cross-hair.
    const float zoom = field != nullptr ? field->scale() : ScreenLayer::kScopeScale;
    const eng::Point aim = armoury::aimPoint(gun_mosun[Armed_weapon - 1], randomInRange);
    return armoury::hitsBox(screenBox(box, zoom), aim);
}
