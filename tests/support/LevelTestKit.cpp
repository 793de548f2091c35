/*
 * Plays a level without a screen: the constructor resets the player's counters and starts the
 * level, Step advances it and books the result, and the buying and upgrading calls spend the
 * player's POWER between steps. Level and player are shared pointers, so the saved-text helpers
 * can be given the same objects a game is using. The pictures have to be loaded before a game is
 * made, as the wave 60 game does.
 */
#include "support/LevelTestKit.h"

#include <algorithm>
#include <optional>
#include <sstream>

#include "levels/LevelProgressTracker.h"
#include "levels/Levels.h"
#include "persistence/BasicSerializer.h"
#include "persistence/SaveGame.h"
#include "persistence/SerializedData.h"
#include "platform/scene/FAtlasManager.h"
#include "platform/util/Log.h"
#include "platform/util/Random.h"
#include "support/BoardTestKit.h"
#include "support/TestAtlas.h"
#include "support/TowerTestAtlas.h"
#include "towers/Towers.h"

namespace tavix::test {

// The tower atlas comes first because loading it clears the shared manager; pictures added before
// it would be lost.
void LoadLevelTestAtlas() {
    LoadTowerTestAtlas();
    std::vector<TestElement> elements = BoardTestElements();
    for (const char* name : {"creep1", "creep2", "creep5", "creep1_indicator", "creep2_indicator",
                             "creep4_indicator", "creep5_indicator"})
        elements.push_back({name, 100, 100});
    // Entry f is the number of pictures of face f + 1: the fourth entry, 10, gives face_4_1 to
    // face_4_10.
    const int faceFrames[] = {8, 8, 7, 10, 8, 7, 9, 8, 7, 8};
    for (int f = 0; f < 10; ++f) {
        for (int i = 1; i <= faceFrames[f]; ++i)
            elements.push_back(
                {"face_" + std::to_string(f + 1) + "_" + std::to_string(i), 100, 100});
    }
    for (int i = 0; i <= 20; ++i)
        elements.push_back({"health_bar_" + std::to_string(i), 32, 6});
    for (int i = 1; i <= 7; ++i)
        elements.push_back({"creep4_" + std::to_string(i), 100, 100});
    for (int m = 1; m <= 3; ++m) {
        for (int k = 1; k <= 3; ++k)
            elements.push_back({"creep5_" + std::to_string(m) + "_" + std::to_string(k), 100, 100});
    }
    // The towers' pictures already hold some of these.
    std::erase_if(elements, [](const TestElement& element) {
        // Runs after the tower pictures are loaded, so only names the manager still lacks go into
        // the second atlas.
        return FAtlasManager::Shared().FindElement(element.name) != nullptr;
    });
    LoadTestAtlas(elements);
}

HeadlessGame::HeadlessGame(const std::string& levelName)
    : level(Levels::GetLevelByName(levelName)), player(std::make_shared<PlayerGameData>()) {
    player->Reset(*level);
    level->Start();
}

HeadlessGame::HeadlessGame(std::shared_ptr<Level> restoredLevel,
                           std::shared_ptr<PlayerGameData> restoredPlayer)
    : level(std::move(restoredLevel)), player(std::move(restoredPlayer)) {}

void HeadlessGame::Step(float seconds) {
    // Frames and game time stop counting as well once the outcome is set.
    if (player->gameOver) return;
    ++frames;
    player->totalGameTime += seconds;
    BoardStepResult& result = level->Update(seconds);
    for (const auto& creep : result.creepsKilledList) {
        player->score += creep->GetScoreBounty();
        player->power += creep->GetPowerBounty();
    }
    player->lives -= static_cast<int32_t>(result.creepsReachedDestinationList.size());
    player->power += result.playerPowerBonus;
    player->score += result.playerScoreBonus;
    // Zero lives is still playing: with 1 life left, the first creep through leaves 0 and the next
    // one loses the game. Loss is tested before the finish, so a last wave that takes the lives
    // below zero is not a win.
    if (player->lives < 0) {
        player->gameOver = true;
        player->won = false;
    } else if (level->IsFinished()) {
        player->gameOver = true;
        player->won = true;
    }
}

std::shared_ptr<Tower> HeadlessGame::Buy(const TowerPlacement& placement) {
    const int index = Towers::IndexOf(placement.name);
    if (index < 0) return nullptr;
    const int limit = level->GetAvailableTowerCount(placement.name);
    // A negative limit means no limit; 0 refuses the kind altogether.
    if (limit >= 0 && GetBoard().GetTowerCount(placement.name) >= limit) return nullptr;
    // A copy is placed, so the catalogue's template keeps its own state for the next purchase.
    std::shared_ptr<Tower> tower = Towers::TEMPLATES()[static_cast<size_t>(index)]->Duplicate();
    if (player->power < tower->GetPurchaseCost()) return nullptr;
    tower->SetPosition(placement.x, placement.y);
    // POWER is taken only after the board has accepted the tower, so a refused placement costs
    // nothing.
    if (!GetBoard().AddTower(tower)) return nullptr;
    player->power -= tower->GetPurchaseCost();
    return tower;
}

// Marks are kept by position in the plan, so repeated calls must pass the same plan in the same
// order. An entry that can't be bought doesn't hold up later ones: with 100 POWER and costs of 150
// and 80, the second is bought and the first is tried again next call. A mark stays set even if
// the tower later goes.
void HeadlessGame::BuyFromPlan(const std::vector<TowerPlacement>& plan) {
    planPlaced.resize(plan.size(), false);
    for (size_t i = 0; i < plan.size(); ++i) {
        if (planPlaced[i]) continue;
        if (Buy(plan[i])) planPlaced[i] = true;
    }
}

bool HeadlessGame::UpgradeTower(const std::shared_ptr<Tower>& tower) {
    // The cost is read before upgrading, so the amount checked is the amount taken. Zero or less
    // counts as not upgradable.
    const int cost = tower->GetUpgradeCost();
    if (cost <= 0 || player->power < cost || tower->GetState() == Tower::STATE_UPGRADING)
        return false;
    if (!tower->Upgrade()) return false;
    player->power -= cost;
    return true;
}

std::string SavedText(const std::shared_ptr<Level>& level,
                      const std::shared_ptr<PlayerGameData>& player) {
    SaveGame saveGame;
    saveGame.level = level;
    saveGame.playerGameData = player;
    BasicSerializer serializer;
    std::string text = serializer.SavePass(saveGame, "sg");
    serializer.Reset();
    return text;
}

namespace {
// Compares entry by entry at the same index, so order counts and an extra key shows up where it
// was inserted. The bounds tests come first in the condition and guard the reads after them. Keys
// {a, b} against {a} with b = 5 give "b / (none): 5 / ".
template <class T>
std::string Compare(const std::vector<std::string>& keysA, const std::vector<T>& valuesA,
                    const std::vector<std::string>& keysB, const std::vector<T>& valuesB) {
    const size_t n = std::max(keysA.size(), keysB.size());
    for (size_t i = 0; i < n; ++i) {
        if (i >= keysA.size() || i >= keysB.size() || keysA[i] != keysB[i] ||
            !(valuesA[i] == valuesB[i])) {
            std::ostringstream out;
            out << (i < keysA.size() ? keysA[i] : "(none)") << " / "
                << (i < keysB.size() ? keysB[i] : "(none)") << ": ";
            if (i < valuesA.size()) out << valuesA[i];
            out << " / ";
            if (i < valuesB.size()) out << valuesB[i];
            return out.str();
        }
    }
    return "";
}
}  // namespace

std::string FirstDifference(const std::string& a, const std::string& b) {
    if (a == b) return "";
    std::optional<SerializedData> da = SerializedData::FromJson(a);
    std::optional<SerializedData> db = SerializedData::FromJson(b);
    if (!da || !db) return "a text does not read";
    // Strings are compared before ints and ints before floats, so a differing string hides a
    // differing number.
    std::string d = Compare(da->GetStringKeyList(), da->GetStringValueList(),
                            db->GetStringKeyList(), db->GetStringValueList());
    if (d.empty())
        d = Compare(da->GetIntKeyList(), da->GetIntValueList(), db->GetIntKeyList(),
                    db->GetIntValueList());
    if (d.empty())
        d = Compare(da->GetFloatKeyList(), da->GetFloatValueList(), db->GetFloatKeyList(),
                    db->GetFloatValueList());
    return d.empty() ? "the texts differ in form only" : d;
}

HeadlessGame& LastStandAtWave60() {
    // The lambda runs once, on the first call; later callers share the same game and see any steps
    // taken since. That first call also replaces the shared atlases and reseeds the shared random
    // numbers.
    static HeadlessGame* game = [] {
        // The board explains every refused placement of the fill below.
        LogCapture quiet;
        LoadLevelTestAtlas();
        Random::Shared().Seed(5);
        auto* g = new HeadlessGame("LAST STAND");
        g->GetPlayer()->power = 1000000;
        // Enough lives that creeps getting through don't end the game, after which Step would do
        // nothing.
        g->GetPlayer()->lives = 1000000;
        const char* const kinds[] = {"ANTIVIRUS", "HEURISTICS", "ADAPTIVE", "MD5 HASH"};
        int k = 0;
        for (int y = 0; y < 19 && g->GetBoard().GetTowerList().size() < 60; ++y) {
            for (int x = 0; x < 19 && g->GetBoard().GetTowerList().size() < 60; ++x) {
                // The kind advances only after a successful purchase, so refused tiles don't upset
                // the rotation and 60 towers make 15 of each kind.
                if (g->Buy({kinds[k % 4], x, y})) ++k;
            }
        }
        LevelProgressTracker& tracker = *g->GetLevel()->GetLevelProgressTracker();
        while (tracker.GetNextCreepWaveIndex() < 60) {
            tracker.SendNextWaveEarly();
            // Half a second of play between waves, 30 frames at 1/60 s.
            for (int i = 0; i < 30; ++i)
                g->Step(1.0f / 60);
        }
        // Twenty more seconds, 1200 frames, before the state is handed out.
        for (int i = 0; i < 60 * 20; ++i)
            g->Step(1.0f / 60);
        return g;
    }();
    return *game;
}

}  // namespace tavix::test
