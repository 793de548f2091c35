#pragma once
// Numbers read back from a saved game, held to the range the game can work with. A text edited
// by hand, damaged or crafted may hold any value; one out of range (or a float that is not a
// number) is replaced by the nearest sound value, with one log line naming its key.
#include <cstdint>
#include <string>

namespace tavix {

class Serializer;

class SavedNumbers {
  public:
    // Counts that only grow in play (kills, score, POWER) stay this far below the end of int32,
    // so a whole game's growth after a load cannot wrap them round.
    static constexpr int32_t MAX_COUNT = 1'000'000'000;
    // The longest a saved timer may have run, in seconds: a day.
    static constexpr float MAX_SECONDS = 86400;

    static int32_t LoadInt(Serializer& serializer, const std::string& p, const std::string& n,
                           int32_t lo, int32_t hi);
    // Not-a-number reads as `ifNaN`.
    static float LoadFloat(Serializer& serializer, const std::string& p, const std::string& n,
                           float lo, float hi, float ifNaN);

    // The value held to lo … hi; a change is logged under the key's name.
    static int32_t Hold(int32_t value, int32_t lo, int32_t hi, const std::string& key);
    static float Hold(float value, float lo, float hi, float ifNaN, const std::string& key);
};

}  // namespace tavix
