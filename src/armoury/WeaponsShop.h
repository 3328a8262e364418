// The layer the player spends the time between battles in. It hosts three screens that replace
// one another inside it: battle preparation (shown first), the weapons shop and the level
// select. The money display and the back button stay on top of all three. A screen of the game:
// it builds on src/ui and src/game and reaches the other screens only through the routes of
// ui/Scenes.h.
//
// Sections of the implementation: WeaponsShop.cpp (the layer, money, back key, switching),
// ShopScreen.cpp (tabs, pages, buying and arming), PreparationScreen.cpp (loadout, condition
// bars, repairs, ammunition), LevelSelect.cpp (pages, level buttons, selection, battle start).
#pragma once

#include <array>

#include "armoury/ShopLayout.h"
#include "engine/base/Array.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "game/Global.h"
#include "ui/DigitStrip.h"

namespace eng {
class CreateAccess;
class Menu;
class MenuItem;
class MenuItemSprite;
class Node;
class Ref;
class Scene;
class Sprite;
class Touch;
}  // namespace eng

class Wshop_BlaceColor;

class WeaponsShop : public eng::Layer {
public:
    static WeaponsShop* create();
    // A new scene holding a new layer, on its preparation screen.
    static eng::Scene* scene();
    ~WeaponsShop() override;

    bool init() override;

    // ---- input ----
    // Records the swipe start on the level select; claims every touch the buttons leave.
    bool onTouchBegan(eng::Touch* touch) override;
    // The level-select swipe.
    void onTouchMoved(eng::Touch* touch) override;
    // Ends a swipe (snapping back when short) and cancels a chosen completed level.
    void onTouchEnded(eng::Touch* touch) override;
    void onTouchCancelled(eng::Touch* touch) override;
    // The back key: cancels an open purchase dialog, otherwise does what the back button does.
    void onBackKey();
    void onKeyBack() override;

    // ---- screens and the money display ----
    void menuFuncBack(eng::Ref* sender);
    void menuFuncShop(eng::Ref* sender);
    void menuFuncStart(eng::Ref* sender);
    // Runs when a leaving panel has slid away: builds the next screen.
    void bg2_DisVisible();
    void moneyNumReset();

    // ---- weapons shop screen ----
    void init_wshop();
    void onWeapons(eng::Ref* sender);
    void onEquipment(eng::Ref* sender);
    void onPage1(eng::Ref* sender);
    void onPage2(eng::Ref* sender);
    void setWeaponsPage1();
    void setWeaponsPage2();
    void setEquipmentsPage1();
    void setEquipmentsPage2();
    // Builds (or rebuilds) the page that shows the item.
    void rebuildPageOf(armoury::ItemKind kind, int index);
    void onBuyM91(eng::Ref* sender);
    void onBuySY(eng::Ref* sender);
    void onBuyM16(eng::Ref* sender);
    void onBuyAUG(eng::Ref* sender);
    void onBuyJTLin(eng::Ref* sender);
    void onBuyAWP(eng::Ref* sender);
    void onBuyEP1(eng::Ref* sender);
    void onBuyEP2(eng::Ref* sender);
    void onBuyEP3(eng::Ref* sender);
    void onBuyEP4(eng::Ref* sender);
    void onBuyEP5(eng::Ref* sender);
    void onBuyEP6(eng::Ref* sender);
    void onArmM91(eng::Ref* sender);
    void onArmSY(eng::Ref* sender);
    void onArmM16(eng::Ref* sender);
    void onArmAUG(eng::Ref* sender);
    void onArmJTLin(eng::Ref* sender);
    void onArmAWP(eng::Ref* sender);
    void onArmEP1(eng::Ref* sender);
    void onArmEP2(eng::Ref* sender);
    void onArmEP3(eng::Ref* sender);
    void onArmEP4(eng::Ref* sender);
    void onArmEP5(eng::Ref* sender);
    void onArmEP6(eng::Ref* sender);

    // ---- battle preparation screen ----
    void init_beizhan();
    void setPlay();
    void setLiftNum();
    void menuFuncCallFunc();
    void update_FixBar(float dt);
    void onGunXF(eng::Ref* sender);
    void onEquipmentXF(eng::Ref* sender);
    void onBuyZiDan(eng::Ref* sender);

    // ---- level select ----
    void init_start();
    // Starts decoding the level select's pages, which the preparation screen leads to.
    static void prefetchLevelSelect();
    void initStart_ABCSet();
    void jujijing_StartRotate(eng::Ref* sender);
    void OnABCSelected(eng::Ref* sender);
    void xg_add1();
    void xg_add2();
    void xg_update_zhibiao(float dt);
    void update_littleMap(float dt);
    void xg_update_blink(float dt);
    void xg_onLeft(eng::Ref* sender);
    void xg_onRight(eng::Ref* sender);
    void OnPlay(eng::Ref* sender);

    // ---- what is on show ----
    // The three screens of the layer, and the battle it hands over to.
    enum class Screen { Preparation, Shop, LevelSelect, Battle };
    // The preparation screen is on show and no switch is leading away from it.
    bool isPreparationShown() const { return shown_ == Screen::Preparation; }
    // The shop is on show or a switch is bringing it (not while it is leaving).
    bool isShopShown() const { return next_ == Screen::Shop; }
    // The level select is on show, or coming, or leaving.
    bool isLevelSelectShown() const {
        return shown_ == Screen::LevelSelect || next_ == Screen::LevelSelect;
    }
    // A screen switch is under way (its panel is sliding away).
    bool isSwitching() const { return switching_; }
    // The open purchase dialog, or null.
    Wshop_BlaceColor* openDialog() const;

    eng::MenuItemSprite* backButton() const { return backButton_; }
    const eng::Array* moneyDigits() const { return money_.glyphs(); }

    eng::Sprite* preparationPanel() const { return preparationPanel_; }
    eng::MenuItemSprite* shopButton() const { return shopButton_; }
    eng::MenuItemSprite* startButton() const { return startButton_; }
    eng::MenuItemSprite* weaponRepairButton() const { return gunFixButton_; }
    eng::MenuItemSprite* equipmentRepairButton() const { return equipmentFixButton_; }
    eng::MenuItemSprite* ammunitionButton() const { return ammoButton_; }
    eng::Sprite* weaponBar() const { return weaponBar_; }
    eng::Sprite* equipmentBar() const { return equipmentBar_; }
    int weaponBarValue() const { return shownWeapon_; }
    int equipmentBarValue() const { return shownEquipment_; }
    const eng::Array* weaponReadout() const { return weaponReadout_.glyphs(); }
    const eng::Array* equipmentReadout() const { return equipmentReadout_.glyphs(); }
    const eng::Array* lifeDigits() const { return life_.glyphs(); }
    const eng::Array* ammunitionDigits() const { return ammo_.glyphs(); }

    eng::Sprite* shopPanel() const { return shopPanel_; }
    // The page node in a slot, or null when that page is not built.
    eng::Sprite* page(armoury::ShopPage page) const { return pages_[static_cast<int>(page)]; }
    // The buy or arm button of item `slot` (0-3, table order) of the page on show.
    eng::MenuItemSprite* itemButton(int slot) const;
    eng::MenuItemSprite* weaponsTab() const { return weaponsTab_; }
    eng::MenuItemSprite* equipmentTab() const { return equipmentTab_; }
    eng::MenuItemSprite* page1Button() const { return page1Button_; }
    eng::MenuItemSprite* page2Button() const { return page2Button_; }

    // Level-select page n (1-3), or null.
    eng::Sprite* levelPage(int n) const;
    eng::MenuItemSprite* marker() const { return marker_; }
    eng::MenuItemSprite* playFrame() const { return playFrame_; }
    eng::MenuItemSprite* miniMap() const { return miniMap_; }
    // The button of completed level n, or null.
    eng::MenuItemSprite* levelButton(int n) const;

protected:
    friend class eng::CreateAccess;
    WeaponsShop();

private:
    // ---- helpers shared by the screens ----
    void slideAway(eng::Node* panel, eng::Point to);
    static void enterPanel(eng::Node* panel, float duration);

    void buildPage(armoury::ShopPage page);
    // A tab button: page 1 selected and the tab's first page built in place of the one shown.
    void openTab(void (WeaponsShop::*buildFirstPage)());
    void removeShownPage();
    void selectTab(armoury::ItemKind kind);
    void selectPageButton(int n);
    void buy(armoury::ItemKind kind, int index);
    void arm(armoury::ItemKind kind, int index);
    eng::Sprite* shownPage() const;

    void drawStatistics();
    void drawAmmunition();
    void showBar(eng::Sprite* bar, int value);
    // The percentage under a condition bar; with `plainZeroAtNone`, a target of 0 reads "0".
    void drawReadout(armoury::DigitStrip& strip, int value, int target, float y,
                     bool plainZeroAtNone = false);

    void buildLevelPages();
    void movePagesTo(int page);
    void stopSelectionTimers();
    void removeSelection();
    void showAllLevelButtons();
    void showMiniMap();
    void removeLevelSelect();

    GlobalSlot<WeaponsShop> registered_{Singleton<Global>::instance()->m_pWeaponsShop, this};

    // The screen on show, the one the running switch leads to (the same when none runs; see
    // bg2_DisVisible), and whether a switch is under way.
    Screen shown_ = Screen::Preparation;
    Screen next_ = Screen::Preparation;
    bool switching_ = false;

    // Fixed decoration.
    armoury::DigitStrip money_;
    eng::MenuItemSprite* backButton_ = nullptr;

    // Preparation screen (children of the layer or the panel).
    eng::Sprite* preparationTitle_ = nullptr;
    eng::Sprite* preparationPanel_ = nullptr;
    eng::MenuItemSprite* shopButton_ = nullptr;
    eng::MenuItemSprite* startButton_ = nullptr;
    eng::MenuItemSprite* gunFixButton_ = nullptr;
    eng::MenuItemSprite* equipmentFixButton_ = nullptr;
    eng::MenuItemSprite* ammoButton_ = nullptr;
    eng::Sprite* weaponBar_ = nullptr;
    eng::Sprite* equipmentBar_ = nullptr;
    int shownWeapon_ = -1;  // values the condition bars show, growing towards up1 / up2
    int shownEquipment_ = -1;
    armoury::DigitStrip kills_;
    armoury::DigitStrip headRate_;
    armoury::DigitStrip accuracy_;
    armoury::DigitStrip ammo_;
    armoury::DigitStrip weaponReadout_;
    armoury::DigitStrip equipmentReadout_;
    armoury::DigitStrip damage_;
    armoury::DigitStrip reload_;
    armoury::DigitStrip life_;

    // Weapons shop screen.
    eng::Sprite* shopPanel_ = nullptr;
    eng::Sprite* shopTitle_ = nullptr;
    std::array<eng::Sprite*, armoury::kShopPageCount> pages_{};
    eng::MenuItemSprite* page1Button_ = nullptr;
    eng::MenuItemSprite* page2Button_ = nullptr;
    eng::MenuItemSprite* weaponsTab_ = nullptr;
    eng::MenuItemSprite* equipmentTab_ = nullptr;
    std::array<eng::MenuItemSprite*, armoury::kItemsPerPage> weaponButtons_{};
    std::array<eng::MenuItemSprite*, armoury::kItemsPerPage> equipmentButtons_{};

    // Level select.
    eng::Sprite* levelSelectTitle_ = nullptr;
    std::array<eng::Sprite*, 3> levelPages_{};
    eng::MenuItemSprite* marker_ = nullptr;
    bool markerMode_ = true;  // the marker, not a completed level, is the selection
    int blinkCount_ = 0;
    eng::MenuItemSprite* playFrame_ = nullptr;
    eng::Sprite* gradeSprite_ = nullptr;
    eng::Sprite* indicator_ = nullptr;
    int indicatorStep_ = 1;
    eng::MenuItemSprite* miniMap_ = nullptr;
    std::array<eng::RefPtr<eng::Array>, 3> levelButtons_;
    eng::Point swipeStart_;
    eng::Point swipeLast_;
    bool swipeDone_ = false;  // the page changed: the rest of this touch is ignored
};
