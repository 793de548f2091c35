#pragma once
// Headless games on the real levels for the level, saved-game tests and benchmarks: every
// picture a level shows, and a game stepped only through the level's, board's and towers'
// interfaces, with the player's counters kept the way the play screen keeps them.
#include <memory>
#include <string>
#include <vector>

#include "board/Board.h"
#include "board/BoardStepResult.h"
#include "board/Point.h"
#include "creeps/Creep.h"
#include "levels/Level.h"
#include "persistence/PlayerGameData.h"
#include "towers/Tower.h"

namespace tavix::test {

// Clears the shared atlases and loads the towers', creeps', boards' and wave indicators'
// pictures with the test font.
void LoadLevelTestAtlas();

// A tower of the catalogue's kind at the tile.
struct TowerPlacement {
    std::string name;
    int x;
    int y;
};

class HeadlessGame {
  public:
    // A new game on the named level, started as the play screen starts one.
    explicit HeadlessGame(const std::string& levelName);
    // A restored game: nothing is reset or started.
    HeadlessGame(std::shared_ptr<Level> level, std::shared_ptr<PlayerGameData> player);

    // One frame: the level's step, then score, POWER and lives from its result, then the
    // outcome. Does nothing once the game is over.
    void Step(float seconds);
    // Buys the tower when the POWER and the level's limit allow and the board accepts it.
    std::shared_ptr<Tower> Buy(const TowerPlacement& placement);
    // Buys whatever of the plan is not standing yet and can be afforded, in plan order.
    void BuyFromPlan(const std::vector<TowerPlacement>& plan);
    // Upgrades the tower when the POWER allows.
    bool UpgradeTower(const std::shared_ptr<Tower>& tower);

    const std::shared_ptr<Level>& GetLevel() const { return level; }
    const std::shared_ptr<PlayerGameData>& GetPlayer() const { return player; }
    Board& GetBoard() const { return *level->GetBoard(); }
    int GetFrames() const { return frames; }

  private:
    std::shared_ptr<Level> level;
    std::shared_ptr<PlayerGameData> player;
    std::vector<bool> planPlaced;
    int frames = 0;
};

// A LAST STAND game (random numbers seeded with 5) that has reached wave 60, with 60 towers
// standing and the waves' creeps on the board; made on first use, on the level test atlas, and
// kept. The benchmarks' heavy state, native and in the browser alike.
HeadlessGame& LastStandAtWave60();

// A SaveGame's stored text, made with a serialiser of its own.
std::string SavedText(const std::shared_ptr<Level>& level,
                      const std::shared_ptr<PlayerGameData>& player);

// The first entry in which two stored texts differ, as "key: a / b"; empty when they are equal.
std::string FirstDifference(const std::string& a, const std::string& b);

}  // namespace tavix::test
