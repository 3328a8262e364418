/*
 * Passes the engine's sound calls on to the page's Module.qmAudio object through small EM_JS
 * functions, and brings the page's reports back through two exported C functions. Sounds and music
 * share one numbering of handles: load reads a file, numbers it and hands its bytes over, and
 * later calls name it by that number. The listener and the table of file names are shared by the
 * whole program, because the page's callbacks carry no object pointer. So the code counts on one
 * open backend at a time.
 */
#include "engine/platform/web/WebAudioBackend.h"

#include <emscripten.h>

#include <map>

#include "engine/resources/FileUtils.h"
#include "engine/resources/Warn.h"

namespace eng {

namespace {

// The backend's listener, told from the page's event callbacks; and the files by handle, for
// the one warning a file that cannot be decoded gets.
AudioBackend::Listener* gListener = nullptr;
// Built at first use, so it does not depend on the order in which the program's globals are set
// up.
std::map<AudioHandle, std::string>& loadedFiles() {
    static std::map<AudioHandle, std::string> files;
    return files;
}

// clang-format off: the bodies are JavaScript.
EM_JS(int, qm_audio_open, (), {
    var why = Module.qmAudio.open();
    if (why)
        console.log('sound: ' + why);
    return why ? 0 : 1;
});
EM_JS(void, qm_audio_close, (), { Module.qmAudio.close(); });
// slice copies the bytes out of the program's memory, so the caller's buffer may go as soon as the
// call returns, although the decoding goes on after it.
EM_JS(void, qm_audio_load,
      (unsigned handle, const unsigned char* bytes, int size, int frames, int samplesPerFrame,
       int rate, int delay, int padding),
      {
          Module.qmAudio.load(handle, HEAPU8.slice(bytes, bytes + size), {
              frames : frames,
              samplesPerFrame : samplesPerFrame,
              rate : rate,
              delay : delay,
              padding : padding
          });
      });
EM_JS(void, qm_audio_free, (unsigned handle), { Module.qmAudio.free(handle); });
EM_JS(int, qm_audio_play, (unsigned handle, int loop),
      { return Module.qmAudio.play(handle, loop); });
EM_JS(int, qm_audio_playing, (int channel), { return Module.qmAudio.playing(channel) ? 1 : 0; });
EM_JS(void, qm_audio_stop, (int channel), { Module.qmAudio.stopChannel(channel); });
EM_JS(void, qm_audio_pause_channels, (int paused), { Module.qmAudio.pauseChannels(!!paused); });
EM_JS(void, qm_audio_sound_volume, (float volume), { Module.qmAudio.setSoundVolume(volume); });
EM_JS(int, qm_audio_play_music, (unsigned handle, int loop),
      { return Module.qmAudio.playMusic(handle, loop) ? 1 : 0; });
EM_JS(int, qm_audio_music_playing, (), { return Module.qmAudio.musicPlaying() ? 1 : 0; });
EM_JS(void, qm_audio_stop_music, (), { Module.qmAudio.stopMusic(); });
EM_JS(void, qm_audio_pause_music, (int paused), { Module.qmAudio.pauseMusic(!!paused); });
EM_JS(void, qm_audio_music_volume, (float volume), { Module.qmAudio.setMusicVolume(volume); });
// clang-format on

}  // namespace

// The listener is stored once the page has agreed to open; after a failure gListener is what it
// was before.
bool WebAudioBackend::open(Listener* listener, std::string& why) {
    if (qm_audio_open() == 0) {
        why = "this browser gives no Web Audio";
        return false;
    }
    gListener = listener;
    return true;
}

// The listener goes first: a channel that stops because of the closing then finds none and is not
// reported. next_ keeps counting, so a late decoding report cannot be taken for a file loaded
// after the same backend was opened again.
void WebAudioBackend::close() {
    gListener = nullptr;
    qm_audio_close();
    loadedFiles().clear();
}

// Returns 0 for a file that is missing or empty. Real handles count from 1, so 0 is free to mean
// failure.
AudioHandle WebAudioBackend::load(const std::string& file) {
    const auto bytes = FileUtils::readFileAtPath(file);
    if (!bytes || bytes->empty()) {
        resourceWarning("cannot read sound file: " + file);
        return 0;
    }
    const Mp3Gapless gapless = readMp3Gapless(bytes->data(), bytes->size());
    const AudioHandle handle = next_++;
    // Entered before the page gets the bytes, so a failed decoding finds its file name however
    // early the report comes.
    loadedFiles()[handle] = file;
    // Decoding is the browser's and finishes later; a sound started before plays when it does.
    qm_audio_load(handle, bytes->data(), static_cast<int>(bytes->size()), gapless.frames,
                  gapless.samplesPerFrame, gapless.rate, gapless.delay, gapless.padding);
    return handle;
}

AudioHandle WebAudioBackend::loadSound(const std::string& file) {
    return load(file);
}

// Once the name is gone, a decoding of this file that fails later gives no warning.
void WebAudioBackend::freeSound(AudioHandle sound) {
    qm_audio_free(sound);
    loadedFiles().erase(sound);
}

int WebAudioBackend::playSound(AudioHandle sound, bool loop) {
    return qm_audio_play(sound, loop ? 1 : 0);
}

bool WebAudioBackend::isChannelPlaying(int channel) const {
    // A negative number is no channel and is answered here, without asking the page; stopChannel
    // ignores one in the same way.
    return channel >= 0 && qm_audio_playing(channel) != 0;
}

void WebAudioBackend::stopChannel(int channel) {
    if (channel >= 0)
        qm_audio_stop(channel);
}

void WebAudioBackend::pauseChannels(bool paused) {
    qm_audio_pause_channels(paused ? 1 : 0);
}

void WebAudioBackend::setSoundVolume(float volume) {
    qm_audio_sound_volume(volume);
}

AudioHandle WebAudioBackend::loadMusic(const std::string& file) {
    return load(file);
}

// Music has its handles from the same load as the sounds, so both are freed in the same way.
void WebAudioBackend::freeMusic(AudioHandle music) {
    freeSound(music);
}

bool WebAudioBackend::playMusic(AudioHandle music, bool loop) {
    return qm_audio_play_music(music, loop ? 1 : 0) != 0;
}

bool WebAudioBackend::isMusicPlaying() const {
    return qm_audio_music_playing() != 0;
}

void WebAudioBackend::stopMusic() {
    qm_audio_stop_music();
}

void WebAudioBackend::pauseMusic(bool paused) {
    qm_audio_pause_music(paused ? 1 : 0);
}

void WebAudioBackend::setMusicVolume(float volume) {
    qm_audio_music_volume(volume);
}

}  // namespace eng

// Called by the page: a channel (-1: the music) stopped, by itself or when told.
extern "C" EMSCRIPTEN_KEEPALIVE void qm_web_audio_ended(int channel) {
    // Reports that come before open or after close have no listener to go to and are dropped.
    if (eng::gListener == nullptr)
        return;
    if (channel < 0)
        eng::gListener->musicStopped();
    else
        eng::gListener->channelStopped(channel);
}

// Called by the page when the browser finished decoding a file, or could not.
extern "C" EMSCRIPTEN_KEEPALIVE void qm_web_audio_decoded(unsigned handle, int ok) {
    auto& files = eng::loadedFiles();
    // The search may find nothing: the file can have been freed, or the backend closed, while the
    // browser was still decoding.
    const auto it = files.find(handle);
    if (!ok && it != files.end())
        eng::resourceWarning("the browser cannot decode sound file: " + it->second);
}
