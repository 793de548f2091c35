// Stored saved games, however damaged or crafted, are loaded as the main menu loads them, into
// the real play screen of the whole game, or refused; a game that loads is played on for a few
// hundred frames (through its end, when it comes), saved again, and left for the level select.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "app/TavixBehaviour.h"
#include "creeps/CreepTestElements.h"
#include "persistence/Preferences.h"
#include "platform/util/Log.h"
#include "support/BoardTestKit.h"
#include "support/GameHarness.h"
#include "support/LevelTestKit.h"

namespace {

// The whole game headless on small synthetic pictures, started once.
struct World {
    std::unique_ptr<tavix::test::GameHarness> game;
    World() {
        using namespace tavix::test;
        GameHarnessOptions options;
        options.assets = GameHarnessOptions::Assets::Synthetic;
        // The longest frame the game ever steps: half a minute of play in 300 frames, enough
        // for the waves on the board to be fought and some creeps to arrive.
        options.frameSeconds = 0.1f;
        options.syntheticElements = BoardTestElements();
        for (const TestElement& element : CreepTestElements())
            options.syntheticElements.push_back(element);
        game = std::make_unique<GameHarness>(options);
        if (!game->Start()) __builtin_trap();
        // The harness keeps every log line; a long run would pile them up.
        tavix::Log::SetSink([](const std::string&) {});
        game->RunFrames(2);
    }
};

// With TAVIX_FUZZ_WRITE_SEED=FILE set, a real game's saved text is written there: the seed of
// the corpus, made by the same code that reads it.
void WriteSeed(const char* file) {
    using namespace tavix;
    test::LoadLevelTestAtlas();
    test::HeadlessGame game("NORMAL");
    std::vector<test::TowerPlacement> plan = {{"ANTIVIRUS", 6, 4},  {"HEURISTICS", 10, 8},
                                              {"FIREWALL", 12, 12}, {"E.M.P.", 8, 14},
                                              {"ADAPTIVE", 14, 6},  {"RECHARGER", 4, 10}};
    for (int frame = 0; frame < 60 * 150; ++frame) {
        if (frame % 60 == 0) game.BuyFromPlan(plan);
        game.Step(1 / 60.0f);
    }
    std::ofstream(file) << test::SavedText(game.GetLevel(), game.GetPlayer());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tavix;
    static bool seeded = [] {
        if (const char* file = std::getenv("TAVIX_FUZZ_WRITE_SEED")) WriteSeed(file);
        return true;
    }();
    (void)seeded;
    static World world;
    test::GameHarness& game = *world.game;
    TavixBehaviour& behaviour = game.Behaviour();

    const int slot = Preferences::PLAYER_SAVE_SLOT;
    game.GetSettings().SetString(std::string(Preferences::SAVE_GAME_KEY_PREFIX) + "0",
                                 std::string(reinterpret_cast<const char*>(data), size));
    Preferences::SetSaveGamePresent(true, slot);
    // As the main menu's LOAD SAVED GAME does it.
    if (behaviour.RestoreSaveGame(slot)) {
        if (!behaviour.currentLevel || !behaviour.playerGameData) __builtin_trap();
        for (int frame = 0; frame < 300; ++frame) {
            game.Frame();
            // A dialog (the new-highscore entry after the end) would hold the game still.
            if (behaviour.IsDialogOpen()) behaviour.ShowDialog(DialogId::NONE);
        }
        behaviour.SaveCurrentGame(slot);
    }
    behaviour.ShowDialog(DialogId::NONE);
    behaviour.ShowScreen(ScreenId::LEVEL_SELECT);
    game.RunFrames(1);
    game.GetSettings().DeleteAll();
    return 0;
}
