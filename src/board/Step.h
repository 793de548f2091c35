/*
 * Holds one tile position of a route and lets a serializer write and restore it through the same
 * two public fields that the getters read.
 */
#pragma once
// One saveable tile of a route.
#include <cstdint>

#include "persistence/Serializable.h"

namespace tavix {

class Step : public Serializable {
  public:
    Step() = default;
    Step(int32_t x_, int32_t y_) : x(x_), y(y_) {}

    int32_t getX() const { return x; }
    int32_t getY() const { return y; }
    // Same tile, whatever the identity.
    bool Equals(const Step& other) const { return x == other.x && y == other.y; }

    void SetSerialUID(int32_t serialUID) override { _serialUID = serialUID; }
    int32_t GetSerialUID() const override { return _serialUID; }
    void Save(Serializer& serializer, const std::string& keyPrefix) override;
    void Load(Serializer& serializer, const std::string& keyPrefix) override;

    int32_t x = 0;
    int32_t y = 0;

  private:
    // Plays no part in Equals, and Save does not write it.
    int32_t _serialUID = 0;
};

}  // namespace tavix
