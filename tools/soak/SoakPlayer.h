#pragma once
// Plays LAST STAND through the game's own screens the way a careful player would: buys towers
// from the strategy's plan and upgrades them as POWER allows, saves through the pause menu, now and
// then loads the save back through the main menu and checks it, and goes from game over to a new
// game. Every frame is a whole frame of the program, draw list included.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "SoakStrategy.h"
#include "app/ScreenId.h"
#include "board/Point.h"
#include "platform/util/FMath.h"

namespace tavix {
class FNode;
class GameInProgressScreen;
class Tower;
namespace test {
class GameHarness;
}
}  // namespace tavix

namespace tavix::soak {

struct SoakPlayerSettings {
    // Game time between two saves through the pause menu.
    float saveEverySeconds = 60;
    // Every n-th save is loaded back through the main menu and compared with what was stored.
    int loadEverySaves = 10;
    // Game time between two looks at POWER for something to buy or upgrade.
    float decideEverySeconds = 0.5f;
};

class SoakPlayer {
  public:
    // What a finished game came to.
    struct GameRecord {
        int waves = 0;
        int score = 0;
        float seconds = 0;
        bool won = false;
    };

    SoakPlayer(test::GameHarness& game, SoakPlayerSettings settings = {});

    // Runs after every frame, once the draw list is built.
    std::function<void()> onFrame;

    // Plays until `frames` frames have run since the start, or until something fails.
    void PlayUntil(int64_t frames);

    bool Failed() const { return !_failure.empty(); }
    const std::string& Failure() const { return _failure; }

    int64_t Frames() const { return _frames; }
    double GameSeconds() const;
    // Counts since the start.
    int GamesStarted() const { return _gamesStarted; }
    const std::vector<GameRecord>& FinishedGames() const { return _finishedGames; }
    int HighestWave() const { return _highestWave; }
    int Saves() const { return _saves; }
    int Loads() const { return _loads; }
    int Purchases() const { return _purchases; }
    int Upgrades() const { return _upgrades; }
    int RefusedPlacements() const { return _refusals; }
    // The game in progress (zero away from the play screen).
    int CurrentWave() const;
    int CreepCount() const;
    int TowerCount() const;

  private:
    void Frame();
    void RunFrames(int frames);
    void Fail(const std::string& reason);

    // Touches at design-area points, one frame each, as the backend delivers them.
    void Press(FVector2 design);
    void Move(FVector2 design);
    void Release(FVector2 design);
    void Tap(FVector2 design);
    void TapNode(const FNode& node);

    void StartFromLevelSelect();
    void PlayTurn();
    void FinishGameOver();

    GameInProgressScreen* Play() const;
    void Decide();
    bool Buy(const PlannedTower& planned);
    bool Upgrade(const std::shared_ptr<Tower>& tower);
    void SaveThroughPauseMenu();
    void LoadThroughMainMenu();
    std::string ToastText() const;
    std::shared_ptr<Tower> TowerAt(int x, int y) const;
    // Frames in the present state (screen, dialog) without progress in play.
    void WatchForStall();

    test::GameHarness& _game;
    SoakPlayerSettings _settings;
    SoakStrategy _strategy;
    std::string _failure;
    int64_t _frames = 0;
    int64_t _nextDecisionFrame = 0;
    int64_t _nextSaveFrame = 0;
    // Plan footprints refused (a creep on it, or a route it would close), by plan index, until
    // this frame.
    std::map<size_t, int64_t> _refusedUntil;
    int _gamesStarted = 0;
    std::vector<GameRecord> _finishedGames;
    int _highestWave = 0;
    int _saves = 0;
    int _loads = 0;
    int _purchases = 0;
    int _upgrades = 0;
    int _refusals = 0;
    // For stall detection.
    ScreenId _watchedScreen = ScreenId::NONE;
    int _watchedDialog = -1;
    int64_t _watchedSince = 0;
    int _watchedWave = -1;
    int64_t _waveSince = 0;
    int64_t _gameOverSince = -1;
};

}  // namespace tavix::soak
