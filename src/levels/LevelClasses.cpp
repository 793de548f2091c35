/*
 * Ties the waves, sequences, trackers and levels to text names in the class table it is given. The
 * names are literals, so renaming a C++ class leaves its registered name as it was.
 */
#include "levels/LevelClasses.h"

#include "levels/CreepWave.h"
#include "levels/CreepWaveSequences.h"
#include "levels/InfiniteLevelProgressTracker.h"
#include "levels/LevelKinds.h"
#include "persistence/ClassTable.h"

namespace tavix {

void RegisterLevelClasses(ClassTable& table) {
    table.Register<CreepWave>("CreepWave");
    table.Register<DefaultCreepWaveSequence>("DefaultCreepWaveSequence");
    table.Register<DripFeedWaveSequence>("DripFeedWaveSequence");
    table.Register<TrappedCreepWaveSequence>("TrappedCreepWaveSequence");
    table.Register<TrojanSwarmCreepWaveSequence>("TrojanSwarmCreepWaveSequence");
    table.Register<LastStandCreepWaveSequence>("LastStandCreepWaveSequence");
    // Both trackers need an entry: a level hands out its tracker by the base type, and an endless
    // one brought back as the base class would be held to a wave count.
    table.Register<LevelProgressTracker>("LevelProgressTracker");
    table.Register<InfiniteLevelProgressTracker>("InfiniteLevelProgressTracker");
    table.Register<EasyLevel>("EasyLevel");
    table.Register<NormalLevel>("NormalLevel");
    table.Register<HardLevel>("HardLevel");
    table.Register<TrojanSwarmLevel>("TrojanSwarmLevel");
    table.Register<TrappedLevel>("TrappedLevel");
    table.Register<ForkedPathLevel>("ForkedPathLevel");
    table.Register<BlackIceLevel>("BlackIceLevel");
    table.Register<LastStandLevel>("LastStandLevel");
    table.Register<DripFeedLevel>("DripFeedLevel");
}

}  // namespace tavix
