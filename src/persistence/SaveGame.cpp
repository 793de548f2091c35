/*
 * Saves and restores the level and the player's data as two items, level first both ways;
 * Preferences::GetSaveGameSummary also relies on the key "l" to find the level's name.
 */
#include "persistence/SaveGame.h"

#include "levels/Level.h"
#include "persistence/PlayerGameData.h"
#include "persistence/Serializer.h"

namespace tavix {

void SaveGame::Save(Serializer& serializer, const std::string& keyPrefix) {
    serializer.SaveItem(keyPrefix, "l", level);
    serializer.SaveItem(keyPrefix, "pgd", playerGameData);
}

void SaveGame::Load(Serializer& serializer, const std::string& keyPrefix) {
    level = serializer.LoadItem<Level>(keyPrefix, "l");
    playerGameData = serializer.LoadItem<PlayerGameData>(keyPrefix, "pgd");
}

}  // namespace tavix
