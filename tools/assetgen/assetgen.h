// The content generator's parts. main.cpp runs each part on its own thread; every part writes
// its files under Context::outDir and, when asked, human-viewable contact sheets under
// Context::sheetDir. Every part is deterministic: fixed seeds, no clock, no thread-order effects
// on the bytes written.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

struct Context {
    std::filesystem::path outDir;    // the assets folder the game reads
    std::filesystem::path sheetDir;  // where contact sheets go (empty: none are written)
};

// Atlases, their pages, battlefields, digit strips, bars, plates, help pages (pictures/).
void generatePictures(const Context& ctx);
// The nine soldier animation files and their pictures (soldiers/).
void generateSoldiers(const Context& ctx);
// Every sound effect and both music tracks, encoded to MP3 (sound/).
void generateSounds(const Context& ctx);
// The label fonts, cut down to the characters the game draws (fonts/).
void generateFonts(const Context& ctx);
// The installed page's icons (pictures/AppIcons.cpp).
void generateIcons(const Context& ctx);
const std::vector<std::string>& iconFileManifest();

// The list of the files the game needs (common/ContentList.h), which the game checks at
// launch. Removed before the parts run and written once all of them succeeded, so an
// interrupted or failed run leaves a folder the game refuses rather than one it half reads.
void removeContentList(const Context& ctx);
void writeContentList(const Context& ctx);

}  // namespace assetgen
