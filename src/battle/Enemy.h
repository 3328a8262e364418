// One soldier on the battlefield: an animated figure that decides once per frame whether to
// stand, shoot, walk or crouch, shoots the player, and removes itself when its death has played.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

namespace eng {
class CreateAccess;
}
class SPX_Sprite;

class Enemy : public eng::Node {
public:
    // Actions of every soldier animation.
    enum Action : int {
        kStand = 0,
        kStandFire = 1,
        kWalk = 2,
        kStandDie = 3,
        kCrouch = 4,
        kCrouchFire = 5,
        kCrouchDie = 6,
    };
    // Collision boxes below this index are head boxes.
    static constexpr int kFirstBodyBox = 4;

    // A new autoreleased soldier at `position` (map units), or null when its animation cannot
    // be made. Either way one soldier of the level has been used up.
    static Enemy* createEnemy(int type, const eng::Point& position, float scale, int formation,
                              int moveDirection, int life, int damage);

    // Builds the soldier; false when its animation cannot be created.
    bool EnemyInit(int type, const eng::Point& position, float scale, int formation,
                   int moveDirection, int life, int damage);
    void update(float dt) override;

    // Whether the scope's aim point lies in collision box `box` of the current frame.
    bool isHit(int box) const;
    // Collision box `box` of the current frame on screen, its size at the battlefield's `zoom`.
    eng::Rect screenBox(int box, float zoom) const;

    // The animation file of an enemy type (0 to 9).
    static const char* animationFileOf(int type);

    int life() const { return life_; }
    void setLife(int life) { life_ = life; }
    float enemyScale() const { return scale_; }
    int formation() const { return formation_; }
    int action() const { return action_; }
    int timer() const { return timer_; }
    int damage() const { return damage_; }
    int fireTicks() const { return fireTicks_; }
    int walkCount() const { return walkCount_; }
    SPX_Sprite* sprite() const { return sprite_; }

protected:
    friend class eng::CreateAccess;
    Enemy() = default;

private:
    void chooseAction();
    void act();
    void fire(bool crouching);
    void walk();
    void leaveWhenDead();

    int formation_ = 0;
    int damage_ = 0;
    SPX_Sprite* sprite_ = nullptr;  // the only child
    int fireTicks_ = 0;
    int action_ = kStand;
    int life_ = 0;
    int timer_ = 0;
    float scale_ = 1.0f;
    int walkCount_ = 0;
};
