/*
 * Gathers the names of all content files from the generators' tables and writes them to one list
 * with sizes and checksums. contentFiles merges the tables, contentListText reads each file back
 * from disk to describe it, and writeContentList stores the text. The files must therefore be
 * complete before writeContentList runs, and one missing file stops the list from being written.
 */
#include "common/ContentList.h"

#include "io/Crc32.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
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
    for (const auto* list : {&imageFileManifest(), &animationFileManifest(), &soundFileManifest(),
                             &fontFileManifest(), &iconFileManifest()}) {
        files.insert(files.end(), list->begin(), list->end());
    }
    files.push_back(kLayoutFactsFile);
    // unique only drops equal neighbours, so the names must be sorted first. A name that occurs in
    // two tables is then listed and counted once.
    std::sort(files.begin(), files.end());
    files.erase(std::unique(files.begin(), files.end()), files.end());
    return files;
}

std::string contentListText(const std::filesystem::path& folder) {
    std::string text =
        "# The files the game needs, relative to this folder: name, size in bytes, CRC-32.\n"
        "# Written by qm_assetgen after all content; the game will not start without them.\n";
    const std::vector<std::string> files = contentFiles();
    for (const std::string& name : files) {
        // Spaces separate the fields of a line and line breaks end it, so a name containing either
        // would make the list ambiguous.
        if (name.find_first_of(" \t\r\n") != std::string::npos) {
            throw std::runtime_error("content name with a space: '" + name + "'");
        }
        if (!std::filesystem::is_regular_file(folder / name)) {
            throw std::runtime_error("was not written: " + (folder / name).string());
        }
        std::ifstream in(folder / name, std::ios::binary);
        // The extra parentheses keep this from being parsed as a function declaration.
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                      std::istreambuf_iterator<char>());
        if (in.bad()) {
            throw std::runtime_error("cannot read " + (folder / name).string());
        }
        // Eight hex digits and the closing zero take 9 of the 16 bytes; short values are padded
        // with zeros.
        char crc[16];
        std::snprintf(crc, sizeof crc, "%08x",
                      static_cast<unsigned>(io::crc32(bytes.data(), bytes.size())));
        text += name + " " + std::to_string(bytes.size()) + " " + crc + "\n";
    }
    text += "end " + std::to_string(files.size()) + "\n";
    return text;
}

void removeContentList(const Context& ctx) {
    std::error_code ec;
    // A list that is already absent is not an error.
    std::filesystem::remove(ctx.outDir / shell::kContentListFile, ec);
}

void writeContentList(const Context& ctx) {
    // Written under a temporary name and renamed, so the list is either whole or absent.
    const std::filesystem::path path = ctx.outDir / shell::kContentListFile;
    std::filesystem::path partial = path;
    partial += ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        // If this throws, the rename below is never reached and no new list appears.
        out << contentListText(ctx.outDir);
        // Pushes buffered bytes out now, so a failed write shows in the check below. The block
        // then closes the file before it is renamed.
        out.flush();
        if (!out) {
            throw std::runtime_error("cannot write " + partial.string());
        }
    }
    std::filesystem::rename(partial, path);
}

}  // namespace assetgen
