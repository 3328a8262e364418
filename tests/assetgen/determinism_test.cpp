// The generator writes the same bytes on every run: the folder the build generated and a second
// run of every part are compared file by file.
#include <gtest/gtest.h>

#include <unistd.h>
#include <fstream>
#include <map>
#include <sstream>

#include "AssetFolder.h"
#include "assetgen.h"

namespace {

std::map<std::string, std::string> readTree(const std::filesystem::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
        if (e.is_regular_file()) {
            std::ifstream in(e.path(), std::ios::binary);
            std::stringstream s;
            s << in.rdbuf();
            files[std::filesystem::relative(e.path(), root).string()] = s.str();
        }
    }
    return files;
}

}  // namespace

// The build wrote the assets folder with the generator program; one more run here, in
// another process and with other thread timing, must give the same bytes.
TEST(Determinism, ASecondRunWritesIdenticalFiles) {
    const auto built = assetgen_test::assetsDir();
    ASSERT_TRUE(std::filesystem::exists(built / "ui.plist")) << built << " holds no content";
    const auto again =
        std::filesystem::temp_directory_path() / ("qm_content_" + std::to_string(::getpid()));
    std::filesystem::remove_all(again);
    std::filesystem::create_directories(again);
    const assetgen::Context ctx{again, {}};
    assetgen::generatePictures(ctx);
    assetgen::generateSoldiers(ctx);
    assetgen::generateSounds(ctx);
    assetgen::generateFonts(ctx);
    assetgen::generateIcons(ctx);
    assetgen::writeContentList(ctx);
    const auto a = readTree(built);
    const auto b = readTree(again);
    std::filesystem::remove_all(again);
    EXPECT_GT(a.size(), 90u);
    ASSERT_EQ(a.size(), b.size());
    for (const auto& [name, bytes] : a) {
        auto it = b.find(name);
        ASSERT_NE(it, b.end()) << name;
        EXPECT_TRUE(bytes == it->second) << name << " differs between runs";
    }
}
