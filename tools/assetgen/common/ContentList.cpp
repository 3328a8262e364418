#include "common/ContentList.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "app/shell/ContentCheck.h"
#include "assetgen.h"
#include "common/LayoutFacts.h"
#include "common/Manifest.h"

namespace assetgen {

std::vector<std::string> contentFiles() {
    std::vector<std::string> files;
    for (const AtlasNames& atlas : atlasManifest()) {
        files.push_back(atlas.plist);
        files.push_back(atlas.page);
    }
    for (const auto* list :
         {&imageFileManifest(), &animationFileManifest(), &soundFileManifest()}) {
        files.insert(files.end(), list->begin(), list->end());
    }
    files.push_back(kLayoutFactsFile);
    std::sort(files.begin(), files.end());
    files.erase(std::unique(files.begin(), files.end()), files.end());
    return files;
}

std::string contentListText() {
    std::string text =
        "# The files the game needs, one name a line, relative to this folder.\n"
        "# Written by qm_assetgen after all content; the game will not start without them.\n";
    for (const std::string& name : contentFiles()) {
        text += name;
        text += '\n';
    }
    return text;
}

void removeContentList(const Context& ctx) {
    std::error_code ec;
    std::filesystem::remove(ctx.outDir / shell::kContentListFile, ec);
}

void writeContentList(const Context& ctx) {
    // Written under a temporary name and renamed, so the list is either whole or absent.
    const std::filesystem::path path = ctx.outDir / shell::kContentListFile;
    std::filesystem::path partial = path;
    partial += ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << contentListText();
        out.flush();
        if (!out) {
            throw std::runtime_error("cannot write " + partial.string());
        }
    }
    std::filesystem::rename(partial, path);
}

}  // namespace assetgen
