#pragma once
// Synthesises the game's sound effects and jingles (oscillators, noise, envelopes) and writes
// them as 16-bit mono PCM WAV files at 44.1 kHz.
#include <filesystem>
#include <string>
#include <vector>

namespace tavix::baker {

class SoundSynth {
  public:
    static constexpr int SAMPLE_RATE = 44100;

    struct Sound {
        std::string name;
        std::vector<float> samples;  // -1 .. 1
    };

    static std::vector<Sound> MakeAll();
    // Writes one sound; throws on failure.
    static void WriteWav(const std::filesystem::path& file, const std::vector<float>& samples);
};

}  // namespace tavix::baker
