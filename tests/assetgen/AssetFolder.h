// Shared helpers of the generated-content tests: the assets folder and the atlas plists.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "engine/resources/XmlReader.h"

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

// The string stored under key `name` in a plist <dict>, or null.
inline const eng::XmlElement* plistValue(const eng::XmlElement& dict, const std::string& name) {
    for (std::size_t i = 0; i < dict.children.size(); ++i) {
        if (dict.children[i].name == "key" && dict.children[i].text == name)
            return dict.nextSibling(i);
    }
    return nullptr;
}

// Reads a packer-layout plist: frames dictionary and metadata.
inline ParsedAtlas parsePlist(const std::filesystem::path& path) {
    ParsedAtlas out;
    std::ifstream in(path, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string error;
    const auto doc = eng::parseXml(text, error);
    EXPECT_TRUE(doc.has_value()) << path << ": " << error;
    const eng::XmlElement* root = doc ? doc->child("dict") : nullptr;
    if (root == nullptr)
        return out;
    if (const eng::XmlElement* frames = plistValue(*root, "frames")) {
        for (std::size_t i = 0; i < frames->children.size(); ++i) {
            const eng::XmlElement* dict = frames->nextSibling(i, "dict");
            if (frames->children[i].name != "key" || dict == nullptr)
                continue;
            if (const eng::XmlElement* frame = plistValue(*dict, "frame"))
                out.frames[frames->children[i].text] = frame->text;
        }
    }
    if (const eng::XmlElement* metadata = plistValue(*root, "metadata")) {
        if (const eng::XmlElement* texture = plistValue(*metadata, "textureFileName"))
            out.texture = texture->text;
    }
    return out;
}

}  // namespace assetgen_test
