#pragma once
// The game's named sound effects, each played at full volume through the main behaviour's
// sound player.
#include <array>
#include <string>

namespace tavix {

class SoundPlayer;

class GameSounds {
  public:
    static void PlayZap();
    static void PlayCreepDeath();
    static void PlayLaser1();
    static void PlayLaser2();
    static void PlayPop();
    static void PlayEMP();
    static void PlayVictory();
    static void PlayDefeat();

    // Picks the next zap: one of the two not played last, at random.
    static const std::string& ChooseZap();

    static inline const std::array<std::string, 3> zapSoundEffectResources = {
        "sounds/zap1", "sounds/zap2", "sounds/zap3"};
    static inline int lastZapIndex = 0;

  private:
    // The main behaviour's player; none before the behaviour has started.
    static SoundPlayer* Player();
    static void Play(const std::string& path);
};

}  // namespace tavix
