// The battle for end-to-end tests: a battle started on a level through GameLayer::scene() in the
// real game, its three layers found through the registry, and the moves a player makes: zooming,
// steering the cross-hair onto a soldier's collision box by tilting, firing, buying.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/base/Geometry.h"

class Enemy;
class FireLayer;
class GameLayer;
class ScreenLayer;
namespace eng {
class Array;
class Node;
class Sprite;
}  // namespace eng

namespace qm_e2e {

// Where the controls of the zoomed-in view and the HUD's buttons sit.
inline const eng::Point kFireButton{714.5f, 78.0f};
inline const eng::Point kLeftControl{85.5f, 78.0f};
// A point of the zoomed-in view that is on no control.
inline const eng::Point kOpenGround{400.0f, 300.0f};
inline constexpr int kZoomTicks = 12;

class BattleTest : public GameTest {
protected:
    // The battle's runtime state starts as in a new process.
    void SetUp() override;

    // Starts a battle on `level` with the control mode and armed weapon given (the chooser is
    // not shown: the first run is over).
    void startBattle(int level, int mode = 1, int weapon = 1);

    ScreenLayer* field() const;
    FireLayer* scope() const;
    GameLayer* hud() const;
    std::vector<Enemy*> enemies() const;

    // Taps the battlefield at `at` and lets the zoom settle.
    void zoomInAt(const eng::Point& at);
    // Taps open ground while zoomed in.
    void zoomOut();
    void fire() { driver().tap(kFireButton.x, kFireButton.y, 7); }

    // A point of the enemy's collision box `box` (current frame, screen coordinates) that lies
    // in no other box of that enemy that would be tested first and in no box of another enemy;
    // none when the box is too small or covered.
    std::optional<eng::Point> clearPointOf(Enemy* enemy, int box) const;
    // Zooms in on the enemy if needed, then tilts the view until the clear point of `box` is
    // under the cross-hair (tilt mode). False when it cannot be reached.
    bool steerOnto(Enemy* enemy, int box);
    // Whether a shot now would hit `box` of the enemy first and nothing else.
    bool aimedAt(Enemy* enemy, int box) const;
    // The first head box (wantHead) or body box of the enemy with a clear point, or -1.
    int boxToAim(Enemy* enemy, bool wantHead) const;
    // A soldier that keeps still (crouching or standing), preferring the biggest; null if none.
    Enemy* stillSoldier() const;

    // Steps until the first wave stands (level 2 and up); false if it never comes.
    bool waitForWave();
    // Kills every soldier of the level with head shots until the field stays empty; the ticks
    // from the last removal are not run. False when a soldier could not be reached.
    bool killEveryone(int maxTicks);

    // Steps until `done`, buying a full life in battle whenever the player falls below half of
    // it (the money must be there); the ticks it took, or -1 after `maxTicks`.
    int surviveUntil(const std::function<bool()>& done, int maxTicks);
    // Taps a node where it is on screen.
    void tapOn(const eng::Node* node);

    // Aims at a head box of the soldier (a body box if none is clear), waits for the reload
    // and fires. False when the soldier could not be aimed at.
    bool shootAt(Enemy* target);
    // Head-shoots (body if need be) every soldier now on the field and lets them fall; no new
    // wave is waited for. False when one could not be reached.
    bool killEveryoneOnTheFieldNow();

    // The centre of a node in screen coordinates.
    static eng::Point centreOf(const eng::Node* node);
    // The digits a strip of glyphs shows: cell k of `cellWidth` is digit k, cell 10 `ten`.
    static std::string digitsOf(const eng::Array* glyphs, float cellWidth, char ten);
    // Whether a sprite shows the UI atlas frame `name`.
    static bool shows(const eng::Sprite* sprite, const char* name);
    // The effect nodes under `node` whose picture is the frame `name`.
    static int effectsShowing(eng::Node* node, const char* name);

    // The sprites under the scope layer that show the UI frame `name`.
    int effectsShowingSprite(const char* name) const;

    // Number of calls playing the effect file `file`.
    int plays(const std::string& file) const;
};

// The battle on the game's content with the soldiers' animation files left out: every soldier
// of the level fails to be made.
class BattleWithoutSoldiers : public BattleTest {
protected:
    void SetUp() override;

private:
    std::filesystem::path content_;
};

}  // namespace qm_e2e
