/*
 * Drives eng::AudioEngine over a scripted backend whose sounds end on a test's order, then
 * eng::SdlMixerBackend with real decoding on SDL's dummy driver, and last the two joined. In the
 * scripted part a test calls the engine, the engine calls ScriptedBackend, and that records into a
 * Device which the fixture owns; ends travel back through the listener handed to open. Tests read
 * both the engine's queries and the Device, so a call is checked at both ends. In the mixer part
 * ends arrive from another thread, so StopReports collects them under a mutex and tests wait on
 * it. Search paths and environment variables belong to the whole process, so tests set them up
 * before an engine or backend needs them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioCallLog.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/sdl/SdlMixerBackend.h"
#include "engine/resources/FileUtils.h"
#include "engine/testing/EngineReset.h"

#include "support/Expect.h"
#include "support/TempDir.h"
#include "support/TextLines.h"

using eng::AudioCall;
using eng::AudioHandle;
using Op = eng::AudioCall::Op;

namespace {

// What a scripted backend was told, and the device it pretends to be. It lives outside the
// backend so a test can read it and end sounds once the engine owns the backend.
struct Device {
    // One playback slot. Assigning {} frees it, because sound falls back to 0, a number that load
    // does not give out.
    struct Channel {
        AudioHandle sound = 0;  // 0: free
        bool loop = false;
    };

    // Read when open runs, so a test sets it before it builds the engine.
    bool failOpen = false;
    int opens = 0;
    int closes = 0;
    std::vector<std::string> loaded;  // the files decoded, sounds and music, in order
    // Sounds and music tracks together, in the order they were released. Both kinds are numbered
    // from the same list, so a handle here names one file without doubt.
    std::vector<AudioHandle> freed;
    // Four slots unless a test resizes this before playing, as those do that need every channel
    // busy or a channel reused at once.
    std::vector<Channel> channels = std::vector<Channel>(4);
    bool channelsPaused = false;
    // Lies outside the 0 to 1 range, so it cannot be mistaken for a volume the engine has set.
    float soundVolume = -1.0f;
    AudioHandle music = 0;
    bool musicPlaying = false;
    bool musicLoop = false;
    bool musicPaused = false;
    float musicVolume = -1.0f;
    // Set by a successful open, cleared by close, not owned. The finish functions and
    // deliverLateReports call through it without a check, so they need an open backend.
    eng::AudioBackend::Listener* listener = nullptr;
    // Reports the mixing thread has not delivered yet: they arrive during the next play.
    std::vector<int> lateChannels;
    // One flag is enough because one track is on at a time; two late ends before the next play
    // merge into one report.
    bool lateMusic = false;

    // The sound on a channel reaches its end, reported at once or only after the next play.
    void finishChannel(int channel, bool late = false) {
        // The slot is emptied before the report, so a listener that asks isChannelPlaying from
        // inside the callback gets false. The index is not checked: pass a channel taken from
        // liveEffects or one known to exist.
        channels[static_cast<std::size_t>(channel)] = {};
        if (late) {
            // The slot is free from now on although the engine has not heard of it, so the next
            // playSound can take this very channel before the report arrives.
            lateChannels.push_back(channel);
        } else {
            listener->channelStopped(channel);
        }
    }
    // The music reaches its end.
    void finishMusic(bool late = false) {
        // The music handle stays as it was, so musicPlaying is what tells whether a track is on.
        musicPlaying = false;
        if (late) {
            lateMusic = true;
        } else {
            listener->musicStopped();
        }
    }
    // Called by playSound and playMusic once the new sound is in place but before they return. The
    // engine therefore hears of an old end in the middle of its own play call, when it does not
    // yet have the new channel's number.
    void deliverLateReports() {
        for (int channel : lateChannels) {
            listener->channelStopped(channel);
        }
        lateChannels.clear();
        if (lateMusic) {
            listener->musicStopped();
            lateMusic = false;
        }
    }
    int busyChannels() const {
        return static_cast<int>(std::count_if(channels.begin(), channels.end(),
                                              [](const Channel& c) { return c.sound != 0; }));
    }
    // A free slot holds 0, so asking with 0 would find a free slot; pass the handle of a file that
    // was loaded.
    bool plays(AudioHandle sound) const {
        return std::any_of(channels.begin(), channels.end(),
                           [&](const Channel& c) { return c.sound == sound; });
    }
};

// A backend that does what it is told to a Device and nothing by itself: sounds end only when
// the test says so.
class ScriptedBackend final : public eng::AudioBackend {
public:
    // Keeps a reference, so the Device must outlive the engine that owns this backend. In the
    // fixture it does: dev_ is a member, while engines are locals of the test body.
    explicit ScriptedBackend(Device& device) : d_(device) {}

    // The attempt is counted before it can fail, so opens shows retries as well. A refused open
    // leaves the listener null, and the text in why is what the engine's warning is expected to
    // carry.
    bool open(Listener* listener, std::string& why) override {
        ++d_.opens;
        if (d_.failOpen) {
            why = "no sound card here";
            return false;
        }
        d_.listener = listener;
        return true;
    }
    void close() override {
        ++d_.closes;
        // Empties the slots without sending stop reports and keeps their number, so a Device
        // resized to one channel still has one.
        d_.channels.assign(d_.channels.size(), {});
        d_.listener = nullptr;
    }
    AudioHandle loadSound(const std::string& file) override { return load(file); }
    void freeSound(AudioHandle sound) override {
        // One sound can be on several channels. Each is stopped through stopChannel, so the
        // listener gets one report per channel, and those come before the handle is listed as
        // freed.
        for (std::size_t c = 0; c < d_.channels.size(); ++c) {
            if (d_.channels[c].sound == sound) {
                stopChannel(static_cast<int>(c));
            }
        }
        d_.freed.push_back(sound);
    }
    int playSound(AudioHandle sound, bool loop) override {
        // Takes the lowest free slot, which makes channel numbers predictable: with 0 and 1 busy,
        // ending 0 means the next play gets 0 again.
        auto slot = std::find_if(d_.channels.begin(), d_.channels.end(),
                                 [](const Device::Channel& c) { return c.sound == 0; });
        if (slot == d_.channels.end()) {
            // Returned before any late report is delivered, so a refused play leaves those reports
            // queued.
            return -1;
        }
        *slot = {sound, loop};
        // Must follow the taking of the slot. With one channel, finishChannel(0, true) queues 0,
        // the next playSound fills slot 0, reports 0 as stopped, and then returns 0. Delivered
        // earlier, the report could not be confused with the new sound and the case would go
        // untested.
        d_.deliverLateReports();
        return static_cast<int>(slot - d_.channels.begin());
    }
    bool isChannelPlaying(int channel) const override {
        // The range check lets callers pass -1, the answer of a refused play. stopChannel relies
        // on it too before it indexes the slots.
        return channel >= 0 && channel < static_cast<int>(d_.channels.size()) &&
               d_.channels[static_cast<std::size_t>(channel)].sound != 0;
    }
    void stopChannel(int channel) override {
        // A channel that is already free gives no report, so one sound cannot be reported as
        // stopped twice by repeated stops.
        if (isChannelPlaying(channel)) {
            d_.channels[static_cast<std::size_t>(channel)] = {};
            d_.listener->channelStopped(channel);
        }
    }
    void pauseChannels(bool paused) override { d_.channelsPaused = paused; }
    void setSoundVolume(float volume) override { d_.soundVolume = volume; }

    AudioHandle loadMusic(const std::string& file) override { return load(file); }
    void freeMusic(AudioHandle music) override { d_.freed.push_back(music); }
    // Replaces the track that was on without reporting its end, and starts unpaused. A queued late
    // end is delivered after the new track is marked as playing, and it does not change
    // musicPlaying; the engine has to work out which track it was about.
    bool playMusic(AudioHandle music, bool loop) override {
        d_.music = music;
        d_.musicPlaying = true;
        d_.musicLoop = loop;
        d_.musicPaused = false;
        d_.deliverLateReports();
        return true;
    }
    bool isMusicPlaying() const override { return d_.musicPlaying; }
    void stopMusic() override {
        // Without this check a stop with nothing playing would send an end that no track had.
        if (d_.musicPlaying) {
            d_.musicPlaying = false;
            d_.listener->musicStopped();
        }
    }
    void pauseMusic(bool paused) override { d_.musicPaused = paused; }
    void setMusicVolume(float volume) override { d_.musicVolume = volume; }

private:
    AudioHandle load(const std::string& file) {
        // Adds an entry on each call, even for a file loaded before. A longer list therefore means
        // the engine came back to the backend, and an unchanged one means its cache answered.
        d_.loaded.push_back(file);
        return static_cast<AudioHandle>(d_.loaded.size());  // handle n is the nth file loaded
    }

    Device& d_;
};

// Sound files in a temporary asset folder that FileUtils searches. The scripted and silent
// backends never read them; they only have to exist.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::testing::restartEngine();  // no warning of an earlier test counts as given
        // The search paths are shared by the whole process, so they are kept here and put back in
        // TearDown. They are read after the restart, so what returns is the state that the restart
        // left.
        saved_ = eng::FileUtils::instance()->searchPaths();
        eng::FileUtils::instance()->setSearchPaths({dir_.path()});
        for (const char* name : {"shot.wav", "heart.wav", "menu.mp3", "battle.mp3"}) {
            // The temporary stream closes at the end of the statement, so each file is on disk
            // before the test body begins.
            std::ofstream(dir_.file(name)) << "x";
        }
    }
    void TearDown() override { eng::FileUtils::instance()->setSearchPaths(saved_); }

    std::unique_ptr<eng::AudioEngine> scripted() {
        // Whatever a test wants from the device, such as failOpen or fewer channels, has to be in
        // dev_ before this runs.
        auto engine = std::make_unique<eng::AudioEngine>(std::make_unique<ScriptedBackend>(dev_));
        // Switched on before the engine is handed out, so tests can compare exact numbers of log
        // entries counted from their first call.
        engine->enableCallLog();
        return engine;
    }
    std::string file(const char* name) const { return dir_.file(name); }
    // The handle the scripted backend gave the file: its place in the load order, from 1.
    AudioHandle handleOf(const char* name) const {
        // Gives 0 for a file that was not loaded, and the first place for one loaded twice. With
        // shot.wav, heart.wav and menu.mp3 loaded in that order, menu.mp3 is at index 2 and gets
        // 3.
        auto it = std::find(dev_.loaded.begin(), dev_.loaded.end(), file(name));
        return it == dev_.loaded.end() ? 0 : static_cast<AudioHandle>(it - dev_.loaded.begin() + 1);
    }

    qm_test::TempDir dir_{"qm-audio"};
    std::vector<std::string> saved_;
    Device dev_;
};

// A placeholder, because ids are known only while the test runs. The loop over the steps swaps it
// for what run returned before it compares.
constexpr unsigned kGiven = ~0u;  // in an expected call: the id the step gave or stopped

// Runs a table of steps on one engine. Each step starts from the state the earlier ones left, so
// adding, moving or dropping a row can change the counts expected further down. For the volume
// rows the log must keep the argument as passed while the state is clamped: 1.5 is logged and 1 is
// in force.
TEST_F(AudioTest, EveryOperationIsLoggedAndChangesTheStateItShould) {
    auto engine = scripted();
    eng::AudioEngine& a = *engine;
    unsigned shot = 0, heart = 0, heart2 = 0;
    // One row of the table: run performs the operation, logged is the single entry it must add,
    // and holds checks engine and device afterwards. The lambdas capture by reference, so an id
    // that one row stores is seen by the later rows.
    struct Step {
        const char* what;
        std::function<unsigned()> run;  // the effect id it gave or stopped, if any
        AudioCall logged;
        std::function<bool()> holds;
    };
    // A step that gives no id.
    auto call = [](std::function<void()> f) -> std::function<unsigned()> {
        // Captures f by copy, since the returned function is used long after this call's parameter
        // is gone.
        return [f] {
            f();
            return 0u;
        };
    };
    const Step steps[] = {
        {"preloadEffect",
         call([&] { a.preloadEffect("shot.wav"); }),
         {Op::PreloadEffect, "shot.wav"},
         [&] { return a.cachedEffectCount() == 1 && dev_.loaded.size() == 1; }},
        {"playEffect once",
         [&] { return shot = a.playEffect("shot.wav"); },
         {Op::PlayEffect, "shot.wav", false, kGiven},
         [&] {
             // Still one loaded file: the preload filled the cache, so this play must not decode
             // again.
             return shot != 0 && a.isEffectPlaying(shot) && dev_.loaded.size() == 1 &&
                    dev_.busyChannels() == 1 && !a.liveEffects().at(shot).loop;
         }},
        {"playEffect looping",
         [&] { return heart = a.playEffect("heart.wav", true); },
         {Op::PlayEffect, "heart.wav", true, kGiven},
         [&] {
             return heart != 0 && heart != shot && a.isEffectPlaying(heart) &&
                    a.liveEffects().at(heart).loop && dev_.busyChannels() == 2;
         }},
        {"pauseAllEffects",
         call([&] { a.pauseAllEffects(); }),
         {Op::PauseAllEffects},
         [&] { return a.areEffectsPaused() && dev_.channelsPaused && a.isEffectPlaying(shot); }},
        {"resumeAllEffects",
         call([&] { a.resumeAllEffects(); }),
         {Op::ResumeAllEffects},
         [&] { return !a.areEffectsPaused() && !dev_.channelsPaused; }},
        {"stopEffect",
         [&] {
             a.stopEffect(heart);
             // Handing back the id lets the loop check that the log names the effect that was
             // stopped.
             return heart;
         },
         {Op::StopEffect, "", false, kGiven},
         [&] {
             return !a.isEffectPlaying(heart) && a.isEffectPlaying(shot) &&
                    a.liveEffects().size() == 1 && dev_.busyChannels() == 1;
         }},
        {"stopEffect of an unknown id",
         [&] {
             // An id the engine did not give out is logged like any other stop but must leave shot
             // playing on its channel.
             a.stopEffect(12345);
             return 12345u;
         },
         {Op::StopEffect, "", false, kGiven},
         [&] { return a.liveEffects().size() == 1 && dev_.busyChannels() == 1; }},
        {"setEffectsVolume above 1",
         call([&] { a.setEffectsVolume(1.5f); }),
         {Op::EffectsVolume, "", false, 0, 1.5f},
         [&] { return a.effectsVolume() == 1.0f && dev_.soundVolume == 1.0f; }},
        {"setEffectsVolume below 0",
         call([&] { a.setEffectsVolume(-0.5f); }),
         {Op::EffectsVolume, "", false, 0, -0.5f},
         [&] { return a.effectsVolume() == 0.0f && dev_.soundVolume == 0.0f; }},
        {"playBackgroundMusic",
         call([&] { a.playBackgroundMusic("menu.mp3", true); }),
         {Op::PlayMusic, "menu.mp3", true},
         [&] {
             return a.isBackgroundMusicPlaying() && a.currentBackgroundMusic() == "menu.mp3" &&
                    dev_.music == handleOf("menu.mp3") && dev_.musicLoop;
         }},
        {"pauseBackgroundMusic",
         call([&] { a.pauseBackgroundMusic(); }),
         {Op::PauseMusic},
         [&] {
             return a.isBackgroundMusicPlaying() && a.isBackgroundMusicPaused() && dev_.musicPaused;
         }},
        {"resumeBackgroundMusic",
         call([&] { a.resumeBackgroundMusic(); }),
         {Op::ResumeMusic},
         [&] { return !a.isBackgroundMusicPaused() && !dev_.musicPaused; }},
        {"setBackgroundMusicVolume",
         call([&] { a.setBackgroundMusicVolume(0.25f); }),
         {Op::MusicVolume, "", false, 0, 0.25f},
         [&] { return a.backgroundMusicVolume() == 0.25f && dev_.musicVolume == 0.25f; }},
        {"pauseBackgroundMusic again",
         call([&] { a.pauseBackgroundMusic(); }),
         {Op::PauseMusic},
         [&] { return a.isBackgroundMusicPaused(); }},
        {"playBackgroundMusic replacing paused music",
         call([&] { a.playBackgroundMusic("battle.mp3", true); }),
         {Op::PlayMusic, "battle.mp3", true},
         [&] {
             // The pause belonged to menu.mp3. It must not carry over, or the new track would
             // start silent.
             return a.currentBackgroundMusic() == "battle.mp3" && !a.isBackgroundMusicPaused() &&
                    dev_.music == handleOf("battle.mp3") && a.isBackgroundMusicPlaying();
         }},
        {"stopBackgroundMusic keeping the file",
         call([&] { a.stopBackgroundMusic(); }),
         {Op::StopMusic, "", false},
         [&] {
             // A plain stop frees nothing: menu.mp3 and battle.mp3 both stay cached. The next two
             // rows depend on that when they expect the list of loaded files to stay at 4.
             return !a.isBackgroundMusicPlaying() && a.currentBackgroundMusic().empty() &&
                    !dev_.musicPlaying && a.cachedMusicCount() == 2 && dev_.freed.empty();
         }},
        {"preloadBackgroundMusic of a cached file",
         call([&] { a.preloadBackgroundMusic("menu.mp3"); }),
         {Op::PreloadMusic, "menu.mp3"},
         [&] { return dev_.loaded.size() == 4; }},
        {"playBackgroundMusic from the cache",
         call([&] { a.playBackgroundMusic("menu.mp3", false); }),
         {Op::PlayMusic, "menu.mp3", false},
         [&] {
             return a.isBackgroundMusicPlaying() && !dev_.musicLoop && dev_.loaded.size() == 4;
         }},
        {"stopBackgroundMusic releasing the file",
         call([&] { a.stopBackgroundMusic(true); }),
         {Op::StopMusic, "", true},
         [&] {
             // Only the track that was on is released. That is menu.mp3 with handle 3, and
             // battle.mp3 is the one left in the cache.
             return !a.isBackgroundMusicPlaying() && a.cachedMusicCount() == 1 &&
                    dev_.freed == std::vector<AudioHandle>{handleOf("menu.mp3")};
         }},
        {"playEffect looping again",
         [&] { return heart2 = a.playEffect("heart.wav", true); },
         {Op::PlayEffect, "heart.wav", true, kGiven},
         [&] { return heart2 != heart && a.isEffectPlaying(heart2); }},
        {"unloadEffect of a playing effect",
         call([&] { a.unloadEffect("heart.wav"); }),
         {Op::UnloadEffect, "heart.wav"},
         [&] {
             // The cache goes from two effects to one and shot plays on, so unloading touches just
             // the channels of the named file. The freed list already holds menu.mp3 from an
             // earlier row, hence the look at its last entry.
             return !a.isEffectPlaying(heart2) && a.cachedEffectCount() == 1 &&
                    dev_.freed.back() == handleOf("heart.wav") &&
                    !dev_.plays(handleOf("heart.wav")) && a.isEffectPlaying(shot);
         }},
        {"stopAllEffects",
         call([&] { a.stopAllEffects(); }),
         {Op::StopAllEffects},
         [&] { return a.liveEffects().empty() && dev_.busyChannels() == 0; }},
        {"playBackgroundMusic before the end",
         call([&] { a.playBackgroundMusic("battle.mp3", true); }),
         {Op::PlayMusic, "battle.mp3", true},
         [&] { return a.isBackgroundMusicPlaying(); }},
        {"end",
         call([&] { a.end(); }),
         {Op::End},
         [&] { return a.hasEnded() && dev_.closes == 1 && !a.isBackgroundMusicPlaying(); }},
        {"playEffect after the end",
         [&] { return a.playEffect("shot.wav"); },
         {Op::PlayEffect, "shot.wav", false, 0},
         [&] { return a.liveEffects().empty() && dev_.busyChannels() == 0; }},
        {"playBackgroundMusic after the end",
         call([&] { a.playBackgroundMusic("menu.mp3", true); }),
         {Op::PlayMusic, "menu.mp3", true},
         [&] { return !a.isBackgroundMusicPlaying() && dev_.loaded.size() == 4; }},
    };

    // A reference to the live list, so the size taken before and after each step shows what that
    // step added.
    const std::vector<AudioCall>& calls = a.callLog()->calls();
    for (const Step& step : steps) {
        const std::size_t before = calls.size();
        const unsigned id = step.run();
        AudioCall expected = step.logged;
        // A play refused after the end has 0 written in its row instead, so an id given there by
        // mistake fails the comparison.
        if (expected.id == kGiven) {
            expected.id = id;
        }
        // Stops the whole test on failure, because later rows build on this one and calls.back()
        // needs an entry to look at.
        ASSERT_EQ(calls.size(), before + 1) << step.what << ": one call, one log entry";
        EXPECT_EQ(calls.back(), expected)
            << step.what << ": logged as " << eng::audioOpName(calls.back().op);
        EXPECT_TRUE(step.holds()) << step.what << ": state afterwards";
    }
    // The last shot.wav is the play refused after the end, so this lists what was asked for, not
    // what was heard.
    EXPECT_EQ(a.callLog()->playedEffects(),
              (std::vector<std::string>{"shot.wav", "heart.wav", "heart.wav", "shot.wav"}));
    // The two explicit stops. Replacing a track and ending the engine also silence music, but they
    // are not logged as stops.
    EXPECT_EQ(a.callLog()->callsOf(Op::StopMusic).size(), 2u);
}

TEST_F(AudioTest, IdsAreNotGivenAgainAndAnOldIdLeavesItsChannelsNextSoundAlone) {
    // With two slots, one single shot and one loop fill the device and a third play has to be
    // refused.
    dev_.channels.resize(2);
    auto engine = scripted();
    const unsigned once = engine->playEffect("shot.wav");
    const unsigned loop = engine->playEffect("heart.wav", true);
    // Taken while the effect is live; once it has ended, at() would throw for this id.
    const int channel = engine->liveEffects().at(once).channel;
    EXPECT_EQ(engine->playEffect("shot.wav"), 0u) << "both channels are busy";

    dev_.finishChannel(channel);  // the shot reaches its end
    EXPECT_FALSE(engine->isEffectPlaying(once));
    EXPECT_TRUE(engine->isEffectPlaying(loop));
    const unsigned next = engine->playEffect("shot.wav", true);
    // The stale stop below proves something only if the new sound is on the old channel, so the
    // test ends here if it is not.
    ASSERT_EQ(engine->liveEffects().at(next).channel, channel) << "the free channel is reused";
    EXPECT_NE(next, once);
    EXPECT_NE(next, loop);
    engine->stopEffect(once);  // ended: must not stop what plays on its old channel now
    EXPECT_TRUE(engine->isEffectPlaying(next));
    EXPECT_EQ(dev_.busyChannels(), 2);

    // Many short sounds, each ended before the next: every id is new, even with nothing live.
    engine->stopEffect(next);
    engine->stopEffect(loop);
    // Starts with the earlier ids, so the loop also catches one of those coming back.
    std::set<unsigned> ids = {once, loop, next};
    for (int i = 0; i < 50; ++i) {
        const unsigned id = engine->playEffect("shot.wav");
        ASSERT_NE(id, 0u);
        EXPECT_TRUE(ids.insert(id).second) << "id " << id << " given twice";
        // Frees the same slot in every round, so all 50 sounds share channel 0 and the id alone
        // tells them apart.
        dev_.finishChannel(engine->liveEffects().at(id).channel);
    }
    EXPECT_TRUE(engine->liveEffects().empty());
}

TEST_F(AudioTest, EndsComeFromTheBackendAndALateReportDoesNotEndTheNextSound) {
    dev_.channels.resize(1);
    auto engine = scripted();
    const unsigned first = engine->playEffect("shot.wav");
    dev_.finishChannel(0, true);  // ends, but the report comes after the next play took it
    const unsigned second = engine->playEffect("shot.wav");
    // The report for channel 0 came while the second play was under way. It has to end first, the
    // effect the engine had on that channel, and leave second alone.
    EXPECT_FALSE(engine->isEffectPlaying(first));
    EXPECT_TRUE(engine->isEffectPlaying(second));
    EXPECT_EQ(engine->liveEffects().count(second), 1u);
    // An end reported on time must now finish second, which shows that the earlier report was used
    // up and that the channel is tied to the new id.
    dev_.finishChannel(0);
    EXPECT_TRUE(engine->liveEffects().empty());

    // A track that does not loop ends when the backend says so; its file can still be released.
    engine->playBackgroundMusic("menu.mp3", false);
    EXPECT_TRUE(engine->isBackgroundMusicPlaying());
    dev_.finishMusic();
    EXPECT_FALSE(engine->isBackgroundMusicPlaying());
    EXPECT_TRUE(engine->currentBackgroundMusic().empty());
    // The track has already ended and its name is empty, yet the engine must still know which file
    // to release; the cache count then falls to 0.
    engine->stopBackgroundMusic(true);
    EXPECT_EQ(engine->cachedMusicCount(), 0u);

    // The end of one track reported after the next started leaves the next one on.
    engine->playBackgroundMusic("menu.mp3", false);
    // The same race as with effects: the end of menu.mp3 is delivered inside the playMusic call
    // for battle.mp3, which must stay the current track.
    dev_.finishMusic(true);
    engine->playBackgroundMusic("battle.mp3", true);
    EXPECT_TRUE(engine->isBackgroundMusicPlaying());
    EXPECT_EQ(engine->currentBackgroundMusic(), "battle.mp3");
}

TEST_F(AudioTest, NoDeviceMeansSilenceWithOneWarning) {
    dev_.failOpen = true;
    ::testing::internal::CaptureStderr();
    // Built after the capture begins, so a warning printed while the device is opened is counted
    // together with whatever the two plays print.
    auto engine = scripted();
    const unsigned heart = engine->playEffect("heart.wav", true);
    engine->playBackgroundMusic("menu.mp3", true);
    const std::string err = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(qm_test::countLines(err), 1) << err;
    EXPECT_NE(err.find("no sound card here"), std::string::npos) << err;
    EXPECT_FALSE(engine->hasDevice());
    // The plays did not try the device again after the first refusal.
    EXPECT_EQ(dev_.opens, 1);
    EXPECT_TRUE(dev_.loaded.empty()) << "the failed backend was still used";
    // The game still sees the state it set.
    EXPECT_TRUE(engine->isEffectPlaying(heart));
    EXPECT_TRUE(engine->isBackgroundMusicPlaying());
    // The two plays and nothing else: the failed opening leaves no entry in the log.
    EXPECT_EQ(engine->callLog()->calls().size(), 2u);
}

TEST_F(AudioTest, SilenceTakesNoTimeButLoopsPlayUntilStopped) {
    auto engine = eng::AudioEngine::recording();
    ASSERT_NE(engine->callLog(), nullptr);
    EXPECT_FALSE(engine->hasDevice());
    EXPECT_EQ(eng::AudioEngine().callLog(), nullptr) << "the log is off unless asked for";

    const unsigned shot = engine->playEffect("shot.wav");
    const unsigned heart = engine->playEffect("heart.wav", true);
    EXPECT_NE(shot, 0u);
    EXPECT_NE(heart, shot);
    // Without a device a single shot is over by the time playEffect returns, but it still gets an
    // id other than 0. A loop has no end of its own and stays live.
    EXPECT_FALSE(engine->isEffectPlaying(shot));
    EXPECT_TRUE(engine->isEffectPlaying(heart));
    engine->pauseAllEffects();
    EXPECT_TRUE(engine->isEffectPlaying(heart));
    engine->stopEffect(heart);
    EXPECT_FALSE(engine->isEffectPlaying(heart));

    engine->playBackgroundMusic("menu.mp3", false);
    EXPECT_FALSE(engine->isBackgroundMusicPlaying());
    engine->playBackgroundMusic("battle.mp3", true);
    engine->pauseBackgroundMusic();
    EXPECT_TRUE(engine->isBackgroundMusicPlaying());
    EXPECT_EQ(engine->currentBackgroundMusic(), "battle.mp3");
    engine->stopBackgroundMusic(true);
    EXPECT_FALSE(engine->isBackgroundMusicPlaying());
    // Two effects, a pause, a stop, two tracks, a music pause and a music stop make 8. The queries
    // in between add nothing.
    EXPECT_EQ(engine->callLog()->calls().size(), 8u);
}

TEST_F(AudioTest, NamesResolveThroughTheAssetFoldersAndAMissingOneWarnsOnce) {
    auto engine = scripted();
    engine->playEffect("shot.wav");
    engine->playEffect(file("heart.wav"));  // an absolute path to an existing file
    // The backend receives full paths, whether the name was found through the search folder or
    // given as an absolute path.
    EXPECT_EQ(dev_.loaded, (std::vector<std::string>{file("shot.wav"), file("heart.wav")}));

    ::testing::internal::CaptureStderr();
    const unsigned missing = engine->playEffect("no-such-sound.mp3");
    engine->playEffect("no-such-sound.mp3");
    engine->playEffect("../shot.wav");  // not a resource name
    engine->playBackgroundMusic("no-such-music.mp3", true);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(missing, 0u);
    EXPECT_FALSE(engine->isBackgroundMusicPlaying());
    // Still the two files from above, so the backend was not asked for a name that did not
    // resolve.
    EXPECT_EQ(dev_.loaded.size(), 2u);
    // Four calls but three lines: no-such-sound.mp3 is asked for twice and warns once, and
    // ../shot.wav and no-such-music.mp3 give one line each.
    EXPECT_EQ(qm_test::countLines(err), 3) << err;  // once per missing name
    EXPECT_NE(err.find("no-such-sound.mp3"), std::string::npos) << err;
    EXPECT_NE(err.find("no-such-music.mp3"), std::string::npos) << err;
}

TEST_F(AudioTest, TheInstanceIsSilentUntilSetAndEndsTheEngineItReplaces) {
    // Drops whatever engine was set before; instance() must then still supply one, without a
    // device.
    eng::AudioEngine::setInstance(nullptr);
    ASSERT_NE(eng::AudioEngine::instance(), nullptr);
    EXPECT_FALSE(eng::AudioEngine::instance()->hasDevice());

    auto engine = scripted();
    // Taken before the move empties the unique_ptr. After the engine is replaced this pointer may
    // dangle, so it is compared but not followed.
    eng::AudioEngine* mine = engine.get();
    eng::AudioEngine::setInstance(std::move(engine));
    EXPECT_EQ(eng::AudioEngine::instance(), mine);
    eng::AudioEngine::instance()->playEffect("shot.wav");
    EXPECT_EQ(dev_.loaded.size(), 1u);

    eng::AudioEngine::setInstance(eng::AudioEngine::recording());
    EXPECT_EQ(dev_.closes, 1) << "the replaced engine was not ended";
    EXPECT_NE(eng::AudioEngine::instance(), mine);
    // Leaves the default engine for later tests. Its log is off, which tells it apart from the
    // recording engine set just before.
    eng::AudioEngine::setInstance(nullptr);
    EXPECT_EQ(eng::AudioEngine::instance()->callLog(), nullptr);
}

// --- SDL_mixer through the dummy audio driver: real decoding and mixing, no sound card.

// Writes a mono 16-bit 22.05 kHz WAV holding a sine tone of the given length.
void writeTone(const std::string& path, int milliseconds) {
    const std::uint32_t rate = 22050;
    // Integer division drops a part sample: 50 ms gives 1102 samples, so 2204 data bytes. The
    // longest tone here, 20000 ms, makes a product of 441,000,000, well inside 32 bits.
    const std::uint32_t samples = rate * static_cast<std::uint32_t>(milliseconds) / 1000;
    const std::uint32_t dataBytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    // Writes the bytes in the machine's own order. WAV fields are little-endian, so this counts on
    // a little-endian machine.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size covers all that follows it: 4 for WAVE, 24 for the fmt chunk with its header,
    // 8 for the data header, 36 in all, plus the samples. For 50 ms that is 2240.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    // Bytes per second: one channel of 2 bytes at 22050 samples gives 44100. The next two fields
    // are the bytes per sample frame and the bits per sample, and must agree with it.
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    for (std::uint32_t i = 0; i < samples; ++i) {
        const double t = static_cast<double>(i) / rate;
        // Goes through the signed type first, because converting a negative double straight to an
        // unsigned type is undefined. From int16_t the bits are kept, so -8000 is stored as 57536.
        u16(static_cast<std::uint16_t>(
            static_cast<std::int16_t>(8000 * std::sin(2 * std::numbers::pi * 440 * t))));
    }
}

// The stop reports of an SDL_mixer backend, which arrive from its mixing thread; a test waits
// for the report it needs instead of sleeping.
class StopReports final : public eng::AudioBackend::Listener {
public:
    // Keeps each report rather than a flag per channel, so a test can tell one stop report from
    // two.
    void channelStopped(int channel) override {
        std::lock_guard lock(mutex_);
        channels_.push_back(channel);
        changed_.notify_all();
    }
    void musicStopped() override {
        std::lock_guard lock(mutex_);
        ++music_;
        changed_.notify_all();
    }
    // Whether a channel has reported, waiting for it first. The time limit only keeps a mixer
    // that never reports from hanging the test.
    bool waitForChannel(int channel) {
        std::unique_lock lock(mutex_);
        // Tests the stored reports, not the wake-up itself, so a report that came before the wait
        // is not missed. Reports are not cleared: a channel that has stopped once satisfies this
        // at once, even if it plays again. Returns false when the time runs out.
        return changed_.wait_for(lock, kPatience, [&] { return countLocked(channel) > 0; });
    }
    // Takes a running total since the object was made, not a number of new reports: to wait for
    // the second end of a test, pass 2.
    bool waitForMusicReports(int reports) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, kPatience, [&] { return music_ >= reports; });
    }
    int count(int channel) {
        std::lock_guard lock(mutex_);
        return countLocked(channel);
    }
    int total() {
        std::lock_guard lock(mutex_);
        return static_cast<int>(channels_.size());
    }
    int music() {
        std::lock_guard lock(mutex_);
        return music_;
    }

private:
    static constexpr std::chrono::seconds kPatience{10};
    // The caller must hold mutex_. Locking here would hang, as std::mutex cannot be locked twice
    // by one thread.
    int countLocked(int channel) const {
        return static_cast<int>(std::count(channels_.begin(), channels_.end(), channel));
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<int> channels_;
    int music_ = 0;
};

// Gives each test an open SdlMixerBackend that reports to reports_. The listener is declared
// before mixer_, so it is destroyed after it and is still there for a report sent during shutdown.
class SdlMixer : public ::testing::Test {
protected:
    // SDL picks its driver when audio is initialised, so this has to be set before the first open.
    static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 1); }

    void SetUp() override {
        writeTone(file("short.wav"), 50);
        writeTone(file("long.wav"), 300);
        // Mixing runs in real time: a sound checked as playing right after its start is one no
        // stall of the test could outlast, and is stopped by the test.
        writeTone(file("held.wav"), 20000);
        std::string why;
        ASSERT_TRUE(mixer_.open(&reports_, why)) << "the dummy audio driver did not open: " << why;
    }
    // Also runs after a test that has closed mixer_ itself, so close has to accept a second call.
    void TearDown() override { mixer_.close(); }

    std::string file(const char* name) const { return dir_.file(name); }

    qm_test::TempDir dir_{"qm-mixer"};
    StopReports reports_;
    eng::SdlMixerBackend mixer_;
};

TEST_F(SdlMixer, EffectsPlayOnceOrLoopAndReportWhenTheyStop) {
    const AudioHandle tone = mixer_.loadSound(file("short.wav"));
    const AudioHandle longTone = mixer_.loadSound(file("long.wav"));
    const AudioHandle heldTone = mixer_.loadSound(file("held.wav"));
    ASSERT_NE(tone, 0u);
    ASSERT_NE(longTone, 0u);
    ASSERT_NE(heldTone, 0u);
    ASSERT_NE(tone, longTone);

    const int held = mixer_.playSound(heldTone, false);
    ASSERT_GE(held, 0);
    EXPECT_TRUE(mixer_.isChannelPlaying(held)) << "a sound just started plays";

    // Started before the 300 ms tone, which serves as the clock: when that one reports its end, a
    // 50 ms loop has had time for about six rounds.
    const int loop = mixer_.playSound(tone, true);
    const int once = mixer_.playSound(longTone, false);
    ASSERT_GE(loop, 0);
    ASSERT_GE(once, 0);
    ASSERT_NE(loop, once);
    ASSERT_TRUE(reports_.waitForChannel(once)) << "a 300 ms effect never reported its end";
    EXPECT_FALSE(mixer_.isChannelPlaying(once));
    EXPECT_TRUE(mixer_.isChannelPlaying(loop)) << "a 50 ms loop ended within 300 ms";
    EXPECT_EQ(reports_.count(loop), 0);

    mixer_.pauseChannels(true);
    EXPECT_TRUE(mixer_.isChannelPlaying(loop)) << "a paused channel still holds its sound";
    mixer_.pauseChannels(false);
    mixer_.stopChannel(loop);
    // Read without waiting, so the report has to be in before stopChannel returns.
    EXPECT_EQ(reports_.count(loop), 1) << "a stop is reported at once";
    EXPECT_FALSE(mixer_.isChannelPlaying(loop));
    mixer_.stopChannel(loop);  // a free channel: nothing to stop, nothing reported
    EXPECT_EQ(reports_.count(loop), 1);
    mixer_.stopChannel(held);
    EXPECT_EQ(reports_.count(held), 1);
}

TEST_F(SdlMixer, ABurstGetsMoreChannelsAndFreeingASoundStopsThem) {
    const AudioHandle tone = mixer_.loadSound(file("short.wav"));
    std::set<int> channels;
    // Looping sounds do not end and free their channels, so 48 different numbers mean that 48 were
    // in use together.
    for (int i = 0; i < 48; ++i) {
        const int channel = mixer_.playSound(tone, true);
        ASSERT_GE(channel, 0) << "effect " << i << " got no channel";
        channels.insert(channel);
    }
    EXPECT_EQ(channels.size(), 48u);
    for (int channel : channels) {
        EXPECT_TRUE(mixer_.isChannelPlaying(channel)) << "channel " << channel;
    }
    mixer_.freeSound(tone);
    for (int channel : channels) {
        EXPECT_FALSE(mixer_.isChannelPlaying(channel)) << "channel " << channel;
    }
    // One report per channel, already there when freeSound returns.
    EXPECT_EQ(reports_.total(), 48);
    EXPECT_EQ(mixer_.playSound(tone, false), -1) << "a freed sound played";
}

TEST_F(SdlMixer, MusicPlaysOnceOrLoopsPausesAndStops) {
    const AudioHandle track = mixer_.loadMusic(file("short.wav"));
    const AudioHandle heldTrack = mixer_.loadMusic(file("held.wav"));
    // A sound used as a clock: its end report marks 300 ms without a sleep.
    const AudioHandle timer = mixer_.loadSound(file("long.wav"));
    ASSERT_NE(track, 0u);
    ASSERT_NE(heldTrack, 0u);

    ASSERT_TRUE(mixer_.playMusic(heldTrack, false));
    EXPECT_TRUE(mixer_.isMusicPlaying()) << "a track just started plays";
    mixer_.stopMusic();
    // The music reports are counted through the whole test: this stop is 1, the natural end of the
    // short track is 2, and the stop of the looping one is 3.
    EXPECT_EQ(reports_.music(), 1);
    mixer_.freeMusic(heldTrack);

    ASSERT_TRUE(mixer_.playMusic(track, false));
    ASSERT_TRUE(reports_.waitForMusicReports(2)) << "a track that does not loop never ended";
    EXPECT_FALSE(mixer_.isMusicPlaying());

    ASSERT_TRUE(mixer_.playMusic(track, true));
    const int channel = mixer_.playSound(timer, false);
    ASSERT_TRUE(reports_.waitForChannel(channel));
    EXPECT_TRUE(mixer_.isMusicPlaying()) << "a 50 ms looping track ended within 300 ms";
    mixer_.pauseMusic(true);
    // A paused track still counts as playing, just as a paused channel does.
    EXPECT_TRUE(mixer_.isMusicPlaying());
    mixer_.pauseMusic(false);
    mixer_.stopMusic();
    EXPECT_FALSE(mixer_.isMusicPlaying());
    EXPECT_EQ(reports_.music(), 3);

    mixer_.freeMusic(track);
    EXPECT_FALSE(mixer_.playMusic(track, true)) << "a freed track played";
}

TEST_F(SdlMixer, DecodesTheGamesMp3Content) {
    const char* assets = std::getenv("QM_ASSETS");
    const std::string effect = assets ? std::string(assets) + "/dianji.mp3" : "";
    const std::string music = assets ? std::string(assets) + "/background1.mp3" : "";
    // A stream that could not open its file converts to false, so a folder without these two files
    // is caught as well as an unset variable.
    if (!assets || !std::ifstream(effect) || !std::ifstream(music)) {
        QM_MISSING("QM_EXPECT_CONTENT", "the generated assets are not there");
    }
    const AudioHandle sound = mixer_.loadSound(effect);
    const AudioHandle track = mixer_.loadMusic(music);
    ASSERT_NE(sound, 0u);
    ASSERT_NE(track, 0u);
    // Looping, so that they still play when checked however slow the run.
    const int channel = mixer_.playSound(sound, true);
    EXPECT_TRUE(mixer_.isChannelPlaying(channel));
    EXPECT_TRUE(mixer_.playMusic(track, true));
    EXPECT_TRUE(mixer_.isMusicPlaying());
}

TEST_F(SdlMixer, AnUndecodableFileWarnsAndGivesNoHandle) {
    std::ofstream(file("bad.wav")) << "not a sound at all";
    // SetUp of this fixture does not restart the engine as AudioTest does, so it is done here to
    // keep warnings given earlier from affecting the count below.
    eng::testing::restartEngine();
    ::testing::internal::CaptureStderr();
    const AudioHandle sound = mixer_.loadSound(file("bad.wav"));
    const AudioHandle track = mixer_.loadMusic(file("bad.wav"));
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(sound, 0u);
    EXPECT_EQ(track, 0u);
    // One line from loadSound and one from loadMusic, though both were given the same file.
    EXPECT_EQ(qm_test::countLines(err), 2) << err;
    EXPECT_NE(err.find("bad.wav"), std::string::npos) << err;
}

TEST_F(SdlMixer, OneBackendHasTheMixerAtATime) {
    eng::SdlMixerBackend second;
    StopReports secondReports;
    std::string why;
    // Must be refused while mixer_ is open, with a reason, and must leave second able to open
    // later.
    EXPECT_FALSE(second.open(&secondReports, why));
    EXPECT_FALSE(why.empty());
    mixer_.close();
    EXPECT_TRUE(second.open(&secondReports, why)) << why;
    const int channel = second.playSound(second.loadSound(file("short.wav")), false);
    EXPECT_TRUE(secondReports.waitForChannel(channel));
    // The sound was played through second, so the first listener must have heard nothing.
    EXPECT_EQ(reports_.total(), 0) << "the report went to the closed backend's listener";
}

TEST(SdlMixerEngine, TheEngineDrivesTheMixerAndFallsBackWithoutADevice) {
    qm_test::TempDir dir("qm-mixer");
    writeTone(dir.file("short.wav"), 50);
    // This test has no fixture, so it saves the search paths here and puts them back on its last
    // line.
    std::vector<std::string> saved = eng::FileUtils::instance()->searchPaths();
    eng::FileUtils::instance()->setSearchPaths({dir.path()});

    setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        eng::AudioEngine engine(std::make_unique<eng::SdlMixerBackend>());
        EXPECT_TRUE(engine.hasDevice());
        const unsigned loop = engine.playEffect("short.wav", true);
        EXPECT_TRUE(engine.isEffectPlaying(loop));
        engine.stopEffect(loop);
        EXPECT_FALSE(engine.isEffectPlaying(loop));
        engine.playBackgroundMusic("short.wav", true);
        EXPECT_TRUE(engine.isBackgroundMusicPlaying());
        // Ends the engine while the object lives on, so the next engine can open the device only
        // if end() itself released it.
        engine.end();
        EXPECT_FALSE(engine.isBackgroundMusicPlaying());
        // The device was given back: another engine can open it.
        eng::AudioEngine next(std::make_unique<eng::SdlMixerBackend>());
        EXPECT_TRUE(next.hasDevice());
    }

    // A new driver name matters only when audio is initialised again. The block above closes
    // first, so that neither of its engines is left holding the device.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    ::testing::internal::CaptureStderr();
    eng::AudioEngine silent(std::make_unique<eng::SdlMixerBackend>());
    const std::string err = ::testing::internal::GetCapturedStderr();
    // Put back before the checks, so that a later test in the same process opens the dummy driver
    // again.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_FALSE(silent.hasDevice());
    EXPECT_EQ(qm_test::countLines(err), 1) << err;
    silent.playBackgroundMusic("short.wav", true);
    // The silent fallback keeps the state the game set: a looping track counts as playing although
    // nothing is heard.
    EXPECT_TRUE(silent.isBackgroundMusicPlaying());

    eng::FileUtils::instance()->setSearchPaths(saved);
}

}  // namespace
