/*
 * Builds one short battle effect as a node with a single picture child, chosen by a type number.
 * The factory runs txInit, which adds the picture first and then starts whatever moves or ends it:
 * a frame animation, a fade sequence or the per-frame update of the cartridge case. Those three
 * paths end by taking the node out of its parent, while the round icon stays until outside code
 * removes it. Where a node belongs is looked up separately through txPlacement, so the caller does
 * the adding.
 */
#include "battle/TX.h"

#include <cstdio>
#include <vector>

#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Create.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "game/GameState.h"
#include "game/Random.h"
#include "game/Sound.h"
#include "ui/Art.h"

using ui::uiFrame;

namespace {

struct PlacementRow {
    int type;
    TxPlacement placement;
};

constexpr PlacementRow kPlacements[] = {
    {kTxBlood, {TxLayer::Battlefield, 0, eng::kTagInvalid}},
    {kTxCartridge, {TxLayer::Scope, 0, eng::kTagInvalid}},
    {kTxRoundIcon, {TxLayer::Scope, 20, 50}},
    {kTxHeadShot, {TxLayer::Hud, 0, eng::kTagInvalid}},
    {kTxMedal, {TxLayer::Hud, 0, eng::kTagInvalid}},
    {kTxMiss, {TxLayer::Battlefield, 0, eng::kTagInvalid}},
    {kTxNoAmmo, {TxLayer::Scope, 600, eng::kTagInvalid}},
};

// The cartridge case: start velocity, pull per frame, turn per frame, the height it leaves at.
constexpr float kCaseStartVx = -3.0f;
constexpr float kCaseStartVy = 15.0f;
constexpr float kCaseGravity = 0.8f;
constexpr float kCaseTurn = 16.0f;
constexpr float kCaseExitY = -50.0f;

}  // namespace

// Searches by type, so row order is free. A type without a row, such as 3, gets layer None.
TxPlacement txPlacement(int type) {
    for (const PlacementRow& row : kPlacements) {
        if (row.type == type) {
            return row.placement;
        }
    }
    return {TxLayer::None, 0, eng::kTagInvalid};
}

TX* TX::TX_creatTx(int type, const eng::Point& point, float value) {
    return eng::createAutoreleasedWith<TX>(&TX::txInit, type, point, value);
}

// Fails only when Node::init does. An unknown type or a missing picture still gives a valid node,
// with sprite_ left null.
bool TX::txInit(int type, const eng::Point& point, float value) {
    if (!Node::init()) {
        return false;
    }
    switch (type) {
        case kTxBlood:
            if (addPicture(uiFrame("b_1.png"), point)) {
                sprite_->setScale(value);
                // The first picture is already on the sprite, so the animation starts at 2: five
                // frames of 0.07 s, about 0.35 s in all.
                runFrameAnimation("b_%d.png", 2, 6, 0.07f);
            }
            break;
        case kTxCartridge:
            if (addPicture(uiFrame("bullet_0.png"), point)) {
                vx_ = kCaseStartVx;
                vy_ = kCaseStartVy;
                // Scheduled only once the picture exists, because update uses sprite_ without a
                // null check.
                scheduleUpdate();
            }
            break;
        case kTxRoundIcon:
            if (addPicture(uiFrame("bullet_1.png"), point)) {
                // With the anchor in the corner, the point is the icon's lower left, not its
                // centre.
                sprite_->setAnchorPoint(eng::Point(0.0f, 0.0f));
                sprite_->setScale(value);
            }
            break;
        case kTxHeadShot:
            if (addPicture(uiFrame("headhit.png"), point)) {
                sprite_->setScale(3.0f);
                // The spawn lasts as long as its longer branch: 0.07 + 0.7 + 0.5 = 1.27 s. The
                // second ScaleTo goes from 1 to 1, so it just holds the picture.
                removeWhenDone(
                    eng::Spawn::create(eng::FadeIn::create(0.1f),
                                       eng::Sequence::create(eng::ScaleTo::create(0.07f, 1.0f),
                                                             eng::ScaleTo::create(0.7f, 1.0f),
                                                             eng::FadeOut::create(0.5f))));
            }
            break;
        case kTxMedal: {
            char name[32];
            // The number arrives as a float and is truncated: 3.0 gives medal_3.png.
            std::snprintf(name, sizeof name, "medal_%d.png", static_cast<int>(value));
            eng::SpriteFrame* frame =
                shopAndSoOn != nullptr ? shopAndSoOn->spriteFrameByName(name) : nullptr;
            if (addPicture(frame, point)) {
                sprite_->setScale(5.0f);
                removeWhenDone(
                    eng::Spawn::create(eng::FadeIn::create(0.1f),
                                       eng::Sequence::create(eng::ScaleTo::create(0.07f, 1.0f),
                                                             eng::DelayTime::create(2.0f),
                                                             eng::FadeOut::create(0.7f))));
            }
            break;
        }
        case kTxMiss:
            if (addPicture(uiFrame("a_1.png"), point)) {
                sprite_->setScale(value);
                runFrameAnimation("a_%d.png", 2, 4, 0.08f);
            }
            break;
        case kTxNoMoney:
            if (addPicture(uiFrame("no_money.png"), point)) {
                sprite_->setScale(1.0f);
                sprite_->runAction(
                    eng::Sequence::create(eng::FadeIn::create(0.5f), eng::FadeOut::create(1.0f)));
            }
            break;
        case kTxNoAmmo:
            if (addPicture(uiFrame("no_zd.png"), point)) {
                removeWhenDone(
                    eng::Sequence::create(eng::Blink::create(1.0f, 5), eng::FadeOut::create(0.5f)));
            }
            break;
        default:
            break;  // no effect of this type: an empty node
    }
    return true;
}

bool TX::addPicture(eng::SpriteFrame* frame, const eng::Point& point) {
    sprite_ = eng::Sprite::createWithSpriteFrame(frame);
    if (sprite_ == nullptr) {
        return false;  // the picture is missing from the content: nothing to show
    }
    sprite_->setPosition(point);
    addChild(sprite_);
    return true;
}

// Needs sprite_ set and a pattern with one integer placeholder. Both bounds are included; missing
// frames are skipped, which shortens the run.
void TX::runFrameAnimation(const char* pattern, int first, int last, float delay) {
    std::vector<eng::SpriteFrame*> frames;
    for (int i = first; i <= last; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, pattern, i);
        if (eng::SpriteFrame* frame = uiFrame(name)) {
            frames.push_back(frame);
        }
    }
    auto* animation = eng::Animation::createWithSpriteFrames(frames, delay);
    sprite_->runAction(eng::Sequence::create(eng::Animate::create(animation),
                                             eng::CallFunc::create([this] { tx_animateOver(); })));
}

// Effects that end faded out leave their layer when their sequence is over, so repeated events
// do not pile invisible nodes up in the scene.
void TX::removeWhenDone(eng::FiniteTimeAction* action) {
    // The action runs on the picture, since the picture is what fades, but the callback removes
    // the whole effect node.
    sprite_->runAction(eng::Sequence::create(
        action, eng::CallFunc::create([this] { removeFromParentAndCleanup(true); })));
}

// Speeds are per call, not per second, so the flight depends on the frame rate.
void TX::update(float /*dt*/) {
    sprite_->setRotation(sprite_->rotation() - kCaseTurn);
    // Gravity applies before the move: the first step rises 14.2, not 15. The case climbs for 18
    // frames, about 133 units, then falls.
    vy_ -= kCaseGravity;
    sprite_->setPosition(sprite_->position().x + vx_, sprite_->position().y + vy_);
    if (sprite_->position().y < kCaseExitY) {
        creatSound(kCaseLandings);
        removeFromParentAndCleanup(true);  // may be the last reference: nothing after this
    }
}

void TX::tx_animateOver() {
    removeFromParentAndCleanup(true);
}
