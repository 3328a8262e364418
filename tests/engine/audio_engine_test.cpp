#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/audio/SdlAudioEngine.h"
#include "engine/audio/SilentAudioEngine.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/Warn.h"

#include "helpers/TempDir.h"
#include "helpers/TextLines.h"

using eng::AudioCall;
using Op = eng::AudioCall::Op;

namespace {

// Writes a mono 16-bit 22.05 kHz WAV holding a sine tone of the given length.
void writeTone(const std::string& path, int milliseconds) {
    const std::uint32_t rate = 22050;
    const std::uint32_t samples = rate * static_cast<std::uint32_t>(milliseconds) / 1000;
    const std::uint32_t dataBytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    for (std::uint32_t i = 0; i < samples; ++i) {
        u16(static_cast<std::uint16_t>(
            static_cast<std::int16_t>(8000 * std::sin(2 * 3.14159265 * 440 * i / rate))));
    }
}

// Polls until the condition holds or two seconds pass.
bool eventually(const std::function<bool()>& condition) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return condition();
}

}  // namespace

TEST(AudioRecording, KeepsEveryCallInOrderWithItsArguments) {
    eng::RecordingAudioEngine audio;
    audio.preloadEffect("dianji.mp3");
    audio.playBackgroundMusic("background1.mp3", true);
    unsigned shot = audio.playEffect("keerte.mp3");
    unsigned heart = audio.playEffect("xintiao.mp3", true);
    audio.pauseBackgroundMusic();
    audio.stopEffect(heart);
    audio.resumeBackgroundMusic();
    audio.setEffectsVolume(0.5f);
    audio.stopBackgroundMusic(true);

    EXPECT_NE(shot, 0u);
    EXPECT_NE(heart, 0u);
    EXPECT_NE(shot, heart);
    const std::vector<AudioCall> expected = {
        {Op::PreloadEffect, "dianji.mp3"},
        {Op::PlayMusic, "background1.mp3", true},
        {Op::PlayEffect, "keerte.mp3", false, shot},
        {Op::PlayEffect, "xintiao.mp3", true, heart},
        {Op::PauseMusic},
        {Op::StopEffect, "", false, heart},
        {Op::ResumeMusic},
        {Op::EffectsVolume, "", false, 0, 0.5f},
        {Op::StopMusic, "", true},
    };
    ASSERT_EQ(audio.calls().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(audio.calls()[i], expected[i])
            << "call " << i << " is " << eng::audioOpName(audio.calls()[i].op);
    }
    EXPECT_EQ(audio.playedEffects(), (std::vector<std::string>{"keerte.mp3", "xintiao.mp3"}));
}

TEST(AudioRecording, AnswersStateQueriesLikeARealEngine) {
    eng::RecordingAudioEngine audio;
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.playBackgroundMusic("background1.mp3", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());  // paused music is still the music on
    EXPECT_TRUE(audio.isBackgroundMusicPaused());
    audio.playBackgroundMusic("background2.mp3", true);
    EXPECT_EQ(audio.currentBackgroundMusic(), "background2.mp3");
    EXPECT_FALSE(audio.isBackgroundMusicPaused());
    audio.finishBackgroundMusic();  // looping music does not end by itself
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());

    audio.playBackgroundMusic("win.mp3", false);
    audio.finishBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());

    unsigned a = audio.playEffect("die.mp3");
    unsigned b = audio.playEffect("xintiao.mp3", true);
    audio.stopEffect(a);
    audio.stopEffect(12345);  // never given: ignored
    ASSERT_EQ(audio.liveEffects().size(), 1u);
    EXPECT_EQ(audio.liveEffects().begin()->first, b);
    EXPECT_TRUE(audio.liveEffects().begin()->second.loop);

    audio.clearCalls();
    audio.end();
    EXPECT_EQ(audio.calls().size(), 1u);  // end is one call, not the stops it implies
    EXPECT_TRUE(audio.liveEffects().empty());
    EXPECT_EQ(audio.playEffect("die.mp3"), 0u);
    audio.playBackgroundMusic("background1.mp3", true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

TEST(AudioInstance, IsSilentUntilSetAndEndsTheEngineItReplaces) {
    struct Spy : eng::SilentAudioEngine {
        explicit Spy(int* ends) : ends_(ends) {}
        void end() override { ++*ends_; }
        int* ends_;
    };
    eng::AudioEngine::setInstance(nullptr);
    EXPECT_NE(dynamic_cast<eng::SilentAudioEngine*>(eng::AudioEngine::instance()), nullptr);

    int ends = 0;
    eng::AudioEngine::setInstance(std::make_unique<Spy>(&ends));
    auto recording = std::make_unique<eng::RecordingAudioEngine>();
    eng::RecordingAudioEngine* r = recording.get();
    eng::AudioEngine::setInstance(std::move(recording));
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(eng::AudioEngine::instance(), r);
    eng::AudioEngine::instance()->playEffect("dianji.mp3");
    EXPECT_EQ(r->playedEffects().size(), 1u);
    eng::AudioEngine::setInstance(nullptr);
}

class AudioSdl : public ::testing::Test {
protected:
    static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 0); }

    void SetUp() override {
        writeTone(dir_.file("short.wav"), 60);
        writeTone(dir_.file("long.wav"), 400);
        engine_ = eng::SdlAudioEngine::create();
        sdl_ = dynamic_cast<eng::SdlAudioEngine*>(engine_.get());
        ASSERT_NE(sdl_, nullptr) << "the dummy audio driver did not open";
    }
    void TearDown() override { engine_.reset(); }

    std::string file(const char* name) const { return dir_.file(name); }

    qm_test::TempDir dir_{"qm-audio"};
    std::unique_ptr<eng::AudioEngine> engine_;
    eng::SdlAudioEngine* sdl_ = nullptr;
};

TEST_F(AudioSdl, EffectsPlayOnceOrLoopAndAreDecodedOnce) {
    unsigned once = sdl_->playEffect(file("short.wav"));
    ASSERT_NE(once, 0u);
    EXPECT_TRUE(sdl_->isEffectPlaying(once));
    EXPECT_TRUE(eventually([&] { return !sdl_->isEffectPlaying(once); }))
        << "a 60 ms effect was still playing after 2 s";

    unsigned loop = sdl_->playEffect(file("short.wav"), true);
    unsigned other = sdl_->playEffect(file("long.wav"));
    EXPECT_EQ(sdl_->cachedEffectCount(), 2u);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_TRUE(sdl_->isEffectPlaying(loop)) << "a looping effect ended";
    sdl_->stopEffect(loop);
    EXPECT_FALSE(sdl_->isEffectPlaying(loop));
    EXPECT_TRUE(sdl_->isEffectPlaying(other)) << "stopping one effect stopped another";
}

TEST_F(AudioSdl, AnOldIdDoesNotStopTheSoundThatReusedItsChannel) {
    unsigned first = sdl_->playEffect(file("short.wav"));
    ASSERT_TRUE(eventually([&] { return !sdl_->isEffectPlaying(first); }));
    unsigned second = sdl_->playEffect(file("short.wav"), true);
    sdl_->stopEffect(first);
    EXPECT_TRUE(sdl_->isEffectPlaying(second));
}

TEST_F(AudioSdl, ABurstOfLoopingEffectsAllGetChannels) {
    std::vector<unsigned> ids;
    for (int i = 0; i < 48; ++i) {
        ids.push_back(sdl_->playEffect(file("short.wav"), true));
    }
    for (unsigned id : ids) {
        EXPECT_TRUE(sdl_->isEffectPlaying(id)) << "effect " << id;
    }
    sdl_->unloadEffect(file("short.wav"));
    EXPECT_EQ(sdl_->cachedEffectCount(), 0u);
    for (unsigned id : ids) {
        EXPECT_FALSE(sdl_->isEffectPlaying(id)) << "effect " << id << " outlived its unload";
    }
}

TEST_F(AudioSdl, BackgroundMusicPlaysPausesAndStops) {
    sdl_->playBackgroundMusic(file("short.wav"), false);
    EXPECT_TRUE(sdl_->isBackgroundMusicPlaying());
    EXPECT_TRUE(eventually([&] { return !sdl_->isBackgroundMusicPlaying(); }))
        << "music that does not loop never ended";

    sdl_->playBackgroundMusic(file("short.wav"), true);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_TRUE(sdl_->isBackgroundMusicPlaying()) << "looping music ended";
    sdl_->pauseBackgroundMusic();
    EXPECT_TRUE(sdl_->isBackgroundMusicPlaying());
    sdl_->resumeBackgroundMusic();
    sdl_->stopBackgroundMusic(true);
    EXPECT_FALSE(sdl_->isBackgroundMusicPlaying());
    sdl_->playBackgroundMusic(file("long.wav"), true);  // after a release, loads again
    EXPECT_TRUE(sdl_->isBackgroundMusicPlaying());
    sdl_->end();
    EXPECT_FALSE(sdl_->isBackgroundMusicPlaying());
    EXPECT_EQ(sdl_->playEffect(file("short.wav")), 0u);
}

TEST_F(AudioSdl, ResourceNamesResolveThroughTheAssetFolders) {
    eng::FileUtils& files = *eng::FileUtils::instance();
    std::vector<std::string> saved = files.searchPaths();
    files.addSearchPath(dir_.path());
    unsigned id = sdl_->playEffect("short.wav");
    files.setSearchPaths(saved);
    EXPECT_NE(id, 0u);

    eng::resetResourceWarnings();
    ::testing::internal::CaptureStderr();
    unsigned missing = sdl_->playEffect("no-such-sound.mp3");
    sdl_->playEffect("no-such-sound.mp3");
    sdl_->playBackgroundMusic("no-such-music.mp3", true);
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(missing, 0u);
    EXPECT_FALSE(sdl_->isBackgroundMusicPlaying());
    EXPECT_EQ(qm_test::countLines(err), 2) << err;  // once per missing name
    EXPECT_NE(err.find("no-such-sound.mp3"), std::string::npos) << err;
}

TEST(AudioSdlFallback, NoDeviceMeansSilenceAndOneWarning) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    std::string saved = before ? before : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    ::testing::internal::CaptureStderr();
    std::unique_ptr<eng::AudioEngine> engine = eng::SdlAudioEngine::create();
    std::string err = ::testing::internal::GetCapturedStderr();
    before ? setenv("SDL_AUDIODRIVER", saved.c_str(), 1) : unsetenv("SDL_AUDIODRIVER");

    EXPECT_NE(dynamic_cast<eng::SilentAudioEngine*>(engine.get()), nullptr);
    EXPECT_EQ(qm_test::countLines(err), 1) << err;
    engine->playBackgroundMusic("background1.mp3", true);
    EXPECT_TRUE(engine->isBackgroundMusicPlaying());
}
