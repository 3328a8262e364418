/*
 * Runs creatSound against an audio engine that records calls, so each cue number can be checked by
 * the file and loop flag it leads to. The fixture installs a fresh recorder as the shared engine
 * and turns the global MOUNT_SOUND on, then removes the engine and turns the switch off so that
 * neither carries over into other tests. A test calls creatSound and then reads the recorder
 * through audio_.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/GameState.h"
#include "app/Sound.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioEngine.h"

namespace {

class SoundCues : public ::testing::Test {
protected:
    void SetUp() override {
        auto recording = std::make_unique<eng::RecordingAudioEngine>();
        // Taken before the move, which leaves the unique_ptr empty.
        audio_ = recording.get();
        eng::AudioEngine::setInstance(std::move(recording));
        MOUNT_SOUND = true;
    }
    void TearDown() override {
        eng::AudioEngine::setInstance(nullptr);
        MOUNT_SOUND = false;
    }
    eng::RecordingAudioEngine* audio_ = nullptr;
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
        // Drops the previous cue's calls, so the checks below see this cue alone.
        audio_->clearCalls();
        creatSound(c.cue);
        EXPECT_EQ(audio_->playedEffects(), std::vector<std::string>{c.file}) << "cue " << c.cue;
        ASSERT_EQ(audio_->calls().size(), 1u);
        EXPECT_FALSE(audio_->calls()[0].flag) << "cue " << c.cue << " must not loop";
    }
}

TEST_F(SoundCues, CuesWithoutASoundAndTheSoundSwitchStaySilent) {
    for (int cue : {0, 5, 10, 20, 52, 100, 103, 300, 302, 548, 550, 552, 554, -1}) {
        creatSound(cue);
    }
    EXPECT_TRUE(audio_->calls().empty());

    MOUNT_SOUND = false;
    creatSound(1);
    creatSound(16);
    EXPECT_TRUE(audio_->calls().empty());

    // The switch is read at every call.
    MOUNT_SOUND = true;
    creatSound(1);
    EXPECT_EQ(audio_->playedEffects().size(), 1u);
}

}  // namespace
