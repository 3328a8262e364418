/*
 * Runs creatSound() against a recording audio engine and reads back the logged calls: which file a
 * cue plays, that it plays once without looping, and which cues stay silent. The fixture installs
 * the recorder as the shared engine and switches MOUNT_SOUND on, then undoes both and restores the
 * search paths. Without QM_ASSETS the file names are still checked, but not whether the files are
 * there.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioCallLog.h"
#include "engine/audio/AudioEngine.h"
#include "engine/resources/FileUtils.h"
#include "game/GameState.h"
#include "game/Sound.h"

namespace {

// The recording sound engine over the generated content, when the build made it.
class SoundCues : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = eng::FileUtils::instance()->searchPaths();
        const char* assets = std::getenv("QM_ASSETS");
        // An empty QM_ASSETS counts as unset.
        haveAssets_ = assets != nullptr && *assets != '\0';
        if (haveAssets_) {
            eng::FileUtils::instance()->setSearchPaths({assets});
        }
        auto recording = eng::AudioEngine::recording();
        // The log is fetched before the move gives the recorder away; audio_ is borrowed and of
        // use only while this engine is installed.
        audio_ = recording->callLog();
        eng::AudioEngine::setInstance(std::move(recording));
        MOUNT_SOUND = true;
    }
    void TearDown() override {
        eng::AudioEngine::setInstance(nullptr);
        eng::FileUtils::instance()->setSearchPaths(saved_);
        MOUNT_SOUND = false;
    }
    eng::AudioCallLog* audio_ = nullptr;
    bool haveAssets_ = false;
    std::vector<std::string> saved_;
};

TEST_F(SoundCues, EveryCueWithASoundPlaysItsFileOnce) {
    const struct {
        int cue;
        const char* file;
    } cues[] = {
        {1, "dianji.mp3"},    {2, "button.mp3"},   {3, "win.mp3"},     {4, "lose.mp3"},
        {11, "keerte.mp3"},   {12, "shaying.mp3"}, {13, "m16.mp3"},    {14, "b44.mp3"},
        {15, "jiatelin.mp3"}, {16, "juji.mp3"},    {17, "maixue.mp3"}, {18, "start.mp3"},
        {19, "maizidan.mp3"},
    };
    for (const auto& c : cues) {
        audio_->clearCalls();
        creatSound(c.cue);
        EXPECT_EQ(audio_->playedEffects(), std::vector<std::string>{c.file}) << "cue " << c.cue;
        // Stops the test on a wrong count, because the checks below index calls()[0].
        ASSERT_EQ(audio_->calls().size(), 1u);
        EXPECT_FALSE(audio_->calls()[0].flag) << "cue " << c.cue << " must not loop";
        if (haveAssets_) {
            EXPECT_NE(audio_->calls()[0].id, 0u)
                << "cue " << c.cue << ": " << c.file << " is not in the generated content";
        }
    }
}

TEST_F(SoundCues, CuesWithoutASoundAndTheSoundSwitchStaySilent) {
    for (int cue : {0, 5, 10, 20, 52, 100, 103, 300, 302, 548, 550, 552, 554, -1}) {
        creatSound(cue);
    }
    // The log is not cleared inside the loop, so this one check covers all the cues above.
    EXPECT_TRUE(audio_->calls().empty());

    MOUNT_SOUND = false;
    creatSound(1);
    creatSound(16);
    EXPECT_TRUE(audio_->calls().empty());

    // The switch is read at every call.
    MOUNT_SOUND = true;
    creatSound(1);
    // Exactly one effect also shows that the two cues muted above were dropped, not held back for
    // later.
    EXPECT_EQ(audio_->playedEffects().size(), 1u);
}

}  // namespace
