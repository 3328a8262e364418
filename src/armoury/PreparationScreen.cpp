// The battle preparation screen: the armed loadout with its numbers, the career statistics and
// medals, the two condition bars with their repair buttons, and the ammunition purchase.
#include <algorithm>
#include <string>

#include "armoury/PanelMotion.h"
#include "armoury/WeaponsShop.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "game/Catalogue.h"
#include "game/Condition.h"
#include "game/DesignSpace.h"
#include "game/GameState.h"
#include "game/Money.h"
#include "game/Sound.h"
#include "ui/Art.h"
#include "ui/MenuItemScale.h"

using ui::frameSprite;
using ui::placed;

namespace {

// The buttons' menu stays at the screen centre, so their places are offset from it.
constexpr eng::Point kShopAt{560.0f, 55.0f};
constexpr eng::Point kStartAt{690.0f, 55.0f};
constexpr eng::Point kGunFixAt{738.0f, 258.0f};
constexpr eng::Point kEquipmentFixAt{738.0f, 119.0f};
constexpr eng::Point kAmmoAt{240.0f, 178.0f};

// Condition bars: the bottom part of a 17 x 97 picture.
constexpr const char* kBarImage = "fixbar.png";
constexpr float kBarWidth = 17.0f;
constexpr eng::Point kWeaponBarAt{529.0f, 271.0f};
constexpr eng::Point kEquipmentBarAt{529.0f, 132.0f};
// Bars grow by kBarGrowth on each tick of this length: from 0, a target of 97 needs 33 ticks,
// about 0.66 seconds.
constexpr float kBarSeconds = 0.02f;
constexpr int kBarGrowth = 3;
// Readouts: the last digit at x 573, further digits 11 to the left, the percent sign at 584.
constexpr armoury::GlyphCells kReadoutCells{"fixnum.png", 11.0f, 12.0f};
// One step left of the percent sign, so the last digit and the sign sit side by side whatever the
// number of digits.
constexpr float kReadoutLastDigitX = 573.0f;
constexpr float kReadoutPercentX = 584.0f;
constexpr float kReadoutStep = 11.0f;
constexpr float kWeaponReadoutY = 257.0f;
constexpr float kEquipmentReadoutY = 120.0f;
// A shown value above this reads as 100.
constexpr int kReadsFull = 96;

// The scan line is not kept in a member; menuFuncCallFunc finds it by this tag.
constexpr int kScanTag = 751;
constexpr eng::Point kScanAt{301.0f, 136.0f};
// Added to the starting height, so the line travels between y 136 and y 346.
constexpr float kScanRise = 210.0f;

// Statistics, 11 apart from x 150.
constexpr float kStatX = 150.0f;
constexpr float kStatStep = 11.0f;
constexpr float kKillsY = 339.0f;
constexpr float kHeadRateY = 283.0f;
constexpr float kAccuracyY = 229.0f;
constexpr float kAmmoY = 177.0f;
// A rate whose divisor is below 1 divides by this instead and shows 0.
constexpr float kNoDivisor = -100.0f;

// One place per medal. init_beizhan caps the medal count at 5 to match, so a place must be added
// here before that cap is raised.
constexpr eng::Point kMedalPlaces[] = {{116, 67}, {183, 67}, {253, 67}, {321, 67}, {389, 67}};

// Loadout tags on the panel.
constexpr int kFigureTag = 802;
constexpr int kWeaponCardTag = 803;
constexpr int kEquipmentCardTag = 804;
constexpr int kWeaponNameTag = 805;
constexpr int kEquipmentNameTag = 806;
constexpr eng::Point kFigureAt{344.0f, 132.0f};
constexpr eng::Point kWeaponCardAt{653.0f, 340.0f};
constexpr float kWeaponCardScale = 0.8f;
constexpr eng::Point kWeaponNameAt{580.0f, 365.0f};
constexpr eng::Point kEquipmentNameAt{547.0f, 214.0f};
// Equipment cards by equipment - 1.
constexpr eng::Point kEquipmentCardAt[kEquipmentCount] = {{653, 210}, {653, 210}, {653, 210},
                                                          {660, 220}, {653, 213}, {653, 204}};
constexpr eng::Point kDamageAt{350.0f, 132.0f};
constexpr eng::Point kReloadAt{350.0f, 158.0f};
constexpr eng::Point kLifeAt{350.0f, 180.0f};
constexpr float kLoadoutStep = 11.0f;
constexpr armoury::GlyphCells kReloadCells{"shesu.png", 11.0f, 12.0f};

// Both operands are floats, so the fraction survives: 3 of 4 gives 0.75, where integer division
// would give 0. With a divisor of 0 the result is zero or slightly negative, such as 5 / -100 =
// -0.05, and there is no division by zero.
float rate(int count, int divisor) {
    const float d = divisor < 1 ? kNoDivisor : static_cast<float>(divisor);
    return static_cast<float>(count) / d;
}

}  // namespace

// Builds the whole screen on preparationPanel_. The panel has to exist before setPlay,
// drawStatistics and menuFuncCallFunc run, because all three draw on it or search it. Everything
// is a child of the panel, so one entry movement carries it all.
void WeaponsShop::init_beizhan() {
    saveData();
    preparationPanel_ = frameSprite(shopAndSoOn, "shopweapon_bg2.png");
    preparationPanel_->setAnchorPoint({0.0f, 0.0f});
    preparationPanel_->setPosition(armoury::kPanelStart);

    shopButton_ = MenuItemScale::create(shopAndSoOn, "shop.png", "shop.png", this,
                                        eng::menuHandler(&WeaponsShop::menuFuncShop));
    startButton_ = MenuItemScale::create(shopAndSoOn, "start.png", "start.png", this,
                                         eng::menuHandler(&WeaponsShop::menuFuncStart));
    gunFixButton_ = MenuItemScale::create(shopAndSoOn, "fix2.png", "fix1.png", this,
                                          eng::menuHandler(&WeaponsShop::onGunXF));
    equipmentFixButton_ = MenuItemScale::create(shopAndSoOn, "fix1.png", "fix2.png", this,
                                                eng::menuHandler(&WeaponsShop::onEquipmentXF));
    ammoButton_ = MenuItemScale::create(shopAndSoOn, "zd_buy.png", "zd_buy.png", this,
                                        eng::menuHandler(&WeaponsShop::onBuyZiDan));
    eng::Menu* menu = eng::Menu::create(shopButton_, startButton_, gunFixButton_,
                                        equipmentFixButton_, ammoButton_);
    const std::pair<eng::MenuItemSprite*, eng::Point> places[] = {
        {shopButton_, kShopAt},
        {startButton_, kStartAt},
        {gunFixButton_, kGunFixAt},
        {equipmentFixButton_, kEquipmentFixAt},
        {ammoButton_, kAmmoAt}};
    for (const auto& [button, at] : places) {
        // A button that could not be created is skipped here; the later steps test shopButton_ and
        // startButton_ for null again for the same reason.
        if (button != nullptr) {
            button->setPosition(at - kScreenCentre);
        }
    }
    preparationPanel_->addChild(menu);

    weaponBar_ = placed(preparationPanel_, ui::fileSprite(kBarImage), {0.5f, 0.0f}, kWeaponBarAt);
    equipmentBar_ =
        placed(preparationPanel_, ui::fileSprite(kBarImage), {0.5f, 0.0f}, kEquipmentBarAt);
    // Both bars start with no height. Their first real cut comes from the first tick of
    // update_FixBar.
    showBar(weaponBar_, 0);
    showBar(equipmentBar_, 0);

    // Has to precede the comparison below, since it ends by calling updateConditionBars for the
    // newly drawn loadout.
    setPlay();
    // One unfinished bar is enough to hold both buttons. If neither gauge is below its target,
    // they stay enabled from the start.
    if ((shownWeapon_ < up1 || shownEquipment_ < up2) && shopButton_ != nullptr &&
        startButton_ != nullptr) {
        // The bar timer lets the player on once both bars have filled.
        shopButton_->setEnabled(false);
        startButton_->setEnabled(false);
    }

    eng::Sprite* scan =
        placed(preparationPanel_, frameSprite(shopAndSoOn, "scanning.png"), {0.0f, 0.0f}, kScanAt);
    scan->setTag(kScanTag);

    drawStatistics();
    addChild(preparationPanel_);
    enterPanel(preparationPanel_, armoury::kFirstEntrySeconds);
    // Comes after the scan line was added with its tag; called earlier, it would find no line to
    // animate and would start only the bar timer.
    menuFuncCallFunc();

    // A count of 3 shows medal_1 to medal_3 at the first three places; zero or a negative count
    // shows none. The medals are added after the entry has begun, but as children of the panel
    // they move with it.
    const int medals = std::min(5, CJ_xunzhang);
    for (int k = 1; k <= medals; ++k) {
        const std::string frame = "medal_" + std::to_string(k) + ".png";
        placed(preparationPanel_, frameSprite(shopAndSoOn, frame.c_str()), {0.5f, 0.5f},
               kMedalPlaces[k - 1]);
    }
}

// The two rates pass -1 as the whole number and carry their value in the float argument, while the
// plain counts do the reverse and pass 0.0 there. The head rate is head_npc over dead_npc, and
// accuracy is dead_npc over hit_zd.
void WeaponsShop::drawStatistics() {
    kills_.drawNumber(preparationPanel_, dead_npc, 0.0f, "shadinum.png", 12, {kStatX, kKillsY},
                      kStatStep);
    headRate_.drawNumber(preparationPanel_, -1, rate(head_npc, dead_npc), "shadinum.png", 12,
                         {kStatX, kHeadRateY}, kStatStep);
    accuracy_.drawNumber(preparationPanel_, -1, rate(dead_npc, hit_zd), "shadinum.png", 12,
                         {kStatX, kAccuracyY}, kStatStep);
    drawAmmunition();
}

// Separate from the other statistics so that onBuyZiDan can refresh this one number after a
// purchase.
void WeaponsShop::drawAmmunition() {
    ammo_.drawNumber(preparationPanel_, gun_zd, 0.0f, "shadinum.png", 12, {kStatX, kAmmoY},
                     kStatStep);
}

// Redraws the loadout from Armed_weapon and Armed_equipment. It can be called again on the same
// panel, because it first takes away what an earlier call drew.
void WeaponsShop::setPlay() {
    for (int tag :
         {kFigureTag, kWeaponCardTag, kWeaponNameTag, kEquipmentCardTag, kEquipmentNameTag}) {
        // getChildByTag gives one node at a time, so the search repeats until the tag is gone. The
        // loop ends because each pass detaches the node it found.
        while (eng::Node* old = preparationPanel_->getChildByTag(tag)) {
            old->removeFromParentAndCleanup(true);
        }
    }
    damage_.clear();
    reload_.clear();

    const armoury::WeaponInfo& weapon = armoury::weaponInfo(Armed_weapon);
    placed(preparationPanel_, frameSprite(shopAndSoOn, weapon.figureFrame), {0.0f, 0.0f}, kFigureAt)
        ->setTag(kFigureTag);
    eng::Sprite* card = placed(preparationPanel_, frameSprite(shopAndSoOn, weapon.cardFrame),
                               {0.5f, 1.0f}, kWeaponCardAt);
    card->setScale(kWeaponCardScale);
    card->setTag(kWeaponCardTag);
    placed(preparationPanel_, frameSprite(shopAndSoOn, weapon.nameFrame), {0.5f, 1.0f},
           kWeaponNameAt)
        ->setTag(kWeaponNameTag);
    damage_.drawNumber(preparationPanel_, weapon.bodyDamage, 0.0f, "shanghainum.png", 10, kDamageAt,
                       kLoadoutStep);
    reload_.drawText(preparationPanel_, weapon.reloadText, kReloadCells, kReloadAt, kLoadoutStep);

    // Equipment may be absent, and then its name and card stay empty after the removal above. The
    // check also protects the table lookup below: an index of 0 would read before the start of
    // kEquipmentCardAt.
    if (armoury::isEquipmentIndex(Armed_equipment)) {
        const armoury::EquipmentInfo& item = armoury::equipmentInfo(Armed_equipment);
        placed(preparationPanel_, frameSprite(shopAndSoOn, item.nameFrame), {0.0f, 0.5f},
               kEquipmentNameAt)
            ->setTag(kEquipmentNameTag);
        placed(preparationPanel_, frameSprite(shopAndSoOn, item.cardFrame), {0.5f, 1.0f},
               kEquipmentCardAt[Armed_equipment - 1])
            ->setTag(kEquipmentCardTag);
    }
    setLiftNum();
    armoury::updateConditionBars();
}

// updateRoleHp runs first so that the number drawn is the current roleHp and not the one from
// before a change of equipment or a repair.
void WeaponsShop::setLiftNum() {
    armoury::updateRoleHp();
    life_.drawNumber(preparationPanel_, roleHp, 0.0f, "fixnum.png", 11, kLifeAt, kLoadoutStep);
}

// Starts the two things that keep running on this screen: the scan line's endless movement and the
// bar timer.
void WeaponsShop::menuFuncCallFunc() {
    if (eng::Node* scan = preparationPanel_->getChildByTag(kScanTag)) {
        const eng::Point from = scan->position();
        // The first move of each round leads back to the starting point. In the very first round
        // the line is already there, so it rests for a second before it rises.
        scan->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::MoveTo::create(1.0f, from),
                                  eng::MoveTo::create(1.0f, {from.x, from.y + kScanRise}))));
    }
    schedule(&WeaponsShop::update_FixBar, kBarSeconds);
}

// Cuts the lowest v rows out of the picture. With a length of 97, a value of 30 takes the rows
// from 67 down, 30 high. The sprite is anchored at its bottom edge, so the bar grows upwards from
// a fixed foot.
void WeaponsShop::showBar(eng::Sprite* bar, int value) {
    // A gauge may pass its target by 2 for one tick; the cut stays inside the picture.
    const float v = static_cast<float>(std::clamp(value, 0, armoury::kConditionBarLength));
    bar->setTextureRect({0.0f, static_cast<float>(armoury::kConditionBarLength) - v, kBarWidth, v});
}

void WeaponsShop::drawReadout(armoury::DigitStrip& strip, int value, int target, float y,
                              bool plainZeroAtNone) {
    // The lone 0 takes the percent sign's place and has no sign after it. Without plainZeroAtNone
    // a target of 0 goes through the code below and reads 0%.
    if (target == 0 && plainZeroAtNone) {
        strip.drawText(preparationPanel_, "0", kReadoutCells, {kReadoutPercentX, y}, kReadoutStep);
        return;
    }
    const std::string digits = std::to_string(value > kReadsFull ? 100 : std::max(value, 0));
    // Moves the start left by one step for each digit beyond the first: 7 starts at 573, 42 at 562
    // and 100 at 551. The percent sign then lands at 584 in each case.
    const float first = kReadoutLastDigitX - kReadoutStep * static_cast<float>(digits.size() - 1);
    strip.drawText(preparationPanel_, digits + "%", kReadoutCells, {first, y}, kReadoutStep);
}

// Moves each gauge one step towards its target and redraws it. The timer goes on after the bars
// have filled, so a repair only has to raise up1 or up2 and the bar climbs from where it stands.
void WeaponsShop::update_FixBar(float /*dt*/) {
    // Tested before the step, so the buttons come on one tick after the slower gauge has reached
    // its target.
    if (shownWeapon_ >= up1 && shownEquipment_ >= up2) {
        shownWeapon_ = up1;
        shownEquipment_ = up2;
        if (shopButton_ != nullptr && startButton_ != nullptr) {
            shopButton_->setEnabled(true);
            startButton_->setEnabled(true);
        }
    }
    // Steps of 3 can overshoot: with a target of 97 the gauge goes 96, 99, then back to 97. A
    // gauge above a lowered target drops to it at once.
    shownWeapon_ = shownWeapon_ < up1 ? shownWeapon_ + kBarGrowth : up1;
    shownEquipment_ = shownEquipment_ < up2 ? shownEquipment_ + kBarGrowth : up2;
    showBar(weaponBar_, shownWeapon_);
    showBar(equipmentBar_, shownEquipment_);
    // Skipped during an overshoot, so the old figure stays for that tick. For a target of 97 the
    // readout goes from 96% to 100%.
    if (shownWeapon_ <= up1) {
        drawReadout(weaponReadout_, shownWeapon_, up1, kWeaponReadoutY);
    }
    if (shownEquipment_ <= up2) {
        // No equipment armed reads a plain 0.
        drawReadout(equipmentReadout_, shownEquipment_, up2, kEquipmentReadoutY, true);
    }
}

// The click sounds even when the repair is refused. Any result other than Repaired leaves bar,
// money display and store untouched.
void WeaponsShop::onGunXF(eng::Ref* /*sender*/) {
    creatSound(Cue::Button);
    if (armoury::repairArmedWeapon() != armoury::RepairResult::Repaired) {
        return;
    }
    // Only the target changes; shownWeapon_ keeps its value, so update_FixBar animates the rise.
    up1 = armoury::kConditionBarLength;
    moneyNumReset();
    // Condition and money reach the store together, at once.
    saveData();
}

void WeaponsShop::onEquipmentXF(eng::Ref* /*sender*/) {
    creatSound(Cue::Button);
    if (armoury::repairArmedEquipment() != armoury::RepairResult::Repaired) {
        return;
    }
    up2 = armoury::kConditionBarLength;
    moneyNumReset();
    // Unlike a weapon repair, this one also recomputes and redraws the life number.
    setLiftNum();
    saveData();
}

// Redraws only the ammunition count and the money, and only after a successful purchase; a refused
// one ends after the sound.
void WeaponsShop::onBuyZiDan(eng::Ref* /*sender*/) {
    creatSound(Cue::BuyAmmo);
    if (!armoury::buyAmmunitionPack()) {
        return;
    }
    drawAmmunition();
    moneyNumReset();
    saveData();
}
