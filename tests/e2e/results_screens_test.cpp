// The win and lose screens in the real game: built as a battle leaves them (a scene of their
// own, the game variables of the battle just ended), played through real touches on the virtual
// clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <iterator>
#include <string>
#include <typeinfo>
#include <vector>

#include "GameFixture.h"
#include "engine/audio/AudioCallLog.h"
#include "engine/base/Array.h"
#include "engine/base/Create.h"
#include "engine/base/Ref.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/resources/UserDefault.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/GameState.h"
#include "menus/GameOver.h"
#include "menus/GameSuccess.h"
#include "ui/Scenes.h"

namespace {

using eng::AudioCall;
using qm_e2e::findAll;

enum class Screen { Win, Lose };

const char* nameOf(Screen screen) {
    return screen == Screen::Win ? "win" : "lose";
}

// Centres of the two button areas, and the slide-in's length in ticks (0.7 s at 60 per second).
const eng::Point kBack{542.0f, 115.0f};
const eng::Point kNext{712.0f, 115.0f};
constexpr int kSlideInTicks = 42;

// A layer under the result screen that counts the touches left over for it.
class TouchProbe : public eng::Layer {
public:
    bool init() override {
        if (!Layer::init())
            return false;
        setTouchEnabled(true);  // standard receiver: gets what no targeted receiver claimed
        return true;
    }
    void onTouchesBegan(const std::vector<eng::Touch*>& touches) override {
        began += static_cast<int>(touches.size());
    }
    int began = 0;
};

bool gateOf(Screen screen) {
    return screen == Screen::Win ? ActionOver : isActionOver;
}

// The type of a scene's first layer: what a screen-leading function's scene is made of.
const std::type_info& firstLayerType(eng::Scene* scene) {
    if (scene == nullptr || scene->children().empty())
        return typeid(void);
    eng::Node* first = scene->children().front();
    return typeid(*first);
}

// The digit each reward glyph shows (cells are one glyph wide), checking where it stands.
std::vector<int> rewardDigitsShown(GameSuccess* win) {
    std::vector<int> digits;
    int i = 0;
    for (eng::Ref* object : *win->rewardDigits()) {
        auto* glyph = static_cast<eng::Sprite*>(object);
        EXPECT_EQ(glyph->parent(), win->leftPanel());
        EXPECT_EQ(glyph->position(), eng::Point(130.0f + 11.0f * static_cast<float>(i), 25.0f))
            << "glyph " << i;
        const eng::Rect cell = glyph->textureRect();
        digits.push_back(static_cast<int>(std::lround(cell.origin.x / cell.size.width)));
        ++i;
    }
    return digits;
}

std::vector<int> decimalDigits(int value) {
    std::vector<int> digits;
    for (char c : std::to_string(value))
        digits.push_back(c - '0');
    return digits;
}

class ResultScreens : public qm_e2e::GameTest {
protected:
    // A scene holding only the result layer, as the battle leaves it, shown for one tick.
    ResultScreen* showResult(Screen screen, TouchProbe** probe = nullptr) {
        eng::Scene* node = eng::Scene::create();
        if (probe != nullptr) {
            *probe = eng::createAutoreleased<TouchProbe>();
            node->addChild(*probe, -1);
        }
        ResultScreen* layer = nullptr;
        if (screen == Screen::Win)
            layer = GameSuccess::create();
        else
            layer = GameOver::create();
        EXPECT_NE(layer, nullptr);
        if (layer != nullptr)
            node->addChild(layer);
        show(node);
        return layer;
    }

    // Steps until the screen's gate opens; the ticks it took.
    int slideIn(Screen screen) {
        return stepUntil([screen] { return gateOf(screen); }, 120);
    }

    // The variables a won battle leaves.
    void wonBattle(int level, int nextLevel, int grade, int difficulty) {
        currentMap = level;
        GameLevel_Index = nextLevel;
        getABC = grade;
        GameDifficulty = difficulty;
    }

    eng::Scene* pending() const { return eng::Director::instance()->nextScene(); }

    std::vector<AudioCall> musicCalls() const {
        std::vector<AudioCall> calls;
        for (const AudioCall& call : const_cast<ResultScreens*>(this)->audio().calls()) {
            if (call.op == AudioCall::Op::PlayMusic || call.op == AudioCall::Op::StopMusic)
                calls.push_back(call);
        }
        return calls;
    }
};

// Every grade on every difficulty: the reward, the money paid and stored, the grade picture and
// the reward's digits on the left panel.
TEST_F(ResultScreens, WinPaysTheRewardOfItsGradeAndDifficulty) {
    struct Case {
        int grade;
        int difficulty;
        int reward;
        const char* frame;
    };
    const Case cases[] = {
        {1, 0, 300, "win_a.png"}, {1, 1, 400, "win_a.png"}, {1, 2, 500, "win_a.png"},
        {2, 0, 200, "win_b.png"}, {2, 1, 300, "win_b.png"}, {2, 2, 400, "win_b.png"},
        {3, 0, 100, "win_c.png"}, {3, 1, 200, "win_c.png"}, {3, 2, 300, "win_c.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "grade " << c.grade << " difficulty " << c.difficulty);
        GameMoney = 1000;
        abc[3] = c.grade == 3 ? 1 : 3;  // another grade before, so the one written shows
        wonBattle(4, 4, c.grade, c.difficulty);
        auto* win = dynamic_cast<GameSuccess*>(showResult(Screen::Win));
        ASSERT_NE(win, nullptr);
        EXPECT_EQ(moneyNum, c.reward);
        EXPECT_EQ(GameMoney, 1000 + c.reward);
        EXPECT_EQ(eng::UserDefault::instance()->getIntegerForKey("GameMoney", -1), 1000 + c.reward);
        EXPECT_EQ(abc[3], c.grade);
        ASSERT_NE(win->gradeSprite(), nullptr);
        EXPECT_EQ(win->gradeSprite()->parent(), win->leftPanel());
        EXPECT_EQ(win->gradeSprite()->position(), eng::Point(165.0f, 180.0f));
        EXPECT_TRUE(
            win->gradeSprite()->isFrameDisplayed(frameCache_UI->spriteFrameByName(c.frame)));
        EXPECT_EQ(rewardDigitsShown(win), decimalDigits(c.reward));
    }
}

// Progress on a win, then the right area: the next level, the last one again after level 18.
TEST_F(ResultScreens, WinRecordsTheGradeUnlocksAndNextStartsTheFollowingLevel) {
    struct Case {
        const char* what;
        int level, nextLevel, grade, difficulty;
        int unlocked;   // GameLevel_Index afterwards, also the map behind the panels
        int nextStart;  // currentMap after the right area
    };
    const Case cases[] = {
        {"level 5 on normal with 25 s left", 5, 5, 2, 1, 6, 6},
        {"the last level", 18, 18, 1, 0, 18, 18},
        {"an earlier level won again", 3, 9, 3, 2, 9, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::fill(std::begin(abc), std::end(abc), 1);
        // The won level's slot holds another grade before, so the grade written shows even
        // when it is the A that every slot loads as.
        abc[c.level - 1] = c.grade == 3 ? 1 : 3;
        GameMoney = 50;
        wonBattle(c.level, c.nextLevel, c.grade, c.difficulty);
        auto* win = dynamic_cast<GameSuccess*>(showResult(Screen::Win));
        ASSERT_NE(win, nullptr);
        EXPECT_EQ(abc[c.level - 1], c.grade);
        for (int i = 0; i < kLevelCount; ++i) {
            if (i != c.level - 1) {
                EXPECT_EQ(abc[i], 1) << "grade of level " << i + 1 << " untouched";
            }
        }
        EXPECT_EQ(GameLevel_Index, c.unlocked);
        EXPECT_EQ(win->background()->texture(),
                  eng::TextureCache::instance()->addImage("maps/map_" + std::to_string(c.unlocked) +
                                                          ".jpg"));
        EXPECT_EQ(win->background()->position(), eng::Point(400.0f, 240.0f));

        ASSERT_GE(slideIn(Screen::Win), 0);
        driver().tap(kNext.x, kNext.y);
        EXPECT_EQ(currentMap, c.nextStart);
        EXPECT_NE(pending(), nullptr) << "a new battle is on its way";
    }
    // The first case again in full: the digits 3 0 0 and the money.
    std::fill(std::begin(abc), std::end(abc), 1);
    GameMoney = 50;
    wonBattle(5, 5, 2, 1);
    auto* win = dynamic_cast<GameSuccess*>(showResult(Screen::Win));
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(moneyNum, 300);
    EXPECT_EQ(GameMoney, 350);
    EXPECT_EQ(rewardDigitsShown(win), (std::vector<int>{3, 0, 0}));
}

// The lose screen changes no progress, shows the next level's map, and retries the same level.
TEST_F(ResultScreens, LoseRetriesTheSameLevelAsANewBattle) {
    currentMap = 7;
    GameLevel_Index = 9;
    GameMoney = 800;
    ResultScreen* lose = showResult(Screen::Lose);
    ASSERT_NE(lose, nullptr);
    eng::Scene* resultScene = scene();
    EXPECT_EQ(lose->background()->texture(),
              eng::TextureCache::instance()->addImage("maps/map_9.jpg"));
    ASSERT_GE(slideIn(Screen::Lose), 0);
    driver().tap(kNext.x, kNext.y);
    driver().step(1);
    EXPECT_EQ(currentMap, 7);
    EXPECT_EQ(GameLevel_Index, 9);
    EXPECT_EQ(GameMoney, 800);
    EXPECT_EQ(abc[6], 1);
    EXPECT_NE(scene(), resultScene);
    EXPECT_TRUE(findAll<ResultScreen>(scene()).empty());
    // Built last so that a real battle's start-up cannot disturb what was checked above.
    EXPECT_EQ(firstLayerType(scene()), firstLayerType(battleScene()));
}

// The left area of either screen: the battle preparation, with the menu music when music is on.
TEST_F(ResultScreens, BackAreaLeadsToThePreparationWithTheMenuMusic) {
    struct Case {
        Screen screen;
        bool music;
    };
    const Case cases[] = {
        {Screen::Win, true}, {Screen::Win, false}, {Screen::Lose, true}, {Screen::Lose, false}};
    const std::type_info* preparation = nullptr;
    std::vector<const std::type_info*> reached;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << nameOf(c.screen) << " screen, music " << c.music);
        MOUNT_MUSIC = c.music;
        wonBattle(2, 3, 1, 0);
        ASSERT_NE(showResult(c.screen), nullptr);
        ASSERT_GE(slideIn(c.screen), 0);
        audio().clearCalls();
        driver().tap(kBack.x, kBack.y);
        const int level = currentMap;
        driver().step(1);
        EXPECT_EQ(currentMap, level) << "the back area starts no level";
        EXPECT_TRUE(findAll<ResultScreen>(scene()).empty());
        reached.push_back(&firstLayerType(scene()));
        const std::vector<AudioCall> expected =
            c.music ? std::vector<AudioCall>{{AudioCall::Op::StopMusic},
                                             {AudioCall::Op::PlayMusic, "background1.mp3", true}}
                    : std::vector<AudioCall>{};
        EXPECT_EQ(musicCalls(), expected);
    }
    preparation = &firstLayerType(preparationScene());
    for (const std::type_info* type : reached)
        EXPECT_EQ(*type, *preparation);
}

// Cue 3 when the win screen opens and cue 4 when the lose screen opens, once each.
TEST_F(ResultScreens, OpeningPlaysTheScreensCue) {
    const std::pair<Screen, const char*> cases[] = {{Screen::Win, "win.mp3"},
                                                    {Screen::Lose, "lose.mp3"}};
    for (const auto& [screen, cue] : cases) {
        SCOPED_TRACE(nameOf(screen));
        wonBattle(1, 1, 1, 0);
        audio().clearCalls();
        ASSERT_NE(showResult(screen), nullptr);
        driver().step(kSlideInTicks + 5);
        EXPECT_EQ(audio().playedEffects(), std::vector<std::string>{cue});
    }
}

// Until the right panel has come to rest a tap on either area does nothing, on every visit: the
// gate left open by an earlier visit does not carry over. Then the panels stand where they rest.
TEST_F(ResultScreens, TapsBeforeTheSlideInEndsDoNothingOnEveryVisit) {
    for (Screen screen : {Screen::Win, Screen::Lose}) {
        for (int visit = 1; visit <= 2; ++visit) {
            SCOPED_TRACE(testing::Message() << nameOf(screen) << " screen, visit " << visit);
            wonBattle(4, 6, 1, 0);
            ResultScreen* layer = showResult(screen);
            ASSERT_NE(layer, nullptr);
            EXPECT_FALSE(gateOf(screen));
            eng::Scene* shown = scene();
            // Right after the screen appears (show() ran its first tick), then at 0.65 s.
            for (int wait : {0, kSlideInTicks - 4}) {
                driver().step(wait);
                audio().clearCalls();
                driver().tap(kNext.x, kNext.y);
                driver().tap(kBack.x, kBack.y);
                EXPECT_EQ(pending(), nullptr);
                EXPECT_EQ(currentMap, 4);
                EXPECT_TRUE(musicCalls().empty());
            }
            driver().step(1);
            EXPECT_EQ(scene(), shown);
            const int ticks = slideIn(screen);
            ASSERT_GE(ticks, 0);
            EXPECT_EQ(layer->leftPanel()->position(), ResultScreen::kLeftRest);
            EXPECT_EQ(layer->rightPanel()->position(), ResultScreen::kRightRest);
            EXPECT_EQ(layer->leftPanel()->anchorPoint(), eng::Point(0.0f, 0.5f));
            EXPECT_EQ(layer->rightPanel()->anchorPoint(), eng::Point(1.0f, 0.5f));
        }
    }
}

// The gate opens 0.7 s after the screen is shown, and a tap then is taken.
TEST_F(ResultScreens, TheGateOpensWhenTheRightPanelComesToRest) {
    for (Screen screen : {Screen::Win, Screen::Lose}) {
        SCOPED_TRACE(nameOf(screen));
        wonBattle(4, 6, 1, 0);
        ASSERT_NE(showResult(screen), nullptr);
        const int ticks = slideIn(screen) + 1;  // show() ran the first tick
        EXPECT_NEAR(ticks, kSlideInTicks, 1);
        driver().tap(kNext.x, kNext.y);
        EXPECT_NE(pending(), nullptr);
    }
}

// Every touch is claimed, so nothing under the screen sees one; taps outside the areas and the
// back key change nothing.
TEST_F(ResultScreens, TouchesOutsideTheAreasAndTheBackKeyAreClaimedAndIgnored) {
    const eng::Point outside[] = {
        {479.0f, 115.0f},                    // just left of the back area
        {605.0f, 115.0f},                    // between the areas
        {649.0f, 115.0f}, {775.0f, 115.0f},  // just right of the next area
        {542.0f, 96.0f},                     // below
        {712.0f, 135.0f},                    // above
        {400.0f, 240.0f},                    // the middle of the screen
        {20.0f, 460.0f},                     // a corner
    };
    for (Screen screen : {Screen::Win, Screen::Lose}) {
        SCOPED_TRACE(nameOf(screen));
        wonBattle(4, 6, 2, 1);
        TouchProbe* probe = nullptr;
        ASSERT_NE(showResult(screen, &probe), nullptr);
        driver().tap(kNext.x, kNext.y);  // before the gate: claimed too
        ASSERT_GE(slideIn(screen), 0);
        eng::Scene* shown = scene();
        const int money = GameMoney;
        audio().clearCalls();
        for (const eng::Point& at : outside) {
            driver().tap(at.x, at.y);
            EXPECT_EQ(pending(), nullptr) << "tap at " << at.x << ", " << at.y;
        }
        driver().back();
        driver().step(2);
        EXPECT_EQ(probe->began, 0);
        EXPECT_EQ(scene(), shown);
        EXPECT_FALSE(eng::Director::instance()->hasEnded());
        EXPECT_EQ(currentMap, 4);
        EXPECT_EQ(GameMoney, money);
        EXPECT_TRUE(audio().calls().empty());
    }
}

// One tap leaves the screen: a second finger in the same event, or a second tap before the new
// scene is shown, on either area, neither moves on another level nor builds a second scene.
TEST_F(ResultScreens, OnlyTheFirstTapOnAButtonAreaIsTaken) {
    struct Case {
        Screen screen;
        eng::Point first, second;
        bool secondFingerWhileFirstDown;
        int mapAfter;
    };
    const Case cases[] = {
        {Screen::Win, kNext, kNext, false, 5}, {Screen::Win, kNext, kNext, true, 5},
        {Screen::Win, kNext, kBack, false, 5}, {Screen::Win, kBack, kNext, false, 4},
        {Screen::Win, kBack, kNext, true, 4},  {Screen::Lose, kNext, kNext, false, 4},
        {Screen::Lose, kBack, kNext, true, 4}, {Screen::Lose, kNext, kBack, false, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << nameOf(c.screen) << " screen, " << (c.first == kNext ? "next" : "back")
                     << " then " << (c.second == kNext ? "next" : "back")
                     << (c.secondFingerWhileFirstDown ? ", two fingers" : ", two taps"));
        MOUNT_MUSIC = true;
        wonBattle(4, 6, 1, 0);
        ASSERT_NE(showResult(c.screen), nullptr);
        ASSERT_GE(slideIn(c.screen), 0);
        audio().clearCalls();
        if (c.secondFingerWhileFirstDown) {
            driver().press(0, c.first.x, c.first.y);
            eng::Scene* first = pending();
            driver().press(1, c.second.x, c.second.y);
            EXPECT_EQ(pending(), first);
            driver().release(0, c.first.x, c.first.y);
            driver().release(1, c.second.x, c.second.y);
        } else {
            driver().tap(c.first.x, c.first.y);
        }
        eng::Scene* next = pending();
        ASSERT_NE(next, nullptr);
        driver().tap(c.second.x, c.second.y);
        EXPECT_EQ(pending(), next) << "the scene on its way is not replaced by another";
        EXPECT_EQ(currentMap, c.mapAfter);
        EXPECT_LE(musicCalls().size(), 2u) << "the menu music starts at most once";
        driver().step(1);
        EXPECT_EQ(scene(), next);
    }
}

// A win is kept when the game is killed on the win screen: grade, unlocked level and money come
// back on the next launch. Money that would pass the largest int stops there.
TEST_F(ResultScreens, AWinSurvivesAKillOnTheWinScreen) {
    struct Case {
        int moneyBefore;
        int moneyAfter;
    };
    // A C on hard pays 300; the grade is a C so that it shows when it comes back (every slot
    // loads as an A).
    const Case cases[] = {{1000, 1300}, {INT_MAX - 50, INT_MAX}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moneyBefore);
        relaunch();
        GameMoney = c.moneyBefore;
        wonBattle(3, 3, 3, 2);
        ASSERT_NE(showResult(Screen::Win), nullptr);
        EXPECT_EQ(GameMoney, c.moneyAfter);
        relaunch();  // killed on the screen: no tap
        EXPECT_EQ(GameMoney, c.moneyAfter);
        EXPECT_EQ(GameLevel_Index, 4);
        EXPECT_EQ(abc[2], 3) << "the grade won";
        EXPECT_EQ(abc[3], 1) << "the next level has no grade yet";
    }
}

// Leaving either screen frees all it made: after one visit has filled the caches, a second visit
// and the way out leave exactly the live objects that were there before it.
TEST_F(ResultScreens, LeavingTheScreenFreesEverythingItMade) {
    for (Screen screen : {Screen::Win, Screen::Lose}) {
        SCOPED_TRACE(nameOf(screen));
        long baseline = 0;
        for (int visit = 1; visit <= 2; ++visit) {
            show(eng::Scene::create());
            driver().step(1);
            if (visit == 2)
                baseline = eng::Ref::liveCount();
            wonBattle(4, 6, 2, 0);
            ASSERT_NE(showResult(screen), nullptr);
            ASSERT_GE(slideIn(screen), 0);
            driver().tap(kBack.x, kBack.y);
            driver().step(2);
            show(eng::Scene::create());
            driver().step(1);
        }
        EXPECT_EQ(eng::Ref::liveCount(), baseline);
    }
}

}  // namespace
