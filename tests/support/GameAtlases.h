#pragma once

// A fresh engine with the game's generated content and the two atlases that battle nodes look
// their frames up in, as the launch loads them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/resources/FileUtils.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/testing/EngineReset.h"
#include "game/GameState.h"

namespace qm_test {

// Restarts the engine (its store in `saveDir`, the default folder when empty) on the generated
// content and loads "ui.plist" and "shopandsoon.plist". Empty when ready; otherwise why the
// content is not there, for the caller to skip. An atlas that fails to load fails the test.
inline std::string restartWithGameAtlases(const std::string& saveDir = {}) {
    eng::testing::restartEngine(saveDir);
    const char* assets = std::getenv("QM_ASSETS");
    if (assets == nullptr)
        return "QM_ASSETS is not set";
    eng::FileUtils::instance()->setSearchPaths({assets});
    if (!eng::FileUtils::instance()->isFileExist("ui.plist"))
        return "the generated assets are not there";
    frameCache_UI = eng::SpriteFrameCache::instance();
    shopAndSoOn = eng::SpriteFrameCache::instance();
    EXPECT_TRUE(frameCache_UI->addSpriteFramesWithFile("ui.plist"));
    EXPECT_TRUE(shopAndSoOn->addSpriteFramesWithFile("shopandsoon.plist"));
    return {};
}

// Forgets the atlas handles and leaves a fresh engine for the next test.
inline void restartWithoutGameAtlases() {
    frameCache_UI = nullptr;
    shopAndSoOn = nullptr;
    eng::testing::restartEngine();
}

}  // namespace qm_test
