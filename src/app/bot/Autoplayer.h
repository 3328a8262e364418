// The bot: a player that plays the whole game from its main menu through real input only. It
// is the frame loop's per-tick hook, like the script player: before each tick it looks at the
// running scene and the game variables (never changing them) and sends touches, the back key
// and a tilt reading to the same input sink the platform uses.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "app/bot/BattleSight.h"
#include "engine/base/Geometry.h"
#include "engine/platform/FrameLoop.h"

class Enemy;
class FireLayer;
class GameLayer;
class ScreenLayer;
class WeaponsShop;

namespace eng {
class InputSink;
class Node;
}  // namespace eng

namespace bot {

enum class Control { Tilt, Joystick };

struct BotConfig {
    Control control = Control::Joystick;  // chosen in the first battle's chooser
    int level = -1;                       // level to start at (if unlocked); -1 the next one
    int difficulty = -1;                  // set in the settings first; -1 the store's
    std::string shotDir;                  // a screenshot at every screen change; empty: none
};

// What is on screen, as far as the bot cares.
enum class Screen {
    Waiting,  // a scene change is under way
    Menu,
    DailyReward,
    Settings,
    OtherOverlay,
    Preparation,
    Shop,
    Dialog,
    LevelSelect,
    ShopSwitching,
    Chooser,
    Battle,
    Revive,
    Paused,
    Win,
    Lose,
};
const char* screenName(Screen s);

// What is on screen now, as the bot sees it.
Screen screenOnShow();
// The name of what is on screen now: screenName(screenOnShow()), with the menu's exit question
// told apart from its other overlays ("exit").
const char* screenOnShowName();
// Where the battlefield's view stands (the layer the tilt and the stick move), in a battle.
std::optional<eng::Point> battleView();

class Autoplayer {
public:
    Autoplayer(BotConfig config, eng::InputSink& input);

    // Decides and sends this tick's input; sets input.quit once level 18 has been won, or when
    // it lost the same level twice in a row (each time after one revive).
    void beforeTick(eng::TickInput& input);

private:
    void screenChanged(Screen now, unsigned long long tick);
    void takeShot();

    // Input through the sink, at design coordinates.
    void tap(const eng::Point& at, int id = 0);
    void tapNode(const eng::Node* node, int id = 0);
    void press(const eng::Point& at, int id);
    void move(const eng::Point& at, int id);
    void lift(const eng::Point& at, int id);

    // The step of the screen on show (every screen but the battle).
    void actOn(Screen now);
    void onMenu();
    void onDailyReward();
    void onSettings();
    void onOtherOverlay();
    void onPreparation();
    void onShop();
    void onDialog();
    void onLevelSelect();
    void onChooser();
    void onRevive();
    void onPaused();
    void onBattle(eng::TickInput& input);
    void onWin();
    void onLose();

    // A battle tick: its steps (onBattle runs them in order until one acts) and what they
    // share.
    struct BattleView {
        GameLayer* hud = nullptr;
        ScreenLayer* field = nullptr;
        FireLayer* scope = nullptr;
        std::vector<Enemy*> all;       // every soldier on the field
        std::optional<Target> target;  // the head being aimed at
        eng::Point tilt{0.0f, 0.0f};   // this tick's tilt reading: flat unless steering by tilt
        // A tap sent after the reading, and the ticks to wait after it.
        struct Tap {
            eng::Point at;
            int finger;
            int waitAfter;
        };
        std::optional<Tap> tapAfterTilt;
    };
    bool waitInBattle(BattleView& view);
    bool buyAmmunition(BattleView& view);
    bool buyLife(BattleView& view);
    bool zoomOnTarget(BattleView& view);
    bool waitForZoom(BattleView& view);
    bool keepOrPickTarget(BattleView& view);
    bool bringIntoReach(BattleView& view);
    bool fireWhenOn(BattleView& view);
    bool steer(BattleView& view);
    void lookFromTheWholeField(BattleView& view);

    // Battle moves.
    void liftControls(ScreenLayer* field);
    eng::Point steerByTilt(ScreenLayer* field, FireLayer* scope, const eng::Point& aim);
    void steerByJoystick(ScreenLayer* field, const eng::Point& aim);
    eng::Point openGround() const;

    // One line on stdout for the level just played (or the start), at each return to the
    // preparation screen.
    void report();

    BotConfig config_;
    eng::InputSink& input_;
    unsigned long long tick_ = 0;
    int wait_ = 0;  // ticks to let pass before the next move
    Screen screen_ = Screen::Waiting;
    unsigned long long screenSince_ = 0;
    int shots_ = 0;  // screenshots written
    bool shotDue_ = false;
    bool quit_ = false;

    bool difficultyDone_ = false;
    bool levelChosen_ = false;  // the --level choice was made (or cannot be)
    int wantedWeapon_ = 0;      // the rifle being bought or armed

    // Battle.
    Enemy* target_ = nullptr;  // compared only, never dereferenced once gone
    bool breathDown_ = false;
    bool stickDown_ = false;
    eng::Point stickAt_;

    // The level on show and what it took.
    int level_ = 0;
    int grade_ = 0;
    unsigned long long battleStart_ = 0;
    unsigned long long battleTicks_ = 0;
    int revives_ = 0;
    int levelsWon_ = 0;
    int losses_ = 0;  // battles lost in a row
    bool lost_ = false;
    bool reportDue_ = true;
    bool lastLevelWon_ = false;
    std::chrono::steady_clock::time_point started_;
};

// Resident memory of this process now and at its peak, in KiB (0 where unknown).
long residentKb();
long peakResidentKb();

}  // namespace bot
