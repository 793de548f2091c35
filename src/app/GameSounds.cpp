/*
 * Each public Play method hands a fixed or chosen resource path to Play, which looks the sound
 * player up anew through Player on every call. With no behaviour or no player the request is
 * dropped silently, so callers need no check of their own. The only state kept between calls is
 * the index of the last zap.
 */
#include "app/GameSounds.h"

#include "app/SoundPlayer.h"
#include "app/TavixBehaviour.h"
#include "platform/util/Random.h"

namespace tavix {

SoundPlayer* GameSounds::Player() {
    TavixBehaviour* behaviour = TavixBehaviour::INSTANCE;
    return behaviour ? behaviour->GetSoundPlayer() : nullptr;
}

void GameSounds::Play(const std::string& path) {
    if (SoundPlayer* player = Player()) player->Play(path, 1);
}

// Adding a step of 1 or 2 to the last index and wrapping at 3 can't give the same index again:
// after 2, a step of 2 makes 4, which wraps to 1.
const std::string& GameSounds::ChooseZap() {
    int index = Random::Shared().Range(1, 3) + lastZapIndex;
    while (index >= 3)
        index -= 3;
    lastZapIndex = index;
    return zapSoundEffectResources[static_cast<size_t>(index)];
}

void GameSounds::PlayZap() {
    Play(ChooseZap());
}

// Each path is made once: the busiest frames play these many times over.
void GameSounds::PlayCreepDeath() {
    static const std::string path = "sounds/short_pop_sound";
    Play(path);
}

void GameSounds::PlayLaser1() {
    static const std::string path = "sounds/laser1";
    Play(path);
}

void GameSounds::PlayLaser2() {
    static const std::string path = "sounds/laser2";
    Play(path);
}

void GameSounds::PlayPop() {
    static const std::string path = "sounds/explosion_very_small_pop";
    Play(path);
}

void GameSounds::PlayEMP() {
    static const std::string path = "sounds/terminal";
    Play(path);
}

void GameSounds::PlayVictory() {
    static const std::string path = "sounds/victory";
    Play(path);
}

void GameSounds::PlayDefeat() {
    static const std::string path = "sounds/defeat";
    Play(path);
}

}  // namespace tavix
