// Hit effects: one picture with its own short animation, made at a point for one event of the
// battle (blood, a miss, a cartridge case, a round icon, the head-shot banner, a medal, the
// warnings). The effect node stays at (0, 0) of its parent; the point is the picture's position.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

namespace eng {
class CreateAccess;
class FiniteTimeAction;
class Sprite;
class SpriteFrame;
}  // namespace eng

// The kinds of effect, by the numbers the scope layer passes.
enum TxType : int {
    kTxBlood = 0,
    kTxCartridge = 1,
    kTxRoundIcon = 2,
    kTxHeadShot = 4,
    kTxMedal = 7,
    kTxMiss = 10,
    kTxNoMoney = 11,
    kTxNoAmmo = 12,
};

// Where the scope layer puts an effect of a type: its layer, z-order and tag (the round icon's
// tag is this base plus the round's index).
enum class TxLayer { None, Battlefield, Scope, Hud };
struct TxPlacement {
    TxLayer layer;
    int zOrder;
    int tag;
};
TxPlacement txPlacement(int type);

class TX : public eng::Node {
public:
    // A new autoreleased effect of `type` at `point`; `value` is the scale for most types and
    // the medal number (1 to 5) for the medal.
    static TX* TX_creatTx(int type, const eng::Point& point, float value);

    // Builds the effect; a type without an effect builds an empty node. Always true.
    bool txInit(int type, const eng::Point& point, float value);
    // Moves the cartridge case (the only effect scheduled per frame).
    void update(float dt) override;
    // Ends a frame-animated effect: leaves its parent with cleanup.
    void tx_animateOver();

    // The picture, or null for an empty effect.
    eng::Sprite* sprite() const { return sprite_; }
    float vx() const { return vx_; }
    float vy() const { return vy_; }

protected:
    friend class eng::CreateAccess;
    TX() = default;

private:
    bool addPicture(eng::SpriteFrame* frame, const eng::Point& point);
    void runFrameAnimation(const char* pattern, int first, int last, float delay);
    void removeWhenDone(eng::FiniteTimeAction* action);

    eng::Sprite* sprite_ = nullptr;  // a child of this node
    float vx_ = 0.0f;
    float vy_ = 0.0f;
};
