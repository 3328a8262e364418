/*
 * Builds the settings overlay, answers taps on it and writes the choices to the stored settings.
 * init stacks a dimmed backdrop, the panel picture, the marker of the current difficulty with its
 * runner and a menu of three toggles, then claims touches. A tap on another difficulty goes
 * through onTouchBegan, which has showMarker put up the new marker, takes the old one down and
 * saves the number. The toggles call onMusic, onSound and onOperationMode, which change shared
 * game variables and save them. Meanwhile a scheduled tick moves the runner up and down.
 */
#include "menus/MenuSet.h"

#include <algorithm>

#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Create.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/UserDefault.h"
#include "engine/runtime/Touch.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/MenuItemToggle.h"
#include "engine/scene/Sprite.h"
#include "game/GameState.h"
#include "game/GameVariables.h"
#include "game/Sound.h"
#include "ui/Art.h"
#include "ui/MenuOverlay.h"

using ui::uiSprite;

namespace {

// Per difficulty: 0 easy, 1 medium, 2 hard.
struct DifficultyPanel {
    const char* marker;
    eng::Point markerTopLeft;
    eng::Rect tapArea;
    float frameDelay;  // the runner's seconds per picture
};

// Indexed by the difficulty number itself, so the row order has to agree with markOf and the row
// count with kDifficulties. The tap areas cover x 118 to 248, 334 to 464 and 549 to 679, so a
// point falls in at most one of them.
constexpr DifficultyPanel kPanels[] = {
    {"set_easy.png", {97.0f, 350.0f}, {{118.0f, 206.0f}, {130.0f, 133.0f}}, 0.3f},
    {"set_mid.png", {315.0f, 350.0f}, {{334.0f, 206.0f}, {130.0f, 133.0f}}, 0.2f},
    {"set_hard.png", {533.0f, 350.0f}, {{549.0f, 206.0f}, {130.0f, 133.0f}}, 0.1f},
};
constexpr int kDifficulties = 3;

const eng::Rect kCloseArea{{750.0f, 394.0f}, {42.0f, 36.0f}};
const eng::Point kRunnerAt{83.0f, 33.0f};
constexpr float kBobSeconds = 0.05f;
constexpr float kBobStep = 4.8f;
// A climb from 33 reaches 129 after 20 ticks; the 21st gives 133.8, past 132, so the runner is put
// at 130 and turns. Going down, 20 ticks lead to 34 and the 21st is held at 33. Each way takes
// about 1.05 seconds.
constexpr float kBobTop = 132.0f;
constexpr float kBobTurnDown = 130.0f;
constexpr float kBobBottom = 33.0f;

const eng::Point kMusicAt{155.0f, 130.0f};
const eng::Point kSoundAt{375.0f, 130.0f};
const eng::Point kModeAt{600.0f, 130.0f};
// Values of operationMode, also the ones saved; 0 means that no choice has been made yet.
constexpr int kModeTilt = 1;
constexpr int kModeJoystick = 2;

// The run cycle, forever, back on the runner's first picture at the end of every round.
eng::Action* runCycle(float delay) {
    eng::Animation* animation = eng::Animation::create();
    for (const char* frame : {"set_d1.png", "set_d2.png", "set_d3.png"}) {
        animation->addSpriteFrameWithName(frame);
    }
    // One round is three pictures long: 0.9 s on easy, 0.3 s on hard.
    animation->setDelayPerUnit(delay);
    animation->setRestoreOriginalFrame(true);
    return eng::RepeatForever::create(eng::Animate::create(animation));
}

// A switch of the two pictures "on" (index 0) and "off" (index 1), top-left at `at`.
eng::MenuItemToggle* onOffToggle(eng::Ref* target, eng::MenuHandler handler, const eng::Point& at,
                                 bool on) {
    eng::MenuItemSprite* onItem = eng::MenuItemSprite::create(uiSprite("set_on.png"), nullptr);
    eng::MenuItemSprite* offItem = eng::MenuItemSprite::create(uiSprite("set_off.png"), nullptr);
    eng::MenuItemToggle* toggle = eng::MenuItemToggle::create(target, handler, onItem, offItem);
    toggle->setAnchorPoint({0.0f, 1.0f});
    toggle->setPosition(at);
    toggle->setSelectedIndex(on ? 0 : 1);
    return toggle;
}

void storeInt(const char* key, int value) {
    eng::UserDefault::instance()->setIntegerForKey(key, value);
    // Flushed right away, so the choice does not wait for some later save.
    eng::UserDefault::instance()->flush();
}

}  // namespace

MenuSet* MenuSet::create() {
    return eng::createAutoreleased<MenuSet>();
}

eng::Scene* MenuSet::scene() {
    return overlaySceneOf<MenuSet>();
}

bool MenuSet::init() {
    if (!Layer::init()) {
        return false;
    }
    addChild(overlayDim());
    if (eng::Sprite* panel = uiSprite("set_bgadadad.png")) {
        panel->setAnchorPoint({0.0f, 0.0f});
        panel->setPosition(0.0f, 0.0f);
        addChild(panel);
    }

    eng::Sprite* first = uiSprite("set_d0.png");
    if (first == nullptr) {
        return false;
    }
    // The clamp keeps a stored number from indexing outside kPanels: 5 shows the hard marker, -1
    // the easy one. GameDifficulty itself is left as it was until a panel is tapped.
    showMarker(std::clamp(GameDifficulty, 0, kDifficulties - 1), first);
    schedule(&MenuSet::update_moving, kBobSeconds);

    musicToggle = onOffToggle(this, eng::menuHandler(&MenuSet::onMusic), kMusicAt, MOUNT_MUSIC);
    soundToggle = onOffToggle(this, eng::menuHandler(&MenuSet::onSound), kSoundAt, MOUNT_SOUND);
    modeToggle = onOffToggle(this, eng::menuHandler(&MenuSet::onOperationMode), kModeAt,
                             operationMode == kModeTilt);
    eng::Menu* menu = eng::Menu::create(musicToggle, soundToggle, modeToggle);
    menu->setPosition(0.0f, 0.0f);
    addChild(menu);

    claimTouchesAt(this, kOverlayTouchPriority);
    return true;
}

// Returns the member by reference, so that callers can set or clear it as well as test it. Numbers
// other than 1 and 2 lead to easyMark.
eng::Sprite*& MenuSet::markOf(int difficulty) {
    switch (difficulty) {
        case 1:
            return midMark;
        case 2:
            return hardMark;
        default:
            return easyMark;
    }
}

void MenuSet::showMarker(int difficulty, eng::Sprite* newRunner) {
    const DifficultyPanel& panel = kPanels[difficulty];
    eng::Sprite* mark = uiSprite(panel.marker);
    if (mark == nullptr || newRunner == nullptr) {
        return;
    }
    mark->setAnchorPoint({0.0f, 1.0f});
    mark->setPosition(panel.markerTopLeft);
    addChild(mark);
    markOf(difficulty) = mark;
    runner = newRunner;
    runner->setPosition(kRunnerAt);
    // As a child of the marker the runner is placed relative to it, and goes away with it when the
    // marker is removed.
    mark->addChild(runner);
    runner->runAction(runCycle(panel.frameDelay));
}

bool MenuSet::onTouchBegan(eng::Touch* touch) {
    const eng::Point p = touch->location();
    if (kCloseArea.containsPoint(p)) {
        creatSound(Cue::Button);
        removeOverlay(this);
        m_bIsGamePad = true;
        return true;
    }
    for (int d = 0; d < kDifficulties; ++d) {
        // The panel whose marker is already up is skipped, so tapping the current choice neither
        // clicks nor saves.
        if (markOf(d) != nullptr || !kPanels[d].tapArea.containsPoint(p)) {
            continue;
        }
        creatSound(Cue::Button);
        showMarker(d, uiSprite("set_d1.png"));
        for (int other = 0; other < kDifficulties; ++other) {
            eng::Sprite*& mark = markOf(other);
            if (other != d && mark != nullptr) {
                mark->removeFromParentAndCleanup(true);
                mark = nullptr;
            }
        }
        GameDifficulty = d;
        storeInt("GameDifficulty", GameDifficulty);
        break;
    }
    return true;
}

void MenuSet::onTouchEnded(eng::Touch* /*touch*/) {}

void MenuSet::update_moving(float /*dt*/) {
    if (runner == nullptr) {
        return;
    }
    // A new runner starts at 33 even if movingUp is still false from the previous one. The step
    // then gives 28.2, which is held at 33 and turns the direction upwards, so it climbs from the
    // next tick on.
    float y = runner->position().y + (movingUp ? kBobStep : -kBobStep);
    if (y >= kBobTop) {
        y = kBobTurnDown;
        movingUp = !movingUp;
    }
    if (y <= kBobBottom) {
        y = kBobBottom;
        movingUp = !movingUp;
    }
    runner->setPosition(runner->position().x, y);
}

void MenuSet::onMusic(eng::Ref* /*sender*/) {
    creatSound(Cue::Button);
    eng::AudioEngine* audio = eng::AudioEngine::instance();
    // MOUNT_MUSIC still holds the state before the tap here: true means the music is being
    // switched off. It flips only after this branch.
    if (MOUNT_MUSIC) {
        audio->stopBackgroundMusic(true);
    } else {
        audio->playBackgroundMusic(kMenuMusic, true);
    }
    MOUNT_MUSIC = !MOUNT_MUSIC;
    storeVariable(MOUNT_MUSIC);
    eng::UserDefault::instance()->flush();
}

void MenuSet::onSound(eng::Ref* /*sender*/) {
    creatSound(Cue::Button);  // before the switch flips, so switching off still clicks
    MOUNT_SOUND = !MOUNT_SOUND;
    storeVariable(MOUNT_SOUND);
    eng::UserDefault::instance()->flush();
}

void MenuSet::onOperationMode(eng::Ref* /*sender*/) {
    creatSound(Cue::Button);
    // Not chosen yet (0) stays so: the first battle still asks.
    if (operationMode == kModeTilt) {
        operationMode = kModeJoystick;
    } else if (operationMode == kModeJoystick) {
        operationMode = kModeTilt;
    }
    storeInt("operationMode", operationMode);
}
