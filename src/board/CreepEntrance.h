#pragma once
// One opening in the board's edge: the tiles it occupies (no tower may cover them), the point
// just outside the board where its creeps appear, and its current route to the CPU, which every
// creep released there follows.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "persistence/Serializable.h"
#include "platform/util/FMath.h"

namespace tavix {

class BoardMap;
class Creep;
class PathFinderPath;
class Point;

class CreepEntrance : public Serializable {
  public:
    CreepEntrance() = default;
    ~CreepEntrance() override;

    // Sets the start tile and where creeps appear, and appends the tile to the tile list.
    void SetStartingCoordinates(std::shared_ptr<Point> tileCoordinates, FVector2 startingPosition);
    // Appends a tile to the tile list.
    void AddOtherCoordinates(std::shared_ptr<Point> p);

    // Searches a route from the start tile to the home tile; the route replaces the current
    // one only when one is found.
    bool FindPath(BoardMap& map, const Point& homePosition);
    const std::shared_ptr<PathFinderPath>& GetPath() const { return path; }

    // Puts the creep outside the board by the start tile, following the route from its start.
    void ReleaseCreep(Creep& creep) const;
    // Whether some tile of the entrance has these coordinates.
    bool Contains(int32_t x, int32_t y) const;

    const std::shared_ptr<Point>& GetStartingCoordinates() const { return startingCoordinates; }
    const std::vector<std::shared_ptr<Point>>& GetTileList() const { return tileList; }
    FVector2 GetStartingPosition() const { return startingPosition; }

    // Serializable
    void SetSerialUID(int32_t serialUID) override { _serialUID = serialUID; }
    int32_t GetSerialUID() const override { return _serialUID; }
    void Save(Serializer& serializer, const std::string& keyPrefix) override;
    void Load(Serializer& serializer, const std::string& keyPrefix) override;

  private:
    std::shared_ptr<Point> startingCoordinates;
    std::vector<std::shared_ptr<Point>> tileList;
    FVector2 startingPosition{0, 0};
    std::shared_ptr<PathFinderPath> path;

    int32_t _serialUID = 0;
};

}  // namespace tavix
