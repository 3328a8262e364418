// Settings, help and about through touches: what the switches store and show after a relaunch,
// the difficulty panels and their runner, the help pages and the about lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/MenuItemToggle.h"
#include "frontend_screens.h"
#include "game/GameState.h"
#include "menus/HelpMe.h"
#include "menus/MenuAbout.h"
#include "menus/MenuSet.h"

namespace {

using namespace frontend;

// The toggles' pictures and the difficulty panels' tap areas, by their centres.
constexpr eng::Point kMusicSwitch{200, 110};
constexpr eng::Point kSoundSwitch{420, 110};
constexpr eng::Point kModeSwitch{650, 110};
// This array and the two below share one index, the difficulty: 0 easy, 1 middle, 2 hard. They
// must stay in the same order, since the tests tap `kPanel[d]` and then look for `kMarker[d]` at
// `kMarkerAt[d]`.
constexpr eng::Point kPanel[] = {{183, 272}, {399, 272}, {614, 272}};
const char* const kMarker[] = {"set_easy.png", "set_mid.png", "set_hard.png"};
const eng::Point kMarkerAt[] = {{97, 350}, {315, 350}, {533, 350}};

// The reward of the launch day claimed; the settings overlay opened and slid into place.
class Overlays : public qm_e2e::GameTest {
protected:
    // A second call in one test launches on the same date, so the reward already claimed does not
    // open again and the menu is free for touches.
    void launchClaimed() {
        relaunchOn({2025, 10, 1});
        driver().step(2);
        driver().tap(kClaim.x, kClaim.y);
        driver().step(30);
    }
    void SetUp() override {
        GameTest::SetUp();
        // A skip raised in the base SetUp returns from that function alone, so this one has to
        // stop by itself before it drives the game.
        if (IsSkipped())
            return;
        launchClaimed();
    }
    MenuSet* openSettings() {
        driver().tap(kSettingsEntry.x, kSettingsEntry.y);
        driver().step(20);
        // Emptying the log here makes later counts cover what happens after the overlay opened,
        // without the menu's own sounds. Callers check the result for null before using it.
        audio().clearCalls();
        return qm_e2e::findFirst<MenuSet>(scene());
    }
    void tap(const eng::Point& p) {
        driver().tap(p.x, p.y);
        driver().step(1);
    }
    // The three switches' pictures shown: 0 "on", 1 "off"; music, sound, control mode.
    std::vector<unsigned> switches(MenuSet* settings) {
        // These are picture indices, not settings: a control mode of 0 (not chosen) and of 2 both
        // show picture 1, while tilt, mode 1, shows picture 0.
        std::vector<unsigned> shown;
        for (eng::MenuItemToggle* t : qm_e2e::findAll<eng::MenuItemToggle>(settings))
            shown.push_back(t->selectedIndex());
        return shown;
    }
    // The difficulties whose marker is on show.
    std::vector<int> markers(MenuSet* settings) {
        std::vector<int> shown;
        // A marker found twice adds its number twice, so comparing with a one-element list also
        // proves that no second marker is there.
        for (int d = 0; d < 3; ++d) {
            for (eng::Sprite* m : showing(settings, kMarker[d])) {
                EXPECT_EQ(m->position(), kMarkerAt[d]) << kMarker[d];
                shown.push_back(d);
            }
        }
        return shown;
    }
    int musicCalls(eng::AudioCall::Op op) { return static_cast<int>(audio().callsOf(op).size()); }
};

TEST_F(Overlays, SettingsAreStoredAndShownAgainAfterARelaunch) {
    // The control mode as the first battle leaves it: tilt chosen.
    eng::UserDefault::instance()->setIntegerForKey("operationMode", 1);
    // The mode has to be in the store before the launch that follows, because the running game has
    // already loaded its settings.
    eng::UserDefault::instance()->flush();
    launchClaimed();
    MenuSet* settings = openSettings();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(switches(settings), (std::vector<unsigned>{0, 0, 0}));
    EXPECT_EQ(markers(settings), std::vector<int>{0});

    tap(kMusicSwitch);
    EXPECT_EQ(musicCalls(eng::AudioCall::Op::StopMusic), 1) << "music off stops it at once";
    EXPECT_FALSE(eng::AudioEngine::instance()->isBackgroundMusicPlaying());
    tap(kModeSwitch);
    tap(kPanel[2]);
    tap(kSoundSwitch);  // last: switching sound off still clicks
    // One click each for the music switch, the mode switch, panel 2 and the sound switch. The tap
    // on panel 1 comes after sound is off, so the count stays at 4 although the marker moves.
    EXPECT_EQ(audio().playedEffects(), std::vector<std::string>(4, "dianji.mp3"));
    tap(kPanel[1]);
    EXPECT_EQ(audio().playedEffects().size(), 4u) << "sound is off now";
    EXPECT_EQ(switches(settings), (std::vector<unsigned>{1, 1, 1}));
    EXPECT_EQ(markers(settings), std::vector<int>{1});
    tap(kSettingsClose);

    relaunch();
    driver().step(30);  // the entries slide in
    EXPECT_FALSE(MOUNT_MUSIC);
    EXPECT_FALSE(MOUNT_SOUND);
    EXPECT_EQ(GameDifficulty, 1);
    EXPECT_EQ(operationMode, 2);
    // Checked before the settings open again, since `openSettings` clears the log this count
    // reads.
    EXPECT_EQ(musicCalls(eng::AudioCall::Op::PlayMusic), 0) << "music off: the menu is silent";
    settings = openSettings();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(switches(settings), (std::vector<unsigned>{1, 1, 1}));
    EXPECT_EQ(markers(settings), std::vector<int>{1});

    // Music back on starts the menu track, looping.
    tap(kMusicSwitch);
    // The log was cleared when the overlay opened, so the single play found here comes from the
    // switch.
    const auto plays = audio().callsOf(eng::AudioCall::Op::PlayMusic);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].path, "background1.mp3");
    EXPECT_TRUE(plays[0].flag);
    // The fallback is false, so a key that was never written fails this check.
    EXPECT_TRUE(eng::UserDefault::instance()->getBoolForKey("isbgmusicon", false));
}

TEST_F(Overlays, ControlModeNotChosenYetStaysSoWhileItsPictureFlips) {
    MenuSet* settings = openSettings();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(switches(settings)[2], 1u) << "not tilt: shown off";
    tap(kModeSwitch);
    EXPECT_EQ(switches(settings)[2], 0u);
    EXPECT_EQ(operationMode, 0);
    // `storedInt` falls back to -100, so reading 0 shows that the key really holds 0 and is not
    // just absent.
    EXPECT_EQ(storedInt("operationMode"), 0);
}

// Each panel: its marker and its runner's pace; the chosen panel does not answer again.
TEST_F(Overlays, DifficultyPanelsMoveTheMarkerAndTheRunnersPace) {
    const struct {
        int difficulty;
        int ticksPerPicture;
    } cases[] = {{2, 6}, {0, 18}, {1, 12}};
    // The cases start with 2 because a fresh game has difficulty 0 chosen. Starting with 0 would
    // tap the chosen panel, which stays silent, and the count of one click would fail.
    MenuSet* settings = openSettings();
    ASSERT_NE(settings, nullptr);
    for (const auto& c : cases) {
        audio().clearCalls();
        tap(kPanel[c.difficulty]);
        EXPECT_EQ(markers(settings), std::vector<int>{c.difficulty});
        EXPECT_EQ(GameDifficulty, c.difficulty);
        EXPECT_EQ(storedInt("GameDifficulty"), c.difficulty);
        EXPECT_EQ(audio().playedEffects().size(), 1u);
        tap(kPanel[c.difficulty]);
        EXPECT_EQ(audio().playedEffects().size(), 1u) << "the chosen panel stays silent";

        // The runner is picked by its place, second among the sprites found from the marker.
        // Another sprite put ahead of it would shift the index.
        eng::Sprite* runner =
            qm_e2e::findAll<eng::Sprite>(showing(settings, kMarker[c.difficulty])[0])[1];
        // Ticks between two changes of picture, after the first.
        const auto nextChange = [&] {
            eng::SpriteFrame* was = runner->displayFrame();
            // Holds a reference while stepping, so the old frame stays valid for the comparison
            // even if the animation lets go of it.
            eng::RefPtr<eng::SpriteFrame> keep(was);
            return stepUntil([&] { return !runner->isFrameDisplayed(keep.get()); }, 60);
        };
        // The tap lands at an unknown point within a picture's time, so the first change ends a
        // partial interval and is thrown away. The second call measures a whole one, such as 18
        // ticks, 0.3 s, on easy.
        nextChange();
        EXPECT_NEAR(nextChange(), c.ticksPerPicture, 1) << c.difficulty;
        // The runner bobs within its panel.
        for (int i = 0; i < 120; ++i) {
            driver().step(1);
            // An assertion rather than an expectation, so a runner out of range ends the test
            // instead of reporting on each of the 120 ticks.
            ASSERT_GE(runner->position().y, 33.0f);
            ASSERT_LE(runner->position().y, 132.0f);
        }
    }
}

TEST_F(Overlays, HelpPagesTurnWithTheArrowsHiddenAtTheEnds) {
    struct Press {
        eng::Point arrow;
        int page;  // shown afterwards
    };
    const Press presses[] = {
        {kHelpLeft, 1},  // hidden on the first page: nothing happens
        {kHelpRight, 2}, {kHelpRight, 3}, {kHelpRight, 4},
        {kHelpRight, 4},  // hidden on the last page
        {kHelpLeft, 3},  {kHelpLeft, 2},  {kHelpLeft, 1},
    };
    // Gives the lowest page whose picture is found, or 0 when none is, which matches no expected
    // page.
    const auto pageShown = [&](HelpMe* help) {
        for (int page = 1; page <= 4; ++page) {
            if (!showing(help, "help_" + std::to_string(page) + ".jpg").empty())
                return page;
        }
        return 0;
    };
    // Uses `onShow`, so an arrow hidden through a parent counts as hidden too. The left arrow
    // comes first in the list.
    const auto arrows = [&](HelpMe* help) {
        std::vector<bool> shown;
        for (eng::MenuItemSprite* item : qm_e2e::findAll<eng::MenuItemSprite>(help))
            shown.push_back(onShow(item));
        return shown;
    };
    driver().tap(kHelpEntry.x, kHelpEntry.y);
    driver().step(20);
    HelpMe* help = qm_e2e::findFirst<HelpMe>(scene());
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(pageShown(help), 1);
    EXPECT_EQ(arrows(help), (std::vector<bool>{false, true}));
    for (const Press& p : presses) {
        // Read before the tap to tell a turn from a press that does nothing: left on page 1 stays
        // at 1 and expects no click, right from 1 to 2 expects one.
        const int before = pageShown(help);
        audio().clearCalls();
        tap(p.arrow);
        EXPECT_EQ(pageShown(help), p.page) << "from page " << before;
        EXPECT_EQ(currentPage, p.page);
        EXPECT_EQ(audio().playedEffects().size(), before == p.page ? 0u : 1u) << before;
        EXPECT_EQ(arrows(help), (std::vector<bool>{p.page > 1, p.page < 4})) << p.page;
    }
    // Left on page 3, opened again: page 1, and the next page is 2.
    tap(kHelpRight);
    // The presses above ended on page 1, so two turns reach page 3.
    tap(kHelpRight);
    tap(kSettingsClose);
    ASSERT_EQ(qm_e2e::findFirst<HelpMe>(scene()), nullptr);
    driver().tap(kHelpEntry.x, kHelpEntry.y);
    driver().step(20);
    help = qm_e2e::findFirst<HelpMe>(scene());
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(pageShown(help), 1);
    EXPECT_EQ(arrows(help), (std::vector<bool>{false, true}));
    // Proves that the page counter was reset along with the picture: a counter still at 3 would
    // lead to page 4 here.
    tap(kHelpRight);
    EXPECT_EQ(pageShown(help), 2);
}

TEST_F(Overlays, AboutShowsTheNameAndVersion) {
    driver().tap(kAboutEntry.x, kAboutEntry.y);
    driver().step(1);
    MenuAbout* about = qm_e2e::findFirst<MenuAbout>(scene());
    ASSERT_NE(about, nullptr);
    std::vector<std::string> lines;
    for (eng::Label* label : qm_e2e::findAll<eng::Label>(about)) {
        lines.push_back(label->string());
        EXPECT_EQ(label->anchorPoint(), eng::Point(0, 0));
    }
    // Compares the whole list, so an extra label or a changed order fails as well as a wrong text.
    EXPECT_EQ(lines, (std::vector<std::string>{"游戏名：Quellmarks", "版本号：1.0"}));
}

}  // namespace
