#pragma once
// The root of a saved game: the current level (which holds the board, creeps, towers and
// waves) and the player's game data. It refers to the live objects and copies nothing.
#include <cstdint>
#include <memory>
#include <string>

#include "persistence/Serializable.h"

namespace tavix {

class Level;
class PlayerGameData;

class SaveGame : public Serializable {
  public:
    // Empty, to be filled by Load or by its owner.
    SaveGame() = default;
    SaveGame(std::shared_ptr<Level> level, std::shared_ptr<PlayerGameData> playerGameData)
        : level(std::move(level)), playerGameData(std::move(playerGameData)) {}

    std::shared_ptr<Level> level;
    std::shared_ptr<PlayerGameData> playerGameData;

    // Serializable
    void SetSerialUID(int32_t serialUID) override { _serialUID = serialUID; }
    int32_t GetSerialUID() const override { return _serialUID; }
    void Save(Serializer& serializer, const std::string& keyPrefix) override;
    void Load(Serializer& serializer, const std::string& keyPrefix) override;

  private:
    int32_t _serialUID = 0;
};

}  // namespace tavix
