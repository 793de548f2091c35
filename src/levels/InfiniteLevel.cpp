/*
 * Gives a level without end the tracker that never runs out of waves.
 */
#include "levels/InfiniteLevel.h"

#include "levels/InfiniteLevelProgressTracker.h"

namespace tavix {

std::shared_ptr<LevelProgressTracker> InfiniteLevel::MakeLevelProgressTracker() {
    return std::make_shared<InfiniteLevelProgressTracker>(this);
}

}  // namespace tavix
