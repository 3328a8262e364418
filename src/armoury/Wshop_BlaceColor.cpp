#include "armoury/Wshop_BlaceColor.h"

#include "armoury/ShopLayout.h"
#include "armoury/WeaponsShop.h"
#include "engine/base/Create.h"
#include "engine/runtime/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/Catalogue.h"
#include "game/DesignSpace.h"
#include "game/GameState.h"
#include "game/Global.h"
#include "game/Ownership.h"
#include "game/Sound.h"
#include "ui/Art.h"
#include "ui/MenuItemScale.h"
#include "ui/MenuOverlay.h"

namespace {

constexpr eng::Color4B kDim{0, 0, 0, 100};
constexpr eng::Point kConfirmAt{426.0f, 180.0f};
constexpr eng::Point kCancelAt{236.0f, 180.0f};
// The name plate is centred in a slot 100 wide from x 145 of the background, bottom at y 93.
constexpr int kPlateSlotX = 145;
constexpr int kPlateSlotWidth = 100;
constexpr float kPlateY = 93.0f;

// Returns null for a code that is not a buy code, before the code is turned into a table index.
const char* namePlateOf(int code) {
    if (!armoury::isBuyCode(code)) {
        return nullptr;
    }
    const int index = armoury::indexOfCode(code);
    return armoury::kindOfCode(code) == armoury::ItemKind::Weapon
               ? armoury::weaponInfo(index).nameFrame
               : armoury::equipmentInfo(index).nameFrame;
}

}  // namespace

Wshop_BlaceColor* Wshop_BlaceColor::create() {
    return eng::createAutoreleased<Wshop_BlaceColor>();
}

eng::Scene* Wshop_BlaceColor::scene() {
    return overlaySceneOf<Wshop_BlaceColor>();
}

bool Wshop_BlaceColor::init() {
    if (!Layer::init()) {
        return false;
    }
    const eng::Size win = eng::Director::instance()->winSize();
    addChild(eng::LayerColor::create(kDim, win.width, win.height));
    background_ =
        ui::placed(this, ui::frameSprite(shopAndSoOn, "p_log_bg.png"), {0.5f, 0.5f}, kScreenCentre);

    confirm_ = MenuItemScale::create(shopAndSoOn, "besure.png", "besure.png", this,
                                     eng::menuHandler(&Wshop_BlaceColor::onBuy));
    cancel_ = MenuItemScale::create(shopAndSoOn, "p_cancle.png", "p_cancle.png", this,
                                    eng::menuHandler(&Wshop_BlaceColor::onCancle));
    if (confirm_ == nullptr || cancel_ == nullptr) {
        return false;
    }
    confirm_->setAnchorPoint({0.0f, 0.5f});
    confirm_->setPosition(kConfirmAt);
    cancel_->setAnchorPoint({0.0f, 0.5f});
    cancel_->setPosition(kCancelAt);
    eng::Menu* menu = eng::Menu::create(confirm_, cancel_);
    menu->setPosition(0.0f, 0.0f);
    addChild(menu);

    if (const char* plateFrame = namePlateOf(buyNum)) {
        plate_ = ui::frameSprite(shopAndSoOn, plateFrame);
        const int w = static_cast<int>(plate_->contentSize().width);
        const float x = static_cast<float>(kPlateSlotX + (kPlateSlotWidth - w) / 2);
        ui::placed(background_, plate_, {0.0f, 0.0f}, {x, kPlateY});
    }

    // Registered on entering, before its own menu, which is therefore asked first.
    claimTouchesAt(this, eng::Menu::kMenuTouchPriority);
    return true;
}

bool Wshop_BlaceColor::onTouchBegan(eng::Touch* /*touch*/) {
    // Claims each touch its own buttons leave, so the shop's controls underneath cannot be used
    // while the dialog is open.
    return true;
}

void Wshop_BlaceColor::onBuy(eng::Ref* /*sender*/) {
    creatSound(Cue::Button);
    if (armoury::isBuyCode(buyNum)) {
        const armoury::ItemKind kind = armoury::kindOfCode(buyNum);
        const int index = armoury::indexOfCode(buyNum);
        // Refused for an item owned meanwhile, so a stale choice never charges twice.
        const bool bought = kind == armoury::ItemKind::Weapon ? armoury::buyWeapon(index)
                                                              : armoury::buyEquipment(index);
        if (bought) {
            // Money and item reach the store together, at once.
            saveData();
            if (WeaponsShop* shop = Singleton<Global>::instance()->m_pWeaponsShop) {
                shop->moneyNumReset();
                shop->rebuildPageOf(kind, index);
            }
        }
    }
    exitScene();
}

void Wshop_BlaceColor::onCancle(eng::Ref* /*sender*/) {
    creatSound(Cue::Button);
    exitScene();
}

void Wshop_BlaceColor::exitScene() {
    // The members are cleared first because removal may destroy this dialog; nothing may touch it
    // after removeOverlay().
    confirm_ = cancel_ = nullptr;
    plate_ = background_ = nullptr;
    // The holder node of scene() goes too, so the shop keeps no empty node per purchase.
    removeOverlay(this);
}
