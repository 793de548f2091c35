/*
 * Starts, saves and reloads the counters of one player's game. Reset sets up a new game from the
 * level, Save writes the fields under short keys below the given prefix, and Load reads the same
 * keys back. Numbers pass through SavedNumbers on the way in, so a damaged one is held to its
 * range, while the three flags are read directly.
 */
#include "persistence/PlayerGameData.h"

#include <algorithm>
#include <limits>
#include "levels/Level.h"

#include "persistence/SavedNumbers.h"
#include "persistence/Serializer.h"

namespace tavix {

void PlayerGameData::Reset(const Level& level) {
    score = 0;
    power = level.GetStartingCash();
    lives = STARTING_LIVES;
    gameOver = false;
    won = false;
    totalGameTime = 0;
    timeBonus = 0;
    timeMinutes = 0;
    timeSeconds = 0;
    powerBonus = 0;
    needHiscoreDialog = false;
}

int32_t PlayerGameData::Saturated(int64_t value) {
    // The sum must arrive in 64 bits: 2147483647 plus 5 comes in as 2147483652 and leaves as
    // 2147483647.
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// These short keys are the stored format: one renamed here must be renamed in Load too, and older
// saves would no longer supply that field.
void PlayerGameData::Save(Serializer& serializer, const std::string& keyPrefix) {
    serializer.SaveInt(keyPrefix, "s", score);
    serializer.SaveInt(keyPrefix, "p", power);
    serializer.SaveInt(keyPrefix, "l", lives);
    serializer.SaveBoolean(keyPrefix, "go", gameOver);
    serializer.SaveBoolean(keyPrefix, "pw", won);
    serializer.SaveFloat(keyPrefix, "t", totalGameTime);
    serializer.SaveInt(keyPrefix, "tb", timeBonus);
    serializer.SaveInt(keyPrefix, "tm", timeMinutes);
    serializer.SaveInt(keyPrefix, "ts", timeSeconds);
    serializer.SaveInt(keyPrefix, "pb", powerBonus);
    serializer.SaveBoolean(keyPrefix, "nhd", needHiscoreDialog);
}

void PlayerGameData::Load(Serializer& serializer, const std::string& keyPrefix) {
    using N = SavedNumbers;
    const std::string& p = keyPrefix;
    score = N::LoadInt(serializer, p, "s", 0, N::MAX_COUNT);
    power = N::LoadInt(serializer, p, "p", 0, N::MAX_COUNT);
    // Below 0 the game is lost.
    lives = N::LoadInt(serializer, p, "l", -1, N::MAX_COUNT);
    gameOver = serializer.LoadBoolean(keyPrefix, "go");
    won = serializer.LoadBoolean(keyPrefix, "pw");
    // Days of play at the most: its milliseconds still fit an int (the lives counter's flash).
    totalGameTime = N::LoadFloat(serializer, p, "t", 0, 1e6f, 0);
    timeBonus = N::LoadInt(serializer, p, "tb", 0, N::MAX_COUNT);
    timeMinutes = N::LoadInt(serializer, p, "tm", 0, N::MAX_COUNT);
    timeSeconds = N::LoadInt(serializer, p, "ts", 0, 59);
    powerBonus = N::LoadInt(serializer, p, "pb", 0, N::MAX_COUNT);
    needHiscoreDialog = serializer.LoadBoolean(keyPrefix, "nhd");
}

}  // namespace tavix
