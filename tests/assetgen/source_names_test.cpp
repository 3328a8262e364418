// Every content name the game's own sources spell out ("dianji.mp3", "ui.plist", frame names)
// exists in the generated content, as a file or as a frame of one of the atlases. The check reads
// the sources themselves, so a name added to the game later is checked without editing a list.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "AssetFolder.h"

namespace {

// The folders of the game's code (the engine names no game content).
constexpr const char* kGameFolders[] = {"src/game",   "src/ui",  "src/menus", "src/armoury",
                                        "src/battle", "src/app", "src/spx"};

// String literals that name content: a name with a content extension and no format pattern.
std::set<std::string> namesInSources() {
    static const std::regex literal(R"re("([A-Za-z0-9_/.]+\.(png|jpg|mp3|plist|sprite))")re");
    std::set<std::string> names;
    const std::filesystem::path root = QM_SOURCE_DIR;
    for (const char* folder : kGameFolders) {
        if (!std::filesystem::exists(root / folder)) {
            continue;
        }
        for (const auto& e : std::filesystem::recursive_directory_iterator(root / folder)) {
            const auto ext = e.path().extension();
            if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) {
                continue;
            }
            std::ifstream in(e.path());
            std::stringstream text;
            text << in.rdbuf();
            const std::string s = text.str();
            for (std::sregex_iterator m(s.begin(), s.end(), literal), end; m != end; ++m) {
                names.insert((*m)[1].str());
            }
        }
    }
    return names;
}

std::set<std::string> framesOfAllAtlases() {
    std::set<std::string> frames;
    for (const auto& e : std::filesystem::directory_iterator(assetgen_test::assetsDir())) {
        if (e.path().extension() == ".plist") {
            for (const auto& [name, rect] : assetgen_test::parsePlist(e.path()).frames) {
                frames.insert(name);
            }
        }
    }
    return frames;
}

TEST(SourceNames, EveryContentNameTheGameSpellsOutIsGenerated) {
    const std::set<std::string> names = namesInSources();
    ASSERT_GE(names.size(), 20u) << "the game's sound and atlas names were not found";
    ASSERT_TRUE(std::filesystem::exists(assetgen_test::assetsDir() / "ui.plist"));
    const std::set<std::string> frames = framesOfAllAtlases();
    for (const std::string& name : names) {
        const bool isFile = std::filesystem::is_regular_file(assetgen_test::assetsDir() / name);
        EXPECT_TRUE(isFile || frames.count(name) != 0) << name << " is named in the sources";
    }
}

}  // namespace
