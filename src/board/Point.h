#pragma once
// A saveable integer tile coordinate, shared by reference where two holders must see one point.
#include <cstdint>
#include <string>

#include "persistence/Serializable.h"

namespace tavix {

class Point : public Serializable {
  public:
    Point() = default;
    Point(int32_t x_, int32_t y_) : x(x_), y(y_) {}

    void set(int32_t x_, int32_t y_) {
        x = x_;
        y = y_;
    }
    // Compares the coordinates, never the identity.
    bool Equals(const Point& other) const { return x == other.x && y == other.y; }

    void SetSerialUID(int32_t serialUID) override { _serialUID = serialUID; }
    int32_t GetSerialUID() const override { return _serialUID; }
    void Save(Serializer& serializer, const std::string& keyPrefix) override;
    void Load(Serializer& serializer, const std::string& keyPrefix) override;

    int32_t x = 0;
    int32_t y = 0;

  private:
    int32_t _serialUID = 0;
};

// "(x, y)", as the log names a tile.
std::string TileText(int32_t x, int32_t y);

}  // namespace tavix
