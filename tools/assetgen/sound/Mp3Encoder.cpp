/*
 * Turns a Sound held in memory into a constant-bit-rate MP3 file through lame. writeMp3 configures
 * an encoder, feeds it the samples in blocks, flushes it, replaces the reserved first frame with
 * the finished tag and only then opens the target. The whole stream stays in a vector until that
 * point, so an encoding error leaves an existing file at the path untouched.
 */
#include "sound/Mp3Encoder.h"

#include <lame/lame.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace assetgen::sound {

namespace {

// Lets unique_ptr close the encoder on every way out of writeMp3, including the throws from fail.
struct LameCloser {
    void operator()(lame_global_flags* gfp) const { lame_close(gfp); }
};

[[noreturn]] void fail(const std::filesystem::path& path, const char* what) {
    throw std::runtime_error("mp3 " + path.string() + ": " + what);
}

}  // namespace

void writeMp3(const std::filesystem::path& path, const Sound& sound, const Mp3Settings& settings) {
    std::unique_ptr<lame_global_flags, LameCloser> gfp(lame_init());
    if (!gfp) {
        fail(path, "lame_init failed");
    }
    const bool stereo = sound.stereo();
    lame_set_num_channels(gfp.get(), stereo ? 2 : 1);
    lame_set_in_samplerate(gfp.get(), kSampleRate);
    lame_set_out_samplerate(gfp.get(), kSampleRate);
    lame_set_mode(gfp.get(), stereo ? JOINT_STEREO : MONO);
    lame_set_VBR(gfp.get(), vbr_off);
    lame_set_brate(gfp.get(), settings.kbps);
    lame_set_quality(gfp.get(), settings.quality);
    lame_set_bWriteVbrTag(gfp.get(), 1);
    // With no automatic ID3 data, the reserved frame sits at the very start of out, where the tag
    // is copied later.
    lame_set_write_id3tag_automatic(gfp.get(), 0);
    if (lame_init_params(gfp.get()) < 0) {
        fail(path, "lame_init_params rejected the settings");
    }

    const Samples& left = sound.left;
    // Mono passes the same channel twice, so the right pointer stays valid while the loop walks
    // the length of left.
    const Samples& right = stereo ? sound.right : sound.left;
    std::vector<unsigned char> out;
    std::vector<unsigned char> chunk;
    constexpr size_t kBlock = 8192;
    // lame's worst case for n samples is 1.25 n + 7200 bytes, here 10240 + 7200 = 17440.
    chunk.resize(kBlock * 5 / 4 + 7200);
    // The last block may be short: 20000 samples go in as 8192, 8192 and 3616.
    for (size_t at = 0; at < left.size(); at += kBlock) {
        const int n = static_cast<int>(std::min(kBlock, left.size() - at));
        const int written =
            lame_encode_buffer_ieee_float(gfp.get(), left.data() + at, right.data() + at, n,
                                          chunk.data(), static_cast<int>(chunk.size()));
        if (written < 0) {
            fail(path, "encoding failed");
        }
        out.insert(out.end(), chunk.begin(), chunk.begin() + written);
    }
    const int flushed = lame_encode_flush(gfp.get(), chunk.data(), static_cast<int>(chunk.size()));
    if (flushed < 0) {
        fail(path, "flush failed");
    }
    out.insert(out.end(), chunk.begin(), chunk.begin() + flushed);

    // lame reserved the first frame for the tag; it can only be filled in now that the
    // length and padding are known.
    unsigned char tag[4096];
    // When the buffer is too small lame returns the size it needs, so the result must be checked
    // before anything is copied.
    const size_t tagSize = lame_get_lametag_frame(gfp.get(), tag, sizeof tag);
    if (tagSize > sizeof tag || tagSize > out.size()) {
        fail(path, "tag frame does not fit");
    }
    std::copy(tag, tag + tagSize, out.begin());

    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    if (!file) {
        fail(path, "cannot write the file");
    }
}

}  // namespace assetgen::sound
