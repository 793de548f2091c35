/*
 * Plays the game's sounds by mixing decoded clips in software and feeding the result to an SDL
 * audio device. LoadClip turns a resource path into a clip id, with DecodeClip bringing the file
 * to the mixer's format, and PlayOneShot and StartLoop put that clip on a mixer channel. SDL pulls
 * the sound through MixInto on its audio thread, so once the device runs, the other methods take
 * its lock before touching _mixer. Without a device the same calls still work on ids and volumes,
 * but nothing is decoded or played.
 */
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/util/Log.h"

namespace tavix {

namespace {

// Adding 0.5 before the cast rounds to the nearest step instead of down: a product of 63.6 becomes
// 64, not 63. The clamp comes first, so the result stays within 0 and MAX_VOLUME.
int MixVolume(float volume) {
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * ClipMixer::MAX_VOLUME + 0.5f);
}

// Holds the device's lock for a scope (no device: nothing to hold).
class DeviceLock {
  public:
    explicit DeviceLock(SDL_AudioDeviceID device) : _device(device) {
        if (_device) SDL_LockAudioDevice(_device);
    }
    ~DeviceLock() {
        if (_device) SDL_UnlockAudioDevice(_device);
    }
    // A copy would unlock the device a second time when it went out of scope.
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

  private:
    SDL_AudioDeviceID _device;
};

}  // namespace

SdlAudio::SdlAudio(std::filesystem::path assetRoot) : _resources(std::move(assetRoot)) {
    // -1 marks a free channel. Loop ids start at 0, so an array of zeros would look as if loop 0
    // held every channel.
    std::fill(std::begin(_loopOfChannel), std::end(_loopOfChannel), -1);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Write(std::string("No audio device, playing silent: ") + SDL_GetError());
        return;
    }
    // Set only after a successful start, so the destructor does not quit a subsystem that this
    // object never started.
    _subsystemStarted = true;
    // SDL's dummy device (headless, or asked for) sleeps a chunk's length between mixes, and
    // closing it waits out that sleep: short chunks there keep the program's end quick.
    const char* driver = SDL_GetCurrentAudioDriver();
    SDL_AudioSpec want;
    SDL_zero(want);
    want.freq = RATE;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    // At 44100 frames a second, 256 frames last about 6 ms and 1024 about 23 ms.
    want.samples = driver && std::string(driver) == "dummy" ? 256 : 1024;
    want.callback = &SdlAudio::MixInto;
    want.userdata = this;
    // Whatever the device plays, SDL converts this stream to it.
    SDL_AudioSpec have;
    _device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (_device == 0) {
        Log::Write(std::string("No audio device, playing silent: ") + SDL_GetError());
        return;
    }
    // SDL opens a device paused, so the callback is not running yet and the mixer can be set up
    // without the lock. Unpausing has to stay the last step.
    _mixer.SetMasterVolume(MixVolume(_master));
    SDL_PauseAudioDevice(_device, 0);
}

SdlAudio::~SdlAudio() {
    // The callback stops before the clips it reads go.
    if (_device) SDL_CloseAudioDevice(_device);
    if (_subsystemStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SDLCALL SdlAudio::MixInto(void* self, Uint8* stream, int bytes) {
    auto* audio = static_cast<SdlAudio*>(self);
    // SDL counts bytes, the mixer stereo frames of two 16-bit samples, 4 bytes each: 4096 bytes
    // are 1024 frames. SDL holds the device's lock during the callback, so none is taken here.
    audio->_mixer.Mix(reinterpret_cast<int16_t*>(stream),
                      bytes / static_cast<int>(2 * sizeof(int16_t)));
}

std::unique_ptr<AudioClip> SdlAudio::DecodeClip(const std::string& bytes, std::string& message) {
    SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_AudioSpec wav;
    Uint8* data = nullptr;
    Uint32 length = 0;
    // The argument 1 makes SDL close the stream whether or not loading succeeds, so no path here
    // closes it. The stream only points into the caller's bytes, which must live until this call
    // returns.
    if (!in || !SDL_LoadWAV_RW(in, 1, &wav, &data, &length)) {
        message = SDL_GetError();
        return nullptr;
    }
    // Mono stays mono (the mixer plays it on both sides); anything wider becomes stereo.
    const Uint8 channels = wav.channels == 1 ? 1 : 2;
    SDL_AudioCVT cvt;
    // The result is negative when no conversion is possible, 0 when the samples already fit and
    // positive when SDL_ConvertAudio has to run.
    const int needed =
        SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_S16SYS, channels, RATE);
    if (needed < 0) {
        message = SDL_GetError();
        SDL_FreeWAV(data);
        return nullptr;
    }
    // SDL converts in place, so the buffer must hold the largest intermediate size, not just the
    // source. For example, 1000 bytes of 8-bit mono at 22050 Hz grow to about 4000: twice for the
    // sample width and twice for the rate.
    std::vector<uint8_t> converted(static_cast<size_t>(length) *
                                   static_cast<size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(converted.data(), data, length);
    SDL_FreeWAV(data);
    size_t convertedBytes = length;
    if (needed > 0) {
        cvt.buf = converted.data();
        cvt.len = static_cast<int>(length);
        if (SDL_ConvertAudio(&cvt) != 0) {
            message = SDL_GetError();
            return nullptr;
        }
        convertedBytes = static_cast<size_t>(cvt.len_cvt);
    }
    auto clip = std::make_unique<AudioClip>();
    clip->channels = channels;
    // Dividing and multiplying by the channel count drops an incomplete last frame. In stereo, 10
    // bytes are 5 samples, which are cut to 4, or two whole frames.
    clip->samples.resize(convertedBytes / sizeof(int16_t) / channels * channels);
    std::memcpy(clip->samples.data(), converted.data(), clip->samples.size() * sizeof(int16_t));
    return clip;
}

AudioClipId SdlAudio::LoadClip(const std::string& resourcePath) {
    // A cached -1 is returned too, so a sound that failed is neither read nor logged again.
    if (auto it = _clipsByPath.find(resourcePath); it != _clipsByPath.end()) return it->second;
    AudioClipId id = -1;
    auto file = _resources.AudioFile(resourcePath);
    if (!file) {
        // The resolver has said why.
    } else if (!_device) {
        // With no device the clip gets a real id but an empty slot. Clip returns null for it, so
        // playing it does nothing, while the caller sees a successful load.
        id = static_cast<AudioClipId>(_clips.size());
        _clips.push_back(nullptr);
    } else {
        // Read whole first, as every loaded file is: a FIFO or a device in its place would
        // otherwise stop the game mid-play.
        const auto bytes = Resources::ReadFileOf(*file, Resources::MAX_SOUND_BYTES, "sound");
        std::string message;
        std::unique_ptr<AudioClip> clip = bytes ? DecodeClip(*bytes, message) : nullptr;
        if (clip) {
            id = static_cast<AudioClipId>(_clips.size());
            // The vector owns clips through pointers, so growing it moves the pointers and not the
            // clips. Samples a channel is playing stay where they are, and no clip is removed
            // before destruction.
            _clips.push_back(std::move(clip));
        } else if (bytes) {
            Log::Write("Unable to load sound " + file->string() + ": " + message);
        }
    }
    _clipsByPath[resourcePath] = id;
    return id;
}

const AudioClip* SdlAudio::Clip(AudioClipId clip) const {
    if (clip < 0 || clip >= static_cast<AudioClipId>(_clips.size())) return nullptr;
    return _clips[clip].get();
}

void SdlAudio::PlayOneShot(AudioClipId clip, float volume) {
    const AudioClip* sound = Clip(clip);
    if (!sound) return;
    // With 8 loop and 24 one-shot channels this is the range 8 to 31, so a one-shot cannot cut a
    // loop.
    constexpr int first = LOOP_CHANNELS, last = LOOP_CHANNELS + ONE_SHOT_CHANNELS - 1;
    // One lock spans both the choice of channel and its use, so the callback cannot mix in between
    // and change which channels are idle.
    DeviceLock lock(_device);
    int channel = _mixer.FirstIdle(first, last);
    // All busy: the one that started longest ago is cut.
    if (channel < 0) channel = _mixer.Oldest(first, last);
    if (channel < 0) return;
    _mixer.SetVolume(channel, MixVolume(volume));
    _mixer.Play(channel, sound, false);
}

AudioLoopId SdlAudio::StartLoop(AudioClipId clip, float volume) {
    // The range is checked here instead of through Clip, because a silent clip is null yet must
    // still yield a loop id.
    if (clip < 0 || clip >= static_cast<AudioClipId>(_clips.size())) return -1;
    // This id is entered in no channel, so SetLoopVolume and StopLoop later find nothing to
    // change.
    if (!_device) return _nextLoop++;
    for (int ch = 0; ch < LOOP_CHANNELS; ++ch) {
        // The callback does not use _loopOfChannel, so searching it needs no lock.
        if (_loopOfChannel[ch] >= 0) continue;
        DeviceLock lock(_device);
        _mixer.SetVolume(ch, MixVolume(volume));
        _mixer.Play(ch, _clips[clip].get(), true);
        _loopOfChannel[ch] = _nextLoop;
        // Ids count upwards and are not handed out again when a loop stops, so an old id cannot
        // reach a newer loop on the same channel.
        return _nextLoop++;
    }
    Log::Write("All " + std::to_string(LOOP_CHANNELS) + " loop channels are busy");
    return -1;
}

int SdlAudio::LoopChannel(AudioLoopId loop) const {
    // Without this test an id of -1, which a failed StartLoop returns, would match the first free
    // channel.
    if (loop < 0) return -1;
    for (int ch = 0; ch < LOOP_CHANNELS; ++ch) {
        if (_loopOfChannel[ch] == loop) return ch;
    }
    return -1;
}

void SdlAudio::SetLoopVolume(AudioLoopId loop, float volume) {
    int ch = LoopChannel(loop);
    if (ch < 0) return;
    DeviceLock lock(_device);
    _mixer.SetVolume(ch, MixVolume(volume));
}

void SdlAudio::StopLoop(AudioLoopId loop) {
    int ch = LoopChannel(loop);
    if (ch < 0) return;
    DeviceLock lock(_device);
    _mixer.Halt(ch);
    _loopOfChannel[ch] = -1;
}

void SdlAudio::SetMasterVolume(float volume) {
    // The clamped value is kept even without a device, so GetMasterVolume returns what was set and
    // not the mixer's rounded step.
    _master = std::clamp(volume, 0.0f, 1.0f);
    DeviceLock lock(_device);
    _mixer.SetMasterVolume(MixVolume(_master));
}

bool SdlAudio::ChannelPlaying(int channel) const {
    DeviceLock lock(_device);
    return _mixer.Playing(channel);
}

int SdlAudio::ChannelVolume(int channel) const {
    DeviceLock lock(_device);
    return _mixer.Volume(channel);
}

int SdlAudio::MixerMasterVolume() const {
    DeviceLock lock(_device);
    return _mixer.MasterVolume();
}

// Empty slots of silent clips count as nothing. One second of mono takes 44100 samples of 2 bytes,
// or 88200 bytes.
size_t SdlAudio::ClipBytes() const {
    size_t bytes = 0;
    for (const auto& clip : _clips)
        if (clip) bytes += clip->samples.size() * sizeof(int16_t);
    return bytes;
}

}  // namespace tavix
