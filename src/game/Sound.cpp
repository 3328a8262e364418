/*
 * Finds a cue's file by a linear search of a small table and plays it when sound is on.
 */
#include "game/Sound.h"

#include "engine/audio/AudioEngine.h"
#include "game/GameState.h"
#include "game/Random.h"

namespace {

struct CueFile {
    int id;
    const char* file;
};

// Every cue that has a sound; the firing cue of weapon n is n + 10.
constexpr CueFile kCues[] = {
    {1, "dianji.mp3"},    {2, "button.mp3"},   {3, "win.mp3"},     {4, "lose.mp3"},
    {11, "keerte.mp3"},   {12, "shaying.mp3"}, {13, "m16.mp3"},    {14, "b44.mp3"},
    {15, "jiatelin.mp3"}, {16, "juji.mp3"},    {17, "maixue.mp3"}, {18, "start.mp3"},
    {19, "maizidan.mp3"},
};

}  // namespace

const char* soundFileForCue(int id) {
    for (const CueFile& cue : kCues) {
        if (cue.id == id) {
            return cue.file;
        }
    }
    // Null marks a silent cue, which creatSound skips.
    return nullptr;
}

void creatSound(int id) {
    if (!MOUNT_SOUND) {
        return;
    }
    if (const char* file = soundFileForCue(id)) {
        eng::AudioEngine::instance()->playEffect(file, false);
    }
}

void creatSound(CueRange range) {
    // The draw includes both ends and happens even with sound off, so muting leaves the random
    // sequence unchanged.
    creatSound(randomRangeInt(static_cast<int>(range.first), static_cast<int>(range.last)));
}
