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

void GameSounds::PlayCreepDeath() {
    Play("sounds/short_pop_sound");
}

void GameSounds::PlayLaser1() {
    Play("sounds/laser1");
}

void GameSounds::PlayLaser2() {
    Play("sounds/laser2");
}

void GameSounds::PlayPop() {
    Play("sounds/explosion_very_small_pop");
}

void GameSounds::PlayEMP() {
    Play("sounds/terminal");
}

void GameSounds::PlayVictory() {
    Play("sounds/victory");
}

void GameSounds::PlayDefeat() {
    Play("sounds/defeat");
}

}  // namespace tavix
