// The picture generator writes the same bytes on every run: two runs into two temporary
// folders are compared file by file.
#include <gtest/gtest.h>

#include <unistd.h>
#include <fstream>
#include <map>
#include <sstream>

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

TEST(Determinism, TwoPictureRunsWriteIdenticalFiles) {
    const auto base =
        std::filesystem::temp_directory_path() / ("qm_pictures_" + std::to_string(::getpid()));
    std::filesystem::remove_all(base);
    assetgen::generatePictures({base / "a", {}});
    assetgen::generatePictures({base / "b", {}});
    const auto a = readTree(base / "a");
    const auto b = readTree(base / "b");
    std::filesystem::remove_all(base);
    EXPECT_GT(a.size(), 50u);
    ASSERT_EQ(a.size(), b.size());
    for (const auto& [name, bytes] : a) {
        auto it = b.find(name);
        ASSERT_NE(it, b.end()) << name;
        EXPECT_TRUE(bytes == it->second) << name << " differs between runs";
    }
}
