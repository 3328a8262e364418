// The content list the generator writes last: it names exactly the files of the generated
// folder, and the game's own launch check accepts the folder it describes.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "AssetFolder.h"
#include "app/shell/ContentCheck.h"
#include "common/ContentList.h"

using assetgen_test::assetsDir;

TEST(ContentList, NamesExactlyTheGeneratedFiles) {
    const auto root = assetsDir();
    std::ifstream in(root / shell::kContentListFile);
    ASSERT_TRUE(in) << root / shell::kContentListFile << " was not written";
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), assetgen::contentListText(root))
        << "the file is not the generator's list";

    std::set<std::string> listed;
    std::string previous;
    for (const std::string& name : assetgen::contentFiles()) {
        EXPECT_LT(previous, name) << "not sorted or repeated";
        previous = name;
        listed.insert(name);
    }
    std::set<std::string> written;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
        if (e.is_regular_file()) {
            written.insert(std::filesystem::relative(e.path(), root).generic_string());
        }
    }
    EXPECT_EQ(written.erase(shell::kContentListFile), 1u);
    // Both ways: a file the list forgot would go unchecked, a listed one never written would
    // make every launch fail.
    EXPECT_EQ(listed, written);
    EXPECT_TRUE(listed.count("ui.plist") && listed.count("maps/map_18.jpg") &&
                listed.count("npc_9.sprite") && listed.count("background2.mp3"));
    const shell::ContentCheck check = shell::checkContentFolder(root.string());
    EXPECT_EQ(check.error, std::nullopt);
    EXPECT_TRUE(check.damaged.empty());
    EXPECT_EQ(check.records.size(), listed.size());
}
