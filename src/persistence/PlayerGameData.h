#pragma once
// The player's side of the game in progress: score, POWER, lives, time played, the outcome and
// the bonuses worked out when the game ends.
#include <cstdint>
#include <string>

#include "persistence/Serializable.h"

namespace tavix {

class Level;

class PlayerGameData : public Serializable {
  public:
    static constexpr int32_t STARTING_LIVES = 10;

    // A new game on the level: its starting POWER, ten lives, everything else zero.
    void Reset(const Level& level);

    // The counters never wrap round: a sum past either end of int32 stops there.
    static int32_t Saturated(int64_t value);
    void AddScore(int64_t n) { score = Saturated(score + n); }
    void AddPower(int64_t n) { power = Saturated(power + n); }
    void AddLives(int64_t n) { lives = Saturated(lives + n); }
    // Score, time bonus and POWER bonus: what the highscore table records.
    int32_t GetTotalScore() const { return Saturated(int64_t{score} + timeBonus + powerBonus); }

    // Serializable
    void SetSerialUID(int32_t serialUID) override { _serialUID = serialUID; }
    int32_t GetSerialUID() const override { return _serialUID; }
    void Save(Serializer& serializer, const std::string& keyPrefix) override;
    void Load(Serializer& serializer, const std::string& keyPrefix) override;

    int32_t score = 0;
    int32_t power = 0;
    // The game is lost when this drops below 0.
    int32_t lives = 0;
    bool gameOver = false;
    bool won = false;
    float totalGameTime = 0;
    int32_t timeBonus = 0;
    int32_t timeMinutes = 0;
    int32_t timeSeconds = 0;
    int32_t powerBonus = 0;
    bool needHiscoreDialog = false;

  private:
    int32_t _serialUID = 0;
};

}  // namespace tavix
