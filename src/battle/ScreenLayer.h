// The battlefield: the level's map picture and its soldiers. It spawns the waves, zooms into the
// scope with a tap and out with another, steers the zoomed view by joystick or tilt, flashes red
// when the player is shot, runs the level-1 tutorial soldier and its ring, and ends the level
// when every soldier of the level is gone.
#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "game/Global.h"

namespace eng {
class Array;
class CreateAccess;
class LayerColor;
class Sprite;
}  // namespace eng
class Enemy;
class HRocker;
class KillingLight;
class KillingLightS;

class ScreenLayer : public eng::Layer {
public:
    // Zoomed out the whole map fills the screen; the scope shows it at 3.4.
    static constexpr float kRestScale = 0.8f;
    static constexpr float kScopeScale = 3.4f;
    static constexpr float kZoomSeconds = 0.2f;
    // The zoomed view's position may pass 120 units beyond the map's sides, never its top or
    // bottom.
    static constexpr float kViewMaxX = 120.0f;
    static constexpr float kViewMaxY = 0.0f;
    static constexpr float kViewMinX = -2720.0f;
    static constexpr float kViewMinY = -1560.0f;
    // Steering: the view moves by minus its velocity each frame, at most this fast.
    static constexpr float kMaxSpeed = 80.0f;
    static constexpr float kJoystickSpeed = 3.5f;
    // Holding the breath slows the view to a third.
    static constexpr float kBreathSlowdown = 3.0f;
    // Tilt: what is left of the last velocity at each reading.
    static constexpr float kTiltCarry = 0.02f;
    // The most formation points one wave can mark.
    static constexpr int kUsedPointSlots = 8;
    static constexpr int kWaveSize = 5;

    static ScreenLayer* create();
    // The newest live battlefield, or null.
    static ScreenLayer* shareScreenLayers();

    bool init() override;
    void onEnter() override;
    // Switches multi-touch handling on.
    void onEntered();

    // Every soldier on the field.
    eng::Array* getArrayForEnemy() const { return enemies_.get(); }
    // Spawns one wave of up to five soldiers on five different points.
    void creatNpcZL();
    // The formation type of the level's spawn point `index` (-99 outside levels 1 to 18); sets
    // pointOfNPC, scaleOfNPC and moveDerection.
    int inFormationOfPoint(int index);
    // Whether the current wave already uses point `index`.
    bool isGenerated(int index) const;

    void update(float dt) override;
    // Keeps the zoomed view inside the map.
    void onScreen();
    void onAcceleration(const eng::Acceleration& acceleration) override;
    void onTouchesBegan(const std::vector<eng::Touch*>& touches) override;

    // The level-1 tutorial soldier and its blinking ring.
    void newFreshCreateNPC();
    void update_rings(float dt);

    // atan2(b.x - a.x, b.y - a.y): radians from straight up, clockwise positive.
    static float GetinkAngle(const eng::Point& a, const eng::Point& b);
    // (sin(angle) * length, cos(angle) * length).
    static eng::Point GetAngleMove(float angle, float length);

    // --- read and written by the other battle classes ---
    bool tutorialDone() const { return tutorialDone_; }
    void setTutorialDone(bool done) { tutorialDone_ = done; }
    int aliveCount() const { return aliveCount_; }
    void setAliveCount(int count) { aliveCount_ = count < 0 ? 0 : count; }
    int toSpawn() const { return toSpawn_; }
    // One soldier of the level has been created (or failed to be).
    void spawnUsedUp() { --toSpawn_; }
    // A dead soldier leaves: off the array and the count (which never goes below 0).
    void enemyLeft(Enemy* enemy);
    int waveTicks() const { return waveTicks_; }
    eng::LayerColor* redOverlay() const { return redOverlay_; }
    eng::Sprite* mapSprite() const { return mapSprite_; }
    eng::Sprite* tutorialRing() const { return tutorialRing_; }
    const eng::Point& velocity() const { return velocity_; }
    KillingLight* breathButton() const { return breathButton_; }
    HRocker* joystick() const { return joystick_; }
    KillingLightS* fireButton() const { return fireButton_; }
    // Whether the zoom-in has finished: the scale is exactly the scope's.
    bool zoomSettled() const;

    // A spawn point of `pointCount` that `used` does not hold, drawn at random; -1 when there is
    // none, so a level without free points cannot stall a wave.
    static int drawFreePoint(int pointCount, const int (&used)[kUsedPointSlots]);

    // The battle is over (won, or the revive refused): releases the breath, stops the per-frame
    // updates of the three battle layers, switches the battlefield's touch off and takes the
    // three layers out of the scene with cleanup. A result screen added before stays alone.
    static void endBattle();

protected:
    friend class eng::CreateAccess;
    ScreenLayer();
    ~ScreenLayer() override;

private:
    void zoomIn(const eng::Point& touch);
    void zoomOut(const eng::Point& touch);
    void removeControls();
    void steerWithJoystick();
    void moveView();
    void countWaves();
    bool levelEnded();
    void fadeRedOverlay();
    Enemy* spawnEnemy(int type, const eng::Point& at, float scale, int formation, int direction);

    GlobalSlot<ScreenLayer> registered_;  // also what shareScreenLayers() returns

    bool tutorialDone_ = false;
    int usedPoints_[kUsedPointSlots];
    int aliveCount_ = 0;
    int toSpawn_ = 0;
    int waveTicks_ = 0;
    eng::RefPtr<eng::Array> enemies_;
    eng::Sprite* mapSprite_ = nullptr;  // children of this layer
    eng::LayerColor* redOverlay_ = nullptr;
    eng::Point velocity_;
    eng::Point tiltBase_;
    KillingLight* breathButton_ = nullptr;  // children of the scope layer while zoomed in
    HRocker* joystick_ = nullptr;
    KillingLightS* fireButton_ = nullptr;
    eng::Sprite* tutorialRing_ = nullptr;  // a child of this layer until the first zoom
};
