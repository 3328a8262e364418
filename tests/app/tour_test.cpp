// The screen tour as the README's pictures are made with it: the real program, headless, walking
// through every screen and writing a picture of each.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/resources/Image.h"
#include "support/ProgramRun.h"
#include "support/TempDir.h"

namespace {

// In the order they are taken.
const char* const kPictures[] = {
    "01-daily-reward",
    "02-menu",
    "03-settings",
    "04-help-1",
    "05-help-2",
    "06-help-3",
    "07-help-4",
    "08-about",
    "09-exit",
    "10-preparation",
    "11-shop-rifles",
    "12-shop-equipment",
    "13-purchase-dialog",
    "14-level-select-1",
    "15-level-select-2",
    "16-level-select-3",
    "17-battle-zoomed-out",
    "18-battle-scope-tilt",
    "19-tutorial-hint",
    "20-battle-scope-joystick",
    "21-pause",
    "22-revive",
    "23-win-a",
    "24-win-b",
    "25-win-c",
    "26-lose",
};

bool uniform(const eng::Image& image) {
    const uint32_t first = image.pixelAt(0, 0);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelAt(x, y) != first)
                return false;
        }
    }
    return true;
}

// One run of the tour for the tests below; the program's temporary folder is one of the
// test's own, so what the tour leaves behind there can be seen.
class TourRun : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new qm_test::TempDir;
        const std::string tmp = dir_->file("tmp");
        std::filesystem::create_directories(tmp);
        const char* oldTmp = std::getenv("TMPDIR");
        const std::string keptTmp = oldTmp != nullptr ? oldTmp : "";
        setenv("TMPDIR", tmp.c_str(), 1);
        run_ = new qm_test::ProgramRun(
            qm_test::runProgram("--tour " + shots() + " --save-dir " + dir_->file("mine") +
                                    " --assets " + std::string(std::getenv("QM_ASSETS")),
                                *dir_));
        if (oldTmp != nullptr) {
            setenv("TMPDIR", keptTmp.c_str(), 1);
        } else {
            unsetenv("TMPDIR");
        }
    }
    static void TearDownTestSuite() {
        delete run_;
        delete dir_;
        run_ = nullptr;
        dir_ = nullptr;
    }
    static std::string shots() { return dir_->file("shots"); }

    static qm_test::TempDir* dir_;
    static qm_test::ProgramRun* run_;
};

qm_test::TempDir* TourRun::dir_ = nullptr;
qm_test::ProgramRun* TourRun::run_ = nullptr;

TEST_F(TourRun, WritesAPictureOfEveryScreenEachDifferentAndLeavesNoSavedGameBehind) {
    ASSERT_EQ(run_->status, 0) << run_->output;
    EXPECT_NE(run_->output.find("tour: 26 pictures in " + shots()), std::string::npos)
        << run_->output;

    std::vector<std::string> written;
    for (const auto& entry : std::filesystem::directory_iterator(shots()))
        written.push_back(entry.path().filename().string());
    EXPECT_EQ(written.size(), std::size(kPictures)) << "nothing but the pictures";

    std::optional<eng::Image> previous;
    for (const char* name : kPictures) {
        SCOPED_TRACE(name);
        std::optional<eng::Image> image = eng::Image::loadFile(shots() + "/" + name + ".png");
        ASSERT_TRUE(image.has_value());
        EXPECT_EQ(image->width(), 800);
        EXPECT_EQ(image->height(), 480);
        EXPECT_FALSE(uniform(*image));
        if (previous) {
            EXPECT_NE(image->pixels(), previous->pixels()) << "the same as the picture before";
        }
        previous = std::move(image);
    }
    // The tour played on a saved game of its own, removed at the end; the player's is untouched.
    EXPECT_TRUE(std::filesystem::is_empty(dir_->file("tmp")));
    EXPECT_FALSE(std::filesystem::exists(dir_->file("mine")));
}

// The layout check ran on every screen of the same run, at rest: it read texts there and found
// none covered or cut off beyond its table of allowed overlaps.
TEST_F(TourRun, TheLayoutCheckFindsNoTextCoveredOrCutOffOnAnyScreen) {
    for (const char* name : kPictures) {
        SCOPED_TRACE(name);
        const std::string head = std::string("layout ") + name + ": ";
        const size_t at = run_->output.find(head);
        ASSERT_NE(at, std::string::npos) << run_->output;
        int texts = -1, findings = -1;
        ASSERT_EQ(std::sscanf(run_->output.c_str() + at + head.size(), "%d texts, %d findings",
                              &texts, &findings),
                  2);
        EXPECT_GT(texts, 0) << "a screen with text to read";
        EXPECT_EQ(findings, 0);
        EXPECT_EQ(run_->output.find(head + "text of"), std::string::npos) << run_->output;
    }
}

TEST(Tour, AFolderThatCannotBeMadeEndsTheRunWithOneLine) {
    qm_test::TempDir dir;
    std::ofstream(dir.file("file")) << "x";
    const qm_test::ProgramRun run = qm_test::runProgram(
        "--tour " + dir.file("file") + " --assets " + std::string(std::getenv("QM_ASSETS")), dir);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("cannot create the tour's folder"), std::string::npos) << run.output;
}

}  // namespace
