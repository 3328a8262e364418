// The scope layer, between the battlefield and the HUD, visible while the player looks through
// the scope: the scope picture of the armed weapon, the breath and reload gauges, the shake after
// a shot and while being hit, holding the breath, firing and the hit test against every soldier,
// kills, head shots and medals, and the hints of the level-1 tutorial.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"
#include "game/Global.h"

namespace eng {
class CreateAccess;
class Sprite;
}  // namespace eng
class Enemy;

class FireLayer : public eng::Layer {
public:
    // Both gauges are 120 x 158 pictures.
    static constexpr float kGaugeWidth = 120.0f;
    static constexpr float kGaugeHeight = 158.0f;
    // Round icons on show when the magazine is full.
    static constexpr int kRoundsPerMagazine = 5;
    static constexpr int kRoundIconTagBase = 50;

    static FireLayer* create();

    bool init() override;
    void update(float dt) override;
    // The reload gauge, every 1/60 s.
    void update_reload(float dt);
    void onExit() override;

    // Breath button pressed / released.
    virtual void bt_HuxiDonw();
    // Fire button pressed.
    virtual void bt_FireDown();
    virtual void bt_HuxiUp();
    // Medal check, then a full save.
    virtual void setCJ();

    // Lets the breath go wherever the player is: stops the heartbeat, gives the music back and
    // shows the free scope and breath button. Zooming out, the level's end, the revive offer and
    // quitting call it, so no heartbeat outlives the scope.
    void releaseBreath();

    // --- level-1 tutorial ---
    // Tilt mode: the rocking phone, then the left hint.
    void addiPhone();
    // Joystick mode: the left hint at once (the right one when the first step is done).
    void yaoGanXinShou();
    void update_iphong(float dt);
    // The right hint, pointing at the fire button.
    void rightSpriteShow();
    void update_Opacity(float dt);
    // The first step (steering, or the breath button) is done: the left hint gives way to the
    // right one.
    void firstStepDone();
    // Removes the left hint and its text if it is up.
    void removeLeftHint();
    // Removes the right hint and its text if it is up.
    void removeRightHint();

    // The scope's map point: the battlefield map point under the screen centre.
    eng::Point scopeMapPoint() const;
    void setBreathBarVisible(bool visible);

    bool stepDone() const { return stepDone_; }
    void setStepDone(bool done) { stepDone_ = done; }
    unsigned heartbeatEffect() const { return heartbeatEffect_; }
    bool breathPressed() const { return breathPressed_; }
    bool breathHeld() const { return breathHeld_; }
    int reloadCountdown() const { return reloadCountdown_; }
    int reloadProgress() const { return reloadProgress_; }
    float breathLevel() const { return breathLevel_; }
    int roundsShown() const { return roundsShown_; }
    int recoilTicks() const { return recoilTicks_; }
    bool hitFlag() const { return hitFlag_; }
    eng::Sprite* scopeSprite() const { return scopeSprite_; }
    eng::Sprite* breathBar() const { return breathBar_; }
    eng::Sprite* reloadBar() const { return reloadBar_; }
    eng::Sprite* phoneSprite() const { return phoneSprite_; }
    eng::Sprite* hintText() const { return hintText_; }
    eng::Sprite* leftHint() const { return leftHint_; }
    eng::Sprite* rightHint() const { return rightHint_; }

protected:
    friend class eng::CreateAccess;
    FireLayer();

private:
    void recoil();
    void hitShake();
    void breathe();
    void refillRounds();
    void showScope(bool breathHeld);
    void showReload(float fraction);
    void shoot(Enemy* enemy, int box);
    void endTutorial();
    void raiseJifen();
    void addEffect(int type, const eng::Point& at, float value);
    eng::Sprite* makeHint(bool right, const char* text, const eng::Point& textAt);
    void removeHint(eng::Sprite*& hint);

    GlobalSlot<FireLayer> registered_;

    bool stepDone_ = false;
    unsigned heartbeatEffect_ = 0;
    bool musicPausedForBreath_ = false;
    bool breathPressed_ = false;
    bool breathHeld_ = false;
    int reloadCountdown_ = 0;
    int reloadProgress_ = 158;
    eng::Sprite* phoneSprite_ = nullptr;  // children of this layer (the text of a hint is a
    eng::Sprite* hintText_ = nullptr;     // child of the hint); null once removed
    eng::Sprite* leftHint_ = nullptr;
    eng::Sprite* rightHint_ = nullptr;
    eng::Sprite* scopeSprite_ = nullptr;
    int recoilTicks_ = 0;
    eng::Sprite* breathBar_ = nullptr;
    eng::Sprite* reloadBar_ = nullptr;
    float breathLevel_ = 0.0f;
    int roundsShown_ = 0;
    bool hitFlag_ = false;
};
