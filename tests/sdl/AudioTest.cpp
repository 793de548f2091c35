// Audio through SDL's dummy driver: clips are cached by path and converted to the mixer's
// rate, missing ones are reported once, loops have channels of their own and one-shots never
// run out; and the mixing itself.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>

#include "SdlTestPage.h"
#include "platform/sdl/ClipMixer.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/util/Log.h"

namespace tavix {
namespace {

// Drives SdlAudio over short generated WAV files in a scratch folder, and ClipMixer over
// hand-written samples without SDL. The fixture picks the audio driver by hint before a test
// builds its own SdlAudio, since the driver is chosen when audio opens. Each test then loads clips
// by name, plays them and reads channel, volume and log state back. The SdlAudio is local to the
// test body, so it is gone before the fixture deletes the files and shuts SDL down.
void WriteBeep(const std::filesystem::path& file) {
    const uint32_t rate = 22050, samples = 2205;
    auto u32 = [](std::ofstream& o, uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::ofstream& o, uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
    std::filesystem::create_directories(file.parent_path());
    std::ofstream o(file, std::ios::binary);
    o.write("RIFF", 4);
    u32(o, 36 + samples * 2);
    o.write("WAVEfmt ", 8);
    u32(o, 16);
    u16(o, 1);
    u16(o, 1);
    u32(o, rate);
    u32(o, rate * 2);
    u16(o, 2);
    u16(o, 16);
    o.write("data", 4);
    u32(o, samples * 2);
    for (uint32_t i = 0; i < samples; ++i)
        u16(o, static_cast<uint16_t>((i % 50) < 25 ? 8000 : -8000));
}

class AudioTest : public ::testing::Test {
  protected:
    // The override priority makes the hint win over an SDL_AUDIODRIVER set in the environment.
    // SDL_Init(0) starts no subsystem, so opening audio is left to SdlAudio.
    void SetUp() override {
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        ASSERT_EQ(SDL_Init(0), 0);
        _dir = test::ScratchDir("audio");
        WriteBeep(_dir / "sounds" / "beep.wav");
        WriteBeep(_dir / "sounds" / "hum.wav");
        // This file exists but has no RIFF header, so loading it fails in decoding and not in
        // finding it.
        std::ofstream(_dir / "sounds" / "broken.wav") << "not a sound";
    }
    void TearDown() override {
        std::filesystem::remove_all(_dir);
        SDL_Quit();
    }
    std::filesystem::path _dir;
};

TEST_F(AudioTest, ClipsAreCachedByPathAndFailuresAreReportedOnce) {
    SdlAudio audio(_dir);
    ASSERT_TRUE(audio.IsOpen());
    AudioClipId beep = audio.LoadClip("sounds/beep");
    AudioClipId hum = audio.LoadClip("sounds/hum");
    EXPECT_GE(beep, 0);
    EXPECT_GE(hum, 0);
    EXPECT_NE(beep, hum);
    EXPECT_EQ(audio.LoadClip("sounds/beep"), beep);
    // Three successful loads leave two clips, because the repeated path was answered from the
    // cache.
    EXPECT_EQ(audio.LoadedClipCount(), 2);
    // 0.1 s of mono at 22050 Hz each, kept mono at the mixer's rate.
    EXPECT_NEAR(static_cast<double>(audio.ClipBytes()), 2 * 0.1 * SdlAudio::RATE * 2, 64);

    // The capture sees four failing loads but three lines: the second request for the missing clip
    // adds none, while the undecodable file and the path leading out of the asset root add one
    // each.
    LogCapture log;
    EXPECT_LT(audio.LoadClip("sounds/missing"), 0);
    EXPECT_LT(audio.LoadClip("sounds/missing"), 0);
    EXPECT_LT(audio.LoadClip("sounds/broken"), 0);
    EXPECT_LT(audio.LoadClip("../outside"), 0);
    EXPECT_EQ(log.Lines().size(), 3u);
    // Playing nothing is harmless.
    audio.PlayOneShot(-1, 1);
    // A failed LoadClip result can be passed on unchecked: it starts no loop and gives a negative
    // id.
    EXPECT_LT(audio.StartLoop(-1, 1), 0);
}

TEST_F(AudioTest, OneShotsNeverRunOutAndLoopsKeepTheirOwnChannels) {
    SdlAudio audio(_dir);
    ASSERT_TRUE(audio.IsOpen());
    AudioClipId beep = audio.LoadClip("sounds/beep");
    std::vector<AudioLoopId> loops;
    for (int i = 0; i < SdlAudio::LOOP_CHANNELS; ++i)
        loops.push_back(audio.StartLoop(beep, 0.5f));
    for (AudioLoopId id : loops)
        EXPECT_GE(id, 0);
    // More one-shots than channels: the oldest are cut, the loops go on.
    for (int i = 0; i < 3 * SdlAudio::ONE_SHOT_CHANNELS; ++i)
        audio.PlayOneShot(beep, 1);
    // Loops occupy the channels numbered from 0 up to LOOP_CHANNELS, so cutting old one-shots must
    // not reach these numbers.
    for (int ch = 0; ch < SdlAudio::LOOP_CHANNELS; ++ch)
        EXPECT_TRUE(audio.ChannelPlaying(ch)) << ch;
    {
        LogCapture log;
        // With every loop channel taken, another loop is refused and logged; unlike a one-shot, it
        // does not displace an older one.
        EXPECT_LT(audio.StartLoop(beep, 1), 0);
        EXPECT_EQ(log.Lines().size(), 1u);
    }
    audio.StopLoop(loops[3]);
    audio.StopLoop(loops[3]);  // twice is harmless
    AudioLoopId again = audio.StartLoop(beep, 1);
    EXPECT_GE(again, 0);
    // The new loop reuses the freed channel but gets a fresh id, so an id kept from the stopped
    // loop does not name the new one.
    EXPECT_NE(again, loops[3]);
    audio.SetLoopVolume(again, 0.25f);
    // Channel 3 was the only one free, so the new loop must be there, and a quarter of full volume
    // must reach that channel.
    EXPECT_EQ(audio.ChannelVolume(3), ClipMixer::MAX_VOLUME / 4);
    audio.SetMasterVolume(0.5f);
    EXPECT_FLOAT_EQ(audio.GetMasterVolume(), 0.5f);
    EXPECT_EQ(audio.MixerMasterVolume(), ClipMixer::MAX_VOLUME / 2);
}

TEST_F(AudioTest, WithoutADeviceTheGameRunsSilentAfterOneLogLine) {
    // This replaces the hint from SetUp and has to come before SdlAudio is built. The log capture
    // does too, as the line is written during construction.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "no-such-driver", SDL_HINT_OVERRIDE);
    LogCapture log;
    SdlAudio audio(_dir);
    EXPECT_FALSE(audio.IsOpen());
    EXPECT_EQ(log.Lines().size(), 1u);
    AudioClipId beep = audio.LoadClip("sounds/beep");
    EXPECT_GE(beep, 0);
    audio.PlayOneShot(beep, 1);
    // Ids stay non-negative without a device, so callers need no separate path for silence.
    EXPECT_GE(audio.StartLoop(beep, 1), 0);
    EXPECT_LT(audio.LoadClip("sounds/missing"), 0);
}

TEST(ClipMixerTest, ChannelsAreScaledAddedClippedAndEndOrLoop) {
    AudioClip mono;
    mono.samples = {1000, -1000, 32767};
    AudioClip stereo;
    stereo.channels = 2;
    stereo.samples = {100, 200, 300, 400};
    ClipMixer mixer(3);
    mixer.SetMasterVolume(ClipMixer::MAX_VOLUME / 2);
    mixer.Play(0, &mono, false);
    mixer.Play(1, &stereo, true);
    mixer.SetVolume(1, 300);  // held to the maximum
    mixer.Play(2, &mono, false);
    EXPECT_EQ(mixer.FirstIdle(0, 2), -1);
    EXPECT_EQ(mixer.Oldest(0, 2), 0);

    // Samples are interleaved left and right. The first frame is 1000/2 twice plus 100/2 = 1050 on
    // the left, and 1100 on the right. From the fourth frame on only the stereo loop is left,
    // giving 150 and 200.
    int16_t out[2 * 5];
    mixer.Mix(out, 5);
    // Mono on both sides, every channel at half the volume; the loud sample clips.
    const int16_t expected[2 * 5] = {1050, 1100, -850, -800, 32767, 32767, 150, 200, 50, 100};
    for (int i = 0; i < 2 * 5; ++i)
        EXPECT_EQ(out[i], expected[i]) << i;
    // The one-shots have ended; the loop goes on where it was.
    EXPECT_FALSE(mixer.Playing(0));
    EXPECT_FALSE(mixer.Playing(2));
    EXPECT_TRUE(mixer.Playing(1));
    EXPECT_EQ(mixer.FirstIdle(0, 2), 0);
    mixer.Mix(out, 1);
    // The loop is two frames long, so after five frames it stands at its second one: 300/2 and
    // 400/2.
    EXPECT_EQ(out[0], 150);
    EXPECT_EQ(out[1], 200);
    mixer.Halt(1);
    // The buffer still holds 150 from the last call, so reading 0 shows that Mix writes silence
    // and does not leave old samples.
    mixer.Mix(out, 1);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(mixer.Oldest(0, 2), -1);
}

}  // namespace
}  // namespace tavix
