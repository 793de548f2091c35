#pragma once
// The playing field of one level: a grid of tiles with the CPU's home tile, the creep
// entrances, the placed towers and the creeps on their way, stepped once per frame. It guards
// every placement so that each entrance and each creep keeps a route to the CPU, and it is the
// scene-graph node under which everything on the field is drawn.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/BoardStepResult.h"
#include "persistence/Serializable.h"
#include "platform/scene/FContainer.h"
#include "platform/scene/FSprite.h"

namespace tavix {

struct BoardLayout;
class BoardMap;
class Creep;
class CreepEntrance;
class FSpriteAnimation;
class FSpriteAnimator;
class PathFinderPath;
class Point;
class Tower;

class Board : public FContainer, public Serializable {
  public:
    // What a tower at a square would do to the routes.
    enum class PlacementRoutes {
        OPEN,          // every entrance and every creep keeps a way to the CPU
        CLOSED,        // it would close the last route of an entrance or a creep
        NOT_BUILDABLE  // a tower cannot stand there at all (a wall, a tower, the CPU, an entrance)
    };

    static constexpr int32_t DEFAULT_WIDTH = 20;
    static constexpr int32_t DEFAULT_HEIGHT = 20;

    // The placement cursor's frames "cursor1" … "cursor4", 0.1 s each.
    static const std::shared_ptr<const FSpriteAnimation>& CURSOR_ANIMATION();
    // The background picture of a level by the level's name; the first level's picture for a
    // name that is not one of the nine.
    static std::string GetBackgroundElementNameForLevel(const std::string& levelName);

    // An empty 20 × 20 board: the six layers, the map and the hidden cursor. Layouts add the
    // rest.
    Board();
    ~Board() override;

    int32_t GetWidth() const;
    int32_t GetHeight() const;
    int32_t GetCreepCount() const { return static_cast<int32_t>(creepList.size()); }
    // Creeps in the order they came onto the board, except that AddCreep puts a creep at the
    // front. A tower's hit may add creeps (a trojan splitting) while towers act, so code that
    // hits several creeps in one pass should walk a copy of this list.
    const std::vector<std::shared_ptr<Creep>>& GetCreepList() const { return creepList; }
    const std::vector<std::shared_ptr<Tower>>& GetTowerList() const { return towerList; }
    const std::vector<std::shared_ptr<CreepEntrance>>& GetCreepEntranceList() const {
        return creepEntranceList;
    }
    const std::shared_ptr<Point>& GetHomePosition() const { return homePosition; }
    const BoardMap& GetMap() const { return *map; }
    const std::vector<int32_t>& GetTowerCountList() const { return towerCountList; }
    const std::shared_ptr<FSprite>& GetBackgroundSprite() const { return backgroundSprite; }
    const std::shared_ptr<FSprite>& GetCpuSprite() const { return cpuSprite; }
    const std::shared_ptr<FSprite>& GetCursorSprite() const { return cursorSprite; }

    const std::shared_ptr<FContainer>& GetBackgroundLayer() const { return backgroundLayer; }
    const std::shared_ptr<FContainer>& GetBaseLayer() const { return baseLayer; }
    const std::shared_ptr<FContainer>& GetCreepLayer() const { return creepLayer; }
    const std::shared_ptr<FContainer>& GetTurretLayer() const { return turretLayer; }
    const std::shared_ptr<FContainer>& GetFiringEffectLayer() const { return firingEffectLayer; }
    const std::shared_ptr<FContainer>& GetCursorLayer() const { return cursorLayer; }

    // Shows another atlas element on the CPU (its damage).
    void SetCpuSpriteElement(const std::string& elementName);
    // Shows another background picture. A restored board is made by its layout class with
    // that layout's default picture; its level can put its own picture back this way.
    void SetBackgroundSpriteElement(const std::string& elementName);

    // POWER and score earned by towers; the next step hands the sums over.
    void AddPlayerCashBonus(int32_t cashBonus) { playerPowerBonus += cashBonus; }
    void AddPlayerScoreBonus(int32_t scoreBonus) { playerScoreBonus += scoreBonus; }

    // Puts the creep at the first entrance and a duplicate of it at every further one.
    void ReleaseCreep(const std::shared_ptr<Creep>& creep);
    // Inserts a creep that already stands somewhere with a path at the front of the list.
    void AddCreep(const std::shared_ptr<Creep>& creep);

    // Whether the single tile may be part of a tower.
    bool IsTileBuildable(int32_t x, int32_t y) const;
    // Whether a tower may stand with its top-left tile at the cursor.
    bool IsTowerBuildableAt(const Point& cursorPosition) const;
    // Places the positioned tower unless that would leave an entrance or a creep without a
    // route to the CPU. Paying for it is the caller's business.
    bool AddTower(const std::shared_ptr<Tower>& tower);
    // The routes from every entrance, in list order, as they would be with a tower at the
    // cursor, found as AddTower would find them; the board itself is not changed. Routes is
    // filled only when the answer is OPEN. Creeps standing on the footprint are not looked at
    // (they walk on; AddTower's caller checks them at the drop).
    PlacementRoutes FindRoutesWithTowerAt(
        const Point& cursorPosition, std::vector<std::shared_ptr<PathFinderPath>>& routes) const;
    // Gives every creep a route from where it stands; all or nothing.
    bool UpdateCreepPaths();
    // One game step.
    void Update(float seconds, BoardStepResult& result);

    // Counts per tower name, at the name's index in the tower catalogue; a name that is not
    // in it changes nothing.
    void CountTowerAdded(const Tower& tower);
    void CountTowerRemoved(const Tower& tower);
    // 0 for a name that is not a tower name.
    int32_t GetTowerCount(const std::string& towerName) const;

    // A new map of that size with every tower's footprint blocked; layouts put their walls
    // and reserved tiles back.
    virtual void BuildBoardMap(int32_t mapWidth, int32_t mapHeight);

    // Serializable
    void SetSerialUID(int32_t serialUID) override { _serialUID = serialUID; }
    int32_t GetSerialUID() const override { return _serialUID; }
    void Save(Serializer& serializer, const std::string& keyPrefix) override;
    void Load(Serializer& serializer, const std::string& keyPrefix) override;

    // A tile position rounded to the nearest tile, exact halves to the even neighbour.
    static int32_t RoundToTile(float value);

  protected:
    // Layout helpers: the background picture and the CPU on the home tile, in the background
    // layer; an entrance with its tiles, which looks for its route at once.
    void MakeBackgroundSprite(const std::string& elementName);
    void SetHomePosition(int32_t x, int32_t y);
    void MakeCpuSprite();
    void BlockTile(int32_t x, int32_t y);
    void ReserveTile(int32_t x, int32_t y);
    // All of the above from a layout's plan, then its entrances in the plan's order.
    void BuildLayout(const BoardLayout& layout, const std::string& backgroundElement);
    // The layout's walls and reserved tiles, on the current map.
    void MarkLayoutTiles(const BoardLayout& layout);
    std::shared_ptr<CreepEntrance> AddCreepEntrance(int32_t startX, int32_t startY,
                                                    float startPositionX, float startPositionY,
                                                    const std::vector<Point>& otherTiles);

    std::unique_ptr<BoardMap> map;
    std::vector<std::shared_ptr<Tower>> towerList;
    std::vector<int32_t> towerCountList;
    std::vector<std::shared_ptr<Creep>> creepList;
    std::vector<std::shared_ptr<CreepEntrance>> creepEntranceList;
    std::shared_ptr<Point> homePosition;
    int32_t playerPowerBonus = 0;
    int32_t playerScoreBonus = 0;
    std::shared_ptr<FSprite> backgroundSprite;
    std::shared_ptr<FSprite> cpuSprite;

    std::shared_ptr<FContainer> backgroundLayer;
    std::shared_ptr<FContainer> baseLayer;
    std::shared_ptr<FContainer> creepLayer;
    std::shared_ptr<FContainer> turretLayer;
    std::shared_ptr<FContainer> firingEffectLayer;
    std::shared_ptr<FContainer> cursorLayer;

    std::shared_ptr<FSprite> cursorSprite;
    std::unique_ptr<FSpriteAnimator> cursorAnimator;

    // Working lists of the rerouting, in parallel: creep, route, step index.
    std::vector<std::shared_ptr<Creep>> creepsNeedingNewPathsList;
    std::vector<std::shared_ptr<PathFinderPath>> newCreepPathList;
    std::vector<int32_t> newCreepPathIndexList;

  private:
    // Sets the blocked flag of a tower's four tiles.
    void SetFootprintBlocked(const Tower& tower, bool blocked);
    bool IsFootprintOnMap(int32_t x, int32_t y) const;
    bool IsFootprintOnMap(const Tower& tower) const;
    // The tile the creep walks home from, rounded and clamped onto the map; false for a dead
    // creep or one on the CPU's tile, which need no way home.
    bool FindTileHomeFrom(const Creep& creep, int32_t& tx, int32_t& ty) const;
    // The placement tests that do not depend on the creeps.
    bool IsFootprintFree(int32_t cx, int32_t cy) const;
    bool IsInHomeArea(int32_t x, int32_t y) const;
    bool IsAnyEntranceTile(int32_t x, int32_t y) const;
    // Gives the tower its parent and layers and shows it.
    void AttachTower(const std::shared_ptr<Tower>& tower);
    void AttachCreepVisual(const std::shared_ptr<Creep>& creep);
    // Whether a stored route stays on the board, moves tile by neighbouring tile, ends on the
    // CPU's tile and is open from the given step on.
    bool IsWalkableRoute(const PathFinderPath& route, int32_t fromStep) const;
    void FindEntrancePaths();

    int32_t _serialUID = 0;
};

}  // namespace tavix
