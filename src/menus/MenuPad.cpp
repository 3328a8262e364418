/*
 * Builds the main menu and decides which overlay may open over it. Two shared flags steer it:
 * m_bIsGamePad is true while the menu has the focus, and isExit is true while the quit question or
 * the daily reward is up. Each way of opening an overlay clears m_bIsGamePad, and the entries, the
 * start button and the back key all check it first. init sets both flags before isEveeryDone,
 * which may change them at once to open the reward.
 */
#include "menus/MenuPad.h"

#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/base/Create.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/UserDefault.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Touch.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/DailyReward.h"
#include "game/DesignSpace.h"
#include "game/GameState.h"
#include "game/GameVariables.h"
#include "game/Sound.h"
#include "menus/EveryDay.h"
#include "menus/HelpMe.h"
#include "menus/MenuAbout.h"
#include "menus/MenuExit.h"
#include "menus/MenuSet.h"
#include "ui/Art.h"
#include "ui/MenuItemScale.h"
#include "ui/MenuOverlay.h"
#include "ui/Scenes.h"

using ui::frameSprite;

namespace {

// An entry slides in from off the left edge, one after another.
struct Entry {
    // A pointer to member names the field that receives the finished sprite, so one loop in init
    // can fill all four.
    eng::Sprite* MenuPad::*sprite;
    const char* frame;
    float delay;
    eng::Point place;
};

constexpr float kEntryStartX = -96.0f;
constexpr float kEntryMoveSeconds = 0.1f;
// Settings and help slide in from the left.
const eng::Point kSlideFrom{-400.0f, 0.0f};
constexpr float kSlideSeconds = 0.3f;

const eng::Point kTitleAt{570.0f, 395.0f};
const eng::Point kStartAt{682.0f, 29.0f};

// Adds an overlay's scene node that slides in from the left.
void slideIn(eng::Node* parent, eng::Scene* node) {
    node->setPosition(kSlideFrom);
    parent->addChild(node);
    // The ease changes only the pace of the move; the node still ends at the origin after 0.3
    // seconds, where the overlay's own coordinates match the menu's.
    node->runAction(eng::EaseSineIn::create(eng::MoveTo::create(kSlideSeconds, {0.0f, 0.0f})));
}

}  // namespace

MenuPad* MenuPad::create() {
    return eng::createAutoreleased<MenuPad>();
}

// If the layer can't be built the result is an empty scene, not null; null comes back only when
// the scene itself can't be made.
eng::Scene* MenuPad::scene() {
    eng::Scene* node = eng::Scene::create();
    if (node != nullptr) {
        if (MenuPad* layer = create()) {
            node->addChild(layer);
        }
    }
    return node;
}

bool MenuPad::init() {
    if (!Layer::init()) {
        return false;
    }
    eng::AudioEngine* audio = eng::AudioEngine::instance();
    // Music that is already playing is left alone, so coming back to the menu does not restart it.
    if (MOUNT_MUSIC && !audio->isBackgroundMusicPlaying()) {
        audio->playBackgroundMusic(kMenuMusic, true);
    }
    // A menu just built has no overlay open: it has the focus, whatever screen led here.
    m_bIsGamePad = true;
    isExit = false;

    if (eng::Sprite* bg = frameSprite(Jpgs, "main_bg.jpg")) {
        bg->setPosition(kScreenCentre);
        addChild(bg);
    }
    if (eng::Sprite* title = frameSprite(frameCache_UI, "main_name.png")) {
        title->setPosition(kTitleAt);
        addChild(title);
    }

    // Each delay is 0.1 longer than the one before and a move takes 0.1, so an entry sets off as
    // the one above it arrives: settings rests at 0.2 seconds, exit at 0.5.
    static const Entry kEntries[] = {
        {&MenuPad::set_, "main_set.png", 0.1f, {730.0f, 270.0f}},
        {&MenuPad::about_, "main_about.png", 0.2f, {732.0f, 211.0f}},
        {&MenuPad::help_, "main_help.png", 0.3f, {732.0f, 159.0f}},
        {&MenuPad::exit_, "main_exit.png", 0.4f, {731.0f, 107.0f}},
    };
    for (const Entry& e : kEntries) {
        eng::Sprite* entry = frameSprite(frameCache_UI, e.frame);
        // onTouchBegan uses all four sprites without a check, so a single missing picture has to
        // fail the whole menu.
        if (entry == nullptr) {
            return false;
        }
        // Starting at its final height, the entry moves only sideways.
        entry->setPosition(kEntryStartX, e.place.y);
        addChild(entry);
        entry->runAction(eng::Sequence::create(eng::DelayTime::create(e.delay),
                                               eng::MoveTo::create(kEntryMoveSeconds, e.place)));
        this->*e.sprite = entry;
    }

    eng::MenuItemSprite* start =
        MenuItemScale::createWithNormal2(frameCache_UI, "main_start1.png", "main_start2.png", this,
                                         eng::menuHandler(&MenuPad::onGameStart));
    if (start == nullptr) {
        return false;
    }
    start->setPosition(kStartAt);
    startMenu_ = eng::Menu::create(start);
    startMenu_->setPosition(0.0f, 0.0f);
    addChild(startMenu_);

    // Runs after the flags are set above; done earlier, its closing of the focus would be
    // overwritten and the menu would react under the reward.
    isEveeryDone();

    // The entries' receiver: priority 0, below every overlay and the start button.
    setTouchMode(eng::TouchMode::OneByOne);
    setTouchPriority(0);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    // Lets the back key reach onKeyBack.
    setKeypadEnabled(true);
    return true;
}

bool MenuPad::onTouchBegan(eng::Touch* touch) {
    // An overlay open or on its way (opened by another touch of the same event, not yet
    // receiving): the entries wait.
    if (!m_bIsGamePad) {
        // Claimed all the same, so the touch goes no further.
        return true;
    }
    const eng::Point p = touch->location();
    struct Target {
        eng::Sprite* entry;
        void (MenuPad::*open)();
    };
    const Target targets[] = {
        {set_, &MenuPad::openSettings},
        {about_, &MenuPad::openAbout},
        {help_, &MenuPad::openHelp},
        {exit_, &MenuPad::openExit},
    };
    for (const Target& t : targets) {
        // The box is tested where the entry is now, so one still sliding in answers at its current
        // place, not at its final one.
        if (!t.entry->boundingBox().containsPoint(p)) {
            continue;
        }
        // One highlight serves all the entries: made once, then moved to the entry that was hit.
        if (picked_ == nullptr) {
            picked_ = frameSprite(frameCache_UI, "main_picked.png");
            if (picked_ != nullptr) {
                addChild(picked_);
            }
        }
        // Without the highlight picture the entry still opens its overlay.
        if (picked_ != nullptr) {
            picked_->setPosition(t.entry->position());
        }
        (this->*t.open)();
        // One touch opens at most one overlay, even where two boxes overlap.
        break;
    }
    return true;
}

void MenuPad::openSettings() {
    creatSound(Cue::Button);
    slideIn(this, MenuSet::scene());
    isExit = false;
    // From here the entries, the start button and the back key do nothing until the focus is given
    // back.
    m_bIsGamePad = false;
}

void MenuPad::openAbout() {
    creatSound(Cue::Button);  // the overlay clicks again as it opens
    isExit = false;
    m_bIsGamePad = false;
    addChild(MenuAbout::scene());
}

void MenuPad::openHelp() {
    isExit = false;
    m_bIsGamePad = false;
    creatSound(Cue::Button);
    slideIn(this, HelpMe::scene());
}

void MenuPad::openExit() {
    creatSound(Cue::Button);
    // Only this entry sets isExit to true; MenuExit::onCancle clears it again.
    isExit = true;
    m_bIsGamePad = false;
    addChild(MenuExit::scene());
}

void MenuPad::onGameStart(eng::Ref* /*sender*/) {
    // A press that ends after another finger opened an overlay does not leave the menu.
    if (!m_bIsGamePad) {
        return;
    }
    // Taking the focus away makes a second press, an entry touch or the back key do nothing while
    // the scene is being replaced.
    m_bIsGamePad = false;
    creatSound(Cue::Button);
    startMenu_->setEnabled(false);
    setTouchEnabled(false);
    eng::Director::instance()->replaceScene(preparationScene());
}

void MenuPad::onBackKey() {
    // Stops a second question from being stacked on an open one, and keeps the key from acting
    // under any other overlay.
    if (isExit || !m_bIsGamePad) {
        return;
    }
    isExit = true;
    m_bIsGamePad = false;
    addChild(MenuExit::scene());
}

void MenuPad::onKeyBack() {
    onBackKey();
}

// Compares the stored date of the last claim with today. Two outcomes return early and leave the
// menu with the focus; the other two fall out of the switch and open the reward.
void MenuPad::isEveeryDone() {
    eng::UserDefault* store = eng::UserDefault::instance();
    const int y = storedVariable(year);
    const int m = storedVariable(month);
    const int d = storedVariable(day);
    const eng::LocalDate today = eng::Clock::instance()->today();
    switch (rewardDay(y, m, d, today)) {
        case RewardDay::AlreadyClaimed:
            return;
        case RewardDay::ClaimedLater:
            // A claim "in the future" would block the reward until that date comes.
            year = today.year;
            month = today.month;
            day = today.day;
            for (const int* variable : {&year, &month, &day})
                storeVariable(*variable);
            store->flush();
            return;
        case RewardDay::Restart:
            // Must be stored before EveryDay::scene below, whose init reads the streak to choose
            // the slots. Continue leaves the value as it is.
            storeValue(kRewardStreak, 0);
            store->flush();
            break;
        case RewardDay::Continue:
            break;
    }
    // The reward takes the focus as the other overlays do; EveryDay::claim puts both flags back.
    m_bIsGamePad = false;
    isExit = true;
    addChild(EveryDay::scene());
}
