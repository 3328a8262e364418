#include "app/bot/Autoplayer.h"
#include "app/shell/SceneInput.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "app/bot/BattleSight.h"
#include "app/bot/Errands.h"
#include "armoury/ShopLayout.h"
#include "armoury/WeaponsShop.h"
#include "armoury/Wshop_BlaceColor.h"
#include "battle/ChooseOperationMode.h"
#include "battle/Enemy.h"
#include "battle/FireLayer.h"
#include "battle/GameLayer.h"
#include "battle/HRocker.h"
#include "battle/KillingLight.h"
#include "battle/ScreenLayer.h"
#include "engine/base/Ref.h"
#include "engine/platform/InputSink.h"
#include "engine/platform/Tilt.h"
#include "engine/render/Renderer.h"
#include "engine/resources/TextureCache.h"
#include "engine/runtime/Director.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Scene.h"
#include "game/Aim.h"
#include "game/Catalogue.h"
#include "game/DesignSpace.h"
#include "game/GameState.h"
#include "game/Global.h"
#include "game/Money.h"
#include "menus/EveryDay.h"
#include "menus/GameOver.h"
#include "menus/GameSuccess.h"
#include "menus/MenuExit.h"
#include "menus/MenuPad.h"
#include "menus/MenuSet.h"
#include "spx/SPX_Sprite.h"

namespace bot {

namespace {

constexpr size_t kScreenCount = static_cast<size_t>(Screen::Lose) + 1;

// Screen places the bot taps (design coordinates), read off the screens as a player would.
const eng::Point kMenuSettings{730.0f, 270.0f};
const eng::Point kMenuStart{682.0f, 29.0f};
const eng::Point kRewardClaim{400.0f, 90.0f};
const eng::Point kSettingsClose{771.0f, 412.0f};
const eng::Point kDifficultyPanels[3] = {{183.0f, 272.0f}, {399.0f, 272.0f}, {614.0f, 272.0f}};
const eng::Point kResultBack{542.0f, 115.0f};
const eng::Point kPauseContinue{400.0f, 280.0f};
const eng::Point kLevelArrowLeft{34.0f, 230.0f};
const eng::Point kLevelArrowRight{769.0f, 230.0f};
const eng::Point kMenuBackground{400.0f, 420.0f};

// Touch ids: one finger per control, as on a phone.
constexpr int kTapFinger = 0;
constexpr int kFireFinger = 1;
constexpr int kBreathFinger = 2;
constexpr int kStickFinger = 3;

// Ticks the bot lets a screen settle before it touches it (slides, bars, fades).
constexpr int kMenuSettle = 45;
constexpr int kOverlaySettle = 30;
constexpr int kPanelSettle = 60;
constexpr int kAfterTap = 6;
constexpr unsigned long long kReportSettle = 240;
// The zoomed view shows a soldier this far from the cross-hair without zooming out.
constexpr float kReachX = 330.0f;
constexpr float kReachY = 190.0f;
// The breath is held this close to the target, unless the gauge is nearly used up.
constexpr float kBreathRange = 45.0f;
constexpr float kBreathLeft = 120.0f;
// How far the stick is pushed from its centre.
constexpr float kStickPush = 40.0f;
// The stick moves the view a few units a frame: nearer than half of that it stays still.
constexpr float kStickStop = ScreenLayer::kJoystickSpeed / 2.0f;
// The HUD's purchases: ammunition when nearly out, a full life when low and well off.
constexpr int kRoundsLow = 3;
constexpr int kLifeMoney = 5000;  // the revive is free: a life is bought only by the rich
constexpr float kLifeLow = 0.35f;
// Revives taken in one battle before the bot gives the battle up, and battles lost in a row
// before it stops playing.
constexpr int kRevivesPerBattle = 4;
constexpr int kLossesInARow = 2;

using shell::centreOnScreen;
using shell::findNode;

// Nodes in the tree under `root`, itself included.
long nodeCount(const eng::Node* root) {
    if (root == nullptr) {
        return 0;
    }
    long n = 1;
    for (const eng::Node* child : root->children()) {
        n += nodeCount(child);
    }
    return n;
}

bool onScreen(const eng::Point& p) {
    return p.x >= 0.0f && p.x <= kDesignWidth && p.y >= 0.0f && p.y <= kDesignHeight;
}

long statusKb(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(in, line)) {
        if (line.rfind(key, 0) == 0) {
            return std::atol(line.c_str() + key.size());
        }
    }
    return 0;
}

}  // namespace

long residentKb() {
    return statusKb("VmRSS");
}
long peakResidentKb() {
    return statusKb("VmHWM");
}

const char* screenName(Screen s) {
    static constexpr const char* kNames[] = {
        "waiting", "menu",      "reward",  "settings", "overlay", "preparation", "shop", "dialog",
        "levels",  "switching", "chooser", "battle",   "revive",  "paused",      "win",  "lose",
    };
    static_assert(std::size(kNames) == kScreenCount);
    return kNames[static_cast<int>(s)];
}

Autoplayer::Autoplayer(BotConfig config, eng::InputSink& input)
    : config_(std::move(config)), input_(input), started_(std::chrono::steady_clock::now()) {
    levelChosen_ = config_.level < 1;
    difficultyDone_ = config_.difficulty < 0;
}

// ---- input ----

void Autoplayer::press(const eng::Point& at, int id) {
    shell::sendTouch(input_, &eng::InputSink::touchesBegan, id, at);
}
void Autoplayer::move(const eng::Point& at, int id) {
    shell::sendTouch(input_, &eng::InputSink::touchesMoved, id, at);
}
void Autoplayer::lift(const eng::Point& at, int id) {
    shell::sendTouch(input_, &eng::InputSink::touchesEnded, id, at);
}
void Autoplayer::tap(const eng::Point& at, int id) {
    press(at, id);
    lift(at, id);
    wait_ = kAfterTap;
}
void Autoplayer::tapNode(const eng::Node* node, int id) {
    if (node != nullptr) {
        tap(centreOnScreen(node), id);
    }
}

// ---- what is on screen ----

Screen screenOnShow() {
    eng::Director* director = eng::Director::instance();
    eng::Scene* scene = director->runningScene();
    if (scene == nullptr || director->nextScene() != nullptr) {
        return Screen::Waiting;
    }
    for (eng::Node* child : scene->children()) {
        if (dynamic_cast<GameSuccess*>(child) != nullptr) {
            return Screen::Win;
        }
        if (dynamic_cast<GameOver*>(child) != nullptr) {
            return Screen::Lose;
        }
    }
    if (GameLayer* hud = registry()->m_pGameLayer; hud != nullptr && hud->isRunning()) {
        if (hud->chooserOpen()) {
            return Screen::Chooser;
        }
        if (hud->revivePanel() != nullptr && hud->revivePanel()->isVisible()) {
            return Screen::Revive;
        }
        if (hud->pausePanel() != nullptr && hud->pausePanel()->isVisible()) {
            return Screen::Paused;
        }
        return Screen::Battle;
    }
    if (WeaponsShop* shop = registry()->m_pWeaponsShop; shop != nullptr && shop->isRunning()) {
        if (shop->openDialog() != nullptr) {
            return Screen::Dialog;
        }
        if (shop->isSwitching()) {
            return Screen::ShopSwitching;
        }
        if (shop->isShopShown()) {
            return Screen::Shop;
        }
        if (shop->isLevelSelectShown()) {
            return Screen::LevelSelect;
        }
        return Screen::Preparation;
    }
    if (MenuPad* menu = findNode<MenuPad>(scene)) {
        if (findNode<EveryDay>(menu) != nullptr) {
            return Screen::DailyReward;
        }
        if (findNode<MenuSet>(menu) != nullptr) {
            return Screen::Settings;
        }
        return m_bIsGamePad ? Screen::Menu : Screen::OtherOverlay;
    }
    return Screen::Waiting;
}

const char* screenOnShowName() {
    const Screen now = screenOnShow();
    if (now == Screen::OtherOverlay &&
        findNode<MenuExit>(eng::Director::instance()->runningScene()) != nullptr) {
        return "exit";
    }
    return screenName(now);
}

std::optional<eng::Point> battleView() {
    const ScreenLayer* field = registry()->m_pScreenLayer;
    if (field == nullptr || !field->isRunning())
        return std::nullopt;
    return field->position();
}

void Autoplayer::screenChanged(Screen now, unsigned long long tick) {
    screen_ = now;
    screenSince_ = tick;
    shotDue_ = !config_.shotDir.empty() && now != Screen::Waiting && now != Screen::ShopSwitching;
}

void Autoplayer::takeShot() {
    // Once the screen has slid in, and before the bot's first touch can replace it.
    static constexpr unsigned long long kShotAfter[] = {
        0, 40, 25, 25, 25, 40, 55, 25, 55, 0, 25, 1, 1, 1, 40, 40,
    };
    static_assert(std::size(kShotAfter) == kScreenCount);
    if (!shotDue_ || tick_ - screenSince_ < kShotAfter[static_cast<int>(screen_)]) {
        return;
    }
    shotDue_ = false;
    char name[64];
    std::snprintf(name, sizeof name, "/bot-%04d-%s.png", ++shots_, screenName(screen_));
    eng::Renderer::instance()->requestScreenshot(config_.shotDir + name);
}

// ---- the hook ----

void Autoplayer::beforeTick(eng::TickInput& input) {
    tick_ = input.tick;
    if (quit_) {
        input.quit = true;
        return;
    }
    const Screen now = screenOnShow();
    if ((now == Screen::Battle || now == Screen::Chooser) && battleStart_ == 0) {
        battleStart_ = tick_;
        level_ = currentMap;
    }
    if (now != screen_) {
        screenChanged(now, tick_);
        wait_ = std::max(wait_, 1);
    }
    takeShot();
    // The bot holds the device flat unless it steers by tilting this tick.
    eng::Point tilt{0.0f, 0.0f};
    if (now == Screen::Battle) {
        onBattle(input);
        return;
    }
    input_.acceleration(tilt.x, tilt.y, eng::faceUpGravityZ(tilt.x, tilt.y));
    input.tiltSupplied = true;
    if (wait_ > 0) {
        --wait_;
        return;
    }
    actOn(now);
}

void Autoplayer::actOn(Screen now) {
    // What the bot does on each screen, once the screen has been on show for `settle` ticks
    // (its entrance has finished); screens not listed (waiting, switching) are left alone.
    struct Step {
        Screen screen;
        int settle;
        void (Autoplayer::*act)();
    };
    static constexpr Step kSteps[] = {
        {Screen::Menu, kMenuSettle, &Autoplayer::onMenu},
        {Screen::DailyReward, kOverlaySettle, &Autoplayer::onDailyReward},
        {Screen::Settings, kOverlaySettle, &Autoplayer::onSettings},
        {Screen::OtherOverlay, kOverlaySettle, &Autoplayer::onOtherOverlay},
        {Screen::Preparation, 0, &Autoplayer::onPreparation},
        {Screen::Shop, kPanelSettle, &Autoplayer::onShop},
        {Screen::Dialog, kOverlaySettle, &Autoplayer::onDialog},
        {Screen::LevelSelect, kPanelSettle, &Autoplayer::onLevelSelect},
        {Screen::Chooser, 0, &Autoplayer::onChooser},
        {Screen::Revive, 0, &Autoplayer::onRevive},
        {Screen::Paused, 0, &Autoplayer::onPaused},
        {Screen::Win, 0, &Autoplayer::onWin},
        {Screen::Lose, 0, &Autoplayer::onLose},
    };
    const unsigned long long shown = tick_ - screenSince_;
    for (const Step& step : kSteps) {
        if (step.screen == now) {
            if (shown >= static_cast<unsigned long long>(step.settle)) {
                (this->*step.act)();
            }
            return;
        }
    }
}

void Autoplayer::onDailyReward() {
    tap(kRewardClaim);
}

void Autoplayer::onOtherOverlay() {
    input_.backKey();
    wait_ = kAfterTap;
}

void Autoplayer::onRevive() {
    breathDown_ = false;
    stickDown_ = false;
    // A player who keeps running out of time on a level gives it up and tries again.
    if (revives_ >= kRevivesPerBattle) {
        tapNode(registry()->m_pGameLayer->reviveCloseButton());
    } else {
        ++revives_;
        tapNode(registry()->m_pGameLayer->reviveButton());
    }
}

void Autoplayer::onPaused() {
    tap(kPauseContinue);
}

// ---- menus ----

void Autoplayer::onMenu() {
    if (!difficultyDone_ && GameDifficulty != config_.difficulty) {
        tap(kMenuSettings);
        return;
    }
    tap(kMenuStart);
}

void Autoplayer::onSettings() {
    const int wanted = std::clamp(config_.difficulty, 0, 2);
    if (!difficultyDone_ && GameDifficulty != wanted) {
        tap(kDifficultyPanels[wanted]);
        return;
    }
    difficultyDone_ = true;
    tap(kSettingsClose);
}

void Autoplayer::onWin() {
    if (grade_ == 0) {
        level_ = currentMap;
        grade_ = getABC;
        battleTicks_ = tick_ - battleStart_;
        ++levelsWon_;
        lastLevelWon_ = currentMap == kLevelCount;
        reportDue_ = true;
    }
    if (ActionOver) {
        tap(kResultBack);
    }
}

void Autoplayer::onLose() {
    if (!lost_) {
        lost_ = true;
        level_ = currentMap;
        battleTicks_ = tick_ - battleStart_;
        ++losses_;
        reportDue_ = true;
    }
    if (isActionOver) {
        tap(kResultBack);
    }
}

// ---- the shop layer ----

void Autoplayer::onPreparation() {
    WeaponsShop* shop = registry()->m_pWeaponsShop;
    // The condition bars fill first; the buttons take presses after that.
    if (!shop->shopButton()->isEnabled()) {
        return;
    }
    // The report waits until the screen's own animations are over.
    if (reportDue_ && tick_ - screenSince_ < kReportSettle) {
        return;
    }
    if (reportDue_) {
        report();
        reportDue_ = false;
        if (quit_) {
            return;
        }
    }
    Kit kit;
    kit.money = GameMoney;
    kit.rounds = gun_zd;
    kit.armedWeapon = Armed_weapon;
    kit.armedCondition = gun_mosun[Armed_weapon - 1];
    for (int w = 1; w <= kWeaponCount; ++w) {
        kit.weaponStates[w - 1] = *armoury::weaponInfo(w).state;
    }
    const Plan plan = nextErrand(kit);
    switch (plan.errand) {
        case Errand::RepairWeapon:
            tapNode(shop->weaponRepairButton());
            break;
        case Errand::BuyAmmunition:
            tapNode(shop->ammunitionButton());
            break;
        case Errand::BuyWeapon:
        case Errand::ArmWeapon:
            wantedWeapon_ = plan.weapon;
            tapNode(shop->shopButton());
            break;
        case Errand::GoToBattle:
            tapNode(shop->startButton());
            break;
    }
}

void Autoplayer::onShop() {
    WeaponsShop* shop = registry()->m_pWeaponsShop;
    using armoury::ItemKind;
    const int w = wantedWeapon_;
    if (w == 0 || Armed_weapon == w) {
        wantedWeapon_ = 0;
        tapNode(shop->backButton());
        return;
    }
    const armoury::ShopPage page = armoury::pageOf(ItemKind::Weapon, w);
    if (shop->page(page) == nullptr) {
        tapNode(page == armoury::ShopPage::Weapons1 ? shop->page1Button() : shop->page2Button());
        return;
    }
    // The buy button opens the purchase dialog; once owned the same button arms the rifle.
    if (*armoury::weaponInfo(w).state == 0 && GameMoney < armoury::weaponInfo(w).price) {
        wantedWeapon_ = 0;
        return;
    }
    tapNode(shop->itemButton((w - 1) % armoury::kItemsPerPage));
}

void Autoplayer::onDialog() {
    WeaponsShop* shop = registry()->m_pWeaponsShop;
    Wshop_BlaceColor* dialog = shop->openDialog();
    const int w = wantedWeapon_;
    if (w != 0 && GameMoney >= armoury::weaponInfo(w).price) {
        tapNode(dialog->confirmButton());
    } else {
        wantedWeapon_ = 0;
        tapNode(dialog->cancelButton());
    }
}

void Autoplayer::onLevelSelect() {
    WeaponsShop* shop = registry()->m_pWeaponsShop;
    if (!levelChosen_) {
        const int wanted = config_.level;
        eng::MenuItemSprite* button =
            wanted < GameLevel_Index ? shop->levelButton(wanted) : nullptr;
        if (button == nullptr) {
            levelChosen_ = true;  // not completed yet: the next level is the one to play
        } else if (currentMap == wanted && shop->miniMap() != nullptr) {
            levelChosen_ = true;
        } else {
            const eng::Point at = centreOnScreen(button);
            if (!onScreen(at)) {
                tap(at.x < 0.0f ? kLevelArrowLeft : kLevelArrowRight);
            } else {
                tap(at);
            }
            return;
        }
    }
    // The chosen level's mini-map starts the battle.
    if (shop->miniMap() != nullptr && shop->miniMap()->isVisible()) {
        level_ = currentMap;
        tapNode(shop->miniMap());
        wait_ = kPanelSettle;
    }
}

// ---- the battle ----

void Autoplayer::onChooser() {
    GameLayer* hud = registry()->m_pGameLayer;
    ChooseOperationMode* chooser = findNode<ChooseOperationMode>(hud);
    if (chooser == nullptr || tick_ - screenSince_ < kOverlaySettle) {
        return;
    }
    tapNode(config_.control == Control::Tilt ? chooser->tiltButton() : chooser->joystickButton());
}

eng::Point Autoplayer::openGround() const {
    return kMenuBackground;
}

void Autoplayer::liftControls(ScreenLayer* field) {
    if (breathDown_) {
        const KillingLight* breath = field->breathButton();
        lift(breath != nullptr ? centreOnScreen(breath) : eng::Point{85.5f, 78.0f}, kBreathFinger);
        breathDown_ = false;
    }
    if (stickDown_) {
        lift(stickAt_, kStickFinger);
        stickDown_ = false;
    }
}

eng::Point Autoplayer::steerByTilt(ScreenLayer* field, FireLayer* scope, const eng::Point& aim) {
    // The view moves by minus the velocity each frame (a third of it while the breath is
    // held); one reading sets the velocity that brings the aim point to the cross-hair.
    const eng::Point move{kCrossHair.x - aim.x, kCrossHair.y - aim.y};
    const float slow = scope->breathHeld() ? ScreenLayer::kBreathSlowdown : 1.0f;
    const float top = ScreenLayer::kMaxSpeed;
    const float wantX = std::clamp(-move.x * slow, -top, top);
    const float wantY = std::clamp(-move.y * slow, -top, top);
    const float gain = armoury::tiltGain(Armed_weapon, gun_mosun[Armed_weapon - 1]);
    const eng::Point v = field->velocity();
    const float carry = ScreenLayer::kTiltCarry;
    return {(wantX - carry * v.x) / gain, (wantY - carry * v.y) / gain};
}

void Autoplayer::steerByJoystick(ScreenLayer* field, const eng::Point& aim) {
    const HRocker* stick = field->joystick();
    if (stick == nullptr) {
        return;
    }
    // The stick moves the view 3.5 units a frame towards where it is pushed.
    eng::Point dir{aim.x - kCrossHair.x, aim.y - kCrossHair.y};
    const float d = std::hypot(dir.x, dir.y);
    if (d < kStickStop) {
        if (stickDown_) {
            lift(stickAt_, kStickFinger);
            stickDown_ = false;
        }
        return;
    }
    // Straight up reads as the knob at rest: lean a hair to the side.
    if (std::fabs(dir.x) < 1e-3f) {
        dir.x = 1e-3f;
    }
    const eng::Point c = stick->centre();
    stickAt_ = {c.x + dir.x / d * kStickPush, c.y + dir.y / d * kStickPush};
    if (stickDown_) {
        move(stickAt_, kStickFinger);
    } else {
        press(stickAt_, kStickFinger);
        stickDown_ = true;
    }
}

void Autoplayer::onBattle(eng::TickInput& input) {
    BattleView view;
    view.hud = registry()->m_pGameLayer;
    view.field = registry()->m_pScreenLayer;
    view.scope = registry()->m_pFireLayer;
    // The steps of a battle tick, in order: the first that acts ends the bot's tick. Every
    // tick sends one tilt reading (flat unless the bot steers by tilting).
    static constexpr bool (Autoplayer::*kSteps[])(BattleView&) = {
        &Autoplayer::waitInBattle,   &Autoplayer::buyAmmunition, &Autoplayer::buyLife,
        &Autoplayer::zoomOnTarget,   &Autoplayer::waitForZoom,   &Autoplayer::keepOrPickTarget,
        &Autoplayer::bringIntoReach, &Autoplayer::fireWhenOn,    &Autoplayer::steer,
    };
    for (auto step : kSteps) {
        if ((this->*step)(view))
            break;
    }
    input_.acceleration(view.tilt.x, view.tilt.y, eng::faceUpGravityZ(view.tilt.x, view.tilt.y));
    input.tiltSupplied = true;
    if (const auto& t = view.tapAfterTilt) {
        tap(t->at, t->finger);
        wait_ = t->waitAfter;
    }
}

bool Autoplayer::waitInBattle(BattleView& view) {
    if (view.field == nullptr || view.scope == nullptr || view.hud == nullptr)
        return true;
    if (wait_ > 0) {
        --wait_;
        return true;
    }
    return false;
}

bool Autoplayer::buyAmmunition(BattleView& view) {
    if (gun_zd < kRoundsLow && GameMoney >= armoury::kAmmoPackPrice &&
        view.hud->ammoButton()->isEnabled()) {
        tapNode(view.hud->ammoButton(), kTapFinger);
        wait_ = 1;
        return true;
    }
    return false;
}

bool Autoplayer::buyLife(BattleView& view) {
    if (view.hud->lifeButton()->isEnabled() && GameMoney >= kLifeMoney &&
        view.hud->playerLife() < kLifeLow * static_cast<float>(roleHp)) {
        tapNode(view.hud->lifeButton(), kTapFinger);
        wait_ = 1;
        return true;
    }
    return false;
}

bool Autoplayer::zoomOnTarget(BattleView& view) {
    view.all = allSoldiers(view.field);
    if (view.scope->isVisible())
        return false;
    breathDown_ = false;
    stickDown_ = false;
    if (const auto target = chooseTarget(view.field, view.all)) {
        target_ = target->enemy;
        view.tapAfterTilt = BattleView::Tap{target->point, kTapFinger, 2};
    }
    return true;
}

bool Autoplayer::waitForZoom(BattleView& view) {
    return !view.field->zoomSettled();
}

bool Autoplayer::keepOrPickTarget(BattleView& view) {
    // Keep the soldier being aimed at while his head stays clear, else pick again.
    if (target_ != nullptr &&
        std::find(view.all.begin(), view.all.end(), target_) != view.all.end() &&
        target_->life() > 0) {
        view.target = bestBoxOf(view.field, view.all, target_);
    }
    if (!view.target) {
        view.target = chooseTarget(view.field, view.all);
    }
    if (view.target) {
        target_ = view.target->enemy;
        return false;
    }
    target_ = nullptr;
    if (stickDown_) {
        lift(stickAt_, kStickFinger);
        stickDown_ = false;
    }
    if (!livingSoldiers(view.field).empty()) {
        // Someone alive but no head to aim at from here: look from the whole field.
        lookFromTheWholeField(view);
    }
    return true;
}

void Autoplayer::lookFromTheWholeField(BattleView& view) {
    liftControls(view.field);
    view.tapAfterTilt = BattleView::Tap{openGround(), kTapFinger, 2};
}

bool Autoplayer::bringIntoReach(BattleView& view) {
    const eng::Point aim = view.target->point;
    if (std::fabs(aim.x - kCrossHair.x) > kReachX || std::fabs(aim.y - kCrossHair.y) > kReachY) {
        lookFromTheWholeField(view);
        return true;
    }
    return false;
}

bool Autoplayer::fireWhenOn(BattleView& view) {
    // Fire when the cross-hair is on the head and the rifle is ready.
    ScreenLayer* field = view.field;
    if (aimedAt(field, view.all, view.target->enemy, view.target->box) &&
        view.scope->reloadCountdown() == 0 && gun_zd > 0 && field->fireButton() != nullptr) {
        tapNode(field->fireButton(), kFireFinger);
        wait_ = 0;
        if (breathDown_) {
            lift(centreOnScreen(field->breathButton()), kBreathFinger);
            breathDown_ = false;
        }
        return true;
    }
    return false;
}

bool Autoplayer::steer(BattleView& view) {
    ScreenLayer* field = view.field;
    const eng::Point aim = view.target->point;
    // The game's control mode decides (a saved game keeps the mode chosen before).
    if (operationMode != 1) {
        steerByJoystick(field, aim);
        return true;
    }
    const float d = std::hypot(aim.x - kCrossHair.x, aim.y - kCrossHair.y);
    if (!breathDown_ && d < kBreathRange && view.scope->breathLevel() < kBreathLeft &&
        field->breathButton() != nullptr) {
        press(centreOnScreen(field->breathButton()), kBreathFinger);
        breathDown_ = true;
    } else if (breathDown_ && !view.scope->breathHeld()) {
        // The gauge ran out: let go, and hold again once it has refilled.
        lift(centreOnScreen(field->breathButton()), kBreathFinger);
        breathDown_ = false;
    }
    view.tilt = steerByTilt(field, view.scope, aim);
    return true;
}

// ---- reporting ----

void Autoplayer::report() {
    const eng::TextureCache* textures = eng::TextureCache::instance();
    // What the screen itself holds: the live objects outside it and the cache stay put from
    // one return to the next unless something leaks.
    const long nodes = nodeCount(eng::Director::instance()->runningScene());
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    if (levelsWon_ == 0 && losses_ == 0) {
        std::printf(
            "bot start difficulty=%d mode=%s objects=%ld nodes=%ld textures=%zu texture_kb=%zu "
            "rss_kb=%ld\n",
            GameDifficulty, config_.control == Control::Tilt ? "tilt" : "joystick",
            eng::Ref::liveCount(), nodes, textures->size(), textures->bytesHeld() / 1024,
            residentKb());
    } else {
        static constexpr char kGrades[] = {'?', 'A', 'B', 'C'};
        std::printf(
            "bot level=%d difficulty=%d grade=%c ticks=%llu revives=%d objects=%ld nodes=%ld "
            "textures=%zu texture_kb=%zu rss_kb=%ld wall_s=%.2f tick=%llu money=%d rounds=%d "
            "shots=%d\n",
            level_, GameDifficulty, lost_ ? '-' : kGrades[std::clamp(grade_, 0, 3)], battleTicks_,
            revives_, eng::Ref::liveCount(), nodes, textures->size(), textures->bytesHeld() / 1024,
            residentKb(), wall, tick_, GameMoney, gun_zd, hit_zd);
    }
    const bool stuck = losses_ >= kLossesInARow;
    if (stuck) {
        std::printf("bot stuck level=%d lost=%d\n", level_, losses_);
    }
    if (lastLevelWon_ || stuck) {
        quit_ = true;
        std::printf("bot done levels=%d ticks=%llu wall_s=%.2f peak_rss_kb=%ld\n", levelsWon_,
                    tick_, wall, peakResidentKb());
    }
    std::fflush(stdout);
    if (!lost_) {
        losses_ = 0;
    }
    lost_ = false;
    grade_ = 0;
    battleStart_ = 0;
    revives_ = 0;
}

}  // namespace bot
