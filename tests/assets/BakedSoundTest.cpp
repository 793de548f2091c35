// The baked sounds: each one a readable 16-bit PCM WAV at 44.1 kHz of a sensible length.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "platform/storage/Resources.h"
#include "support/TestPaths.h"

namespace tavix {
namespace {

// WAV stores the lowest byte first: bytes 44 AC 00 00 make 44100. Going through unsigned char
// keeps bytes of 0x80 and above from turning negative.
uint32_t Le32(const std::string& s, size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(s[at])) |
           (static_cast<uint32_t>(static_cast<unsigned char>(s[at + 1])) << 8) |
           (static_cast<uint32_t>(static_cast<unsigned char>(s[at + 2])) << 16) |
           (static_cast<uint32_t>(static_cast<unsigned char>(s[at + 3])) << 24);
}

// The two bytes are widened to int for the shift, hence the cast back to 16 bits.
uint16_t Le16(const std::string& s, size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(s[at]) |
                                 (static_cast<unsigned char>(s[at + 1]) << 8));
}

// May be partly filled when ParseWav returns false, so read it only after true.
struct Wav {
    uint16_t format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    uint32_t dataBytes = 0;
    int peak = 0;
};

// Walks the RIFF chunks as a player would; false if the file is not a WAV it could read.
bool ParseWav(const std::string& s, Wav& w) {
    if (s.size() < 12 || s.compare(0, 4, "RIFF") != 0 || s.compare(8, 4, "WAVE") != 0) return false;
    // The stored size leaves out the first 8 bytes: a file of 100 bytes must say 92. Cut-off files
    // and trailing bytes both fail here.
    if (Le32(s, 4) + 8 != s.size()) return false;
    bool fmt = false, data = false;
    size_t at = 12;
    while (at + 8 <= s.size()) {
        std::string id = s.substr(at, 4);
        uint32_t size = Le32(s, at + 4);
        // Checked before the chunk's body is used, so the sample loop stays inside the string.
        if (at + 8 + size > s.size()) return false;
        if (id == "fmt ") {
            w.format = Le16(s, at + 8);
            w.channels = Le16(s, at + 10);
            w.rate = Le32(s, at + 12);
            w.bits = Le16(s, at + 22);
            fmt = true;
        } else if (id == "data") {
            w.dataBytes = size;
            // Takes the data as 16-bit samples whatever the format chunk says; the test checks the
            // bits itself. The absolute value is an int, so -32768 gives 32768 without overflow.
            // An odd last byte is ignored.
            for (size_t i = at + 8; i + 1 < at + 8 + size; i += 2)
                w.peak = std::max(w.peak, std::abs(static_cast<int16_t>(Le16(s, i))));
            data = true;
        }
        // Chunks are padded to an even length: a size of 5 moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return fmt && data;
}

TEST(BakedSounds, AreShortPcmWavs) {
    const struct {
        const char* name;
        double maxSeconds;
    } sounds[] = {{"zap1", 1},
                  {"zap2", 1},
                  {"zap3", 1},
                  {"short_pop_sound", 1},
                  {"laser1", 1},
                  {"laser2", 1},
                  {"explosion_very_small_pop", 1},
                  {"terminal", 1},
                  {"victory", 4},
                  {"defeat", 4}};
    Resources resources(test::BakedAssetsDir());
    for (const auto& sound : sounds) {
        auto file = resources.AudioFile(std::string("sounds/") + sound.name);
        ASSERT_TRUE(file.has_value()) << sound.name;
        std::ifstream in(*file, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        Wav w;
        ASSERT_TRUE(ParseWav(bytes, w)) << sound.name;
        EXPECT_EQ(w.format, 1) << sound.name;  // PCM
        EXPECT_EQ(w.bits, 16) << sound.name;
        EXPECT_EQ(w.rate, 44100u) << sound.name;
        EXPECT_TRUE(w.channels == 1 || w.channels == 2) << sound.name;
        // Two bytes per sample: 88200 data bytes in mono at 44100 Hz last one second.
        const double seconds = w.dataBytes / (2.0 * w.channels * w.rate);
        EXPECT_GT(seconds, 0.05) << sound.name;
        EXPECT_LT(seconds, sound.maxSeconds) << sound.name;
        // Audible but not clipping.
        EXPECT_GT(w.peak, 8000) << sound.name;
        // 32767 is the largest 16-bit sample, so a single one at full scale fails.
        EXPECT_LT(w.peak, 32767) << sound.name;
    }
}

}  // namespace
}  // namespace tavix
