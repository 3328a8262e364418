// Entry point of the sound part: every effect and both music tracks, synthesised and encoded.
#include <atomic>
#include <exception>
#include <thread>
#include <vector>

#include "assetgen.h"
#include "sound/Effects.h"
#include "sound/Mp3Encoder.h"
#include "sound/Music.h"

namespace assetgen {

namespace {

using sound::Mp3Settings;
using sound::Rifle;
using sound::Sound;

struct SoundFile {
    const char* name;
    Sound (*build)();
    Mp3Settings mp3;
};

constexpr Mp3Settings kEffect{128, 3};
constexpr Mp3Settings kMusic{96, 5};

// Music first: the longest jobs start before the short ones fill the gaps.
const SoundFile kFiles[] = {
    {"background1.mp3", sound::menuTheme, kMusic},
    {"background2.mp3", sound::battleTheme, kMusic},
    {"dianji.mp3", sound::clickSound, kEffect},
    {"button.mp3", sound::roundsSound, kEffect},
    {"win.mp3", sound::winJingle, kEffect},
    {"lose.mp3", sound::loseJingle, kEffect},
    {"keerte.mp3", [] { return sound::rifleShot(Rifle::M91); }, kEffect},
    {"shaying.mp3", [] { return sound::rifleShot(Rifle::SY); }, kEffect},
    {"m16.mp3", [] { return sound::rifleShot(Rifle::M16); }, kEffect},
    {"b44.mp3", [] { return sound::rifleShot(Rifle::AUG); }, kEffect},
    {"jiatelin.mp3", [] { return sound::rifleShot(Rifle::JTL); }, kEffect},
    {"juji.mp3", [] { return sound::rifleShot(Rifle::AWP); }, kEffect},
    {"maixue.mp3", sound::buyLifeSound, kEffect},
    {"start.mp3", sound::startSound, kEffect},
    {"maizidan.mp3", sound::magazineSound, kEffect},
    {"die.mp3", sound::killSound, kEffect},
    {"baotou.mp3", sound::headShotSound, kEffect},
    {"xintiao.mp3", sound::heartbeatLoop, kEffect},
};

constexpr unsigned kMaxThreads = 3;

}  // namespace

void generateSounds(const Context& ctx) {
    std::filesystem::create_directories(ctx.outDir);
    std::atomic<size_t> next{0};
    constexpr size_t kCount = std::size(kFiles);
    std::vector<std::exception_ptr> errors(kCount);
    // Each file is independent and written by exactly one worker, so thread timing never
    // changes the bytes.
    auto work = [&] {
        for (size_t i = next++; i < kCount; i = next++) {
            try {
                sound::writeMp3(ctx.outDir / kFiles[i].name, kFiles[i].build(), kFiles[i].mp3);
            } catch (...) {
                errors[i] = std::current_exception();
            }
        }
    };
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < kMaxThreads; ++t) {
        workers.emplace_back(work);
    }
    for (std::thread& w : workers) {
        w.join();
    }
    for (const std::exception_ptr& e : errors) {
        if (e) {
            std::rethrow_exception(e);
        }
    }
}

}  // namespace assetgen
