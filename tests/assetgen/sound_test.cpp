// Decodes every generated sound and music file and checks what the game relies on: it decodes
// to the end, lasts about as long as its use allows, is audible without hard clipping, and the
// looping files join end to start without a click or a step in loudness.
#include <gtest/gtest.h>
#include <mpg123.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;

struct Decoded {
    bool ok = false;
    std::string error;
    long rate = 0;
    int channels = 0;
    std::vector<std::vector<float>> samples;  // one vector per channel

    size_t frames() const { return samples.empty() ? 0 : samples[0].size(); }
    double seconds() const { return static_cast<double>(frames()) / kRate; }
};

Decoded decodeMp3(const std::filesystem::path& path) {
    Decoded d;
    int err = MPG123_OK;
    mpg123_handle* mh = mpg123_new(nullptr, &err);
    if (!mh) {
        d.error = "mpg123_new failed";
        return d;
    }
    mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    if (mpg123_open(mh, path.c_str()) != MPG123_OK) {
        d.error = std::string("open: ") + mpg123_strerror(mh);
        mpg123_delete(mh);
        return d;
    }
    int encoding = 0;
    mpg123_getformat(mh, &d.rate, &d.channels, &encoding);
    mpg123_format_none(mh);
    mpg123_format(mh, d.rate, d.channels, MPG123_ENC_SIGNED_16);
    d.samples.assign(static_cast<size_t>(std::max(d.channels, 1)), {});
    std::vector<unsigned char> buffer(1 << 16);
    for (;;) {
        size_t done = 0;
        const int rc = mpg123_read(mh, buffer.data(), buffer.size(), &done);
        const auto* pcm = reinterpret_cast<const short*>(buffer.data());
        for (size_t i = 0; i < done / sizeof(short); ++i) {
            d.samples[i % d.samples.size()].push_back(pcm[i] / 32768.0f);
        }
        if (rc == MPG123_DONE) {
            d.ok = true;
            break;
        }
        if (rc != MPG123_OK && rc != MPG123_NEW_FORMAT) {
            d.error = std::string("read: ") + mpg123_strerror(mh);
            break;
        }
    }
    mpg123_close(mh);
    mpg123_delete(mh);
    return d;
}

std::filesystem::path assetDir() {
    const char* dir = std::getenv("QM_ASSETS");
    return dir ? dir : "assets";
}

float peakOf(const std::vector<float>& s) {
    float p = 0.0f;
    for (float v : s) {
        p = std::max(p, std::fabs(v));
    }
    return p;
}

float rmsOf(const std::vector<float>& s) {
    double sum = 0.0;
    for (float v : s) {
        sum += static_cast<double>(v) * v;
    }
    return s.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

// Seconds from the first to the last sample above the threshold: the audible content, apart
// from any silence the file carries.
double contentSeconds(const std::vector<float>& s, float threshold) {
    const auto loud = [threshold](float v) { return std::fabs(v) > threshold; };
    const auto first = std::find_if(s.begin(), s.end(), loud);
    if (first == s.end()) {
        return 0.0;
    }
    const auto last = std::find_if(s.rbegin(), s.rend(), loud);
    return static_cast<double>(std::distance(first, last.base())) / kRate;
}

struct Expected {
    const char* file;
    double minSeconds;
    double maxSeconds;
    double maxContent;  // seconds of audible content at most
    bool loops;
};

// Effects stay short enough for the cadence they are played at; music is long enough not to
// feel repetitive.
const Expected kSounds[] = {
    {"dianji.mp3", 0.03, 0.3, 0.3, false},       {"button.mp3", 0.1, 0.8, 0.8, false},
    {"win.mp3", 1.0, 5.0, 5.0, false},           {"lose.mp3", 1.0, 5.0, 5.0, false},
    {"keerte.mp3", 0.3, 1.5, 1.5, false},        {"shaying.mp3", 0.3, 1.5, 1.5, false},
    {"m16.mp3", 0.15, 0.6, 0.6, false},          {"b44.mp3", 0.2, 0.8, 0.8, false},
    {"jiatelin.mp3", 0.03, 0.15, 0.1, false},    {"juji.mp3", 0.5, 2.0, 2.0, false},
    {"maixue.mp3", 0.3, 2.0, 2.0, false},        {"start.mp3", 0.3, 2.0, 2.0, false},
    {"maizidan.mp3", 0.15, 1.0, 1.0, false},     {"die.mp3", 0.15, 1.0, 1.0, false},
    {"baotou.mp3", 0.15, 1.0, 1.0, false},       {"xintiao.mp3", 0.5, 1.5, 1.5, true},
    {"background1.mp3", 30.0, 90.0, 90.0, true}, {"background2.mp3", 30.0, 90.0, 90.0, true},
};

// Test names and failure messages show the file, not the bytes of the row.
void PrintTo(const Expected& e, std::ostream* os) {
    *os << e.file;
}

std::vector<Expected> loopingSounds() {
    std::vector<Expected> loops;
    std::copy_if(std::begin(kSounds), std::end(kSounds), std::back_inserter(loops),
                 [](const Expected& e) { return e.loops; });
    return loops;
}

std::string soundName(const ::testing::TestParamInfo<Expected>& param) {
    const std::string name = param.param.file;
    return name.substr(0, name.find('.'));
}

class SoundFileTest : public ::testing::TestWithParam<Expected> {};
class LoopingSoundTest : public ::testing::TestWithParam<Expected> {};

TEST_P(SoundFileTest, DecodesFullyAudibleAndUnclipped) {
    const Expected& e = GetParam();
    const Decoded d = decodeMp3(assetDir() / e.file);
    ASSERT_TRUE(d.ok) << e.file << ": " << d.error;
    EXPECT_EQ(d.rate, kRate);
    ASSERT_GT(d.frames(), 0u);
    EXPECT_GE(d.seconds(), e.minSeconds) << e.file;
    EXPECT_LE(d.seconds(), e.maxSeconds) << e.file;
    for (const std::vector<float>& ch : d.samples) {
        EXPECT_GT(peakOf(ch), 0.25f) << e.file << " is nearly silent";
        EXPECT_GT(rmsOf(ch), 0.01f) << e.file << " is nearly silent";
        const auto clipped =
            std::count_if(ch.begin(), ch.end(), [](float v) { return std::fabs(v) >= 0.999f; });
        EXPECT_LE(static_cast<double>(clipped), 1e-4 * static_cast<double>(ch.size()))
            << e.file << " clips";
        EXPECT_LE(contentSeconds(ch, 0.02f), e.maxContent) << e.file;
    }
}

// A decoder returning the encoder's padding, a fade, or an unmatched end shows here as a jump
// between the last and first sample or a step in loudness across the join.
TEST_P(LoopingSoundTest, LoopSeamIsContinuous) {
    const Expected& e = GetParam();
    const Decoded d = decodeMp3(assetDir() / e.file);
    ASSERT_TRUE(d.ok) << e.file << ": " << d.error;
    constexpr size_t kEdge = 64;      // samples either side to judge the local slope
    constexpr size_t kWindow = 2048;  // loudness window either side of the join
    ASSERT_GT(d.frames(), 2 * kWindow);
    for (const std::vector<float>& ch : d.samples) {
        const size_t n = ch.size();
        float slope = 0.0f;
        for (size_t i = 0; i + 1 < kEdge; ++i) {
            slope = std::max(slope, std::fabs(ch[i + 1] - ch[i]));
            slope = std::max(slope, std::fabs(ch[n - 1 - i] - ch[n - 2 - i]));
        }
        const float jump = std::fabs(ch[0] - ch[n - 1]);
        EXPECT_LE(jump, std::max(0.02f, 1.5f * slope))
            << e.file << ": seam jump " << jump << " against local steps of " << slope;

        // Loudness either side of the join, against the track as a whole and against the
        // steps the music takes anywhere else (a downbeat may be loud, a gap or fade may not).
        std::vector<double> energy(n + 1, 0.0);
        for (size_t i = 0; i < n; ++i) {
            energy[i + 1] = energy[i] + static_cast<double>(ch[i]) * ch[i];
        }
        const auto rms = [&](size_t from) {
            return std::sqrt((energy[from + kWindow] - energy[from]) / kWindow);
        };
        const double whole = std::sqrt(energy[n] / static_cast<double>(n));
        const double head = rms(0);
        const double tail = rms(n - kWindow);
        if (std::max(head, tail) < 0.005) {
            continue;  // silence on both sides joins silently
        }
        EXPECT_GT(std::min(head, tail), 0.4 * whole)
            << e.file << ": loudness " << tail << " before the join, " << head << " after, "
            << whole << " overall";
        const auto step = [](double a, double b) {
            return std::max(a, b) / std::max(std::min(a, b), 1e-6);
        };
        double largestInside = 0.0;
        for (size_t at = kWindow; at + kWindow <= n; at += 128) {
            largestInside = std::max(largestInside, step(rms(at - kWindow), rms(at)));
        }
        EXPECT_LE(step(tail, head), 1.1 * largestInside)
            << e.file << ": loudness step " << step(tail, head) << " at the join, " << largestInside
            << " at most elsewhere";
    }
}

INSTANTIATE_TEST_SUITE_P(AllSounds, SoundFileTest, ::testing::ValuesIn(kSounds), soundName);
INSTANTIATE_TEST_SUITE_P(Looping, LoopingSoundTest, ::testing::ValuesIn(loopingSounds()),
                         soundName);

}  // namespace
