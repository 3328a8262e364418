// The level select: three sliding pages of six levels, the graded buttons of completed levels,
// the marker on the next level, the selection animation that ends on a mini-map, and the start
// of the battle.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "armoury/PanelMotion.h"
#include "armoury/WeaponsShop.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/GameState.h"
#include "game/Sound.h"
#include "ui/Art.h"
#include "ui/MenuItemScale.h"
#include "ui/Scenes.h"

using ui::frameSprite;
using ui::placed;

namespace {

constexpr int kPageCount = 3;
// Level n belongs to page (n - 1) / 6 + 1, so three pages hold levels 1 to 18. The per-page arrays
// here are indexed by page - 1.
constexpr int kLevelsPerPage = 6;
// Distance between neighbouring pages. Page n rests at (n - current page) * 800, so the current
// page is at x 0 and its neighbours are at -800 and 800.
constexpr float kPageWidth = 800.0f;
constexpr eng::Point kTitleAt{400.0f, 453.0f};
constexpr const char* kPageImages[kPageCount] = {"xg_bg1.png", "xg_bg2.png", "xg_bg3.png"};

// Arrows: menu tag, left arrow tag (0: none), right arrow tag (0: none), by page - 1.
struct ArrowTags {
    int menu;
    int left;
    int right;
};
constexpr ArrowTags kArrowTags[kPageCount] = {{1110, 0, 1112}, {2220, 2221, 2222}, {3330, 3331, 0}};
constexpr eng::Point kRightArrowAt{769.0f, 230.0f};
constexpr eng::Point kLeftArrowAt{34.0f, 230.0f};
// Above the marker's menu: a mini-map beside the right arrow leaves the arrow in view.
constexpr int kArrowsZ = 1;

// Level places on their page as given (x, y); the button stands at (x, 426 - y).
constexpr eng::Point kLevelPlaces[kLevelCount] = {
    {136.5f, 297}, {311.5f, 247}, {428.5f, 230}, {472.5f, 176}, {566.5f, 221}, {640.5f, 191},
    {166.5f, 302}, {249.5f, 212}, {350.5f, 337}, {369.5f, 155}, {496.5f, 244}, {617.5f, 292},
    {166.5f, 302}, {249.5f, 212}, {350.5f, 337}, {369.5f, 155}, {496.5f, 244}, {617.5f, 292},
};
// Turns the table's downward y into the scene's upward y: level 1 is listed at 297 and stands at
// 426 - 297 = 129.
constexpr float kPlaceTop = 426.0f;

constexpr const char* kGradeFrames[] = {"xg_a.png", "xg_b.png", "xg_c.png"};
// A completed level's button carries the tag 5000 + level. OnABCSelected subtracts the base again
// to learn which level was pressed, so both sides must use the same base.
constexpr int kLevelTagBase = 5000;
constexpr float kLabelSize = 21.0f;
constexpr eng::Point kLabelAt{31.0f, -5.0f};

// Selection pieces and their tags on the marker.
constexpr int kRectTag = 666;
constexpr int kIndicatorTag = 667;
constexpr int kMiniMapMenuTag = 668;
constexpr int kMiniMapTag = 669;
// Pieces on the marker are placed in its own coordinates while it rests turned by 180 degrees. A
// negative offset such as the mini-map's (-90, -20) therefore shows to the right of the marker and
// above it, and each piece is turned by -180 to stand upright.
constexpr eng::Point kRectOnMarker{49.0f, 52.0f};
constexpr float kRectScale = 1.1f;
constexpr eng::Point kIndicatorOnMarker{40.0f, 30.0f};
constexpr eng::Point kIndicatorOnFrame{35.0f, 50.0f};
constexpr eng::Point kMiniMapOnMarker{-90.0f, -20.0f};
constexpr eng::Point kMiniMapOnFrame{160.0f, 100.0f};
constexpr eng::Point kGradeOnFrame{90.0f, 150.0f};
constexpr int kMiniMapZ = -2;
// The indicator bar is uncovered in strips of this width: one step shows 12.6 of the picture and
// five steps show 63.
constexpr float kStepWidth = 12.6f;
constexpr float kIndicatorHeight = 24.0f;
constexpr int kIndicatorSteps = 5;
constexpr float kIndicatorSeconds = 0.05f;
constexpr float kFadeSeconds = 0.05f;
// Opacity added on each 0.05 s tick. Nine ticks take the mini-map from 0 to 255, the last one
// clamped, so the fade lasts about 0.45 s.
constexpr int kFadeStep = 30;
constexpr float kBlinkDelay = 0.15f;
constexpr float kBlinkSeconds = 0.1f;
constexpr unsigned kBlinkCalls = 6;
constexpr float kSwipeDistance = 150.0f;
constexpr float kPageMoveSeconds = 0.1f;

// Page numbers start at 1: level 6 gives 5 / 6 + 1 = 1 and level 7 gives 6 / 6 + 1 = 2.
int pageOfLevel(int level) {
    return (level - 1) / kLevelsPerPage + 1;
}

// Indexes the table without a check, so the level must lie between 1 and kLevelCount.
eng::Point levelPlace(int level) {
    const eng::Point p = kLevelPlaces[level - 1];
    return {p.x, kPlaceTop - p.y};
}

// Picks the picture for a completed level's stored grade: 1 is a, 2 is b, 3 is c. A value outside
// 1 to 3 falls back to the first picture, which keeps the index inside kGradeFrames.
const char* gradeFrame(int level) {
    const int grade = abc[level - 1];
    return kGradeFrames[grade >= 1 && grade <= 3 ? grade - 1 : 0];
}

}  // namespace

// Pages count from 1. The result is null for a number out of range, and also for a valid page once
// removeLevelSelect has cleared its entry, so callers have to test it.
eng::Sprite* WeaponsShop::levelPage(int n) const {
    return n >= 1 && n <= kPageCount ? levelPages_[static_cast<std::size_t>(n - 1)] : nullptr;
}

// Finds a completed level's button by its tag in the list of its page. The next level to play is
// shown by the marker, which is in none of these lists, so it gives null here, as do the levels
// after it.
eng::MenuItemSprite* WeaponsShop::levelButton(int n) const {
    if (n < 1 || n > kLevelCount) {
        return nullptr;
    }
    for (eng::Ref* r : *levelButtons_[static_cast<std::size_t>(pageOfLevel(n) - 1)]) {
        auto* button = static_cast<eng::MenuItemSprite*>(r);
        if (button->tag() == kLevelTagBase + n) {
            return button;
        }
    }
    return nullptr;
}

// ---- building ------------------------------------------------------------------------------

void WeaponsShop::prefetchLevelSelect() {
    prefetchPictures({std::begin(kPageImages), std::end(kPageImages)});
}

// Builds the screen in a fixed order: the pages first, then the marker, then initStart_ABCSet,
// which hangs the buttons and the marker on those pages. The selection pointers are cleared
// beforehand because the later steps read null as "not there yet".
void WeaponsShop::init_start() {
    creatSound(Cue::Start);
    currentMap = GameLevel_Index;
    prefetchPictures({battlefieldPicture(currentMap)});  // the battle Play starts
    playFrame_ = nullptr;
    miniMap_ = nullptr;
    gradeSprite_ = nullptr;
    indicator_ = nullptr;
    // The animation steps are shared by two hosts. True means they work on the marker for the next
    // level, false means they work on the play frame over a completed level.
    markerMode_ = true;

    levelSelectTitle_ = placed(this, frameSprite(shopAndSoOn, "xg_gk.png"), {0.5f, 0.5f}, kTitleAt);
    buildLevelPages();

    marker_ = MenuItemScale::createWithSelectGray(
        shopAndSoOn, "xg_unlock0.png", this, eng::menuHandler(&WeaponsShop::jujijing_StartRotate));
    // The marker ignores presses until its opening animation reaches xg_add2, or until a completed
    // level is chosen, whichever comes first.
    marker_->setEnabled(false);
    blinkCount_ = 0;
    schedule(&WeaponsShop::xg_update_blink, kBlinkSeconds, kBlinkCalls - 1, kBlinkDelay);
    // Starts the opening chain: after a second the marker turns to 180 degrees, xg_add1 spins it
    // once, xg_add2 starts the bar, and the full bar brings the mini-map.
    marker_->runAction(eng::Sequence::create(eng::DelayTime::create(1.0f),
                                             eng::RotateTo::create(0.08f, 180.0f),
                                             eng::CallFunc::create([this] { xg_add1(); })));
    initStart_ABCSet();
    // From here on onTouchMoved may drag the pages.
    isStartOver = true;
    isABCTouched = false;
}

void WeaponsShop::buildLevelPages() {
    // Opens on the page holding the next level: level 6 shows page 1, level 7 page 2, level 13
    // page 3.
    const int shown = GameLevel_Index <= 6 ? 1 : GameLevel_Index <= 12 ? 2 : 3;
    current_bg_xuanguan = shown;
    for (int n = 1; n <= kPageCount; ++n) {
        eng::Sprite* page = ui::fileSprite(kPageImages[n - 1]);
        page->setAnchorPoint({0.0f, 0.0f});
        placed(page, frameSprite(shopAndSoOn, "xg_bg.png"), {0.0f, 0.0f}, {0.0f, 0.0f});

        const ArrowTags& tags = kArrowTags[n - 1];
        eng::Menu* arrows = eng::Menu::create();
        arrows->setPosition(0.0f, 0.0f);
        if (tags.right != 0) {
            eng::MenuItemSprite* right =
                MenuItemScale::create(shopAndSoOn, "xg_go.png", "xg_go.png", this,
                                      eng::menuHandler(&WeaponsShop::xg_onRight));
            right->setPosition(kRightArrowAt);
            arrows->addChild(right, 0, tags.right);
        }
        if (tags.left != 0) {
            eng::MenuItemSprite* left =
                MenuItemScale::createWithSpriteFlipX(shopAndSoOn, "xg_go.png", "xg_go.png", this,
                                                     eng::menuHandler(&WeaponsShop::xg_onLeft));
            left->setPosition(kLeftArrowAt);
            arrows->addChild(left, 0, tags.left);
        }
        page->addChild(arrows, kArrowsZ, tags.menu);

        // The current page enters with the panel motion, while the others wait at their sideways
        // places. With page 2 shown, page 1 waits at -800 and page 3 at 800.
        if (n == shown) {
            page->setPosition(armoury::kPanelStart);
            enterPanel(page, armoury::kFirstEntrySeconds);
        } else {
            page->setPosition(static_cast<float>(n - shown) * kPageWidth, 0.0f);
        }
        addChild(page);
        levelPages_[static_cast<std::size_t>(n - 1)] = page;
    }
}

// Fills the pages with one graded button for each level below GameLevel_Index and puts the marker
// on GameLevel_Index itself. At 8 that makes buttons for levels 1 to 7 and a marker on level 8; at
// 1 there are no buttons. The pages and marker_ must exist already, and GameLevel_Index must be a
// valid level because levelPlace does not check it.
void WeaponsShop::initStart_ABCSet() {
    // Buttons from an earlier call leave the scene before their list is emptied, since the list is
    // what finds them.
    for (auto& list : levelButtons_) {
        for (eng::Ref* r : *list) {
            static_cast<eng::Node*>(r)->removeFromParentAndCleanup(true);
        }
        list->removeAllObjects();
    }
    eng::Menu* pageMenus[kPageCount];
    for (eng::Menu*& menu : pageMenus) {
        menu = eng::Menu::create();
        menu->setPosition(0.0f, 0.0f);
    }
    eng::Menu* markerMenu = eng::Menu::create();
    markerMenu->setPosition(0.0f, 0.0f);

    for (int n = 1; n < GameLevel_Index; ++n) {
        const int page = pageOfLevel(n);
        eng::MenuItemSprite* button = MenuItemScale::createWithSelectGray(
            shopAndSoOn, gradeFrame(n), this, eng::menuHandler(&WeaponsShop::OnABCSelected));
        if (button == nullptr) {
            continue;
        }
        button->setTag(kLevelTagBase + n);
        button->setPosition(levelPlace(n));
        // The label reads page_place, with the place counted from 1 on its page: level 8 becomes
        // 2_2.
        const std::string text =
            std::to_string(page) + "_" + std::to_string(n - (page - 1) * kLevelsPerPage);
        if (eng::Label* label = eng::Label::create(text, kLabelSize)) {
            label->setPosition(kLabelAt);
            button->addChild(label, ui::kOnButtonZ);
        }
        levelButtons_[static_cast<std::size_t>(page - 1)]->addObject(button);
        pageMenus[page - 1]->addChild(button);
    }
    marker_->setPosition(levelPlace(GameLevel_Index));
    markerMenu->addChild(marker_);

    // A page without completed levels gets no button menu.
    for (int p = 1; p <= kPageCount; ++p) {
        if (levelButtons_[static_cast<std::size_t>(p - 1)]->count() > 0) {
            levelPage(p)->addChild(pageMenus[p - 1]);
        }
    }
    // The marker has a menu of its own, so it can stand on a page that has no completed level,
    // such as page 2 when GameLevel_Index is 7.
    levelPage(pageOfLevel(GameLevel_Index))->addChild(markerMenu);
}

// Takes the whole screen down. The timers go first, as they work on the nodes being removed. The
// marker, play frame, bar and mini-map are descendants of the pages and leave with them, so their
// pointers are just cleared; the title hangs on this layer and is removed separately.
void WeaponsShop::removeLevelSelect() {
    stopSelectionTimers();
    unschedule(&WeaponsShop::xg_update_blink);
    for (auto& list : levelButtons_) {
        list->removeAllObjects();
    }
    for (eng::Sprite*& page : levelPages_) {
        if (page != nullptr) {
            page->removeFromParentAndCleanup(true);
            page = nullptr;
        }
    }
    if (levelSelectTitle_ != nullptr) {
        levelSelectTitle_->removeFromParentAndCleanup(true);
        levelSelectTitle_ = nullptr;
    }
    marker_ = nullptr;
    playFrame_ = nullptr;
    gradeSprite_ = nullptr;
    indicator_ = nullptr;
    miniMap_ = nullptr;
}

// ---- selection -----------------------------------------------------------------------------

void WeaponsShop::xg_update_blink(float /*dt*/) {
    if (marker_ == nullptr) {
        return;
    }
    // Odd calls show the second picture and even calls the first, so an even number of calls ends
    // on the picture the marker was created with.
    ++blinkCount_;
    const char* frame = blinkCount_ % 2 == 1 ? "xg_unlock1.png" : "xg_unlock0.png";
    marker_->setNormalImage(frameSprite(shopAndSoOn, frame));
}

// Stops the bar's growth and the mini-map's fade. Both timers act on the shared indicator_ and
// miniMap_, so they are stopped before a selection is replaced, or one left over would go on with
// the new pieces.
void WeaponsShop::stopSelectionTimers() {
    unschedule(&WeaponsShop::xg_update_zhibiao);
    unschedule(&WeaponsShop::update_littleMap);
}

// Clears the selection from either host. In frame mode the grade, bar and mini-map are children of
// the play frame and go with it; on the marker they are found by tag, because the marker itself
// stays.
void WeaponsShop::removeSelection() {
    if (playFrame_ != nullptr) {
        playFrame_->removeFromParentAndCleanup(true);
        playFrame_ = nullptr;
        gradeSprite_ = nullptr;
    }
    if (marker_ != nullptr) {
        for (int tag : {kRectTag, kIndicatorTag, kMiniMapMenuTag}) {
            while (eng::Node* old = marker_->getChildByTag(tag)) {
                old->removeFromParentAndCleanup(true);
            }
        }
    }
    indicator_ = nullptr;
    miniMap_ = nullptr;
}

// Brings back the button that OnABCSelected hid under the play frame, without having to remember
// which one it was.
void WeaponsShop::showAllLevelButtons() {
    for (auto& list : levelButtons_) {
        for (eng::Ref* r : *list) {
            static_cast<eng::Node*>(r)->setVisible(true);
        }
    }
}

// A press on the marker selects the next level again, dropping a chosen completed level, and
// replays the animation up to the mini-map. It does not start the battle; that is left to OnPlay.
void WeaponsShop::jujijing_StartRotate(eng::Ref* /*sender*/) {
    if (switching_ || marker_ == nullptr) {
        return;
    }
    creatSound(Cue::Button);
    isABCTouched = false;
    currentMap = GameLevel_Index;
    stopSelectionTimers();
    removeSelection();
    showAllLevelButtons();
    // A sequence still running would reach its own xg_add1 call and run the animation a second
    // time.
    marker_->stopAllActions();
    marker_->runAction(eng::Sequence::create(eng::RotateTo::create(0.1f, 90.0f),
                                             eng::RotateTo::create(0.1f, 180.0f),
                                             eng::CallFunc::create([this] { xg_add1(); })));
    markerMode_ = true;
}

// Selects a completed level for replay: its button is hidden, a pressable play frame takes its
// place, and the bar and mini-map follow on that frame. A press on tag 5003, for example, sets
// currentMap to 3.
void WeaponsShop::OnABCSelected(eng::Ref* sender) {
    auto* pressed = dynamic_cast<eng::MenuItemSprite*>(sender);
    if (switching_ || pressed == nullptr || marker_ == nullptr) {
        return;
    }
    creatSound(Cue::Button);
    isABCTouched = true;
    littleMapTag = pressed->tag();
    currentMap = littleMapTag - kLevelTagBase;
    prefetchPictures({battlefieldPicture(currentMap)});
    stopSelectionTimers();
    // The opening animation may not have enabled the marker yet; this lets the player return to
    // the next level at once.
    marker_->setEnabled(true);
    removeSelection();
    showAllLevelButtons();
    pressed->setVisible(false);

    playFrame_ = MenuItemScale::createWithSelectGray(shopAndSoOn, "xg_rect.png", this,
                                                     eng::menuHandler(&WeaponsShop::OnPlay));
    if (playFrame_ == nullptr) {
        return;
    }
    playFrame_->setPosition(pressed->position());
    // The button's parent is its page's menu, so the frame shares the button's coordinates and
    // takes presses as a menu item.
    pressed->parent()->addChild(playFrame_);
    gradeSprite_ = frameSprite(shopAndSoOn, gradeFrame(currentMap));
    const eng::Size frameSize = playFrame_->contentSize();
    gradeSprite_->setPosition(frameSize.width / 2.0f, frameSize.height / 2.0f);
    playFrame_->addChild(gradeSprite_, ui::kOnButtonZ);
    // The grade starts in the middle of the frame, then moves up and shrinks to half size, making
    // way for the bar and mini-map.
    gradeSprite_->runAction(eng::Spawn::create(eng::MoveTo::create(0.35f, kGradeOnFrame),
                                               eng::ScaleTo::create(0.5f, 0.5f)));
    // Must be set before xg_add1, which reads it to choose the host.
    markerMode_ = false;
    xg_add1();
}

// First animation step. The play frame is already the rectangle picture, so it is just enlarged
// and the bar starts at once. The marker gets a rectangle as a child and spins a full turn, after
// which xg_add2 runs; a turn of -360 leaves it at the angle it had.
void WeaponsShop::xg_add1() {
    if (marker_ == nullptr) {
        return;
    }
    if (!markerMode_) {
        if (playFrame_ != nullptr) {
            playFrame_->setScale(kRectScale);
            xg_add2();
        }
        return;
    }
    marker_->runAction(eng::Sequence::create(eng::RotateBy::create(0.2f, -360.0f),
                                             eng::CallFunc::create([this] { xg_add2(); })));
    while (eng::Node* old = marker_->getChildByTag(kRectTag)) {
        old->removeFromParentAndCleanup(true);
    }
    eng::Sprite* rect =
        placed(marker_, frameSprite(shopAndSoOn, "xg_rect.png"), {0.5f, 0.5f}, kRectOnMarker);
    rect->setScale(kRectScale);
    rect->setRotation(-180.0f);
    rect->setTag(kRectTag);
}

// Second step: puts a new bar on the host with one strip showing and starts the timer that widens
// it. An older bar is removed by tag first, so repeated calls leave one bar.
void WeaponsShop::xg_add2() {
    eng::Node* host = markerMode_ ? static_cast<eng::Node*>(marker_) : playFrame_;
    if (host == nullptr) {
        return;
    }
    while (eng::Node* old = host->getChildByTag(kIndicatorTag)) {
        old->removeFromParentAndCleanup(true);
    }
    indicatorStep_ = 1;
    indicator_ = ui::fileSprite("zhibiao1.png");
    indicator_->setTextureRect({0.0f, 0.0f, kStepWidth, kIndicatorHeight});
    placed(host, indicator_, {0.0f, 0.0f}, markerMode_ ? kIndicatorOnMarker : kIndicatorOnFrame,
           ui::kOnButtonZ + 1);
    indicator_->setTag(kIndicatorTag);
    if (markerMode_) {
        indicator_->setRotation(-180.0f);
        marker_->setEnabled(true);
    }
    schedule(&WeaponsShop::xg_update_zhibiao, kIndicatorSeconds);
}

// Shows one more strip per tick. The bar starts at step 1, four ticks bring it to step 5, and the
// fifth tick finds it full, stops the timer and calls showMiniMap. At 0.05 s a tick this takes
// about a quarter of a second.
void WeaponsShop::xg_update_zhibiao(float /*dt*/) {
    if (indicator_ == nullptr) {
        unschedule(&WeaponsShop::xg_update_zhibiao);
        return;
    }
    ++indicatorStep_;
    const bool full = indicatorStep_ > kIndicatorSteps;
    if (full) {
        indicatorStep_ = kIndicatorSteps;
    }
    indicator_->setTextureRect(
        {0.0f, 0.0f, kStepWidth * static_cast<float>(indicatorStep_), kIndicatorHeight});
    if (full) {
        // The bar is full: the mini-map comes once and this timer is done.
        unschedule(&WeaponsShop::xg_update_zhibiao);
        showMiniMap();
    }
}

void WeaponsShop::showMiniMap() {
    eng::Node* host = markerMode_ ? static_cast<eng::Node*>(marker_) : playFrame_;
    // A mini-map already on show is kept, so a repeated call adds no second one.
    if (host == nullptr || miniMap_ != nullptr) {
        return;
    }
    const std::string frame = "lmap_" + std::to_string(currentMap) + ".png";
    miniMap_ = MenuItemScale::createWithSelectGray(shopAndSoOn, frame.c_str(), this,
                                                   eng::menuHandler(&WeaponsShop::OnPlay));
    if (miniMap_ == nullptr) {
        return;
    }
    // Starts invisible; update_littleMap fades it in. The screen tour waits for opacity 255 before
    // it taps the mini-map.
    miniMap_->setOpacity(0);
    // The mini-map is a menu item and its host is not a menu, so it gets one of its own. The tag
    // goes on that menu, which lets removeSelection take both away together.
    eng::Menu* menu = eng::Menu::create(miniMap_);
    menu->setPosition(0.0f, 0.0f);
    if (markerMode_) {
        miniMap_->setPosition(kMiniMapOnMarker);
        miniMap_->setRotation(-180.0f);
        miniMap_->setTag(kMiniMapTag);
    } else {
        miniMap_->setPosition(kMiniMapOnFrame);
    }
    // Behind the marker, beside it; the play frame's picture is opaque, so there the mini-map
    // sits in its seat above the picture.
    host->addChild(menu, markerMode_ ? kMiniMapZ : ui::kOnButtonZ, kMiniMapMenuTag);
    schedule(&WeaponsShop::update_littleMap, kFadeSeconds);
}

void WeaponsShop::update_littleMap(float /*dt*/) {
    if (miniMap_ == nullptr) {
        unschedule(&WeaponsShop::update_littleMap);
        return;
    }
    // Added and clamped as an int before narrowing: 240 + 30 is 270, which would wrap to 14 in
    // eight bits and keep the fade from ending.
    const int opacity = std::min(255, miniMap_->opacity() + kFadeStep);
    miniMap_->setOpacity(static_cast<std::uint8_t>(opacity));
    if (opacity >= 255) {
        unschedule(&WeaponsShop::update_littleMap);
    }
}

// ---- pages ---------------------------------------------------------------------------------

void WeaponsShop::movePagesTo(int page) {
    // Updated before the slide ends, so an arrow pressed meanwhile counts from the page being
    // moved to.
    current_bg_xuanguan = page;
    for (int n = 1; n <= kPageCount; ++n) {
        if (eng::Sprite* node = levelPage(n)) {
            // Drops a slide or entry still under way, which would otherwise pull the page towards
            // another place.
            node->stopAllActions();
            node->runAction(eng::MoveTo::create(kPageMoveSeconds,
                                                {static_cast<float>(n - page) * kPageWidth, 0.0f}));
        }
    }
}

void WeaponsShop::xg_onRight(eng::Ref* /*sender*/) {
    if (switching_ || !isLevelSelectShown()) {
        return;
    }
    creatSound(Cue::Button);
    // Still needed although the last page has no right arrow: during the slide from page 2 its
    // arrow can be pressed again when the current page is already 3.
    if (current_bg_xuanguan < kPageCount) {
        movePagesTo(current_bg_xuanguan + 1);
    }
}

void WeaponsShop::xg_onLeft(eng::Ref* /*sender*/) {
    if (switching_ || !isLevelSelectShown()) {
        return;
    }
    creatSound(Cue::Button);
    if (current_bg_xuanguan > 1) {
        movePagesTo(current_bg_xuanguan - 1);
    }
}

namespace {

// Looks at y alone: a page still on its vertical way in blocks dragging, while a sideways slide
// does not. A missing page also counts as not at rest.
bool pagesAtRest(const std::array<eng::Sprite*, 3>& pages) {
    for (const eng::Sprite* page : pages) {
        if (page == nullptr || page->position().y != 0.0f) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Drags the pages with the finger and turns the page once it is more than 150 from the swipe's
// start. A move from x 600 to 380 travels 220 and goes to the next page; the same distance the
// other way goes to the previous one.
void WeaponsShop::onTouchMoved(eng::Touch* touch) {
    if (!isLevelSelectShown() || !isStartOver || switching_ || swipeDone_ ||
        !pagesAtRest(levelPages_)) {
        return;
    }
    const float x = touch->location().x;
    const float dx = x - swipeLast_.x;
    // The same shift for all pages keeps them 800 apart.
    for (eng::Sprite* page : levelPages_) {
        page->setPosition(page->position().x + dx, 0.0f);
    }
    swipeLast_ = touch->location();
    const float travelled = swipeStart_.x - x;
    if (travelled > kSwipeDistance || travelled < -kSwipeDistance) {
        // Clamped at both ends: a swipe past the last page gives min(3 + 1, 3) = 3, so the pages
        // slide back into place.
        const int next = travelled > 0.0f ? std::min(current_bg_xuanguan + 1, kPageCount)
                                          : std::max(current_bg_xuanguan - 1, 1);
        movePagesTo(next);
        swipeStart_ = touch->location();
        // One touch turns at most one page; onTouchEnded clears this for the next.
        swipeDone_ = true;
    }
}

void WeaponsShop::onTouchEnded(eng::Touch* /*touch*/) {
    if (!isLevelSelectShown() || switching_) {
        return;
    }
    // A drag too short to turn the page slides back to the current one. After a completed swipe
    // the slide is already running and is left alone.
    if (isStartOver && !swipeDone_ && pagesAtRest(levelPages_)) {
        movePagesTo(current_bg_xuanguan);
    }
    swipeDone_ = false;
    if (isABCTouched) {
        // A touch that ends outside every button drops the chosen completed level.
        isABCTouched = false;
        stopSelectionTimers();
        removeSelection();
        showAllLevelButtons();
    }
}

// ---- battle --------------------------------------------------------------------------------

void WeaponsShop::OnPlay(eng::Ref* /*sender*/) {
    if (switching_ || !isLevelSelectShown()) {
        return;
    }
    // The first press starts the battle; this layer is leaving and takes no more presses.
    switching_ = true;
    creatSound(Cue::Start);
    shown_ = next_ = Screen::Battle;
    // The fade or the bar may still be running when the press comes, so both stop before the scene
    // is replaced.
    stopSelectionTimers();
    eng::Director::instance()->replaceScene(battleScene());
}
