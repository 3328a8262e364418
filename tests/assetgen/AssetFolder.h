// Shared helpers of the generated-content tests: the assets folder and the atlas plists.
#pragma once

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

namespace assetgen_test {

// The generated assets folder (QM_ASSETS, else ./assets).
inline std::filesystem::path assetsDir() {
    // Without the variable the path is relative, so the tests then depend on the directory they
    // are started from.
    const char* env = std::getenv("QM_ASSETS");
    return env ? std::filesystem::path(env) : std::filesystem::path("assets");
}

struct ParsedAtlas {
    std::string texture;
    std::map<std::string, std::string> frames;  // name -> "frame" rectangle text
};

// Reads a packer-layout plist: frames dictionary and metadata.
inline ParsedAtlas parsePlist(const std::filesystem::path& path) {
    ParsedAtlas out;
    pugi::xml_document doc;
    // A load that fails is reported but does not stop the function, since gtest's ASSERT macros
    // need a void return type. pugixml's empty nodes then make the loops run zero times, and the
    // caller gets an atlas without frames or texture.
    const pugi::xml_parse_result ok = doc.load_file(path.c_str());
    EXPECT_TRUE(ok) << path << ": " << ok.description();
    const pugi::xml_node root = doc.child("plist").child("dict");
    for (pugi::xml_node key = root.child("key"); key; key = key.next_sibling("key")) {
        const pugi::xml_node value = key.next_sibling();
        if (std::string(key.text().get()) == "frames") {
            for (pugi::xml_node k = value.child("key"); k; k = k.next_sibling("key")) {
                const pugi::xml_node dict = k.next_sibling("dict");
                for (pugi::xml_node fk = dict.child("key"); fk; fk = fk.next_sibling("key")) {
                    if (std::string(fk.text().get()) == "frame") {
                        out.frames[k.text().get()] = fk.next_sibling("string").text().get();
                    }
                }
            }
        } else if (std::string(key.text().get()) == "metadata") {
            for (pugi::xml_node k = value.child("key"); k; k = k.next_sibling("key")) {
                if (std::string(k.text().get()) == "textureFileName") {
                    out.texture = k.next_sibling("string").text().get();
                }
            }
        }
    }
    return out;
}

}  // namespace assetgen_test
