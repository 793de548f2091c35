#pragma once
// The game the play screen's parts work on: the behaviour, the player's figures and the level.
#include "app/TavixBehaviour.h"
#include "levels/Level.h"
#include "persistence/PlayerGameData.h"

namespace tavix::play {

inline TavixBehaviour& Behaviour() {
    return *TavixBehaviour::INSTANCE;
}
inline PlayerGameData& Player() {
    return *TavixBehaviour::INSTANCE->playerGameData;
}
inline Level& CurrentLevel() {
    return *TavixBehaviour::INSTANCE->currentLevel;
}

}  // namespace tavix::play
