#pragma once
// Mixes decoded clips on a fixed set of channels into 16-bit stereo: each channel plays one
// clip once or looping at its own volume, and every sample is scaled by that volume times the
// master volume (0 … MAX_VOLUME each), then added to the output with clipping. Knows nothing
// of devices: the caller feeds it the device's buffer (under the device's lock) and keeps
// the clips alive while a channel plays them.
#include <cstdint>
#include <vector>

namespace tavix {

// 16-bit samples at the mixer's rate, one or two interleaved channels (mono is heard on both
// sides): a mono sound is kept at half the size of the stereo the device plays.
struct AudioClip {
    std::vector<int16_t> samples;
    int channels = 1;
    int64_t Frames() const { return static_cast<int64_t>(samples.size()) / channels; }
};

class ClipMixer {
  public:
    static constexpr int MAX_VOLUME = 128;

    explicit ClipMixer(int channels);

    int ChannelCount() const { return static_cast<int>(_channels.size()); }
    // Starts the clip on the channel from its beginning, cutting what played there.
    void Play(int channel, const AudioClip* clip, bool loop);
    void Halt(int channel);
    void HaltAll();
    bool Playing(int channel) const;
    // Volumes are clamped to 0 … MAX_VOLUME.
    void SetVolume(int channel, int volume);
    int Volume(int channel) const;
    void SetMasterVolume(int volume);
    int MasterVolume() const { return _master; }
    // The first idle channel of [first, last], or -1.
    int FirstIdle(int first, int last) const;
    // The channel of [first, last] whose clip started longest ago, or -1 when none plays.
    int Oldest(int first, int last) const;
    // Overwrites frames × 2 samples of stereo output with the mix of every playing channel;
    // channels whose one-shot ends fall idle.
    void Mix(int16_t* stereo, int frames);

  private:
    struct Channel {
        const AudioClip* clip = nullptr;
        int64_t position = 0;  // in frames
        bool loop = false;
        int volume = MAX_VOLUME;
        uint64_t started = 0;  // order of starts, for the oldest
    };
    void MixChannel(Channel& c, int16_t* stereo, int frames);

    std::vector<Channel> _channels;
    int _master = MAX_VOLUME;
    uint64_t _starts = 0;
};

}  // namespace tavix
