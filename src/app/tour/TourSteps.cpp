// The tour's route. Every screen a player reaches with a few touches is reached here the same
// way: touches at the places the screens draw their controls, the back key, tilt. The battle's
// outcomes are prepared instead: the win screens of each grade and the lose screen are put into
// a scene of their own the way the battle adds them when it ends (`currentMap` and `getABC` set
// as a won level leaves them). The revive offer is reached for real, by letting the level's time
// run out on the virtual clock.
#include <vector>

#include "app/shell/SceneInput.h"
#include "app/tour/TourStep.h"
#include "armoury/WeaponsShop.h"
#include "armoury/Wshop_BlaceColor.h"
#include "battle/ChooseOperationMode.h"
#include "battle/FireLayer.h"
#include "battle/GameLayer.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/GameState.h"
#include "game/Global.h"
#include "menus/EveryDay.h"
#include "menus/GameOver.h"
#include "menus/GameSuccess.h"
#include "menus/HelpMe.h"
#include "menus/MenuAbout.h"
#include "menus/MenuExit.h"
#include "menus/MenuPad.h"
#include "menus/MenuSet.h"

namespace tour {

namespace {

using Kind = TourStep::Kind;

// Where the menus draw their controls, in design coordinates.
constexpr eng::Point kSettingsEntry{730, 270};
constexpr eng::Point kAboutEntry{732, 211};
constexpr eng::Point kHelpEntry{732, 159};
constexpr eng::Point kStart{682, 29};
constexpr eng::Point kClaim{400, 90};
constexpr eng::Point kOverlayClose{771, 412};  // settings and help
constexpr eng::Point kAboutClose{764, 452};
constexpr eng::Point kHelpRight{709, 225};
constexpr eng::Point kModeToggle{600, 130};
// The battle: open ground to zoom in on, the left control (breath, or the joystick).
constexpr eng::Point kZoomAt{480, 200};
constexpr eng::Point kTutorialSoldier{397, 190};  // where level 1's first soldier stands
constexpr eng::Point kLeftControl{85.5f, 78.0f};
// A level-select swipe, right to left: the next page.
constexpr eng::Point kSwipeFrom{600, 240};
constexpr eng::Point kSwipeTo{380, 240};

// Slide-ins, fades and bounces are over well within these.
constexpr int kSettle = 60;
constexpr int kPanelSettle = 90;

template <class T>
T* onScreen() {
    eng::Scene* scene = eng::Director::instance()->runningScene();
    if (scene == nullptr || scene->isTransition())
        return nullptr;
    return shell::findNode<T>(scene);
}

template <class T>
bool shown() {
    return onScreen<T>() != nullptr;
}
template <class T>
bool gone() {
    return onScreen<T>() == nullptr;
}

WeaponsShop* shop() {
    return onScreen<WeaponsShop>();
}
GameLayer* hud() {
    return Singleton<Global>::instance()->m_pGameLayer;
}
FireLayer* scope() {
    return Singleton<Global>::instance()->m_pFireLayer;
}

TourStep tap(eng::Point at) {
    return {.kind = Kind::Tap, .at = at};
}
TourStep tapOn(eng::Node* (*node)(), const char* what) {
    return {.kind = Kind::TapOn, .node = node, .name = what};
}
TourStep touch(Kind kind, eng::Point at) {
    return {.kind = kind, .at = at, .touchId = 3};
}
TourStep back() {
    return {.kind = Kind::Back};
}
TourStep tilt(eng::Point g) {
    return {.kind = Kind::Tilt, .at = g};
}
TourStep wait(int ticks) {
    return {.kind = Kind::Wait, .ticks = ticks};
}
TourStep until(bool (*done)(), const char* what, int most = 600) {
    return {.kind = Kind::Until, .ticks = most, .until = done, .name = what};
}
TourStep prepare(void (*what)()) {
    return {.kind = Kind::Prepare, .prepare = what};
}
TourStep shot(const char* name) {
    return {.kind = Kind::Shot, .name = name};
}

// The result screen alone in a scene, as the battle leaves it once its layers are gone.
template <class Screen>
void showResult() {
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(Screen::create());
    eng::Director::instance()->replaceScene(scene);
}
// A cleared level 1 with the grade given, the way the battle grades it by the seconds left.
template <int grade>
void winLevelOne() {
    currentMap = 1;
    getABC = grade;
    showResult<GameSuccess>();
}
void loseLevelOne() {
    currentMap = 1;
    showResult<GameOver>();
}

// Menu -> preparation -> level select -> level 1, through the level's mini-map.
void appendLevelOneStart(std::vector<TourStep>& steps) {
    const TourStep route[] = {
        tap(kStart),
        until([] { return shop() != nullptr && shop()->shopButton()->isEnabled(); },
              "the preparation screen"),
        tapOn([]() -> eng::Node* { return shop()->startButton(); }, "start button"),
        until([] { return shop()->levelPage(1) != nullptr; }, "the level select"),
        until([] { return shop()->miniMap() != nullptr && shop()->miniMap()->opacity() == 255; },
              "the level's mini-map"),
        tapOn([]() -> eng::Node* { return shop()->miniMap(); }, "mini-map"),
        until(
            [] {
                return hud() != nullptr &&
                       !eng::Director::instance()->runningScene()->isTransition();
            },
            "the battle"),
    };
    steps.insert(steps.end(), std::begin(route), std::end(route));
}

}  // namespace

std::vector<TourStep> tourSteps() {
    std::vector<TourStep> steps = {
        // A first launch on a new day: the daily reward over the menu.
        until(shown<EveryDay>, "the daily reward"),
        wait(kSettle),
        shot("01-daily-reward"),
        tap(kClaim),
        until(gone<EveryDay>, "the daily reward to close"),
        wait(kSettle),
        shot("02-menu"),

        tap(kSettingsEntry),
        until(shown<MenuSet>, "the settings"),
        wait(kSettle),
        shot("03-settings"),
        tap(kOverlayClose),
        until(gone<MenuSet>, "the settings to close"),

        tap(kHelpEntry),
        until(shown<HelpMe>, "the help"),
        wait(kSettle),
        shot("04-help-1"),
        tap(kHelpRight),
        wait(kSettle),
        shot("05-help-2"),
        tap(kHelpRight),
        wait(kSettle),
        shot("06-help-3"),
        tap(kHelpRight),
        wait(kSettle),
        shot("07-help-4"),
        tap(kOverlayClose),
        until(gone<HelpMe>, "the help to close"),

        tap(kAboutEntry),
        until(shown<MenuAbout>, "the about screen"),
        wait(kSettle),
        shot("08-about"),
        tap(kAboutClose),
        until(gone<MenuAbout>, "the about screen to close"),

        back(),
        until(shown<MenuExit>, "the exit question"),
        wait(kSettle),
        shot("09-exit"),
        back(),  // the back key answers "no"
        until(gone<MenuExit>, "the exit question to close"),

        tap(kStart),
        until([] { return shop() != nullptr && shop()->shopButton()->isEnabled(); },
              "the preparation screen"),
        wait(kSettle),
        shot("10-preparation"),
        tapOn([]() -> eng::Node* { return shop()->shopButton(); }, "shop button"),
        until([] { return shop()->isShopShown() && !shop()->isSwitching(); }, "the shop"),
        wait(kPanelSettle),
        shot("11-shop-rifles"),
        tapOn([]() -> eng::Node* { return shop()->equipmentTab(); }, "equipment tab"),
        wait(kSettle),
        shot("12-shop-equipment"),
        tapOn([]() -> eng::Node* { return shop()->itemButton(0); }, "first equipment's button"),
        until([] { return shop()->openDialog() != nullptr; }, "the purchase dialog"),
        wait(kSettle),
        shot("13-purchase-dialog"),
        back(),  // closes the dialog only
        until([] { return shop()->openDialog() == nullptr; }, "the purchase dialog to close"),
        back(),  // the shop goes back to the preparation screen
        until([] { return shop()->isPreparationShown() && !shop()->isSwitching(); },
              "the preparation screen again"),
        wait(kPanelSettle),

        tapOn([]() -> eng::Node* { return shop()->startButton(); }, "start button"),
        until([] { return shop()->levelPage(1) != nullptr; }, "the level select"),
        // At rest: the marker has turned and its mini-map has faded in.
        until([] { return shop()->miniMap() != nullptr && shop()->miniMap()->opacity() == 255; },
              "the level's mini-map"),
        wait(kSettle),
        shot("14-level-select-1"),
        touch(Kind::Press, kSwipeFrom),
        wait(4),
        touch(Kind::Move, kSwipeTo),
        wait(2),
        touch(Kind::Release, kSwipeTo),
        wait(kSettle),
        shot("15-level-select-2"),
        touch(Kind::Press, kSwipeFrom),
        wait(4),
        touch(Kind::Move, kSwipeTo),
        wait(2),
        touch(Kind::Release, kSwipeTo),
        wait(kSettle),
        shot("16-level-select-3"),
        back(),  // back to the preparation screen, then to the menu
        until([] { return shop()->isPreparationShown() && !shop()->isSwitching(); },
              "the preparation screen again"),
        wait(kPanelSettle),
        tapOn([]() -> eng::Node* { return shop()->backButton(); }, "back button"),
        until(shown<MenuPad>, "the menu again"),
        wait(kSettle),
    };

    // The first battle: the control-mode chooser, tilt chosen, into the scope, the tutorial.
    appendLevelOneStart(steps);
    const TourStep firstBattle[] = {
        until(shown<ChooseOperationMode>, "the control-mode chooser"),
        wait(kSettle),
        tapOn([]() -> eng::Node* { return onScreen<ChooseOperationMode>()->tiltButton(); },
              "tilt button"),
        until(gone<ChooseOperationMode>, "the chooser to close"),
        wait(kSettle),
        shot("17-battle-zoomed-out"),
        tap(kTutorialSoldier),
        wait(20),
        tilt({0.02f, 0.01f}),
        wait(20),
        shot("18-battle-scope-tilt"),
        tilt({0, 0}),
        // The tilt tutorial's phone gives way to the hint at the breath button.
        until([] { return scope()->leftHint() != nullptr; }, "the breath hint"),
        wait(kSettle),
        shot("19-tutorial-hint"),
        tapOn([]() -> eng::Node* { return hud()->pauseButton(); }, "pause button"),
        until([] { return hud()->pausePanel()->isVisible(); }, "the pause panel"),
        tapOn([]() -> eng::Node* { return hud()->pauseMenu()->children().back(); }, "leave button"),
        until([] { return shop() != nullptr && shop()->shopButton()->isEnabled(); },
              "the preparation screen after the battle"),
        wait(kSettle),
        tapOn([]() -> eng::Node* { return shop()->backButton(); }, "back button"),
        until(shown<MenuPad>, "the menu again"),
        wait(kSettle),
        // The settings switch the control mode to the joystick.
        tap(kSettingsEntry),
        until(shown<MenuSet>, "the settings"),
        wait(kSettle),
        tap(kModeToggle),
        wait(10),
        tap(kOverlayClose),
        until(gone<MenuSet>, "the settings to close"),
    };
    steps.insert(steps.end(), std::begin(firstBattle), std::end(firstBattle));

    // The second battle in joystick mode: steering, pause, and the time left to run out for
    // the revive offer.
    appendLevelOneStart(steps);
    const TourStep secondBattle[] = {
        wait(kSettle),
        tap(kZoomAt),
        wait(20),
        touch(Kind::Press, kLeftControl),
        wait(2),
        touch(Kind::Move, {kLeftControl.x + 40.0f, kLeftControl.y + 10.0f}),
        wait(20),
        shot("20-battle-scope-joystick"),
        touch(Kind::Release, {kLeftControl.x + 40.0f, kLeftControl.y + 10.0f}),
        wait(kSettle),
        tapOn([]() -> eng::Node* { return hud()->pauseButton(); }, "pause button"),
        until([] { return hud()->pausePanel()->isVisible(); }, "the pause panel"),
        wait(10),
        shot("21-pause"),
        back(),  // the back key continues
        until([] { return !hud()->pausePanel()->isVisible(); }, "the battle to continue"),
        until([] { return hud()->revivePanel()->isVisible(); }, "the revive offer", 60 * 200),
        wait(kSettle),
        shot("22-revive"),
        tapOn([]() -> eng::Node* { return hud()->reviveCloseButton(); }, "revive close button"),
        until([] { return hud() == nullptr; }, "the battle to end"),

        prepare(winLevelOne<1>),
        wait(kPanelSettle * 2),
        shot("23-win-a"),
        prepare(winLevelOne<2>),
        wait(kPanelSettle * 2),
        shot("24-win-b"),
        prepare(winLevelOne<3>),
        wait(kPanelSettle * 2),
        shot("25-win-c"),
        prepare(loseLevelOne),
        wait(kPanelSettle * 2),
        shot("26-lose"),
        wait(2),
    };
    steps.insert(steps.end(), std::begin(secondBattle), std::end(secondBattle));
    return steps;
}

}  // namespace tour
