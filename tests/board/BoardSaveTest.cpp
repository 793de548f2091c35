/*
 * Checks that a board saved as text and loaded again is the same game, in what it holds and in how
 * it plays on. Save wraps a board in a BoardHolder, serializes it and may let a test alter the
 * stored entries before the text is made; Load reads such a text into a fresh holder and gives
 * back its board, or null. Tests then compare the two boards or step them side by side. Altered
 * entries are addressed by their full keys, which begin with the "sg" given to both passes, so a
 * change to the stored names has to be followed here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/Board.h"
#include "board/BoardMap.h"
#include "board/BoardStepResult.h"
#include "board/CreepEntrance.h"
#include "board/OneEntranceBoard.h"
#include "board/PathFinderPath.h"
#include "board/Point.h"
#include "board/TwoEntranceBoard.h"
#include "creeps/BaseCreep.h"
#include "creeps/CreepEffects.h"
#include "persistence/BasicSerializer.h"
#include "persistence/SerializedData.h"
#include "platform/util/Log.h"
#include "support/BoardTestKit.h"

namespace tavix {
namespace {

using test::BoardHolder;
using test::BoardTestCreep;
using test::BoardTestTower;

class BoardSaveTest : public ::testing::Test {
  protected:
    void SetUp() override { test::ResetTestAtlases(test::BoardTestElements()); }

    // Returns the board's text. When damage is given, it edits the stored entries and not the
    // text, so the result is still well-formed JSON and tests how the board reads bad values, not
    // how the parser does.
    static std::string Save(const std::shared_ptr<Board>& board,
                            const std::function<void(SerializedData&)>& damage = nullptr) {
        BoardHolder holder;
        holder.board = board;
        BasicSerializer serializer(test::BoardTestClassTable());
        std::string text = serializer.SavePass(holder, "sg");
        if (damage) {
            // Edits the serializer's data in place; the text from SavePass is then out of date and
            // is made again from that data.
            damage(serializer.GetData());
            text = serializer.GetData().ToJson();
        }
        // The board's objects forget their numbers, so the board can be saved again.
        serializer.Reset();
        return text;
    }

    // Uses a new holder and serializer each time, so nothing but the text links the loaded board
    // to the saved one. The shared pointer keeps the board alive after the holder is gone.
    static std::shared_ptr<Board> Load(const std::string& text) {
        BoardHolder holder;
        BasicSerializer serializer(test::BoardTestClassTable());
        if (!serializer.LoadPass(text, holder, "sg")) return nullptr;
        return holder.board;
    }

    // Entrances of two boards are different objects, so they are compared by their place in their
    // own board's list. A creep without an entrance gives -1 on both sides and matches as well.
    static int IndexOf(const std::vector<std::shared_ptr<CreepEntrance>>& list,
                       const std::shared_ptr<CreepEntrance>& entrance) {
        auto it = std::find(list.begin(), list.end(), entrance);
        return it == list.end() ? -1 : static_cast<int>(it - list.begin());
    }

    // Puts a creep of no entrance (as a trojan's children are) on the board, where it finds a
    // route of its own.
    static void AddLoner(Board& board, const std::shared_ptr<BoardTestCreep>& creep,
                         FVector2 position) {
        // Position and container are set before the creep joins the board; UpdateCreepPaths comes
        // last, as it searches the route from where the creep stands.
        creep->SetParent(&board);
        creep->SetPosition(position.x, position.y);
        creep->CreateContainer();
        board.AddCreep(creep);
        EXPECT_TRUE(board.UpdateCreepPaths());
    }

    // A two-entrance game in progress: towers (one being sold), creeps walking from both
    // entrances, one slowed, and a creep of no entrance that walks a route of its own.
    static std::shared_ptr<TwoEntranceBoard> GameInProgress() {
        // This function returns a value, so it can only use EXPECT; gtest's ASSERT returns without
        // one and would not compile here.
        auto board = std::make_shared<TwoEntranceBoard>("HARD");
        EXPECT_TRUE(board->AddTower(std::make_shared<BoardTestTower>("ANTIVIRUS", 12, 6)));
        EXPECT_TRUE(board->AddTower(std::make_shared<BoardTestTower>("FIREWALL", 6, 12)));
        auto selling = std::make_shared<BoardTestTower>("FIREWALL", 14, 14);
        EXPECT_TRUE(board->AddTower(selling));
        // Set after AddTower, which puts the tower on the map and in the counts. The sale is still
        // open when the board is saved, so the loaded board has to carry it on.
        selling->SetState(Tower::STATE_SELLING);

        BoardStepResult result;
        // One release puts a creep at each entrance, so the two releases make four and the loner
        // is the fifth.
        board->ReleaseCreep(std::make_shared<BoardTestCreep>(4, 1.3f));
        // Seven steps of 0.25 are 1.75 seconds, which gives the first pair a lead over the second,
        // so the saved creeps stand at different points of their routes.
        for (int i = 0; i < 7; ++i)
            board->Update(0.25f, result);
        board->ReleaseCreep(std::make_shared<BoardTestCreep>(9, 0.7f, 1.5f));
        board->Update(0.3f, result);
        auto slowing = std::make_shared<SlowingCreepEffect>(0.5f);
        slowing->SetMaxAge(3);
        board->GetCreepList()[1]->AddCreepEffect(slowing);

        AddLoner(*board, std::make_shared<BoardTestCreep>(2, 0.9f), {7.5f, 3});
        for (int i = 0; i < 3; ++i)
            board->Update(0.2f, result);
        return board;
    }
};

TEST_F(BoardSaveTest, ALoadedBoardIsTheSameGameAndPlaysOnExactlyAlike) {
    std::shared_ptr<TwoEntranceBoard> original = GameInProgress();
    const std::string text = Save(original);
    std::shared_ptr<Board> loaded = Load(text);
    ASSERT_NE(loaded, nullptr);
    // The text must bring back the concrete layout class, not just some board.
    ASSERT_NE(std::dynamic_pointer_cast<TwoEntranceBoard>(loaded), nullptr);

    // Towers, shown in the loaded board's layers, and their counts.
    ASSERT_EQ(loaded->GetTowerList().size(), original->GetTowerList().size());
    for (size_t i = 0; i < loaded->GetTowerList().size(); ++i) {
        auto tower = std::dynamic_pointer_cast<BoardTestTower>(loaded->GetTowerList()[i]);
        ASSERT_NE(tower, nullptr);
        const Tower& before = *original->GetTowerList()[i];
        EXPECT_EQ(tower->GetName(), before.GetName());
        EXPECT_EQ(tower->GetState(), before.GetState());
        // The positions are separate objects held by pointer, so their values are compared, not
        // the pointers.
        EXPECT_TRUE(tower->GetPosition()->Equals(*before.GetPosition()));
        // Parent and layer must belong to the loaded board; a link back to the original would tie
        // the two games together.
        EXPECT_EQ(tower->GetParent(), loaded.get());
        EXPECT_EQ(tower->GetBaseLayer(), loaded->GetBaseLayer());
        EXPECT_TRUE(tower->IsShown());
    }
    EXPECT_EQ(loaded->GetTowerCountList(), original->GetTowerCountList());
    // A fixed number beside the comparison, so that two equally wrong lists do not pass. The tower
    // being sold still counts.
    EXPECT_EQ(loaded->GetTowerCount("FIREWALL"), 2);

    // The map: walls of the layout and every tower's footprint.
    for (int x = 0; x < 20; ++x) {
        for (int y = 0; y < 20; ++y) {
            EXPECT_EQ(loaded->GetMap().isBlocked(x, y), original->GetMap().isBlocked(x, y))
                << x << "," << y;
            EXPECT_EQ(loaded->GetMap().isBuildable(x, y), original->GetMap().isBuildable(x, y));
        }
    }
    EXPECT_TRUE(loaded->GetHomePosition()->Equals(*original->GetHomePosition()));

    // Entrances: their start tile is their first tile again, and their routes are found anew.
    const auto& entrances = loaded->GetCreepEntranceList();
    ASSERT_EQ(entrances.size(), 2u);
    for (size_t i = 0; i < entrances.size(); ++i) {
        const CreepEntrance& e = *entrances[i];
        const CreepEntrance& before = *original->GetCreepEntranceList()[i];
        EXPECT_EQ(e.GetTileList().front(), e.GetStartingCoordinates());
        EXPECT_EQ(e.GetTileList().size(), before.GetTileList().size());
        EXPECT_EQ(e.GetStartingPosition(), before.GetStartingPosition());
        ASSERT_NE(e.GetPath(), nullptr);
        // The lengths must agree before the loop reads both routes at the same k.
        ASSERT_EQ(e.GetPath()->getLength(), before.GetPath()->getLength());
        for (int k = 0; k < e.GetPath()->getLength(); ++k) {
            EXPECT_EQ(e.GetPath()->getX(k), before.GetPath()->getX(k));
            EXPECT_EQ(e.GetPath()->getY(k), before.GetPath()->getY(k));
        }
    }

    // Creeps: on this board, from the same entrances, with their visuals and effects.
    ASSERT_EQ(loaded->GetCreepCount(), original->GetCreepCount());
    ASSERT_EQ(loaded->GetCreepCount(), 5);
    for (int i = 0; i < loaded->GetCreepCount(); ++i) {
        auto creep = std::dynamic_pointer_cast<BaseCreep>(loaded->GetCreepList()[i]);
        auto before = std::dynamic_pointer_cast<BaseCreep>(original->GetCreepList()[i]);
        ASSERT_NE(creep, nullptr);
        EXPECT_EQ(creep->GetParent(), loaded.get());
        // Exact, not approximate: the positions have to pass through the text without loss, or the
        // two games would drift apart when stepped.
        EXPECT_EQ(creep->GetPosition(), before->GetPosition());
        EXPECT_EQ(creep->GetCurrentLife(), before->GetCurrentLife());
        EXPECT_EQ(creep->GetCreepEffectList().size(), before->GetCreepEffectList().size());
        EXPECT_EQ(IndexOf(entrances, creep->GetOriginatingEntrance()),
                  IndexOf(original->GetCreepEntranceList(), before->GetOriginatingEntrance()));
        ASSERT_NE(creep->GetContainer(), nullptr);
        EXPECT_EQ(creep->GetContainer()->GetContainer(), loaded->GetCreepLayer().get());
        ASSERT_NE(creep->GetPath(), nullptr);
        if (creep->GetOriginatingEntrance()) {
            // The same object, not an equal copy: a creep that follows its entrance shares that
            // entrance's path. Only the loner is left out here.
            EXPECT_EQ(creep->GetPath(), creep->GetOriginatingEntrance()->GetPath());
        }
    }

    // Entrances find their routes again, a creep on its entrance's route goes on towards the
    // step it was heading for and the loner takes back its own route, so both play on alike.
    BoardStepResult a;
    BoardStepResult b;
    // 400 steps of 0.05 are 20 seconds of play. Everything is compared after each step and ASSERT
    // stops at the first difference, so the message names the step where the games part.
    for (int step = 0; step < 400; ++step) {
        // Both results are emptied first, so the comparisons below concern this step alone.
        a.Clear();
        b.Clear();
        original->Update(0.05f, a);
        loaded->Update(0.05f, b);
        ASSERT_EQ(a.creepsReachedDestinationList.size(), b.creepsReachedDestinationList.size())
            << "step " << step;
        ASSERT_EQ(a.towersSoldList.size(), b.towersSoldList.size());
        ASSERT_EQ(a.playerPowerBonus, b.playerPowerBonus);
        ASSERT_EQ(loaded->GetCreepCount(), original->GetCreepCount()) << "step " << step;
        for (int i = 0; i < loaded->GetCreepCount(); ++i) {
            ASSERT_EQ(loaded->GetCreepList()[i]->GetPosition(),
                      original->GetCreepList()[i]->GetPosition())
                << "step " << step << " creep " << i;
        }
    }
}

TEST_F(BoardSaveTest, ALoadedBoardStandsInItsOwnLayoutClass) {
    auto original = std::make_shared<OneEntranceBoard>();
    std::shared_ptr<Board> loaded = Load(Save(original));
    ASSERT_NE(std::dynamic_pointer_cast<OneEntranceBoard>(loaded), nullptr);
    // Nothing was built on this board, so the blocked tile can only come from the layout's own
    // walls.
    EXPECT_TRUE(loaded->GetMap().isBlocked(3, 0));
    EXPECT_EQ(loaded->GetCreepEntranceList().size(), 1u);
    EXPECT_EQ(loaded->GetBackgroundSprite()->GetElement()->name, "board_background_1");
}

TEST_F(BoardSaveTest, DamagedBoardDataFallsBackSafely) {
    // One kind of damage: what names it in a failure message, damage alters the stored entries and
    // check looks at the board loaded from them.
    struct Case {
        const char* what;
        std::function<void(SerializedData&)> damage;
        std::function<void(const Board&)> check;
    };
    const Case cases[] = {
        {"a board size other than the layout's",
         [](SerializedData& d) {
             // One value far too large and one negative. The board keeps the layout's 20 by 20,
             // and the tower at (12, 6) still blocks its tile.
             d.PutInt("sg.b.mw", 4000);
             d.PutInt("sg.b.mh", -3);
         },
         [](const Board& b) {
             EXPECT_EQ(b.GetWidth(), 20);
             EXPECT_EQ(b.GetHeight(), 20);
             EXPECT_TRUE(b.GetMap().isBlocked(12, 6));
         }},
        {"a tower standing off the board", [](SerializedData& d) { d.PutInt("sg.b.tL.0.p.x", 19); },
         [](const Board& b) {
             // Column 19 is the last of the 20. The tower stays in the list, but the tile it
             // claims is not blocked.
             EXPECT_EQ(b.GetTowerList().size(), 1u);
             EXPECT_FALSE(b.GetMap().isBlocked(19, 6));
         }},
        {"counts of the wrong length", [](SerializedData& d) { d.PutInt("sg.b.tcL.count", 2); },
         [](const Board& b) { EXPECT_EQ(b.GetTowerCount("ANTIVIRUS"), 1); }},
        {"a CPU tile off the board", [](SerializedData& d) { d.PutInt("sg.b.h.x", 25); },
         [](const Board& b) { EXPECT_EQ(b.GetCreepCount(), 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case builds its own board with one tower and one creep, the numbers the checks
        // expect.
        auto original = std::make_shared<OneEntranceBoard>();
        ASSERT_TRUE(original->AddTower(std::make_shared<BoardTestTower>("ANTIVIRUS", 12, 6)));
        original->ReleaseCreep(std::make_shared<BoardTestCreep>(1));
        const std::string text = Save(original, c.damage);
        // Starts after Save, so the lines checked below come from the load alone: each kind of
        // damage has to be reported, not just survived.
        LogCapture log;
        std::shared_ptr<Board> loaded = Load(text);
        ASSERT_NE(loaded, nullptr);
        EXPECT_FALSE(log.Lines().empty());
        c.check(*loaded);
        // Whatever was damaged, the board can still be stepped.
        BoardStepResult result;
        loaded->Update(0.5f, result);
    }
}

// The tiles of a creep's route.
std::vector<std::pair<int, int>> Route(const BaseCreep& creep) {
    // Copies the tiles, so that routes of different boards can be compared by value. A creep
    // without a path gives an empty list.
    std::vector<std::pair<int, int>> tiles;
    if (!creep.GetPath()) return tiles;
    for (int k = 0; k < creep.GetPath()->getLength(); ++k)
        tiles.emplace_back(creep.GetPath()->getX(k), creep.GetPath()->getY(k));
    return tiles;
}

// The stored entries without those whose key starts with the prefix: a text of a version that
// never wrote them.
SerializedData Without(const SerializedData& data, const std::string& prefix) {
    SerializedData kept;
    // Strings, ints and floats are kept in separate pairs of parallel lists, key i belonging to
    // value i. The generic lambda handles all three, and put names the member function that stores
    // the matching type.
    auto copy = [&](const auto& keys, const auto& values, auto put) {
        for (size_t i = 0; i < keys.size(); ++i) {
            if (!keys[i].starts_with(prefix)) (kept.*put)(keys[i], values[i]);
        }
    };
    copy(data.GetStringKeyList(), data.GetStringValueList(), &SerializedData::PutString);
    copy(data.GetIntKeyList(), data.GetIntValueList(), &SerializedData::PutInt);
    copy(data.GetFloatKeyList(), data.GetFloatValueList(), &SerializedData::PutFloat);
    return kept;
}

TEST_F(BoardSaveTest, ARouteOfACreepsOwnIsKeptAndADamagedOrMissingOneIsFoundAgain) {
    // A creep of no entrance walks its own way from the middle of the board, past a tower.
    auto original = std::make_shared<OneEntranceBoard>();
    ASSERT_TRUE(original->AddTower(std::make_shared<BoardTestTower>("ANTIVIRUS", 14, 4)));
    auto walker = std::make_shared<BoardTestCreep>(1, 2.0f);
    AddLoner(*original, walker, {9, 2});
    BoardStepResult result;
    for (int i = 0; i < 3; ++i)
        original->Update(0.5f, result);
    // These checks give the comparison below its meaning: a route found again starts at step 1, so
    // the stored step has to be beyond 1 for the two outcomes to differ.
    ASSERT_TRUE(walker->HasOwnRoute());
    ASSERT_GT(walker->GetCurrentPathStepIndex(), 1);
    // Refers into the walker's own path, so the original must not be stepped again while the cases
    // use it.
    const PathFinderPath& route = *walker->GetPath();
    // Steps count from 0, so a route of length 12 ends in the entry numbered 11.
    const std::string last = "sg.b.cL.0.r.sL." + std::to_string(route.getLength() - 1);
    // Three steps past the one the creep is heading for, so the blocked tile lies on the part
    // still to be walked.
    const int inTheWay = walker->GetCurrentPathStepIndex() + 3;
    const int nextStep = walker->GetCurrentPathStepIndex() + 1;
    const std::string next = "sg.b.cL.0.r.sL." + std::to_string(nextStep);

    // The flag says whether loading should write a log line: a route that was never stored is
    // replaced silently, a damaged one is reported.
    struct Case {
        const char* what;
        std::function<void(SerializedData&)> damage;
        bool logged;
    };
    // The lambdas capture the keys and the route by reference, so they may run only while those
    // locals exist. A null damage marks the intact case, which the checks below tell apart by it.
    const Case cases[] = {
        {"stored intact", nullptr, false},
        {"from a version that stored no route",
         [](SerializedData& d) { d = Without(d, "sg.b.cL.0.r."); }, false},
        {"ending beside the CPU", [&](SerializedData& d) { d.PutInt(last + ".x", 17); }, true},
        {"with a jump", [&](SerializedData& d) { d.PutInt(next + ".x", route.getX(nextStep) + 3); },
         true},
        {"with the tower stored in its way",
         [&](SerializedData& d) {
             // Moves the saved tower onto a tile of the stored route, which leaves the route
             // itself unchanged but no longer passable.
             d.PutInt("sg.b.tL.0.p.x", route.getX(inTheWay));
             d.PutInt("sg.b.tL.0.p.y", route.getY(inTheWay));
         },
         true},
        {"heading past its end", [](SerializedData& d) { d.PutInt("sg.b.cL.0.cpsi", 99); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        std::shared_ptr<Board> loaded = Load(Save(original, c.damage));
        ASSERT_NE(loaded, nullptr);
        // Exactly one line for a damaged route, so a single fault is not reported twice.
        EXPECT_EQ(log.Lines().size(), c.logged ? 1u : 0u);
        auto creep = std::dynamic_pointer_cast<BaseCreep>(loaded->GetCreepList().front());
        ASSERT_NE(creep->GetPath(), nullptr);
        if (!c.damage) {
            // The very route it walked, heading for the very step.
            EXPECT_EQ(Route(*creep), Route(*walker));
            EXPECT_EQ(creep->GetCurrentPathStepIndex(), walker->GetCurrentPathStepIndex());
        } else {
            // A route found again from its tile, as before routes were stored.
            EXPECT_EQ(creep->GetCurrentPathStepIndex(), 1);
        }
        // Whatever was stored, the creep reaches the CPU.
        BoardStepResult steps;
        // Gives the creep at most 40 steps of 0.5, which is 20 seconds, and stops at the first
        // arrival.
        for (int i = 0; i < 40 && steps.creepsReachedDestinationList.empty(); ++i)
            loaded->Update(0.5f, steps);
        EXPECT_EQ(steps.creepsReachedDestinationList.size(), 1u);
    }
}

TEST_F(BoardSaveTest, ACreepSavedOnTheCpusTileStillArrives) {
    // The last half tile before the CPU: the creep stands on the CPU's tile but walks on.
    auto original = std::make_shared<OneEntranceBoard>();
    original->ReleaseCreep(std::make_shared<BoardTestCreep>(1, 4.0f));
    BoardStepResult result;
    const Point& home = *original->GetHomePosition();
    // Uses the board's own rounding, so the creep counts as on the CPU's tile while its exact
    // position is still short of the centre. It reads the first creep, so the creep must not have
    // arrived and left the list yet.
    auto onHome = [&] {
        const FVector2 p = original->GetCreepList().front()->GetPosition();
        return Board::RoundToTile(p.x) == home.x && Board::RoundToTile(p.y) == home.y;
    };
    // Steps of 0.02 stop the loop soon after the creep enters the tile, before it arrives. The
    // limit of 1000 ends the loop if it never gets there, and the ASSERT below then fails.
    for (int i = 0; i < 1000 && !onHome(); ++i)
        original->Update(0.02f, result);
    ASSERT_TRUE(onHome());
    ASSERT_FALSE(original->GetCreepList().front()->IsAtDestination());

    const std::string text = Save(original);
    // Heading for a step far away: a damaged text, or one of a creep that kept no route.
    const std::string elsewhere =
        Save(original, [](SerializedData& d) { d.PutInt("sg.b.cL.0.cpsi", 2); });

    // It goes on along its entrance's route, as the original does.
    std::shared_ptr<Board> loaded = Load(text);
    ASSERT_NE(loaded, nullptr);
    auto creep = std::dynamic_pointer_cast<BaseCreep>(loaded->GetCreepList().front());
    ASSERT_NE(creep->GetPath(), nullptr);
    EXPECT_FALSE(creep->HasOwnRoute());
    BoardStepResult a;
    BoardStepResult b;
    // Ends when the original's creep arrives. The comparison in each round also catches a loaded
    // creep that arrives a step too early or too late.
    for (int i = 0; i < 50 && a.creepsReachedDestinationList.empty(); ++i) {
        original->Update(0.02f, a);
        loaded->Update(0.02f, b);
        EXPECT_EQ(b.creepsReachedDestinationList.size(), a.creepsReachedDestinationList.size());
    }
    EXPECT_EQ(a.creepsReachedDestinationList.size(), 1u);
    // Arriving takes the creep off the board.
    EXPECT_EQ(loaded->GetCreepCount(), 0);

    // It walks straight onto the CPU.
    loaded = Load(elsewhere);
    ASSERT_NE(loaded, nullptr);
    // Needed because b still holds the arrival from the first run; without it the loop below would
    // end before its first step.
    b.Clear();
    // Allows 50 steps of 0.02, one second in all, so a creep sent off towards the stored step
    // would have little time to come back.
    for (int i = 0; i < 50 && b.creepsReachedDestinationList.empty(); ++i)
        loaded->Update(0.02f, b);
    EXPECT_EQ(b.creepsReachedDestinationList.size(), 1u);
}

TEST_F(BoardSaveTest, AStoredItemOfTheWrongKindFailsTheLoad) {
    auto original = std::make_shared<OneEntranceBoard>();
    original->ReleaseCreep(std::make_shared<BoardTestCreep>(1));
    // The entrance list's first item claims to be a creep.
    const std::string text = Save(original, [](SerializedData& d) {
        // BoardTestCreep is a class the loader knows, as the other tests load creeps with it. What
        // is wrong is its place: the list holds entrances.
        d.PutString("sg.b.ceL.0.__type", "BoardTestCreep");
        d.PutInt("sg.b.ceL.0.__uid", 999);
    });
    LogCapture log;
    // The whole load fails, so the caller gets null and not a board that lacks an entrance.
    EXPECT_EQ(Load(text), nullptr);
}

}  // namespace
}  // namespace tavix
