// The shop layer itself: creation, the fixed decoration and money display, touches and the back
// key, and the switching among its three screens.
#include "armoury/WeaponsShop.h"

#include <cmath>

#include "armoury/PanelMotion.h"
#include "armoury/Wshop_BlaceColor.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Create.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Touch.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/Condition.h"
#include "game/DesignSpace.h"
#include "game/GameState.h"
#include "game/Sound.h"
#include "ui/Art.h"
#include "ui/MenuItemScale.h"
#include "ui/Scenes.h"

using ui::frameSprite;
using ui::placed;

namespace {

constexpr eng::Point kTitleAt{400.0f, 453.0f};
constexpr eng::Point kMoneyPlateAt{700.0f, 443.0f};
constexpr eng::Point kMoneyAt{670.0f, 444.0f};
constexpr float kMoneyStep = 10.0f;
constexpr eng::Point kBackAt{80.0f, 446.0f};
constexpr int kBackMenuTag = 752;
// The level page on show leaves downwards to this height.
constexpr float kLevelPageAwayY = -400.0f;
// The entry's small bounce.
constexpr float kBounceSeconds = 0.1f;
// Negative, so an arriving panel dips 20 below its resting place before it settles back at 0.
constexpr float kBounceDepth = -20.0f;

}  // namespace

WeaponsShop* WeaponsShop::create() {
    return eng::createAutoreleased<WeaponsShop>();
}

eng::Scene* WeaponsShop::scene() {
    eng::Scene* node = eng::Scene::create();
    // When create() gives no layer, the scene is returned empty rather than handed a null child.
    if (WeaponsShop* layer = create()) {
        node->addChild(layer);
    }
    return node;
}

WeaponsShop::WeaponsShop() {
    // The lists exist, empty, from construction on, so code that reads them before a level select
    // has been built finds a list and not null.
    for (auto& list : levelButtons_) {
        list = eng::Array::create();
    }
    armoury::updateConditionBars();
}

WeaponsShop::~WeaponsShop() = default;

bool WeaponsShop::init() {
    if (!Layer::init()) {
        return false;
    }
    prefetchLevelSelect();
    placed(this, frameSprite(shopAndSoOn, "shopweapon_bg1.jpg"), {0.5f, 0.5f}, kScreenCentre);
    preparationTitle_ =
        placed(this, frameSprite(shopAndSoOn, "beizhan.png"), {0.5f, 0.5f}, kTitleAt);
    placed(this, frameSprite(shopAndSoOn, "shopweaponmoney.png"), {0.5f, 0.5f}, kMoneyPlateAt);
    moneyNumReset();

    backButton_ = MenuItemScale::create(shopAndSoOn, "weaponshop_back.png", "weaponshop_back.png",
                                        this, eng::menuHandler(&WeaponsShop::menuFuncBack));
    if (backButton_ == nullptr) {
        return false;
    }
    backButton_->setPosition(kBackAt);
    eng::Menu* back = eng::Menu::create(backButton_);
    back->setPosition(0.0f, 0.0f);
    addChild(back, 0, kBackMenuTag);

    init_beizhan();
    isStartOver = false;

    // Buttons, at the menus' priority, are served before this claim-everything receiver.
    setTouchMode(eng::TouchMode::OneByOne);
    setTouchPriority(0);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    setKeypadEnabled(true);
    return true;
}

// ---- money -------------------------------------------------------------------------------

void WeaponsShop::moneyNumReset() {
    // Draws GameMoney as it stands at the moment of the call. Nothing here watches the variable,
    // so code that changes the money has to call this afterwards, as Wshop_BlaceColor::onBuy does.
    money_.drawNumber(this, GameMoney, 0.0f, "moneynum.png", 10, kMoneyAt, kMoneyStep);
}

// ---- input -------------------------------------------------------------------------------

bool WeaponsShop::onTouchBegan(eng::Touch* touch) {
    if (isLevelSelectShown()) {
        swipeStart_ = touch->location();
        swipeLast_ = swipeStart_;
        swipeDone_ = false;
    }
    return true;
}

void WeaponsShop::onTouchCancelled(eng::Touch* /*touch*/) {}

void WeaponsShop::onKeyBack() {
    onBackKey();
}

void WeaponsShop::onBackKey() {
    // The dialog needs the shop screen under it until it closes: the key closes the dialog.
    if (Wshop_BlaceColor* dialog = openDialog()) {
        dialog->onCancle(nullptr);
        return;
    }
    menuFuncBack(nullptr);
}

// Looks exactly two levels down, because the dialog sits inside a holder node that is the layer's
// child. The tree is searched afresh on each call, so no stored pointer can outlive a closed
// dialog.
Wshop_BlaceColor* WeaponsShop::openDialog() const {
    for (eng::Node* child : children()) {
        for (eng::Node* inner : child->children()) {
            if (auto* dialog = dynamic_cast<Wshop_BlaceColor*>(inner)) {
                return dialog;
            }
        }
    }
    return nullptr;
}

// ---- switching ---------------------------------------------------------------------------

void WeaponsShop::enterPanel(eng::Node* panel, float duration) {
    // A leftover move would compete with the new one for the panel's position. The entry takes the
    // given duration plus 0.2 seconds for the bounce down and up.
    panel->stopAllActions();
    panel->runAction(
        eng::Sequence::create(eng::MoveTo::create(duration, {0.0f, 0.0f}),
                              eng::MoveTo::create(kBounceSeconds, {0.0f, kBounceDepth}),
                              eng::MoveTo::create(kBounceSeconds, {0.0f, 0.0f})));
}

// First half of a switch: the panel moves out, and only then does bg2_DisVisible() build or
// restore the other screen. Callers set the screen flags beforehand, since that function has
// nothing else to tell it where to go.
void WeaponsShop::slideAway(eng::Node* panel, eng::Point to) {
    // One switch at a time: every switch, tab, page and the back key wait for this to clear.
    switching_ = true;
    // An entry may still be running here, because switching_ is cleared as soon as that entry
    // starts.
    panel->stopAllActions();
    panel->runAction(eng::Sequence::create(eng::MoveTo::create(armoury::kSlideAwaySeconds, to),
                                           eng::CallFunc::create([this] { bg2_DisVisible(); })));
}

void WeaponsShop::menuFuncShop(eng::Ref* /*sender*/) {
    if (switching_ || !isPreparationShown()) {
        return;
    }
    creatSound(Cue::Button);
    next_ = Screen::Shop;
    slideAway(preparationPanel_, armoury::kPanelAway);
}

void WeaponsShop::menuFuncStart(eng::Ref* /*sender*/) {
    if (switching_ || !isPreparationShown()) {
        return;
    }
    creatSound(Cue::Start);
    if (!armoury::armedWeaponUsable()) {
        eng::Sprite* warning = ui::fileSprite("naijiu.png");
        placed(this, warning, {0.5f, 0.5f}, kScreenCentre, 1);
        warning->runAction(eng::Sequence::create(
            eng::MoveBy::create(1.0f, {0.0f, 85.0f}), eng::DelayTime::create(1.0f),
            eng::FadeOut::create(0.5f), eng::RemoveSelf::create()));
        return;
    }
    next_ = Screen::LevelSelect;
    slideAway(preparationPanel_, armoury::kPanelAway);
}

void WeaponsShop::menuFuncBack(eng::Ref* /*sender*/) {
    if (switching_ || openDialog() != nullptr) {
        return;
    }
    if (shown_ == Screen::Preparation) {
        saveData();
        creatSound(Cue::Button);
        isExit = false;
        m_bIsGamePad = true;
        // The layer goes with its scene; nothing may switch again meanwhile.
        switching_ = true;
        eng::Director::instance()->replaceScene(menuScene());
        return;
    }
    if (shown_ == Screen::LevelSelect) {
        saveData();
        creatSound(Cue::Button);
        next_ = Screen::Preparation;
        stopSelectionTimers();
        unschedule(&WeaponsShop::xg_update_blink);
        eng::Sprite* shown = levelPage(current_bg_xuanguan);
        if (shown != nullptr) {
            slideAway(shown, {shown->position().x, kLevelPageAwayY});
        }
        return;
    }
    if (shown_ == Screen::Shop) {
        saveData();
        creatSound(Cue::Button);
        next_ = Screen::Preparation;
        setLiftNum();
        slideAway(shopPanel_, armoury::kPanelAway);
    }
}

void WeaponsShop::bg2_DisVisible() {
    // The screen that slid away goes; then the one the switch leads to is built.
    if (shown_ == Screen::Preparation) {
        preparationTitle_->setVisible(false);
        preparationPanel_->setVisible(false);
    } else if (shown_ == Screen::LevelSelect) {
        removeLevelSelect();
        preparationTitle_->setVisible(true);
        preparationPanel_->setVisible(true);
        enterPanel(preparationPanel_, armoury::kReturnEntrySeconds);
        isStartOver = false;
    } else {
        if (shopPanel_ != nullptr) {
            shopPanel_->removeFromParentAndCleanup(true);
        }
        if (shopTitle_ != nullptr) {
            shopTitle_->removeFromParentAndCleanup(true);
        }
        shopPanel_ = nullptr;
        shopTitle_ = nullptr;
        pages_.fill(nullptr);
        weaponButtons_.fill(nullptr);
        equipmentButtons_.fill(nullptr);
        page1Button_ = page2Button_ = weaponsTab_ = equipmentTab_ = nullptr;
        preparationTitle_->setVisible(true);
        preparationPanel_->setVisible(true);
        enterPanel(preparationPanel_, armoury::kReturnEntrySeconds);
        setPlay();
    }

    if (next_ == Screen::Shop) {
        init_wshop();
    } else if (next_ == Screen::LevelSelect) {
        init_start();
    }
    shown_ = next_;
    switching_ = false;
}
