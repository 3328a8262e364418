// Content that is missing or damaged: the launch check of the content folder, and the real
// program run on a copy of the generated content with a file taken away or cut short.
#include <gtest/gtest.h>
#include <libdeflate.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "app/shell/ContentCheck.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/Image.h"
#include "engine/testing/EngineReset.h"
#include "spx/spx.h"
#include "support/HeadlessGL.h"
#include "support/TempDir.h"
#include "support/TextLines.h"

namespace {

namespace fs = std::filesystem;

// Binary mode hands the bytes back unchanged, so writing the result again restores the file
// exactly. A file that cannot be opened reads as an empty string, not as an error.
std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Creates the parent folders first, so a name such as maps/map_1.jpg works in a new temporary
// folder. An existing file is replaced whole. The stream is a temporary that closes at the end of
// its statement, so the bytes are written out before the next check or program run reads them.
void writeFile(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A content list for files named with their text: each line gives the text's size and CRC.
std::string listFor(const std::vector<std::pair<std::string, std::string>>& files) {
    std::string list = "# content\n\n";
    for (const auto& [name, text] : files) {
        char crc[16];
        // Eight digits with leading zeros and the terminator take 9 of the 16 bytes.
        std::snprintf(crc, sizeof crc, "%08x",
                      static_cast<unsigned>(libdeflate_crc32(0, text.data(), text.size())));
        list += name + " " + std::to_string(text.size()) + " " + crc + "\r\n";
    }
    return list + "end " + std::to_string(files.size()) + "\n";
}

// Builds a folder for each case, runs the content check on it directly, without starting the
// program, and compares what it reports. Words in `mentions` mean the check must refuse the
// folder; names in `damaged` mean it must accept the folder but list those files.
TEST(ContentCheck, NamesWhatIsMissingOrDamagedAndHowToRegenerateIt) {
    struct Case {
        const char* what;
        std::string list;                                          // "" with none written
        std::vector<std::pair<std::string, std::string>> present;  // files put in the folder
        std::vector<std::string> mentions;  // what the error line must say (empty: no error)
        std::vector<std::string> damaged;   // files the game goes on without
    };
    const std::vector<std::pair<std::string, std::string>> two = {{"ui.plist", "<plist/>"},
                                                                  {"maps/map_1.jpg", "jpeg"}};
    const std::string five =
        listFor({{"a.png", "a"}, {"b.png", "b"}, {"c.png", "c"}, {"d.png", "d"}, {"e.png", "e"}});
    // The list cut at 40 characters keeps the 11 of the heading and blank line, the 21 of the
    // ui.plist entry and then "maps/map", so it breaks off inside the second file's name and has
    // no end line. With five files missing, the error names the first three and counts the other
    // 2.
    const Case cases[] = {
        {"complete, with comments, blank and CRLF lines", listFor(two), two, {}, {}},
        {"no list", "", two, {"manifest.txt", "qm_assetgen --out "}, {}},
        {"an empty list", "\n", two, {"content list", "damaged (line 2)"}, {}},
        {"a list cut before its end line", listFor(two).substr(0, 40), two, {"damaged"}, {}},
        {"a list of names only", "ui.plist\nend 1\n", two, {"damaged (line 1)"}, {}},
        {"an end line with the wrong count", listFor(two) + "end 3\n", two, {"damaged"}, {}},
        {"one missing", listFor(two), {two[1]}, {"1 file is missing (ui.plist)"}, {}},
        {"five missing", five, {}, {"5 files are missing (a.png, b.png, c.png and 2 more)"}, {}},
        {"a folder where a file should be",
         listFor(two),
         {two[0], {"maps/map_1.jpg/x", "x"}},
         {"map_1"},
         {}},
        {"a name leaving the folder", listFor({{"../outside.png", "x"}}), {}, {"damaged"}, {}},
        {"an atlas list cut short",
         listFor(two),
         {{"ui.plist", "<pli"}, two[1]},
         {"damaged", "1 file is cut short or overwritten (ui.plist)", "qm_assetgen --out "},
         {}},
        {"a battlefield cut short: the game goes on without it",
         listFor(two),
         {two[0], {"maps/map_1.jpg", ""}},
         {},
         {"maps/map_1.jpg"}},
    };
    for (const Case& c : cases) {
        // A new folder for each case, so that no file of an earlier case can stand in for one that
        // should be missing.
        qm_test::TempDir dir("qm-content-check");
        if (!c.list.empty()) {
            writeFile(dir.file(shell::kContentListFile), c.list);
        }
        for (const auto& [name, text] : c.present) {
            writeFile(dir.file(name), text);
        }
        const shell::ContentCheck check = shell::checkContentFolder(dir.path());
        std::vector<std::string> damaged;
        for (const auto& [name, why] : check.damaged) {
            damaged.push_back(name);
        }
        // Compares the names in order and leaves out the reasons that come with them.
        EXPECT_EQ(damaged, c.damaged) << c.what;
        if (c.mentions.empty()) {
            // A folder that passes gives one record for each file present. The damaged battlefield
            // is counted too: that case expects 2 records although one of its two files is listed
            // as damaged.
            EXPECT_EQ(check.error, std::nullopt) << c.what << ": " << check.error.value_or("");
            EXPECT_EQ(check.records.size(), c.present.size()) << c.what;
            continue;
        }
        // Must be fatal, because the error is dereferenced next; a failure here also ends the test
        // before the remaining cases.
        ASSERT_TRUE(check.error.has_value()) << c.what;
        const std::string& error = *check.error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.what << ": one line";
        EXPECT_NE(error.find(dir.path()), std::string::npos) << c.what << ": " << error;
        for (const std::string& m : c.mentions) {
            EXPECT_NE(error.find(m), std::string::npos) << c.what << ": " << error;
        }
    }
    // A list that is a folder is no list.
    qm_test::TempDir dir("qm-content-check");
    // A folder also counts as existing, so a check for existence alone would take this one for a
    // list.
    fs::create_directories(dir.file(shell::kContentListFile));
    const auto error = shell::checkContentFolder(dir.path()).error;
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find("no content list"), std::string::npos) << *error;
}

// A soldier's animation file cut short, or missing: no sprite, and one warning naming the file
// however many soldiers of that type are asked for.
TEST(DamagedAnimation, ACutOrMissingFileGivesNoSpriteAndOneWarning) {
    // The null check comes first because a path cannot be built from a null pointer.
    const char* generated = std::getenv("QM_ASSETS");
    ASSERT_TRUE(generated != nullptr && fs::exists(fs::path(generated) / "npc_1.sprite"))
        << "the generated content is not there";
    qm_test::TempDir dir("qm-damaged-animation");
    for (const char* name : {"npc_1.sprite", "npc_1.png"}) {
        fs::copy_file(fs::path(generated) / name, dir.file(name));
    }
    // npc_2 is npc_1 under another name with only its .sprite file halved. Its picture stays
    // whole, so the cut file is the one fault. No npc_3 is made, which gives the missing case.
    fs::copy_file(dir.file("npc_1.sprite"), dir.file("npc_2.sprite"));
    fs::copy_file(dir.file("npc_1.png"), dir.file("npc_2.png"));
    fs::resize_file(dir.file("npc_2.sprite"), fs::file_size(dir.file("npc_2.sprite")) / 2);
    eng::testing::restartEngine();  // no warning of an earlier test counts as given
    eng::FileUtils::instance()->setSearchPaths({dir.path()});

    // Capturing starts before the intact file loads, so a warning about npc_1 would also upset the
    // count of lines below.
    testing::internal::CaptureStderr();
    EXPECT_NE(SPX_Manager::AddcreateSprite("npc_1.sprite"), nullptr) << "the intact file loads";
    // Three requests for each bad file make six failures, yet two lines are expected in all: the
    // first failure of each file is reported and the repeats stay silent.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(SPX_Manager::AddcreateSprite("npc_2.sprite"), nullptr);
        EXPECT_EQ(SPX_Manager::AddcreateSprite("npc_3.sprite"), nullptr);
    }
    // The text is taken before the clean-up, so nothing printed while purging or draining is
    // counted. Resetting the search paths keeps later tests from looking in this test's folder.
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
    // The exit code, or -1 when the command did not exit normally, which cannot be mistaken for
    // the 0 or 1 that tests expect.
    int status;
    std::string output;  // stdout and stderr together
};

// A copy of the generated content for the program to run on, damaged by each test.
class DamagedContent : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture for each test, so each one damages its own copy and the
    // generated content stays as it was. A failed assertion here keeps the test body from running.
    void SetUp() override {
        ASSERT_TRUE(fs::exists(kProgram)) << kProgram << " is not built";
        const char* generated = std::getenv("QM_ASSETS");
        ASSERT_TRUE(generated != nullptr && fs::exists(fs::path(generated) / "ui.plist"))
            << "the generated content is not there";
        // Without the recursive option the files in subfolders, such as maps/map_1.jpg, would not
        // be copied.
        fs::copy(generated, assets(), fs::copy_options::recursive);
    }

    std::string assets() const { return dir_.file("assets"); }

    // Runs the program through the shell and waits for it to end, so `args` may hold several
    // options separated by spaces. The log and the save folder lie beside the assets, not among
    // them. The log is overwritten by each run, but the save folder carries over to the next run
    // of the same test.
    ProgramRun run(const std::string& args) const {
        const std::string log = dir_.file("log.txt");
        // The order of the redirections matters: stdout goes to the log first and stderr then
        // follows it. The other way round, stderr would stay on the test's own output and be
        // missing from the log.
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
        // Moves the file aside and puts it back straight after the run, so each case lacks exactly
        // one file.
        fs::rename(fs::path(assets()) / c.removed, dir_.file("aside"));
        const ProgramRun r = run("--frames 5");
        fs::rename(dir_.file("aside"), fs::path(assets()) / c.removed);
        EXPECT_NE(r.status, 0) << c.removed;
        EXPECT_EQ(qm_test::countLines(r.output), 1) << c.removed << ":\n" << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("qm_assetgen --out " + assets()), std::string::npos) << r.output;
    }
}

// Each kind of content file, damaged each way, through the real launch: a file the game
// cannot run without ends it with one line naming the file and how to generate the content
// again; any other gives one warning naming it and the game plays on.
TEST_F(DamagedContent, EachKindOfFileDamagedEachWayIsFoundAtLaunch) {
    // Skips only where GL is not expected; where it is, the test goes on and fails if there is
    // none.
    if (!qm_test::glExpected() && !qm_test::HeadlessGL::platform()) {
        GTEST_SKIP() << "no offscreen GL: " << qm_test::HeadlessGL::error();
    }
    enum class Damage { Cut, Empty, Garbage };
    const struct {
        Damage damage;
        const char* name;
    } damages[] = {{Damage::Cut, "cut"}, {Damage::Empty, "empty"}, {Damage::Garbage, "garbage"}};
    const struct {
        const char* file;
        const char* args;  // what makes the launch read it
        int status;
        const char* says;  // besides the file's name
    } files[] = {
        {"ui.plist", "--frames 30", 1, "qm_assetgen --out "},
        {"shopandsoon.png", "--frames 30", 1, "qm_assetgen --out "},
        {"manifest.txt", "--frames 30", 1, "qm_assetgen --out "},
        {"background1.mp3", "--frames 30", 0, "warning: damaged content file"},
        {"npc_1.sprite", "--gallery --frames 30", 0, "warning: damaged content file"},
        {"maps/map_1.jpg", "--gallery --frames 30", 0, "warning: damaged content file"},
    };
    // The fixed seed gives the same garbage on every run of the test, so a failure can be
    // repeated. The generator is shared by the whole loop, so each file gets different bytes.
    std::mt19937 noise(21);
    for (const auto& f : files) {
        const fs::path path = fs::path(assets()) / f.file;
        const std::string intact = readAll(path);
        // An empty original would make the cut and the emptied file equal to the intact one, and
        // nothing would be damaged.
        ASSERT_FALSE(intact.empty()) << f.file;
        for (const auto& d : damages) {
            // Damage::Empty needs no branch, as the string starts out empty.
            std::string damaged;
            if (d.damage == Damage::Cut) {
                damaged = intact.substr(0, intact.size() / 2);
            } else if (d.damage == Damage::Garbage) {
                damaged.resize(intact.size());  // same size: only the checksum tells
                for (char& c : damaged) {
                    c = static_cast<char>(noise());
                }
            }
            writeFile(path.string(), damaged);
            const ProgramRun r = run(f.args);
            // Restored before the next round; otherwise two damaged files could be reported at
            // once and the one-line check would fail.
            writeFile(path.string(), intact);
            const std::string what = std::string(f.file) + " " + d.name;
            EXPECT_EQ(r.status, f.status) << what << ":\n" << r.output;
            EXPECT_EQ(qm_test::countLines(r.output), 1) << what << ":\n" << r.output;
            // Damage to the list itself is reported with its full path, other files by their name
            // within the folder. Making one side a std::string compares the text; two char
            // pointers would compare addresses.
            const std::string named = f.file == std::string("manifest.txt")
                                          ? assets() + "/manifest.txt is damaged"
                                          : std::string(f.file);
            EXPECT_NE(r.output.find(named), std::string::npos) << what << ":\n" << r.output;
            EXPECT_NE(r.output.find(f.says), std::string::npos) << what << ":\n" << r.output;
        }
    }
}

// A soldier animation whose picture is damaged: its soldiers are not spawned, the level-1
// lesson goes without its soldier, and the level still ends.
TEST_F(DamagedContent, ALevelWithADamagedSoldierAnimationStillEnds) {
    if (!qm_test::glExpected() && !qm_test::HeadlessGL::platform()) {
        GTEST_SKIP() << "no offscreen GL: " << qm_test::HeadlessGL::error();
    }
    for (const char* file : {"npc_1.sprite", "npc_1.png"}) {
        const fs::path path = fs::path(assets()) / file;
        const std::string intact = readAll(path);
        std::string garbage = intact;
        // Reversing keeps the length and the set of bytes, so the size still matches the list and
        // the checksum has to tell the difference.
        std::reverse(garbage.begin(), garbage.end());
        writeFile(path.string(), garbage);
        // The second run must begin from a new save; progress kept from the first could start it
        // at another level.
        fs::remove_all(dir_.file("save"));
        const ProgramRun r = run("--autoplay --fast --date 2025-06-01 --frames 2000");
        writeFile(path.string(), intact);
        EXPECT_EQ(r.status, 0) << file << ":\n" << r.output;
        EXPECT_NE(r.output.find("warning: damaged content file " + std::string(file)),
                  std::string::npos)
            << r.output;
        // The space after the 1 matters: without it, a line for level 10 would match too. The
        // lines are not counted here, since the bot's reports share the output with the warning.
        EXPECT_NE(r.output.find("bot level=1 "), std::string::npos)
            << file << ": level 1 did not end:\n"
            << r.output;
    }
}

TEST_F(DamagedContent, ACutShortBattlefieldGivesOneWarningAndTheGalleryStillShows) {
    if (!qm_test::glExpected() && !qm_test::HeadlessGL::platform()) {
        GTEST_SKIP() << "no offscreen GL: " << qm_test::HeadlessGL::error();
    }
    // The battlefield the gallery opens on, cut to half its length.
    const fs::path map = fs::path(assets()) / "maps" / "map_1.jpg";
    // Never restored, as this copy belongs to this test alone.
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
    // Counts the pixels that are not black in rows `top` up to, but not including, `bottom`. The
    // mask drops the lowest byte, so a pixel with nothing set outside it counts as black. The
    // inner parentheses are needed because != binds tighter than &.
    const auto litPixels = [&](int top, int bottom) {
        int lit = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = 0; x < frame->width(); ++x) {
                lit += (frame->pixelAt(x, y) & 0xffffff00u) != 0;
            }
        }
        return lit;
    };
    // For a height of 480 the bands are rows 0 to 79 and 400 to 479. Multiplying by 5 before
    // dividing by 6 matters in whole numbers, where 5 / 6 alone is 0.
    const int height = frame->height();
    EXPECT_GT(litPixels(0, height / 6), 1000) << "no title: the screen is black";
    EXPECT_GT(litPixels(height * 5 / 6, height), 1000) << "no buttons: the screen is black";
}

}  // namespace
