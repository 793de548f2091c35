/*
 * Sums clips into a stereo buffer, one channel after another. A channel plays exactly while its
 * clip pointer is set: Play sets it, Halt and the end of a one-shot clear it, and FirstIdle and
 * Oldest go by it. Volumes are kept apart from the clip, so they carry over to the next one.
 * Channel numbers out of range are ignored, or answered as idle with volume 0.
 */
#include "platform/sdl/ClipMixer.h"

#include <algorithm>
#include <cstring>

namespace tavix {

namespace {

// One sample scaled by the volume and added to the output, held to the 16-bit range: each
// channel is clipped as it is added, in channel order.
int16_t AddScaled(int16_t out, int16_t sample, int volume) {
    // The sum is made in int, so it can pass the 16-bit range before the clamp: 30000 plus 10000
    // at volume 64 is 35000, held to 32767.
    const int sum = out + sample * volume / ClipMixer::MAX_VOLUME;
    return static_cast<int16_t>(std::clamp(sum, -32768, 32767));
}

}  // namespace

ClipMixer::ClipMixer(int channels) : _channels(static_cast<size_t>(std::max(0, channels))) {}

void ClipMixer::Play(int channel, const AudioClip* clip, bool loop) {
    if (channel < 0 || channel >= ChannelCount()) return;
    Channel& c = _channels[channel];
    // A clip without frames leaves the channel idle; looping over a length of 0 would never
    // advance in MixChannel.
    c.clip = clip && clip->Frames() > 0 ? clip : nullptr;
    c.position = 0;
    c.loop = loop;
    // A count of starts, not a time, so two clips begun between the same mixes still have an
    // order.
    c.started = ++_starts;
}

void ClipMixer::Halt(int channel) {
    if (channel >= 0 && channel < ChannelCount()) _channels[channel].clip = nullptr;
}

void ClipMixer::HaltAll() {
    for (Channel& c : _channels)
        c.clip = nullptr;
}

bool ClipMixer::Playing(int channel) const {
    return channel >= 0 && channel < ChannelCount() && _channels[channel].clip != nullptr;
}

void ClipMixer::SetVolume(int channel, int volume) {
    if (channel >= 0 && channel < ChannelCount())
        _channels[channel].volume = std::clamp(volume, 0, MAX_VOLUME);
}

int ClipMixer::Volume(int channel) const {
    return channel >= 0 && channel < ChannelCount() ? _channels[channel].volume : 0;
}

void ClipMixer::SetMasterVolume(int volume) {
    _master = std::clamp(volume, 0, MAX_VOLUME);
}

int ClipMixer::FirstIdle(int first, int last) const {
    for (int ch = std::max(0, first); ch <= last && ch < ChannelCount(); ++ch)
        if (!Playing(ch)) return ch;
    return -1;
}

int ClipMixer::Oldest(int first, int last) const {
    int oldest = -1;
    for (int ch = std::max(0, first); ch <= last && ch < ChannelCount(); ++ch) {
        if (Playing(ch) && (oldest < 0 || _channels[ch].started < _channels[oldest].started))
            oldest = ch;
    }
    return oldest;
}

void ClipMixer::Mix(int16_t* stereo, int frames) {
    if (frames <= 0) return;
    std::memset(stereo, 0, static_cast<size_t>(frames) * 2 * sizeof(int16_t));
    for (Channel& c : _channels)
        if (c.clip) MixChannel(c, stereo, frames);
}

void ClipMixer::MixChannel(Channel& c, int16_t* stereo, int frames) {
    const int volume = c.volume * _master / MAX_VOLUME;
    const AudioClip& clip = *c.clip;
    const int64_t length = clip.Frames();
    const int16_t* samples = clip.samples.data();
    int done = 0;
    // Each pass copies up to the clip's end or the buffer's, whichever is nearer. A loop of 60
    // frames at position 40, asked for 100, runs 20, 60 and 20 frames and stops at position 20.
    while (done < frames) {
        const int64_t run = std::min<int64_t>(frames - done, length - c.position);
        int16_t* out = stereo + 2 * done;
        if (clip.channels == 1) {
            const int16_t* in = samples + c.position;
            for (int64_t i = 0; i < run; ++i) {
                out[2 * i] = AddScaled(out[2 * i], in[i], volume);
                out[2 * i + 1] = AddScaled(out[2 * i + 1], in[i], volume);
            }
        } else {
            const int16_t* in = samples + 2 * c.position;
            for (int64_t i = 0; i < 2 * run; ++i)
                out[i] = AddScaled(out[i], in[i], volume);
        }
        done += static_cast<int>(run);
        c.position += run;
        if (c.position < length) continue;
        if (!c.loop) {
            c.clip = nullptr;
            return;
        }
        c.position = 0;
    }
}

}  // namespace tavix
