#include "persistence/PlayerGameData.h"

#include "levels/Level.h"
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
    score = serializer.LoadInt(keyPrefix, "s");
    power = serializer.LoadInt(keyPrefix, "p");
    lives = serializer.LoadInt(keyPrefix, "l");
    gameOver = serializer.LoadBoolean(keyPrefix, "go");
    won = serializer.LoadBoolean(keyPrefix, "pw");
    totalGameTime = serializer.LoadFloat(keyPrefix, "t");
    timeBonus = serializer.LoadInt(keyPrefix, "tb");
    timeMinutes = serializer.LoadInt(keyPrefix, "tm");
    timeSeconds = serializer.LoadInt(keyPrefix, "ts");
    powerBonus = serializer.LoadInt(keyPrefix, "pb");
    needHiscoreDialog = serializer.LoadBoolean(keyPrefix, "nhd");
}

}  // namespace tavix
