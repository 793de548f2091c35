// Stored saved games, however damaged or crafted, are read through the preferences or refused;
// a game that reads is played on for a few hundred frames and saved again.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "persistence/Preferences.h"
#include "persistence/SaveGame.h"
#include "platform/Platform.h"
#include "platform/util/Log.h"
#include "support/LevelTestKit.h"

namespace {

struct World {
    std::unique_ptr<tavix::Platform> platform;
    World() {
        tavix::Log::SetSink([](const std::string&) {});
        tavix::test::LoadLevelTestAtlas();
        platform = std::make_unique<tavix::Platform>();
        tavix::Preferences::Bind(&platform->GetSettings(), &platform->GetAudio());
        tavix::Preferences::Init();
    }
};

// With TAVIX_FUZZ_WRITE_SEED=FILE set, a real game's saved text is written there: the seed of
// the corpus, made by the same code that reads it.
void WriteSeed(const char* file) {
    using namespace tavix;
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
    static World world;
    static bool seeded = [] {
        if (const char* file = std::getenv("TAVIX_FUZZ_WRITE_SEED")) WriteSeed(file);
        return true;
    }();
    (void)seeded;
    Settings& settings = world.platform->GetSettings();
    settings.SetString(std::string(Preferences::SAVE_GAME_KEY_PREFIX) + "0",
                       std::string(reinterpret_cast<const char*>(data), size));
    settings.SetInt(std::string(Preferences::SAVE_GAME_PRESENT_KEY_PREFIX) + "0", 1);
    std::shared_ptr<SaveGame> saveGame = Preferences::GetSaveGame(0);
    if (!saveGame) return 0;
    if (!saveGame->level || !saveGame->playerGameData) __builtin_trap();
    test::HeadlessGame game(saveGame->level, saveGame->playerGameData);
    for (int frame = 0; frame < 300; ++frame)
        game.Step(1 / 60.0f);
    Preferences::SetSaveGame(*saveGame, 1);
    FReleasePool::Drain();
    return 0;
}
