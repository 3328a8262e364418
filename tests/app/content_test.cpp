// Content that is missing or damaged: the launch check of the content folder, and the real
// program run on a copy of the generated content with a file taken away or cut short.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/shell/ContentCheck.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/Image.h"
#include "engine/testing/EngineReset.h"
#include "support/HeadlessGL.h"
#include "support/TempDir.h"
#include "support/TextLines.h"
#include "spx/spx.h"

namespace {

namespace fs = std::filesystem;

void writeFile(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

TEST(ContentCheck, NamesWhatIsMissingAndHowToRegenerateIt) {
    struct Case {
        const char* what;
        std::string list;                   // the content list ("" with none written)
        std::vector<std::string> present;   // files put in the folder
        std::vector<std::string> mentions;  // what the error line must say (empty: no error)
    };
    const std::string five = "a.png\nb.png\nc.png\nd.png\ne.png\n";
    const Case cases[] = {
        {"complete, with comments, blank and CRLF lines",
         "# content\n\nui.plist\r\nmaps/map_1.jpg\n",
         {"ui.plist", "maps/map_1.jpg"},
         {}},
        {"no list", "", {"ui.plist"}, {"manifest.txt", "qm_assetgen --out "}},
        {"one missing",
         "ui.plist\nui.png\n",
         {"ui.png"},
         {"1 file is missing (ui.plist)", "qm_assetgen --out "}},
        {"five missing", five, {}, {"5 files are missing (a.png, b.png, c.png and 2 more)"}},
        {"a folder where a file should be", "maps/map_1.jpg\n", {"maps/map_1.jpg/x"}, {"map_1"}},
        {"a name leaving the folder", "../outside.png\n", {}, {"damaged (line 1)"}},
    };
    for (const Case& c : cases) {
        qm_test::TempDir dir("qm-content-check");
        if (!c.list.empty()) {
            writeFile(dir.file(shell::kContentListFile), c.list);
        }
        for (const std::string& name : c.present) {
            writeFile(dir.file(name), "x");
        }
        const auto error = shell::checkContentFolder(dir.path());
        if (c.mentions.empty()) {
            EXPECT_EQ(error, std::nullopt) << c.what << ": " << error.value_or("");
            continue;
        }
        ASSERT_TRUE(error.has_value()) << c.what;
        EXPECT_EQ(error->find('\n'), std::string::npos) << c.what << ": one line";
        EXPECT_NE(error->find(dir.path()), std::string::npos) << c.what << ": " << *error;
        for (const std::string& m : c.mentions) {
            EXPECT_NE(error->find(m), std::string::npos) << c.what << ": " << *error;
        }
    }
    // A list that is a folder is no list.
    qm_test::TempDir dir("qm-content-check");
    fs::create_directories(dir.file(shell::kContentListFile));
    const auto error = shell::checkContentFolder(dir.path());
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find("no content list"), std::string::npos) << *error;
}

// A soldier's animation file cut short, or missing: no sprite, and one warning naming the file
// however many soldiers of that type are asked for.
TEST(DamagedAnimation, ACutOrMissingFileGivesNoSpriteAndOneWarning) {
    const char* generated = std::getenv("QM_ASSETS");
    ASSERT_TRUE(generated != nullptr && fs::exists(fs::path(generated) / "npc_1.sprite"))
        << "the generated content is not there";
    qm_test::TempDir dir("qm-damaged-animation");
    for (const char* name : {"npc_1.sprite", "npc_1.png"}) {
        fs::copy_file(fs::path(generated) / name, dir.file(name));
    }
    fs::copy_file(dir.file("npc_1.sprite"), dir.file("npc_2.sprite"));
    fs::copy_file(dir.file("npc_1.png"), dir.file("npc_2.png"));
    fs::resize_file(dir.file("npc_2.sprite"), fs::file_size(dir.file("npc_2.sprite")) / 2);
    eng::testing::restartEngine();  // no warning of an earlier test counts as given
    eng::FileUtils::instance()->setSearchPaths({dir.path()});

    testing::internal::CaptureStderr();
    EXPECT_NE(SPX_Manager::AddcreateSprite("npc_1.sprite"), nullptr) << "the intact file loads";
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(SPX_Manager::AddcreateSprite("npc_2.sprite"), nullptr);
        EXPECT_EQ(SPX_Manager::AddcreateSprite("npc_3.sprite"), nullptr);
    }
    const std::string err = testing::internal::GetCapturedStderr();
    SPX_Manager::purgeSharedSpriteManager();
    eng::AutoreleasePool::instance()->drain();
    eng::FileUtils::instance()->setSearchPaths({});
    EXPECT_EQ(qm_test::countLines(err), 2) << err;
    EXPECT_NE(err.find("cannot read animation file npc_2.sprite"), std::string::npos) << err;
    EXPECT_NE(err.find("animation file not found: npc_3.sprite"), std::string::npos) << err;
}

// The program under test, built before the tests run.
const char* kProgram = QM_PROGRAM_PATH;

struct ProgramRun {
    int status;
    std::string output;  // stdout and stderr together
};

// A copy of the generated content for the program to run on, damaged by each test.
class DamagedContent : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(kProgram)) << kProgram << " is not built";
        const char* generated = std::getenv("QM_ASSETS");
        ASSERT_TRUE(generated != nullptr && fs::exists(fs::path(generated) / "ui.plist"))
            << "the generated content is not there";
        fs::copy(generated, assets(), fs::copy_options::recursive);
    }

    std::string assets() const { return dir_.file("assets"); }

    ProgramRun run(const std::string& args) const {
        const std::string log = dir_.file("log.txt");
        const std::string command = std::string(kProgram) + " --headless --assets " + assets() +
                                    " --save-dir " + dir_.file("save") + " " + args + " >" + log +
                                    " 2>&1";
        const int raw = std::system(command.c_str());
        std::ifstream in(log);
        std::stringstream text;
        text << in.rdbuf();
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, text.str()};
    }

    qm_test::TempDir dir_{"qm-damaged-content"};
};

TEST_F(DamagedContent, AMissingFileOrListEndsTheLaunchWithOneLineNamingIt) {
    const struct {
        const char* removed;
        const char* says;
    } cases[] = {
        {"ui.plist", "1 file is missing (ui.plist)"},
        {shell::kContentListFile, "no content list (manifest.txt)"},
    };
    for (const auto& c : cases) {
        fs::rename(fs::path(assets()) / c.removed, dir_.file("aside"));
        const ProgramRun r = run("--frames 5");
        fs::rename(dir_.file("aside"), fs::path(assets()) / c.removed);
        EXPECT_NE(r.status, 0) << c.removed;
        EXPECT_EQ(qm_test::countLines(r.output), 1) << c.removed << ":\n" << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("qm_assetgen --out " + assets()), std::string::npos) << r.output;
    }
}

TEST_F(DamagedContent, ACutShortBattlefieldGivesOneWarningAndTheGalleryStillShows) {
    if (!qm_test::glExpected() && !qm_test::HeadlessGL::platform()) {
        GTEST_SKIP() << "no offscreen GL: " << qm_test::HeadlessGL::error();
    }
    // The battlefield the gallery opens on, cut to half its length.
    const fs::path map = fs::path(assets()) / "maps" / "map_1.jpg";
    fs::resize_file(map, fs::file_size(map) / 2);
    const std::string shots = dir_.file("shots");
    const ProgramRun r = run("--gallery --frames 30 --screenshot-dir " + shots);
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(qm_test::countLines(r.output), 1) << r.output;
    EXPECT_NE(r.output.find("warning: "), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("maps/map_1.jpg"), std::string::npos) << r.output;

    // The title (top) and the buttons (bottom) are drawn over where the battlefield would be.
    auto frame = eng::Image::loadFile(shots + "/final.png");
    ASSERT_TRUE(frame.has_value());
    const auto litPixels = [&](int top, int bottom) {
        int lit = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = 0; x < frame->width(); ++x) {
                lit += (frame->pixelAt(x, y) & 0xffffff00u) != 0;
            }
        }
        return lit;
    };
    const int height = frame->height();
    EXPECT_GT(litPixels(0, height / 6), 1000) << "no title: the screen is black";
    EXPECT_GT(litPixels(height * 5 / 6, height), 1000) << "no buttons: the screen is black";
}

}  // namespace
