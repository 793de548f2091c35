/*
 * Runs the play field: a tile map, the towers and creeps on it, the entrances creeps come from and
 * the CPU tile they walk to. The closed tiles of the map are the shared state behind placement,
 * routes and sales, so adding or selling a tower is followed by a new search for the entrances
 * first and the creeps second. Update advances the game by one step and hands kills, sales,
 * arrivals and bonuses to its caller through the result. A layout is built once during
 * construction, and Load later replaces the contents of such a finished board with the stored
 * ones.
 */
#include "board/Board.h"

#include <algorithm>
#include <cmath>

#include "app/UIConstants.h"
#include "board/AStarPathFinder.h"
#include "board/BoardLayout.h"
#include "board/BoardMap.h"
#include "board/CreepEntrance.h"
#include "board/PathFinderPath.h"
#include "board/PathFindingContext.h"
#include "board/Point.h"
#include "creeps/BaseCreep.h"
#include "creeps/Creep.h"
#include "effects/FSpriteAnimation.h"
#include "effects/FSpriteAnimator.h"
#include "persistence/Serializer.h"
#include "platform/util/Log.h"
#include "towers/Tower.h"
#include "towers/Towers.h"

namespace tavix {

namespace {

// The background pictures are drawn 512 pixels wide; the CPU picture 160 pixels for 3 tiles.
constexpr float BACKGROUND_SOURCE_SIZE = 512;
constexpr float CPU_SOURCE_SIZE = 160;

std::shared_ptr<FContainer> AddLayer(FContainer& board) {
    auto layer = std::make_shared<FContainer>();
    board.AddChild(layer);
    return layer;
}

}  // namespace

// Built on the first call and then shared by all boards; the const element type keeps one board
// from changing the frames under another.
const std::shared_ptr<const FSpriteAnimation>& Board::CURSOR_ANIMATION() {
    static const std::shared_ptr<const FSpriteAnimation> animation = [] {
        auto a = std::make_shared<FSpriteAnimation>();
        a->AddFrame("cursor1", 0.1f);
        a->AddFrame("cursor2", 0.1f);
        a->AddFrame("cursor3", 0.1f);
        a->AddFrame("cursor4", 0.1f);
        return a;
    }();
    return animation;
}

// The match is exact, quotation marks included, as the BLACK ICE caller shows. An unknown name
// gets the first entry's background, so the list must hold at least one board.
std::string Board::GetBackgroundElementNameForLevel(const std::string& levelName) {
    const auto& boards = LEVEL_BOARDS();
    for (const auto& board : boards) {
        if (board.levelName == levelName) return board.backgroundElement;
    }
    return boards.front().backgroundElement;
}

int32_t Board::RoundToTile(float value) {
    // A position far off the board (a crafted saved game's creep at 1e30, or not a number at
    // all) rounds to a tile far off it too, without overflowing the conversion to int.
    constexpr float FAR_OFF = 1 << 20;
    // Written as a negated test so that a NaN, which fails every comparison, is caught here as
    // well and comes back as -1048576.
    if (!(value >= -FAR_OFF)) return -static_cast<int32_t>(FAR_OFF);
    if (value > FAR_OFF) return static_cast<int32_t>(FAR_OFF);
    // Exact halves go to the even neighbour, whatever the floating-point rounding mode.
    float floor = std::floor(value);
    // Examples: 2.5 gives lower 2, which is even, so 2; 3.5 gives lower 3, so 4; -0.5 gives lower
    // -1, so 0. Taking the floor first keeps the fraction between 0 and 1 for negative values too.
    float fraction = value - floor;
    int32_t lower = static_cast<int32_t>(floor);
    if (fraction < 0.5f) return lower;
    if (fraction > 0.5f) return lower + 1;
    return (lower % 2 == 0) ? lower : lower + 1;
}

// Leaves an empty board of the default size with one zeroed count per tower kind. The home point
// exists from the start, so later code can dereference it without a null test.
Board::Board()
    : map(std::make_unique<BoardMap>(DEFAULT_WIDTH, DEFAULT_HEIGHT)),
      towerCountList(Towers::COUNT, 0),
      homePosition(std::make_shared<Point>()) {
    // The order of these calls is the order of the layers among the board's children, from the
    // background to the cursor.
    backgroundLayer = AddLayer(*this);
    baseLayer = AddLayer(*this);
    creepLayer = AddLayer(*this);
    turretLayer = AddLayer(*this);
    firingEffectLayer = AddLayer(*this);
    cursorLayer = AddLayer(*this);

    const auto& animation = CURSOR_ANIMATION();
    cursorSprite = std::make_shared<FSprite>(animation->GetFrame(0));
    // The scale divides by the picture's width, so a missing element or a width of zero leaves the
    // sprite at its own scale.
    if (const FAtlasElement* element = cursorSprite->GetElement();
        element && element->sourceWidth > 0) {
        cursorSprite->SetScale(UIConstants::BOARD_TOWER_SIZE / element->sourceWidth);
    }
    cursorSprite->SetVisible(false);
    cursorAnimator = std::make_unique<FSpriteAnimator>(animation);
    cursorAnimator->SetTarget(cursorSprite);
    cursorLayer->AddChild(cursorSprite);
}

Board::~Board() = default;

int32_t Board::GetWidth() const {
    return map->getWidthInTiles();
}

int32_t Board::GetHeight() const {
    return map->getHeightInTiles();
}

void Board::SetCpuSpriteElement(const std::string& elementName) {
    if (cpuSprite) cpuSprite->SetElementByName(elementName);
}

void Board::SetBackgroundSpriteElement(const std::string& elementName) {
    if (backgroundSprite) backgroundSprite->SetElementByName(elementName);
}

// --- creeps ------------------------------------------------------------------------------------

void Board::ReleaseCreep(const std::shared_ptr<Creep>& creep) {
    if (!creep) return;
    if (creepEntranceList.empty()) {
        Log::Write("A board without creep entrances cannot release a " + creep->GetName());
        return;
    }
    // One call puts a creep at every entrance: the first gets the object passed in, the others get
    // duplicates. With two entrances, one release therefore adds two creeps to the list.
    for (size_t i = 0; i < creepEntranceList.size(); ++i) {
        std::shared_ptr<Creep> released = (i == 0) ? creep : creep->Duplicate();
        // A creep that yields no duplicate is simply not sent through this entrance; the remaining
        // entrances are still served.
        if (!released) continue;
        const std::shared_ptr<CreepEntrance>& entrance = creepEntranceList[i];
        // Parent and entrance are set for each creep, the duplicates included, before the entrance
        // sends it off. The entrance is needed later too, when UpdateCreepPaths looks for a route
        // the creep can share.
        released->SetParent(this);
        released->SetOriginatingEntrance(entrance);
        entrance->ReleaseCreep(*released);
        creepList.push_back(released);
        released->CreateContainer();
        AttachCreepVisual(released);
    }
}

// Unlike ReleaseCreep, this puts the creep at the front of the list and gives it no parent,
// entrance, route or container, so the caller has to bring a creep that is already set up.
void Board::AddCreep(const std::shared_ptr<Creep>& creep) {
    if (!creep) return;
    creepList.insert(creepList.begin(), creep);
    AttachCreepVisual(creep);
}

void Board::AttachCreepVisual(const std::shared_ptr<Creep>& creep) {
    if (std::shared_ptr<FContainer> visual = creep->GetContainer()) creepLayer->AddChild(visual);
}

// --- placement ---------------------------------------------------------------------------------

bool Board::IsInHomeArea(int32_t x, int32_t y) const {
    // The CPU covers three by three tiles centred on the home tile: with home at (10, 20), columns
    // 9 to 11 and rows 19 to 21.
    return std::abs(x - homePosition->x) <= 1 && std::abs(y - homePosition->y) <= 1;
}

bool Board::IsAnyEntranceTile(int32_t x, int32_t y) const {
    for (const auto& entrance : creepEntranceList) {
        if (entrance->Contains(x, y)) return true;
    }
    return false;
}

// A tower covers two by two tiles and (x, y) is the corner with the lowest coordinates, so the
// largest x that fits is the width minus 2.
bool Board::IsFootprintOnMap(int32_t x, int32_t y) const {
    return x >= 0 && y >= 0 && x + 1 < GetWidth() && y + 1 < GetHeight();
}

// A tower without a position counts as off the map, so a true result also means that the position
// may be dereferenced.
bool Board::IsFootprintOnMap(const Tower& tower) const {
    const std::shared_ptr<Point>& p = tower.GetPosition();
    return p && IsFootprintOnMap(p->x, p->y);
}

bool Board::IsTileBuildable(int32_t x, int32_t y) const {
    // The bounds come first, so the map is asked only about tiles it has.
    if (x < 0 || y < 0 || x >= GetWidth() || y >= GetHeight()) return false;
    if (map->isBlocked(x, y)) return false;
    if (!map->isBuildable(x, y)) return false;
    if (IsInHomeArea(x, y)) return false;
    if (IsAnyEntranceTile(x, y)) return false;
    for (const auto& creep : creepList) {
        FVector2 p = creep->GetPosition();
        if (RoundToTile(p.x) == x && RoundToTile(p.y) == y) return false;
    }
    return true;
}

// Covers the rules that depend on the board alone: bounds, closed and reserved tiles, the CPU's
// area and the entrances. Creeps are left to the callers, since the cursor test and the route test
// treat them differently.
bool Board::IsFootprintFree(int32_t cx, int32_t cy) const {
    if (!IsFootprintOnMap(cx, cy)) return false;
    for (int32_t dx = 0; dx <= 1; ++dx) {
        for (int32_t dy = 0; dy <= 1; ++dy) {
            if (map->isBlocked(cx + dx, cy + dy)) return false;
        }
    }
    for (int32_t dx = 0; dx <= 1; ++dx) {
        for (int32_t dy = 0; dy <= 1; ++dy) {
            if (!map->isBuildable(cx + dx, cy + dy)) return false;
        }
    }
    const Point& home = *homePosition;
    // Two rectangles overlap only if they overlap on both axes. With home.x at 10 the CPU spans
    // columns 9 to 11, so cx from 8 to 11 touches it; the row test works the same way.
    if (cx + 1 >= home.x - 1 && cx <= home.x + 1 && cy + 1 >= home.y - 1 && cy <= home.y + 1)
        return false;
    for (int32_t dx = 0; dx <= 1; ++dx) {
        for (int32_t dy = 0; dy <= 1; ++dy) {
            if (IsAnyEntranceTile(cx + dx, cy + dy)) return false;
        }
    }
    return true;
}

// Adds to IsFootprintFree the rule that no creep may stand under the new tower. It does not ask
// whether routes stay open; FindRoutesWithTowerAt does that.
bool Board::IsTowerBuildableAt(const Point& cursorPosition) const {
    const int32_t cx = cursorPosition.x;
    const int32_t cy = cursorPosition.y;
    if (!IsFootprintFree(cx, cy)) return false;
    for (const auto& creep : creepList) {
        FVector2 p = creep->GetPosition();
        const int32_t rx = RoundToTile(p.x);
        const int32_t ry = RoundToTile(p.y);
        // For cx = 4 the tower covers columns 4 and 5: a creep at x = 5.4 rounds to 5 and is in
        // the way, one at 5.6 rounds to 6 and is not.
        if (cx <= rx && rx <= cx + 1 && cy <= ry && ry <= cy + 1) return false;
    }
    return true;
}

// Tries a tower without placing it. On OPEN, routes holds one route per entrance, in the order of
// the entrance list. A creep standing on the footprint does not make it NOT_BUILDABLE here; what
// counts is whether that creep can still get home.
Board::PlacementRoutes Board::FindRoutesWithTowerAt(
    const Point& cursorPosition, std::vector<std::shared_ptr<PathFinderPath>>& routes) const {
    routes.clear();
    const int32_t cx = cursorPosition.x;
    const int32_t cy = cursorPosition.y;
    if (!IsFootprintFree(cx, cy)) return PlacementRoutes::NOT_BUILDABLE;
    const int32_t width = GetWidth();
    const int32_t height = GetHeight();
    const Point& home = *homePosition;
    auto onMap = [&](int32_t x, int32_t y) { return x >= 0 && y >= 0 && x < width && y < height; };
    // The home tile is the target of every search below and an index into the reach table, so it
    // must lie on the map.
    if (!onMap(home.x, home.y)) return PlacementRoutes::CLOSED;

    // A copy of the map with the footprint closed, so the board stays as it is.
    BoardMap trial(*map);
    for (int32_t dx = 0; dx <= 1; ++dx) {
        for (int32_t dy = 0; dy <= 1; ++dy)
            trial.setBlocked(cx + dx, cy + dy, true);
    }
    // One finder serves every search: each search starts from fresh nodes.
    AStarPathFinder pathFinder(trial, 1000, true);
    for (const auto& entrance : creepEntranceList) {
        const std::shared_ptr<Point>& start = entrance->GetStartingCoordinates();
        if (!start || !onMap(start->x, start->y)) return PlacementRoutes::CLOSED;
        std::shared_ptr<PathFinderPath> route =
            pathFinder.findPath(nullptr, start->x, start->y, home.x, home.y);
        // One entrance without a route closes the whole placement, and the routes already found
        // for earlier entrances are dropped.
        if (!route) {
            routes.clear();
            return PlacementRoutes::CLOSED;
        }
        routes.push_back(std::move(route));
    }

    // Every creep must still reach the CPU. Steps between open tiles may be taken both ways, so
    // the tiles that reach the CPU are the ones reached from it; a creep gets home when one
    // step from its tile leads into them, as a search from its tile would find.
    if (creepList.empty()) return PlacementRoutes::OPEN;
    // The flood below starts on the home tile without testing it, so a closed home tile has to be
    // caught here or its neighbours would wrongly count as reaching the CPU.
    if (trial.isBlocked(home.x, home.y)) {
        routes.clear();
        return PlacementRoutes::CLOSED;
    }
    // Tiles are numbered column by column: with a height of 10, tile (3, 4) is 34. The cast makes
    // the multiplication run in size_t instead of 32-bit integers.
    auto index = [height](int32_t x, int32_t y) { return static_cast<size_t>(x) * height + y; };
    std::vector<uint8_t> reaches(static_cast<size_t>(width) * height, 0);
    std::vector<Point> frontier;
    // A tile is marked before it is queued, so it enters the queue at most once and the reserved
    // space is enough for the whole map.
    frontier.reserve(reaches.size());
    reaches[index(home.x, home.y)] = 1;
    frontier.emplace_back(home.x, home.y);
    // Asks the map as the search does: a step from (sx, sy) into (x, y).
    struct StepContext : PathFindingContext {
        int sx = 0, sy = 0;
        // No mover, as in the findPath calls above, which pass nullptr; both ways of asking must
        // agree for the flood to stand in for a search.
        Mover* getMover() const override { return nullptr; }
        int getSourceX() const override { return sx; }
        int getSourceY() const override { return sy; }
        int getSearchDistance() const override { return 0; }
    } context;
    auto canStep = [&](int32_t sx, int32_t sy, int32_t x, int32_t y) {
        if (!onMap(x, y)) return false;
        context.sx = sx;
        context.sy = sy;
        return !trial.blocked(&context, x, y);
    };
    // A breadth-first flood: the vector is both the queue and the record of visited tiles, and the
    // loop ends when next catches up with the last tile added.
    for (size_t next = 0; next < frontier.size(); ++next) {
        const int32_t x = frontier[next].x;
        const int32_t y = frontier[next].y;
        for (int32_t dx = -1; dx <= 1; ++dx) {
            for (int32_t dy = -1; dy <= 1; ++dy) {
                if (dx == 0 && dy == 0) continue;
                const int32_t nx = x + dx;
                const int32_t ny = y + dy;
                // canStep has to come first, because it holds the bounds test that makes the index
                // valid.
                if (!canStep(x, y, nx, ny) || reaches[index(nx, ny)]) continue;
                reaches[index(nx, ny)] = 1;
                frontier.emplace_back(nx, ny);
            }
        }
    }
    for (const auto& creep : creepList) {
        int32_t tx = 0, ty = 0;
        // Dead creeps and those already on the home tile need no route and cannot veto the tower.
        if (!FindTileHomeFrom(*creep, tx, ty)) continue;
        bool getsHome = false;
        for (int32_t dx = -1; dx <= 1 && !getsHome; ++dx) {
            for (int32_t dy = -1; dy <= 1 && !getsHome; ++dy) {
                if (dx == 0 && dy == 0) continue;
                // Only the neighbours must be marked, not the creep's own tile, so a creep whose
                // tile lies under the trial footprint is judged by the steps leading out of it.
                getsHome = canStep(tx, ty, tx + dx, ty + dy) && reaches[index(tx + dx, ty + dy)];
            }
        }
        if (!getsHome) {
            routes.clear();
            return PlacementRoutes::CLOSED;
        }
    }
    return PlacementRoutes::OPEN;
}

// The tower must have a position and its whole footprint must be on the map; callers check this
// with IsFootprintOnMap. Opening is unconditional, so no two towers may share a tile, or removing
// one would open ground under the other.
void Board::SetFootprintBlocked(const Tower& tower, bool blocked) {
    const Point& p = *tower.GetPosition();
    map->setBlocked(p.x, p.y, blocked);
    map->setBlocked(p.x + 1, p.y, blocked);
    map->setBlocked(p.x, p.y + 1, blocked);
    map->setBlocked(p.x + 1, p.y + 1, blocked);
}

// On false the tower is neither attached, listed nor counted, and its tiles are open again. Only
// bounds and closed tiles are tested here; reserved tiles, the CPU's area, entrances and creeps
// are the business of IsTowerBuildableAt, which a caller has to ask first if those rules are to
// hold.
bool Board::AddTower(const std::shared_ptr<Tower>& tower) {
    if (!tower) return false;
    // A footprint off the board, or on tiles already closed (a wall, another tower), would
    // leave the map wrong when the trial is undone or the tower later sold.
    if (!IsFootprintOnMap(*tower)) {
        const std::shared_ptr<Point>& p = tower->GetPosition();
        Log::Write("A " + tower->GetName() + " at " + (p ? TileText(p->x, p->y) : "no position") +
                   " does not fit on the board");
        return false;
    }
    const Point& p = *tower->GetPosition();
    if (map->isBlocked(p.x, p.y) || map->isBlocked(p.x + 1, p.y) || map->isBlocked(p.x, p.y + 1) ||
        map->isBlocked(p.x + 1, p.y + 1)) {
        Log::Write("A " + tower->GetName() + " at " + TileText(p.x, p.y) +
                   " would stand on closed tiles");
        return false;
    }

    // The footprint is closed before any search so that the new routes already lead round the
    // tower.
    SetFootprintBlocked(*tower, true);
    bool accepted = true;
    for (const auto& entrance : creepEntranceList) {
        // An entrance that finds a route takes it at once, even if a later one fails.
        if (!entrance->FindPath(*map, *homePosition)) {
            accepted = false;
            break;
        }
    }
    // Runs only when every entrance has its new route, since creeps are put onto those routes
    // where they can be. It changes no creep unless all of them can get home.
    if (accepted) accepted = UpdateCreepPaths();
    if (!accepted) {
        SetFootprintBlocked(*tower, false);
        return false;
    }
    AttachTower(tower);
    towerList.push_back(tower);
    CountTowerAdded(*tower);
    return true;
}

// Shared by AddTower and Load. The parent and the three layers are handed over before Show, and
// neither the list nor the counts are touched.
void Board::AttachTower(const std::shared_ptr<Tower>& tower) {
    tower->SetParent(this);
    tower->SetBaseLayer(baseLayer);
    tower->SetFiringEffectsLayer(firingEffectLayer);
    tower->SetTurretLayer(turretLayer);
    tower->Show();
}

// Returns false when the creep needs no route: it is dead, in which case tx and ty stay untouched,
// or its tile is the home tile.
bool Board::FindTileHomeFrom(const Creep& creep, int32_t& tx, int32_t& ty) const {
    // A dead creep waits only to be taken off at the next step; it needs no way home.
    if (creep.GetState() == Creep::STATE_DEAD) return false;
    const FVector2 position = creep.GetPosition();
    // A creep may stand outside the board, for instance while walking in. Clamping starts its
    // search on the nearest edge tile: x = -2.3 rounds to -2 and becomes 0.
    tx = std::clamp(RoundToTile(position.x), 0, GetWidth() - 1);
    ty = std::clamp(RoundToTile(position.y), 0, GetHeight() - 1);
    return tx != homePosition->x || ty != homePosition->y;
}

// Works in two passes: first a route is found for every creep that needs one, then all are handed
// out. If one creep has no way home the result is false and every creep keeps the route it had.
bool Board::UpdateCreepPaths() {
    // The three lists run in parallel: entry i of each names a creep, its route and the step it is
    // to head for.
    creepsNeedingNewPathsList.clear();
    newCreepPathList.clear();
    newCreepPathIndexList.clear();

    const int32_t width = GetWidth();
    const int32_t height = GetHeight();
    const Point& home = *homePosition;
    if (home.x < 0 || home.y < 0 || home.x >= width || home.y >= height) {
        Log::Write("The CPU's tile " + TileText(home.x, home.y) + " lies off the board");
        return false;
    }
    // Made only when the first creep turns up that is not on its entrance's route; often the
    // shared routes suffice and no search is run.
    std::unique_ptr<AStarPathFinder> pathFinder;
    for (const auto& creep : creepList) {
        int32_t tx = 0, ty = 0;
        if (!FindTileHomeFrom(*creep, tx, ty)) continue;

        const std::shared_ptr<CreepEntrance>& entrance = creep->GetOriginatingEntrance();
        if (entrance && entrance->GetPath()) {
            const std::shared_ptr<PathFinderPath>& route = entrance->GetPath();
            const int length = route->getLength();
            int found = -1;
            // The last step is left out because it is the home tile, which FindTileHomeFrom has
            // already excluded. So found + 1 is a valid step: on a route of 5 steps, found is at
            // most 3 and the creep heads for step 4 at most.
            for (int k = 0; k < length - 1; ++k) {
                if (route->getX(k) == tx && route->getY(k) == ty) {
                    found = k;
                    break;
                }
            }
            if (found >= 0) {
                creepsNeedingNewPathsList.push_back(creep);
                // The route object itself is shared, not copied. Load relies on this when it
                // compares pointers to tell whether a creep follows its entrance's route.
                newCreepPathList.push_back(route);
                newCreepPathIndexList.push_back(found + 1);
                continue;
            }
        }
        if (!pathFinder) pathFinder = std::make_unique<AStarPathFinder>(*map, 1000, true);
        std::shared_ptr<PathFinderPath> route =
            pathFinder->findPath(nullptr, tx, ty, home.x, home.y);
        if (!route) return false;
        creepsNeedingNewPathsList.push_back(creep);
        newCreepPathList.push_back(std::move(route));
        // Step 0 is the tile the search started from, where the creep already is, so it heads for
        // step 1.
        newCreepPathIndexList.push_back(1);
    }
    for (size_t i = 0; i < creepsNeedingNewPathsList.size(); ++i)
        creepsNeedingNewPathsList[i]->SetPath(newCreepPathList[i], newCreepPathIndexList[i]);
    return true;
}

// Checks a route read from a saved game before a creep follows it: it must end on the home tile,
// stay on the board, move at most one tile at a time and be open from fromStep on.
bool Board::IsWalkableRoute(const PathFinderPath& route, int32_t fromStep) const {
    const int length = route.getLength();
    // Also turns away an empty route, since no step is below a length of 0; the reads of the last
    // step below rely on that.
    if (fromStep < 0 || fromStep >= length) return false;
    if (route.getX(length - 1) != homePosition->x || route.getY(length - 1) != homePosition->y)
        return false;
    for (int k = 0; k < length; ++k) {
        const int32_t x = route.getX(k);
        const int32_t y = route.getY(k);
        if (x < 0 || y < 0 || x >= GetWidth() || y >= GetHeight()) return false;
        // The tiles behind the creep no longer matter; those ahead must be open.
        if (k >= fromStep && map->isBlocked(x, y)) return false;
        // Each axis may change by one at most, so diagonal steps pass and jumps do not.
        if (k > 0 && (std::abs(x - route.getX(k - 1)) > 1 || std::abs(y - route.getY(k - 1)) > 1))
            return false;
    }
    return true;
}

void Board::FindEntrancePaths() {
    for (const auto& entrance : creepEntranceList)
        entrance->FindPath(*map, *homePosition);
}

// --- the step ----------------------------------------------------------------------------------

void Board::Update(float seconds, BoardStepResult& result) {
    // 1. Creeps killed since the last step, their pictures off the board whatever killed them.
    size_t kept = 0;
    // Survivors are moved down over the gaps, which keeps their order: from A, B (dead), C, the
    // creep C moves from place 2 to place 1 and kept ends at 2. A creep that dies later in this
    // step stays listed until the next call collects it here.
    for (size_t i = 0; i < creepList.size(); ++i) {
        if (creepList[i]->GetState() == Creep::STATE_DEAD) {
            if (std::shared_ptr<FContainer> visual = creepList[i]->GetContainer())
                visual->RemoveFromContainer();
            // Appended to whatever the caller's list already holds; nothing in this method clears
            // the result's lists.
            result.creepsKilledList.push_back(std::move(creepList[i]));
        } else {
            if (kept != i) creepList[kept] = std::move(creepList[i]);
            ++kept;
        }
    }
    // Cuts off the tail, whose entries were moved elsewhere and are now null.
    creepList.resize(kept);

    // 2. Towers whose sale has finished.
    bool towerRemoved = false;
    kept = 0;
    for (size_t i = 0; i < towerList.size(); ++i) {
        if (towerList[i]->GetState() == Tower::STATE_SOLD) {
            std::shared_ptr<Tower> sold = std::move(towerList[i]);
            CountTowerRemoved(*sold);
            sold->Hide();
            // Opening the tiles here, before the route search below, is what lets the new routes
            // cross the freed ground.
            if (IsFootprintOnMap(*sold)) SetFootprintBlocked(*sold, false);
            result.towersSoldList.push_back(std::move(sold));
            towerRemoved = true;
        } else {
            if (kept != i) towerList[kept] = std::move(towerList[i]);
            ++kept;
        }
    }
    towerList.resize(kept);

    // 3. Freed tiles may open shorter routes; every creep takes its new one before moving.
    if (towerRemoved) {
        // Entrances go first, because UpdateCreepPaths tries to put each creep onto its entrance's
        // current route.
        FindEntrancePaths();
        UpdateCreepPaths();
    }

    // 4. Creeps walk; an arrival leaves the board and is not a kill.
    kept = 0;
    for (size_t i = 0; i < creepList.size(); ++i) {
        std::shared_ptr<Creep>& creep = creepList[i];
        creep->Update(seconds);
        if (creep->IsAtDestination()) {
            // The creep is moved out of the list before Die is called, so the kill collection at
            // the start of the next step never sees it.
            std::shared_ptr<Creep> arrived = std::move(creep);
            result.creepsReachedDestinationList.push_back(arrived);
            arrived->Die();
        } else {
            if (kept != i) creepList[kept] = std::move(creep);
            ++kept;
        }
    }
    creepList.resize(kept);

    // 5. Towers act.
    for (size_t i = 0; i < towerList.size(); ++i)
        towerList[i]->Update(seconds);

    // 6. Bonuses earned since the last step.
    result.playerPowerBonus = playerPowerBonus;
    result.playerScoreBonus = playerScoreBonus;
    // Cleared after being handed over, so each bonus is reported once. Unlike the lists, the
    // result's two bonus fields are overwritten on each step.
    playerPowerBonus = 0;
    playerScoreBonus = 0;
}

// --- counting ----------------------------------------------------------------------------------

void Board::CountTowerAdded(const Tower& tower) {
    // A name without a valid index is left uncounted, here and in CountTowerRemoved, so adding and
    // removing such a tower stay in balance.
    const int index = Towers::IndexOf(tower.GetName());
    if (index >= 0 && static_cast<size_t>(index) < towerCountList.size()) ++towerCountList[index];
}

void Board::CountTowerRemoved(const Tower& tower) {
    const int index = Towers::IndexOf(tower.GetName());
    if (index >= 0 && static_cast<size_t>(index) < towerCountList.size()) --towerCountList[index];
}

// An unknown name gives 0, the same answer as a known kind with no tower on the board.
int32_t Board::GetTowerCount(const std::string& towerName) const {
    const int index = Towers::IndexOf(towerName);
    if (index < 0 || static_cast<size_t>(index) >= towerCountList.size()) return 0;
    return towerCountList[index];
}

// --- the map -----------------------------------------------------------------------------------

void Board::BuildBoardMap(int32_t mapWidth, int32_t mapHeight) {
    // The new map knows none of the old closed or reserved tiles. Tower footprints are put back
    // here, while walls and reserved tiles are left to an override such as BlackIceBoard's. Routes
    // are not searched again; the caller has to do that.
    map = std::make_unique<BoardMap>(mapWidth, mapHeight);
    for (const auto& tower : towerList) {
        if (IsFootprintOnMap(*tower)) {
            SetFootprintBlocked(*tower, true);
        } else {
            const Point& p = *tower->GetPosition();
            Log::Write("A " + tower->GetName() + " at " + TileText(p.x, p.y) +
                       " lies off the board");
        }
    }
}

// --- layout helpers ----------------------------------------------------------------------------

void Board::MakeBackgroundSprite(const std::string& elementName) {
    backgroundSprite = std::make_shared<FSprite>(elementName);
    // Shrinks or stretches the 512 pixel picture to exactly the board's width.
    backgroundSprite->SetScale(UIConstants::BOARD_SIZE / BACKGROUND_SOURCE_SIZE);
    backgroundLayer->AddChild(backgroundSprite);
}

void Board::SetHomePosition(int32_t x, int32_t y) {
    // Changes the existing point in place, so anything that shares it sees the new position.
    homePosition->set(x, y);
}

void Board::MakeCpuSprite() {
    cpuSprite = std::make_shared<FSprite>("cpu");
    const float tile = UIConstants::BOARD_TILE_SIZE;
    const float half = UIConstants::BOARD_HALF_SIZE;
    // The board's centre is the origin, and rows count downwards while the screen's y grows
    // upwards, hence the flipped sign. With a tile of 10 and a half size of 50, home (4, 9) lands
    // at 10 * 4.5 - 50 = -5 and 50 - 10 * 9.5 = -45.
    cpuSprite->SetPosition(tile * (static_cast<float>(homePosition->x) + 0.5f) - half,
                           half - tile * (static_cast<float>(homePosition->y) + 0.5f));
    // Makes the picture three tiles wide, matching the area that IsInHomeArea keeps free.
    cpuSprite->SetScale(tile * 3 / CPU_SOURCE_SIZE);
    backgroundLayer->AddChild(cpuSprite);
}

void Board::BlockTile(int32_t x, int32_t y) {
    map->setBlocked(x, y, true);
}

// Forbids building only; BlockTile is the one that closes a tile to creeps as well.
void Board::ReserveTile(int32_t x, int32_t y) {
    map->setBuildable(x, y, false);
}

// The order matters: the CPU sprite reads the home position, and each entrance searches its route
// as soon as it is added, so home and walls must be in place by then. Entrances are appended, so a
// second call would double them.
void Board::BuildLayout(const BoardLayout& layout, const std::string& backgroundElement) {
    MakeBackgroundSprite(backgroundElement);
    SetHomePosition(layout.home.x, layout.home.y);
    MakeCpuSprite();
    // Reserved tiles stay walkable, so marking them before the routes changes no route.
    MarkLayoutTiles(layout);
    for (const auto& entrance : layout.entrances) {
        std::vector<Point> otherTiles;
        for (const auto& tile : entrance.otherTiles)
            otherTiles.emplace_back(tile.x, tile.y);
        AddCreepEntrance(entrance.start.x, entrance.start.y, entrance.startPositionX,
                         entrance.startPositionY, otherTiles);
    }
}

// Only sets marks and never clears any, so it expects a map on which no other layout has been
// marked.
void Board::MarkLayoutTiles(const BoardLayout& layout) {
    for (const auto& wall : layout.walls)
        BlockTile(wall.x, wall.y);
    for (const auto& tile : layout.reserved)
        ReserveTile(tile.x, tile.y);
}

std::shared_ptr<CreepEntrance> Board::AddCreepEntrance(int32_t startX, int32_t startY,
                                                       float startPositionX, float startPositionY,
                                                       const std::vector<Point>& otherTiles) {
    auto entrance = std::make_shared<CreepEntrance>();
    entrance->SetStartingCoordinates(std::make_shared<Point>(startX, startY),
                                     FVector2(startPositionX, startPositionY));
    for (const Point& tile : otherTiles)
        entrance->AddOtherCoordinates(std::make_shared<Point>(tile.x, tile.y));
    // An entrance without a route is logged but still added; a later search may find it one, for
    // example once a tower is sold.
    if (!entrance->FindPath(*map, *homePosition))
        Log::Write("The creep entrance at " + TileText(startX, startY) +
                   " has no route to the CPU");
    creepEntranceList.push_back(entrance);
    return entrance;
}

// --- saved form --------------------------------------------------------------------------------

void Board::Save(Serializer& serializer, const std::string& keyPrefix) {
    // The map's tiles are not stored, only its size, because Load can rebuild them from the layout
    // and the towers. The keys must stay the same as those in Load.
    serializer.SaveList(keyPrefix, "tL", towerList);
    serializer.SaveIntList(keyPrefix, "tcL", towerCountList);
    serializer.SaveList(keyPrefix, "cL", creepList);
    serializer.SaveList(keyPrefix, "ceL", creepEntranceList);
    serializer.SaveItem(keyPrefix, "h", homePosition);
    serializer.SaveInt(keyPrefix, "mw", GetWidth());
    serializer.SaveInt(keyPrefix, "mh", GetHeight());
}

// The order of the stages matters: the map needs the towers, and the routes need the map, the
// creeps, the entrances and the home tile. When the serializer reports a failure the method
// returns at once, leaving the board with what was loaded up to then.
void Board::Load(Serializer& serializer, const std::string& keyPrefix) {
    // Whatever stood on the board before gives way to the stored towers and creeps.
    for (const auto& tower : towerList)
        tower->Hide();
    for (const auto& creep : creepList) {
        if (std::shared_ptr<FContainer> visual = creep->GetContainer())
            visual->RemoveFromContainer();
    }
    towerList.clear();
    creepList.clear();

    // 1. Towers, shown in their layers.
    std::vector<std::shared_ptr<Tower>> loadedTowers;
    serializer.LoadList(keyPrefix, "tL", loadedTowers);
    if (serializer.HasFailed()) return;
    for (auto& tower : loadedTowers) {
        if (!tower) {
            Log::Write("A tower of an unknown kind in the saved game is left out");
            continue;
        }
        AttachTower(tower);
        towerList.push_back(std::move(tower));
    }

    // 2. The counts, one per tower name.
    serializer.LoadIntList(keyPrefix, "tcL", towerCountList);
    // No kind can have fewer than 0 towers or more than the board holds: with 3 towers, a count of
    // 4 leads to a recount. The negative test comes first, since the cast would turn -1 into a
    // huge number.
    const auto outOfRange = [this](int32_t count) {
        return count < 0 || static_cast<size_t>(count) > towerList.size();
    };
    if (towerCountList.size() != static_cast<size_t>(Towers::COUNT) ||
        std::any_of(towerCountList.begin(), towerCountList.end(), outOfRange)) {
        Log::Write("The saved tower counts are damaged; counting the towers on the board");
        towerCountList.assign(Towers::COUNT, 0);
        for (const auto& tower : towerList)
            CountTowerAdded(*tower);
    }

    // 3. The map, with this layout's walls and reserved tiles and every tower's footprint.
    int32_t mapWidth = serializer.LoadInt(keyPrefix, "mw");
    int32_t mapHeight = serializer.LoadInt(keyPrefix, "mh");
    // The stored size is only compared, never used: the layout's walls, entrances and home tile
    // belong to the size this board already has.
    if (mapWidth != GetWidth() || mapHeight != GetHeight()) {
        Log::Write("A saved board of " + std::to_string(mapWidth) + " x " +
                   std::to_string(mapHeight) + " tiles is rebuilt at " +
                   std::to_string(GetWidth()) + " x " + std::to_string(GetHeight()));
        mapWidth = GetWidth();
        mapHeight = GetHeight();
    }
    // A virtual call, so a derived board marks its walls and reserved tiles again. The tower list
    // has to be complete by now, because the footprints are taken from it.
    BuildBoardMap(mapWidth, mapHeight);

    // 4. Creeps, with their visuals in place.
    std::vector<std::shared_ptr<Creep>> loadedCreeps;
    serializer.LoadList(keyPrefix, "cL", loadedCreeps);
    if (serializer.HasFailed()) return;
    for (auto& creep : loadedCreeps) {
        if (!creep) {
            Log::Write("A creep of an unknown kind in the saved game is left out");
            continue;
        }
        creep->SetParent(this);
        creep->CreateContainer();
        creep->UpdateContainer(0);
        // A creep killed in the step before the save is only waiting to be taken off; its
        // picture had already left the board.
        if (creep->GetState() != Creep::STATE_DEAD) AttachCreepVisual(creep);
        creepList.push_back(std::move(creep));
    }

    // 5. Entrances and the CPU's tile.
    std::vector<std::shared_ptr<CreepEntrance>> loadedEntrances;
    serializer.LoadList(keyPrefix, "ceL", loadedEntrances);
    std::shared_ptr<Point> loadedHome = serializer.LoadItem<Point>(keyPrefix, "h");
    if (serializer.HasFailed()) return;
    // The entrances made by the constructor are dropped only after both the stored entrances and
    // the home tile have been read without a failure.
    creepEntranceList.clear();
    for (auto& entrance : loadedEntrances) {
        if (entrance) creepEntranceList.push_back(std::move(entrance));
    }
    if (loadedHome) {
        homePosition = std::move(loadedHome);
    } else {
        Log::Write("The saved board has no CPU tile; keeping " +
                   TileText(homePosition->x, homePosition->y));
    }

    // 6. Entrances' routes are not stored: every entrance, and every creep on an entrance's
    // route, finds its way again.
    for (const auto& entrance : creepEntranceList) {
        if (!entrance->FindPath(*map, *homePosition)) {
            const Point& start = *entrance->GetStartingCoordinates();
            Log::Write("The restored creep entrance at " + TileText(start.x, start.y) +
                       " has no route to the CPU");
        }
    }
    // A creep on its entrance's route goes on towards the step it was heading for: the route
    // comes back as it was, while the rerouting would aim it past a step not yet reached. A
    // creep saved with a route of its own takes that back, from the step it was heading for.
    std::vector<int32_t> storedSteps;
    std::vector<std::shared_ptr<PathFinderPath>> storedRoutes;
    storedSteps.reserve(creepList.size());
    storedRoutes.reserve(creepList.size());
    for (const auto& creep : creepList) {
        const auto* walker = dynamic_cast<const BaseCreep*>(creep.get());
        // Step and route are noted before UpdateCreepPaths, which overwrites them through SetPath.
        // A creep that is not a BaseCreep gets -1 and null, so index i still means the same creep
        // in all the lists.
        storedSteps.push_back(walker ? walker->GetCurrentPathStepIndex() : -1);
        storedRoutes.push_back(walker ? walker->GetPath() : nullptr);
    }
    if (!UpdateCreepPaths()) Log::Write("Some restored creeps have no route to the CPU");
    for (size_t i = 0; i < creepList.size(); ++i) {
        const std::shared_ptr<Creep>& creep = creepList[i];
        const int32_t step = storedSteps[i];
        if (const std::shared_ptr<PathFinderPath>& route = storedRoutes[i]) {
            // A route that fails the check is dropped, and the creep keeps what UpdateCreepPaths
            // gave it.
            if (IsWalkableRoute(*route, step)) {
                creep->SetPath(route, step);
            } else {
                const FVector2 p = creep->GetPosition();
                Log::Write("The stored route of a restored " + creep->GetName() + " at " +
                           TileText(RoundToTile(p.x), RoundToTile(p.y)) +
                           " is damaged; it takes a new one");
            }
            continue;
        }
        const std::shared_ptr<CreepEntrance>& entrance = creep->GetOriginatingEntrance();
        const auto* walker = dynamic_cast<const BaseCreep*>(creep.get());
        // Compares pointers, not tiles: only a creep that the rerouting put onto this very route
        // object may have its stored step restored.
        if (!walker || !entrance || !entrance->GetPath() ||
            walker->GetPath() != entrance->GetPath())
            continue;
        const int32_t current = walker->GetCurrentPathStepIndex();
        // Only a step next to the one the rerouting chose: anything else is a damaged text.
        if (step >= 0 && step < entrance->GetPath()->getLength() && std::abs(step - current) <= 1)
            creep->SetPath(entrance->GetPath(), step);
    }
    // The rerouting leaves a creep on the CPU's tile the route it has, and a restored one has
    // none: it would stand there for good. It walks on along its entrance's route when the
    // step it was heading for is at hand, else straight onto the CPU.
    for (size_t i = 0; i < creepList.size(); ++i) {
        const std::shared_ptr<Creep>& creep = creepList[i];
        const auto* walker = dynamic_cast<const BaseCreep*>(creep.get());
        // A creep that already has a route was dealt with above, and a dead one is taken off at
        // the next step.
        if (!walker || walker->GetPath() || creep->GetState() == Creep::STATE_DEAD) continue;
        const FVector2 p = creep->GetPosition();
        const Point& home = *homePosition;
        if (RoundToTile(p.x) != home.x || RoundToTile(p.y) != home.y) continue;
        const std::shared_ptr<CreepEntrance>& entrance = creep->GetOriginatingEntrance();
        const std::shared_ptr<PathFinderPath> route = entrance ? entrance->GetPath() : nullptr;
        const int32_t step = storedSteps[i];
        // At hand means that the step's tile is the home tile or touches it. A step further back
        // on the route would lead the creep away from the CPU it has already reached.
        if (route && step >= 0 && step < route->getLength() &&
            std::abs(route->getX(step) - home.x) <= 1 &&
            std::abs(route->getY(step) - home.y) <= 1) {
            creep->SetPath(route, step);
        } else {
            auto onto = std::make_shared<PathFinderPath>();
            // A route of a single step, entered at index 0, so the creep heads for the home tile
            // itself and can arrive there.
            onto->appendStep(home.x, home.y);
            creep->SetPath(onto, 0);
        }
    }
}

}  // namespace tavix
