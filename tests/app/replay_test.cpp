// Recorded input and the state fingerprint: a recording is a script that plays the same game,
// and the fingerprint tells two games apart by any difference in state or scene.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "app/shell/InputRecorder.h"
#include "app/shell/InputScript.h"
#include "app/shell/StateHash.h"
#include "engine/platform/InputSink.h"
#include "engine/runtime/GLView.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/EngineReset.h"
#include "support/ProgramRun.h"

namespace {

using Kind = shell::ScriptCommand::Kind;

std::string readAll(const std::string& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Counts what reaches the engine behind the recorder.
struct CountingSink : eng::NullInputSink {
    int touches = 0, backs = 0, readings = 0;
    void touchesBegan(int n, const int[], const float[], const float[]) override { touches += n; }
    void touchesEnded(int n, const int[], const float[], const float[]) override { touches += n; }
    void backKey() override { ++backs; }
    void acceleration(double, double, double) override { ++readings; }
};

// Events land before the tick they were pumped for, tilt readings only when they change, and
// the file reads back as a script with those commands; everything is handed on unchanged.
TEST(InputRecorder, WritesEachEventBeforeItsTickAsAScript) {
    eng::testing::restartEngine();
    eng::GLView::instance()->setFrameSize(800, 480);
    eng::GLView::instance()->setDesignResolutionSize(800, 480, eng::ResolutionPolicy::ExactFit);
    qm_test::TempDir dir;
    const std::string path = dir.file("rec.txt");
    std::string error;
    CountingSink next;
    {
        shell::InputRecorder rec(next, shell::InputRecorder::openFile(path, error));
        const int id = 0;
        const float x = 100, y = 380;      // pixels, y down: design (100, 100)
        rec.touchesBegan(1, &id, &x, &y);  // before the first tick: tick 0
        eng::TickInput tick;
        for (tick.tick = 0; tick.tick < 4; ++tick.tick) {
            rec.beginTick(tick);
            if (tick.tick == 2)
                rec.backKey();  // sent by a script in the hook: this tick
            rec.endHook();
            // The platform's reading of this tick, after the hook.
            rec.acceleration(tick.tick == 1 || tick.tick == 2 ? 0.25 : 0.0, 0.0, -1.0);
            if (tick.tick == 0)
                rec.touchesEnded(1, &id, &x, &y);  // pumped after tick 0: lands before tick 1
        }
        EXPECT_TRUE(rec.close());
    }
    EXPECT_EQ(next.touches, 2);
    EXPECT_EQ(next.backs, 1);
    EXPECT_EQ(next.readings, 4);

    auto script = shell::parseInputScript(readAll(path), error);
    ASSERT_TRUE(script) << error;
    struct Expected {
        long tick;
        Kind kind;
        float x, y;
    };
    const Expected expected[] = {{0, Kind::Press, 100, 100},
                                 {1, Kind::Release, 100, 100},
                                 {1, Kind::HoldTilt, 0.25f, 0},
                                 {2, Kind::Back, 0, 0},
                                 {3, Kind::HoldTilt, 0, 0}};
    ASSERT_EQ(script->size(), std::size(expected)) << readAll(path);
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ((*script)[i].tick, expected[i].tick) << i;
        EXPECT_EQ((*script)[i].kind, expected[i].kind) << i;
        EXPECT_FLOAT_EQ((*script)[i].x, expected[i].x) << i;
        EXPECT_FLOAT_EQ((*script)[i].y, expected[i].y) << i;
    }
    eng::testing::restartEngine();
}

TEST(InputRecorder, AFileThatCannotBeWrittenIsOneError) {
    std::string error;
    EXPECT_EQ(shell::InputRecorder::openFile("/nonexistent-folder/rec.txt", error), nullptr);
    EXPECT_NE(error.find("cannot write the recording"), std::string::npos) << error;
}

// The smallest change to any node of the tree, down to one bit of a float, changes the
// fingerprint; rebuilding the same tree gives the same one.
TEST(StateHash, SeesTheSmallestChangeAnywhereInTheTree) {
    eng::testing::restartEngine();
    auto build = [] {
        eng::Node* root = eng::Node::create();
        eng::Node* child = eng::Node::create();
        child->setPosition({10, 20});
        root->addChild(child, 3, 7);
        return root;
    };
    eng::Node* a = build();
    eng::Node* b = build();
    const std::uint64_t same = shell::sceneHash(a);
    EXPECT_EQ(shell::sceneHash(b), same);
    eng::Node* child = b->children()[0];
    child->setPosition({std::nextafter(10.0f, 11.0f), 20});
    EXPECT_NE(shell::sceneHash(b), same);
    child->setPosition({10, 20});
    EXPECT_EQ(shell::sceneHash(b), same);
    child->setVisible(false);
    EXPECT_NE(shell::sceneHash(b), same);
    child->setVisible(true);
    child->addChild(eng::Node::create());
    EXPECT_NE(shell::sceneHash(b), same);
    eng::testing::restartEngine();
}

std::string hashLine(const std::string& output) {
    std::smatch m;
    static const std::regex line("hash tick=\\d+ value=[0-9a-f]{16}");
    return std::regex_search(output, m, line) ? m.str() : std::string();
}

// A headless run that records its scripted input, and a replay of that recording on a fresh
// store: the replay records the same file and reaches the same fingerprint; a run without the
// input does not.
TEST(Replay, PlayingARecordingBackGivesTheSameGame) {
    qm_test::TempDir dir;
    std::ofstream(dir.file("input.txt")) << "5 tap 310 40\n20 tap 490 40\n30 hold-tilt 0.1 0\n"
                                            "40 press 1 300 300\n45 move 1 320 300\n"
                                            "50 release 1 320 300\n55 release-tilt\n";
    const std::string common = " --headless --gallery --frames 80 --hash-at 70 --assets " +
                               std::string(std::getenv("QM_ASSETS"));
    const qm_test::ProgramRun first =
        qm_test::runProgram(common + " --save-dir " + dir.file("s1") + " --script " +
                                dir.file("input.txt") + " --record " + dir.file("rec1.txt"),
                            dir);
    ASSERT_EQ(first.status, 0) << first.output;
    const qm_test::ProgramRun replay =
        qm_test::runProgram(common + " --save-dir " + dir.file("s2") + " --script " +
                                dir.file("rec1.txt") + " --record " + dir.file("rec2.txt"),
                            dir);
    ASSERT_EQ(replay.status, 0) << replay.output;
    const qm_test::ProgramRun idle =
        qm_test::runProgram(common + " --save-dir " + dir.file("s3"), dir);
    ASSERT_EQ(idle.status, 0) << idle.output;

    EXPECT_EQ(readAll(dir.file("rec2.txt")), readAll(dir.file("rec1.txt")));
    ASSERT_FALSE(hashLine(first.output).empty()) << first.output;
    EXPECT_EQ(hashLine(replay.output), hashLine(first.output));
    EXPECT_NE(hashLine(idle.output), hashLine(first.output));
}

// A recording whose run is killed mid-game holds every event up to the kill: it replays, and a
// last line cut short by the kill is left out with one warning.
TEST(Replay, ARecordingKilledMidRunReplays) {
    qm_test::TempDir dir;
    const std::string assets = " --assets " + std::string(std::getenv("QM_ASSETS"));
    const std::string recording = dir.file("rec.txt");
    // The bot plays until the kill (its run would take far longer), which comes once the
    // recording holds a few dozen events, however loaded the machine (at most a minute).
    const qm_test::ProgramRun killed = qm_test::runCommand(
        std::string(QM_PROGRAM_PATH) +
            " --headless --fast --autoplay --date 2025-06-01 --frames 1000000 --save-dir " +
            dir.file("s1") + " --record " + recording + assets +
            " & pid=$!; for i in $(seq 600); do" + " [ \"$(wc -l < " + recording +
            " 2>/dev/null || echo 0)\" -gt 40 ] && break;" +
            " sleep 0.1; done; kill -KILL $pid; wait $pid",
        dir);
    ASSERT_EQ(killed.status, 137) << "the run was not killed: " << killed.output;
    std::string text = readAll(recording);
    ASSERT_GT(std::count(text.begin(), text.end(), '\n'), 20) << "the events were not written";
    // Whatever the kill left, the last line is cut short here for certain.
    const size_t lastLine = text.rfind('\n', text.size() - 2);
    text.resize(text.size() - (text.back() == '\n' ? 1 : 0));
    text.resize(lastLine + 1 + (text.size() - lastLine - 1) / 2);
    std::ofstream(dir.file("cut.txt"), std::ios::binary) << text;

    for (const char* file : {"rec.txt", "cut.txt"}) {
        const qm_test::ProgramRun replay = qm_test::runProgram(
            " --headless --date 2025-06-01 --frames 200 --save-dir " + dir.file(file) + ".save" +
                " --script " + dir.file(file) + assets,
            dir);
        EXPECT_EQ(replay.status, 0) << file << ": " << replay.output;
        if (std::string(file) == "cut.txt") {
            EXPECT_EQ(std::count(replay.output.begin(), replay.output.end(), '\n'), 1)
                << replay.output;
            EXPECT_NE(replay.output.find("is cut short"), std::string::npos) << replay.output;
        }
    }
}

TEST(Replay, AHashTickTheRunNeverReachesIsAnError) {
    qm_test::TempDir dir;
    const qm_test::ProgramRun run =
        qm_test::runProgram("--headless --frames 10 --hash-at 50 --save-dir " + dir.file("s") +
                                " --assets " + std::string(std::getenv("QM_ASSETS")),
                            dir);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("before --hash-at 50"), std::string::npos) << run.output;
}

// A recorded game (the autoplay bot's first two levels from a first run, recorded with
// --record) played back on a fresh store reaches the fingerprint kept here. It draws one tick in
// four (--fast): the game runs every tick all the same, and the fingerprint reads only the game's
// state and scene. That a replay gives the same game as its recording, drawing every tick, is the
// test above. Any change in what the game does changes it: a commit that changes it says
// why, and re-records the game with
//   quellmarks --headless --autoplay --date 2025-06-02 --save-dir <new folder> --frames 3001
//              --record tests/fixtures/replay/bot-levels-1-2.txt --hash-at 3000
// (the bot's run prints the same fingerprint as its replay).
constexpr const char* kGoldenReplayHash = "hash tick=3000 value=a7935427a7fd2999";

TEST(Replay, ARecordedGameReachesItsKeptFingerprint) {
    qm_test::TempDir dir;
    const std::string recording = (std::filesystem::path(__FILE__).parent_path().parent_path() /
                                   "fixtures" / "replay" / "bot-levels-1-2.txt")
                                      .string();
    const std::string common =
        " --headless --fast --date 2025-06-02 --frames 3001 --hash-at 3000"
        " --script " +
        recording + " --assets " + std::string(std::getenv("QM_ASSETS"));
    const qm_test::ProgramRun run =
        qm_test::runProgram(common + " --save-dir " + dir.file("save"), dir);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(hashLine(run.output), kGoldenReplayHash)
        << "the game plays the recording differently now: if that is meant, say why in the "
           "commit and re-record (see above)";
}

}  // namespace
