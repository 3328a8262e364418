// Where the weapons shop puts things: the four item pages with their cards, buttons, badges,
// name plates and numbers, in the coordinates of the page backing "ne_bg.jpg".
#pragma once

#include "engine/base/Geometry.h"

namespace armoury {

enum class ItemKind { Weapon, Equipment };

// The four pages of the shop screen, in the order of their slots.
enum class ShopPage { Weapons1, Weapons2, Equipment1, Equipment2 };
constexpr int kShopPageCount = 4;
// Items on one page at most (page 2 of each kind holds two).
constexpr int kItemsPerPage = 4;

struct PageItem {
    ItemKind kind;
    int index;                 // weapon or equipment index, 1-6
    eng::Point card;           // card, anchor (0, 0)
    eng::Point button;         // buy or arm button, anchor (0, 0)
    float priceX;              // first price digit on the buy button, 11 apart, y 13
    eng::Point badge;          // "armed" badge when the page is built
    eng::Point armBadge;       // where arming moves the badge (the top equipment row sits higher)
    eng::Point name;           // name plate, anchor (0, 0)
    eng::Point label;          // damage / life label, anchor (0, 0)
    eng::Point number;         // damage or life rating digits start here
    eng::Point reload;         // reload glyphs start here, on the damage line (weapons only)
    const char* buyPressed;    // pressed frame of the buy button
    const char* ownedPressed;  // pressed frame of the arm button in state 1
    const char* armedPressed;  // pressed frame of the arm button in state 2
};

struct PageLayout {
    ItemKind kind;
    int count;
    PageItem items[kItemsPerPage];
};

inline constexpr const char* kBuy1 = "wshop_buy1.png";
inline constexpr const char* kArmed0 = "wshop_armed0.png";
inline constexpr const char* kArmed1 = "wshop_armed1.png";

constexpr eng::Point kNoReload{0.0f, 0.0f};

// Indexed by ShopPage.
constexpr PageLayout kPageLayouts[kShopPageCount] = {
    {ItemKind::Weapon,
     4,
     {
         {ItemKind::Weapon,
          1,
          {25, 185},
          {80, 166},
          63,
          {178, 150},
          {178, 150},
          {6, 287},
          {117, 290},
          {157, 297},
          {241, 297},
          kBuy1,
          kArmed1,
          kArmed1},
         {ItemKind::Weapon,
          2,
          {390, 195},
          {404, 166},
          63,
          {500, 150},
          {500, 150},
          {333, 287},
          {440, 290},
          {476, 297},
          {558, 297},
          kBuy1,
          kArmed1,
          kArmed0},
         {ItemKind::Weapon,
          3,
          {20, 28},
          {80, 0},
          57,
          {178, -20},
          {178, -20},
          {6, 120},
          {117, 120},
          {157, 126},
          {241, 126},
          "wshop/wshop_buy1.png",
          kArmed1,
          kArmed1},
         {ItemKind::Weapon,
          4,
          {345, 20},
          {404, 0},
          57,
          {500, -20},
          {500, -20},
          {327, 120},
          {440, 120},
          {479, 126},
          {561, 126},
          kBuy1,
          kArmed1,
          kArmed0},
     }},
    {ItemKind::Weapon,
     2,
     {
         {ItemKind::Weapon,
          5,
          {15, 190},
          {80, 166},
          50,
          {178, 150},
          {178, 150},
          {18, 287},
          {117, 290},
          {157, 297},
          {241, 297},
          kBuy1,
          kArmed1,
          kArmed0},
         {ItemKind::Weapon,
          6,
          {350, 210},
          {404, 166},
          50,
          {500, 150},
          {500, 150},
          {333, 287},
          {440, 290},
          {476, 297},
          {558, 297},
          kBuy1,
          "wshop/wshop_armed1.png",
          "wshop/wshop_armed0.png"},
     }},
    {ItemKind::Equipment,
     4,
     {
         {ItemKind::Equipment,
          1,
          {85, 190},
          {80, 166},
          65,
          {178, 150},
          {178, 159},
          {12, 287},
          {185, 297},
          {205, 297},
          kNoReload,
          kBuy1,
          kArmed1,
          kArmed1},
         {ItemKind::Equipment,
          2,
          {430, 190},
          {404, 166},
          58,
          {500, 150},
          {500, 159},
          {328, 287},
          {525, 297},
          {545, 297},
          kNoReload,
          kBuy1,
          kArmed1,
          kArmed0},
         {ItemKind::Equipment,
          3,
          {90, 18},
          {80, 0},
          57,
          {178, -20},
          {178, -20},
          {0, 120},
          {185, 130},
          {205, 130},
          kNoReload,
          kBuy1,
          kArmed1,
          kArmed0},
         {ItemKind::Equipment,
          4,
          {425, 0},
          {404, 0},
          57,
          {500, -20},
          {500, -20},
          {327, 120},
          {525, 130},
          {545, 130},
          kNoReload,
          kBuy1,
          kArmed1,
          kArmed0},
     }},
    {ItemKind::Equipment,
     2,
     {
         {ItemKind::Equipment,
          5,
          {75, 175},
          {80, 166},
          55,
          {178, 150},
          {178, 159},
          {3, 287},
          {185, 297},
          {205, 297},
          kNoReload,
          kBuy1,
          kArmed1,
          kArmed1},
         {ItemKind::Equipment,
          6,
          {420, 190},
          {404, 166},
          50,
          {500, 150},
          {500, 159},
          {328, 287},
          {525, 297},
          {545, 297},
          kNoReload,
          kBuy1,
          kArmed1,
          kArmed0},
     }},
};

constexpr const PageLayout& pageLayout(ShopPage page) {
    return kPageLayouts[static_cast<int>(page)];
}

// The page that shows an item.
constexpr ShopPage pageOf(ItemKind kind, int index) {
    if (kind == ItemKind::Weapon) {
        return index <= 4 ? ShopPage::Weapons1 : ShopPage::Weapons2;
    }
    return index <= 4 ? ShopPage::Equipment1 : ShopPage::Equipment2;
}

// Purchase codes (buyNum): 2-6 weapons SY to AWP, 7-12 equipment EP1 to EP6.
constexpr int kFirstEquipmentCode = 7;
constexpr int buyCode(ItemKind kind, int index) {
    return kind == ItemKind::Weapon ? index : index + kFirstEquipmentCode - 1;
}
constexpr bool isBuyCode(int code) {
    return code >= 2 && code <= 12;
}
constexpr ItemKind kindOfCode(int code) {
    return code < kFirstEquipmentCode ? ItemKind::Weapon : ItemKind::Equipment;
}
constexpr int indexOfCode(int code) {
    return code < kFirstEquipmentCode ? code : code - kFirstEquipmentCode + 1;
}

// Badge tags on the page node.
constexpr int kWeaponBadgeTag = 800;
constexpr int kEquipmentBadgeTag = 801;
constexpr float kBadgeScale = 0.4f;

}  // namespace armoury
