/*
 * Computes each sound sample by sample as floats and can store the result as a WAV file. The
 * generators add up oscillators and noise, shape them with Env and pay no attention to the final
 * level. MakeAll then fades the ends of each sound and scales it to a fixed peak. WriteWav is
 * separate and takes any list of samples, limiting them to the range -1 to 1.
 */
#include "SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>

#include "Art.h"

namespace tavix::baker {

namespace {

constexpr double SR = SoundSynth::SAMPLE_RATE;

std::vector<float> Silence(double seconds) {
    return std::vector<float>(static_cast<size_t>(seconds * SR), 0.0f);
}

// Attack-decay envelope: rises over attack seconds, then falls exponentially.
double Env(double t, double attack, double decay) {
    // Starts at 0, reaches 1 when the attack ends and has dropped to about 0.37 one decay time
    // later.
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// Quick fades at both ends so that no sound starts or stops with a click.
void FadeEnds(std::vector<float>& s) {
    // 220 samples are about 5 ms. The limit of half the length keeps the two fades from
    // overlapping in a very short sound, and an empty one skips the loop and its division by n.
    const size_t n = std::min<size_t>(s.size() / 2, 220);
    for (size_t i = 0; i < n; ++i) {
        float k = static_cast<float>(i) / static_cast<float>(n);
        s[i] *= k;
        s[s.size() - 1 - i] *= k;
    }
}

void Normalize(std::vector<float>& s, float peak) {
    float m = 0;
    for (float v : s)
        m = std::max(m, std::fabs(v));
    // A silent sound has no peak to divide by.
    if (m <= 0) return;
    for (float& v : s)
        v = v / m * peak;
}

// Electric crackle: bursts of filtered noise over a buzzing saw, different per variant.
std::vector<float> Zap(uint32_t seed, double seconds, double buzz) {
    Rng rng(seed);
    auto s = Silence(seconds);
    double phase = 0, lp = 0, gate = 1;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / SR;
        // Every 441 samples, which is 10 ms, the level is drawn anew. About three times in ten it
        // drops to 0.1, and these gaps make the crackle.
        if (i % 441 == 0) gate = rng.Chance(0.7) ? rng.Float(0.4, 1.0) : 0.1;
        double noise = rng.Float(-1, 1);
        // A one-pole low-pass: lp moves 35% of the way to each new noise value, which dulls the
        // hiss.
        lp += (noise - lp) * 0.35;
        // Phase counts cycles, not radians. Adding it up step by step keeps the wave unbroken
        // while the pitch swings by 30% either way.
        phase += (buzz * (1 + 0.3 * std::sin(t * 90))) / SR;
        double saw = 2 * (phase - std::floor(phase)) - 1;
        s[i] = static_cast<float>((0.65 * lp + 0.35 * saw) * gate * Env(t, 0.003, seconds / 3));
    }
    return s;
}

std::vector<float> Pop() {
    auto s = Silence(0.18);
    Rng rng(7);
    double phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / SR;
        // The pitch falls from 1040 Hz towards 140 Hz, and most of the drop is over within the
        // first 0.1 s.
        double f = 900 * std::exp(-t * 28) + 140;
        phase += f / SR;
        double body = std::sin(2 * PI * phase) * Env(t, 0.002, 0.045);
        // The noise is gone after a few hundredths of a second and only sharpens the start.
        double click = rng.Float(-1, 1) * Env(t, 0.0005, 0.006);
        s[i] = static_cast<float>(0.85 * body + 0.4 * click);
    }
    return s;
}

// Flame whoosh: noise through a sweeping low-pass, swelling and fading.
std::vector<float> Whoosh() {
    auto s = Silence(0.55);
    Rng rng(11);
    double lp1 = 0, lp2 = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / SR;
        // The filter opens from 0.02 to 0.14 at the middle of the sound and closes again. The 0.55
        // here and in env must match the length given to Silence.
        double cutoff = 0.02 + 0.12 * std::sin(PI * t / 0.55);
        double n = rng.Float(-1, 1);
        lp1 += (n - lp1) * cutoff;
        // A second pass through the same filter cuts the high noise more steeply than one would.
        lp2 += (lp1 - lp2) * cutoff;
        double env = std::sin(PI * std::min(1.0, t / 0.55));
        s[i] = static_cast<float>(lp2 * env * (1 + 0.3 * std::sin(2 * PI * 23 * t)));
    }
    return s;
}

// Laser: a falling square-ish tone with vibrato.
std::vector<float> Laser() {
    auto s = Silence(0.3);
    double phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / SR;
        // Falls from 2100 Hz towards 300 Hz, with a wobble of 40 Hz up and down 35 times a second.
        double f = 1800 * std::exp(-t * 7) + 300 + 40 * std::sin(2 * PI * 35 * t);
        phase += f / SR;
        double x = std::sin(2 * PI * phase);
        // tanh flattens the tops of the sine, which gives a near-square wave with soft edges.
        double sq = std::tanh(4 * x);
        s[i] = static_cast<float>((0.6 * sq + 0.4 * x) * Env(t, 0.004, 0.12));
    }
    return s;
}

// Antivirus shot: a tiny dull pop.
std::vector<float> SmallPop() {
    auto s = Silence(0.12);
    Rng rng(5);
    double phase = 0, lp = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / SR;
        phase += (420 * std::exp(-t * 40) + 90) / SR;
        double n = rng.Float(-1, 1);
        lp += (n - lp) * 0.2;
        s[i] =
            static_cast<float>((std::sin(2 * PI * phase) * 0.7 + lp * 0.6) * Env(t, 0.001, 0.025));
    }
    return s;
}

// E.M.P. blast: a low boom with a falling electronic chirp and crackle on top.
std::vector<float> Terminal() {
    auto s = Silence(0.8);
    Rng rng(23);
    double p1 = 0, p2 = 0, lp = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / SR;
        // The boom falls from 150 Hz towards 40 Hz and the chirp from 2600 Hz towards 200 Hz, each
        // with its own phase. Their sum can pass 1, which Normalize corrects later.
        p1 += (110 * std::exp(-t * 3) + 40) / SR;
        p2 += (2400 * std::exp(-t * 9) + 200) / SR;
        double n = rng.Float(-1, 1);
        lp += (n - lp) * 0.08;
        double boom = std::sin(2 * PI * p1) * Env(t, 0.005, 0.3);
        double chirp = std::sin(2 * PI * p2) * Env(t, 0.002, 0.12) * 0.5;
        double crackle = lp * Env(t, 0.01, 0.25) * 1.5;
        s[i] = static_cast<float>(boom + chirp + crackle);
    }
    return s;
}

// A short melody of square-ish notes with a soft bell partial.
std::vector<float> Jingle(const std::vector<std::pair<double, double>>& notes, double step,
                          double tail) {
    double total = step * static_cast<double>(notes.size()) + tail;
    auto s = Silence(total);
    for (size_t n = 0; n < notes.size(); ++n) {
        double start = step * static_cast<double>(n);
        double freq = notes[n].first, length = notes[n].second;
        size_t i0 = static_cast<size_t>(start * SR);
        size_t count = static_cast<size_t>(length * SR);
        // The bound on i0 + k cuts off a note that would run past the end of the buffer.
        for (size_t k = 0; k < count && i0 + k < s.size(); ++k) {
            double t = static_cast<double>(k) / SR;
            double x = std::sin(2 * PI * freq * t);
            // The note itself is squared off, with a sine one octave above and another one octave
            // below.
            double tone = 0.5 * std::tanh(2.5 * x) + 0.3 * std::sin(4 * PI * freq * t) * 0.5 +
                          0.2 * std::sin(2 * PI * freq * 0.5 * t);
            // The last factor brings the final 20 ms of the note down to zero, since the decay
            // alone would still be audible there and end in a click.
            double env = Env(t, 0.006, length * 0.45) * std::min(1.0, (length - t) / 0.02);
            // Notes are added, not assigned, because they overlap: a note of 0.14 s is still
            // sounding when the next starts after 0.13 s.
            s[i0 + k] += static_cast<float>(tone * env);
        }
    }
    return s;
}

}  // namespace

std::vector<SoundSynth::Sound> SoundSynth::MakeAll() {
    // Twelve semitones double the frequency, so note(3) is about 523 Hz and note(15) about 1047
    // Hz.
    auto note = [](int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); };
    std::vector<Sound> sounds;
    sounds.push_back({"zap1", Zap(1, 0.25, 120)});
    sounds.push_back({"zap2", Zap(2, 0.32, 95)});
    sounds.push_back({"zap3", Zap(3, 0.2, 160)});
    sounds.push_back({"short_pop_sound", Pop()});
    sounds.push_back({"laser1", Whoosh()});
    sounds.push_back({"laser2", Laser()});
    sounds.push_back({"explosion_very_small_pop", SmallPop()});
    sounds.push_back({"terminal", Terminal()});
    // Rising major arpeggio for a win, falling minor line for a loss.
    sounds.push_back({"victory", Jingle({{note(3), 0.14},
                                         {note(7), 0.14},
                                         {note(10), 0.14},
                                         {note(15), 0.5},
                                         {note(10), 0.14},
                                         {note(15), 0.8}},
                                        0.13, 0.75)});
    sounds.push_back(
        {"defeat",
         Jingle({{note(3), 0.3}, {note(2), 0.3}, {note(1), 0.3}, {note(-2), 0.6}, {note(-9), 1.0}},
                0.28, 0.9)});
    for (auto& s : sounds) {
        // Fading comes first so that the peak is measured on the samples that are really kept.
        FadeEnds(s.samples);
        Normalize(s.samples, s.name == "victory" || s.name == "defeat" ? 0.7f : 0.85f);
    }
    return sounds;
}

void SoundSynth::WriteWav(const std::filesystem::path& file, const std::vector<float>& samples) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.put(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto u16 = [&](uint16_t v) {
        out.put(static_cast<char>(v & 0xff));
        out.put(static_cast<char>(v >> 8));
    };
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own eight leading bytes: 36 bytes of header follow, then the
    // data.
    u32(36 + dataBytes);
    out.write("WAVE", 4);
    out.write("fmt ", 4);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(SAMPLE_RATE);
    u32(SAMPLE_RATE * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    for (float v : samples) {
        // Scaling by 32767 keeps both ends within 16 bits, so 1 becomes 32767 and -1 becomes
        // -32767.
        long q = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
        u16(static_cast<uint16_t>(static_cast<int16_t>(q)));
    }
    // After a failed open the writes above do nothing and the stream stays in its failed state, so
    // one test at the end is enough.
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace tavix::baker
