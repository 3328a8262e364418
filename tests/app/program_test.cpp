// The game's program itself: its errors and help, and a desktop window under a virtual X
// server drawing the same frame as the headless run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/shell/ContentCheck.h"
#include "engine/resources/Image.h"
#include "engine/resources/UserDefault.h"
#include "engine/testing/EngineReset.h"
#include "support/Expect.h"
#include "support/HeadlessGL.h"
#include "support/ProgramRun.h"
#include "support/TempDir.h"

namespace {

// The program under test, built before the tests run.
const char* kProgram = QM_PROGRAM_PATH;

using qm_test::ProgramRun;
using qm_test::runCommand;

class Program : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(kProgram)) << kProgram << " is not built";
        std::filesystem::create_directories(dir_.file("assets"));
        // A content list naming one empty file: the launch check passes on this folder.
        std::ofstream(dir_.file(std::string("assets/") + shell::kContentListFile))
            << "empty.txt 0 00000000\nend 1\n";
        std::ofstream(dir_.file("assets/empty.txt"));
    }
    qm_test::TempDir dir_;
};

TEST_F(Program, ErrorsEndWithOneLineAndAFailingStatus) {
    struct Case {
        std::string args;
        int status;
        std::string says;
    };
    const std::string assets = " --assets " + dir_.file("assets");
    std::ofstream(dir_.file("bad.txt")) << "3 tap 10\n";
    std::ofstream(dir_.file("good.txt")) << "3 tap 10 10\n";
    std::filesystem::create_directories(dir_.file("folder"));
    // A folder nobody may make files in, root included, and one that cannot be made.
    const std::string locked = "/sys/kernel", unmakeable = "/sys/qm-not-here";
    const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ";
    const Case cases[] = {
        {"--headless --script " + dir_.file("folder") + assets, 2, "it is a folder"},
        {"--headless --screenshot-dir " + locked + assets, 1,
         "cannot write in the screenshot folder '" + locked + "'"},
        {"--headless --screenshot-dir " + unmakeable + assets, 1,
         "cannot write in the screenshot folder"},
        {"--tour " + dir_.file("tour") + " --autoplay" + assets, 2, "--tour and --autoplay"},
        {"--tour " + dir_.file("tour") + " --script " + dir_.file("good.txt") + assets, 2,
         "--tour and --script"},
        {"--headless --record " + dir_.file("folder") + assets, 1, "cannot write the recording"},
        {"--headless --record " + locked + "/rec.txt" + assets, 1, "cannot write the recording"},
        {noDisplay + kProgram + " --frames 5" + assets, 1, "no display"},
        {"--headless --assets " + dir_.file("none"), 1, "no assets folder"},
        {"--headless --frobnicate", 2, "unknown option '--frobnicate'"},
        {"--headless --size 800" + assets, 2, "bad --size"},
        {"--headless --frames" + assets, 2, "bad --frames"},
        {"--headless --date 2025-02-29" + assets, 2, "bad --date '2025-02-29'"},
        {"--headless --date 25-1-1" + assets, 2, "bad --date"},
        {"--headless --script " + dir_.file("bad.txt") + assets, 2, "script line 1: tap takes"},
    };
    for (const Case& c : cases) {
        const ProgramRun r = c.args.starts_with("env ") ? qm_test::runCommand(c.args, dir_)
                                                        : qm_test::runProgram(c.args, dir_);
        EXPECT_EQ(r.status, c.status) << c.args;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << " said: " << r.output;
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
    }
}

TEST_F(Program, HelpListsEveryOption) {
    const ProgramRun r = qm_test::runProgram("--help", dir_);
    EXPECT_EQ(r.status, 0);
    for (const char* option :
         {"--headless", "--assets", "--save-dir", "--size", "--fullscreen", "--frames", "--script",
          "--autoplay", "--screenshot-dir", "--date YYYY-MM-DD", "--gallery"}) {
        EXPECT_NE(r.output.find(option), std::string::npos) << option;
    }
    // The script format is documented with every command.
    for (const char* command :
         {"tap X Y", "press ID X Y", "move ID X Y", "release ID X Y", "back", "tilt X Y",
          "hold-tilt X Y", "release-tilt", "screenshot NAME", "quit"}) {
        EXPECT_NE(r.output.find("\n  " + std::string(command) + " "), std::string::npos) << command;
    }
}

TEST_F(Program, DesktopWindowDrawsTheSameFrameAsTheHeadlessRun) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
        if (qm_test::glExpected())
            FAIL() << "no xvfb-run where a windowed GL run is expected";
        GTEST_SKIP() << "no xvfb-run";
    }
    std::ofstream(dir_.file("script.txt")) << "20 tap 310 90\n45 screenshot frame\n";
    // The gallery draws labels and moving sprites even on this empty content folder.
    const std::string common = " --gallery --assets " + dir_.file("assets") +
                               " --frames 46 --script " + dir_.file("script.txt") + " --save-dir " +
                               dir_.path();
    const ProgramRun headless =
        qm_test::runProgram("--headless" + common + " --screenshot-dir " + dir_.file("h"), dir_);
    ASSERT_EQ(headless.status, 0) << headless.output;

    // The windowed run needs an X server; without one it cannot be compared.
    // Tests run with the offscreen driver in the environment: the window must use X11.
    const std::string xvfb = "env SDL_VIDEODRIVER=x11 xvfb-run -a -s '-screen 0 1024x768x24' ";
    const std::string windowed = dir_.file("w");
    const int raw = std::system((xvfb + kProgram + common + " --screenshot-dir " + windowed + " >" +
                                 dir_.file("xlog.txt") + " 2>&1")
                                    .c_str());
    if (!std::filesystem::exists(windowed + "/frame.png")) {
        std::ifstream in(dir_.file("xlog.txt"));
        std::string why((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (qm_test::glExpected())
            FAIL() << "no windowed run under a virtual X server (status " << raw << "): " << why;
        GTEST_SKIP() << "no windowed run under a virtual X server (status " << raw << "): " << why;
    }

    auto a = eng::Image::loadFile(dir_.file("h") + "/frame.png");
    auto b = eng::Image::loadFile(windowed + "/frame.png");
    ASSERT_TRUE(a && b);
    ASSERT_EQ(a->width(), b->width());
    ASSERT_EQ(a->height(), b->height());
    // Points on the title, a moving sprite's path, the pressed counter label and background.
    const int points[][2] = {{400, 40}, {310, 390}, {400, 450}, {20, 20}, {700, 300}, {120, 150}};
    for (const auto& p : points) {
        EXPECT_EQ(a->pixelAt(p[0], p[1]), b->pixelAt(p[0], p[1])) << p[0] << "," << p[1];
    }
    long differing = 0;
    for (int y = 0; y < a->height(); ++y) {
        for (int x = 0; x < a->width(); ++x)
            differing += a->pixelAt(x, y) != b->pixelAt(x, y);
    }
    EXPECT_EQ(differing, 0) << "pixels that differ between the window and the headless frame";
}

// The game's own runs on the generated content: --date is the day the daily reward reads, and
// confirming the exit question ends the program with status 0.
class ProgramOnContent : public Program {
protected:
    void SetUp() override {
        Program::SetUp();
        const char* assets = std::getenv("QM_ASSETS");
        if (assets == nullptr)
            QM_MISSING("QM_EXPECT_CONTENT", "QM_ASSETS is not set");
        assets_ = assets;
    }
    // A headless run that plays `script`; no tick limit, so only the game can end it.
    ProgramRun play(const std::string& args, const std::string& script) {
        std::ofstream(dir_.file("play.txt")) << script;
        return runCommand("timeout 60 " + std::string(kProgram) + " --headless --assets " +
                              assets_ + " --save-dir " + dir_.file("save") + " --script " +
                              dir_.file("play.txt") + " " + args,
                          dir_);
    }
    // The store the runs left behind.
    int stored(const char* key) {
        eng::testing::restartEngine(dir_.file("save"));
        const int value = eng::UserDefault::instance()->getIntegerForKey(key, -1);
        eng::testing::restartEngine();
        return value;
    }
    std::string assets_;
};

// A save folder that cannot be made is said in one line with its real cause, and the game
// plays on without saving.
TEST_F(ProgramOnContent, ASaveFolderThatCannotBeMadeNamesTheCause) {
    const ProgramRun r = runCommand(std::string(kProgram) + " --headless --frames 5 --assets " +
                                        assets_ + " --save-dir /sys/qm-not-here/save",
                                    dir_);
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
    EXPECT_NE(r.output.find("cannot create the save folder /sys/qm-not-here/save"),
              std::string::npos)
        << r.output;
    EXPECT_EQ(r.output.find("No such file"), std::string::npos) << r.output;
}

TEST_F(ProgramOnContent, DateOptionDrivesTheDailyRewardAndExitConfirmedEndsTheProgram) {
    // Claim the reward (it opens on a new day), then quit through the back key and confirm.
    const std::string claimAndQuit = "5 tap 400 90\n40 back\n45 tap 490 180\n";
    const struct {
        const char* date;
        int streak;  // "continue" after the run
    } days[] = {{"2025-04-30", 1}, {"2025-05-01", 2}, {"2025-05-03", 1}};
    for (const auto& d : days) {
        const ProgramRun r = play(std::string("--date ") + d.date, claimAndQuit);
        EXPECT_EQ(r.status, 0) << d.date << ": " << r.output;
        EXPECT_EQ(stored("continue"), d.streak) << d.date;
        EXPECT_EQ(stored("day"), std::stoi(std::string(d.date).substr(8))) << d.date;
    }
    // Without confirming the question, the run is still going when the timeout ends it.
    const ProgramRun cancelled =
        runCommand("timeout 5 " + std::string(kProgram) + " --headless --assets " + assets_ +
                       " --save-dir " + dir_.file("save") + " --date 2025-05-03",
                   dir_);
    EXPECT_EQ(cancelled.status, 124) << cancelled.output;
}

}  // namespace
