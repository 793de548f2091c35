#include <gtest/gtest.h>

#include <set>

#include "app/GameSounds.h"
#include "app/SoundPlayer.h"
#include "platform/tween/FTween.h"
#include "platform/util/Random.h"
#include "support/RecordingAudio.h"

namespace tavix {
namespace {

using Paths = std::vector<std::string>;

class SoundPlayerTest : public ::testing::Test {
  protected:
    void Advance(float seconds, float step = 0.05f) {
        for (float t = 0; t < seconds - 1e-4f; t += step)
            tweens.Update(step);
    }
    test::RecordingAudio audio;
    FTweenManager tweens;
};

TEST_F(SoundPlayerTest, ClipsAreLoadedOnceAndOneShotsOverlap) {
    SoundPlayer player(audio, tweens);
    player.Play("sounds/zap1");
    player.Play("sounds/zap1", 0.5f);
    EXPECT_EQ(audio.loads, Paths{"sounds/zap1"});
    ASSERT_EQ(audio.shots.size(), 2u);
    EXPECT_FLOAT_EQ(audio.shots[1].volume, 0.5f);
    // The effect volume scales every one-shot once.
    player.SetSoundEffectVolume(0.5f);
    player.Play("sounds/zap1", 0.5f);
    EXPECT_FLOAT_EQ(audio.shots.back().volume, 0.25f);
}

TEST_F(SoundPlayerTest, MissingClipPlaysNothingAndIsTriedAgain) {
    audio.missing.insert("sounds/nothing");
    SoundPlayer player(audio, tweens);
    player.Play("sounds/nothing");
    player.Play("sounds/nothing");
    EXPECT_TRUE(audio.shots.empty());
    EXPECT_EQ(audio.loads.size(), 2u);
    EXPECT_EQ(player.LoadedClipCount(), 0u);
    EXPECT_EQ(player.StartLoop("sounds/nothing"), -1);
    EXPECT_EQ(player.StartLoopFade("sounds/nothing", 1), -1);
    EXPECT_EQ(player.RunningLoopCount(), 0u);
}

TEST_F(SoundPlayerTest, DelayedClips) {
    SoundPlayer player(audio, tweens);
    // No delay: at once, nothing pending.
    player.PlayDelayed("sounds/laser1", 0, 0.8f);
    EXPECT_EQ(audio.ShotPaths(), Paths{"sounds/laser1"});
    EXPECT_EQ(player.PendingDelayedCount(), 0u);

    player.PlayDelayed(DelayedAudioClip("sounds/laser2", 0.5f, 0.3f));
    player.PlayDelayed("sounds/terminal", 1.0f);
    EXPECT_EQ(player.PendingDelayedCount(), 2u);
    Advance(0.4f);
    EXPECT_EQ(audio.shots.size(), 1u);
    Advance(0.2f);
    ASSERT_EQ(audio.ShotPaths(), (Paths{"sounds/laser1", "sounds/laser2"}));
    EXPECT_FLOAT_EQ(audio.shots[1].volume, 0.3f);
    EXPECT_EQ(player.PendingDelayedCount(), 1u);
    // Cancelled: the timer runs out silently.
    player.CancelAllDelayed();
    Advance(1);
    EXPECT_EQ(audio.shots.size(), 2u);
    EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(SoundPlayerTest, LoopsStartStopAndFollowTheLoopedVolume) {
    SoundPlayer player(audio, tweens);
    player.SetLoopedVolume(0.5f);
    int a = player.StartLoop("sounds/hum", 0.8f);
    int b = player.StartLoop("sounds/hum", 1);
    ASSERT_GE(a, 1);
    EXPECT_GT(b, a);
    EXPECT_EQ(audio.loads.size(), 1u);
    EXPECT_FLOAT_EQ(player.GetLoopVolume(a), 0.4f);
    player.SetLoopedVolume(1);
    EXPECT_FLOAT_EQ(player.GetLoopVolume(a), 0.8f);
    EXPECT_FLOAT_EQ(player.GetLoopVolume(b), 1);
    player.StopLoop(a);
    player.StopLoop(a);  // already stopped: nothing
    EXPECT_FALSE(player.IsLoopRunning(a));
    EXPECT_EQ(audio.RunningLoopCount(), 1u);
    player.StopAllLoops();
    EXPECT_EQ(audio.RunningLoopCount(), 0u);
    EXPECT_EQ(player.RunningLoopCount(), 0u);
}

TEST_F(SoundPlayerTest, LoopFades) {
    SoundPlayer player(audio, tweens);
    int id = player.StartLoopFade("sounds/hum", 1.0f, 0.8f);
    EXPECT_FLOAT_EQ(player.GetLoopVolume(id), 0);
    Advance(0.5f);
    EXPECT_NEAR(player.GetLoopVolume(id), 0.4f, 1e-4f);
    // Cancelled half way: the loop keeps the volume reached.
    player.CancelLoopFadeInsAndFadeOuts();
    Advance(1);
    EXPECT_NEAR(player.GetLoopVolume(id), 0.4f, 1e-4f);

    // A fade-out interrupts a fade-in where it stands, then stops the loop at the end.
    int other = player.StartLoopFade("sounds/hum", 1.0f, 1);
    Advance(0.5f);
    player.StopAllLoopsFade(0.5f);
    Advance(0.25f);
    EXPECT_NEAR(player.GetLoopVolume(other), 0.25f, 1e-3f);
    EXPECT_TRUE(player.IsLoopRunning(id));
    Advance(0.3f);
    EXPECT_FALSE(player.IsLoopRunning(id));
    EXPECT_FALSE(player.IsLoopRunning(other));
    EXPECT_EQ(audio.RunningLoopCount(), 0u);
    // A fade-out of a stopped loop does nothing.
    player.StopLoopFade(id, 1);
    EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(SoundPlayerTest, PendingTimersAndFadesOutliveThePlayerQuietly) {
    {
        SoundPlayer player(audio, tweens);
        player.PlayDelayed("sounds/laser1", 0.5f);
        player.StartLoopFade("sounds/hum", 1);
    }
    EXPECT_EQ(audio.RunningLoopCount(), 0u);
    Advance(2);
    EXPECT_TRUE(audio.shots.empty());
}

TEST(GameSounds, ZapNeverRepeatsAndUsesAllThree) {
    Random::Shared().Seed(7);
    std::set<std::string> used;
    std::string last =
        GameSounds::zapSoundEffectResources[static_cast<size_t>(GameSounds::lastZapIndex)];
    for (int i = 0; i < 300; ++i) {
        const std::string& zap = GameSounds::ChooseZap();
        EXPECT_NE(zap, last) << "at " << i;
        EXPECT_EQ(
            zap,
            GameSounds::zapSoundEffectResources[static_cast<size_t>(GameSounds::lastZapIndex)]);
        last = zap;
        used.insert(zap);
    }
    EXPECT_EQ(used.size(), 3u);
}

}  // namespace
}  // namespace tavix
