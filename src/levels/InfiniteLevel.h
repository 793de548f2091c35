#pragma once
// The base of a level without end: an endless tracker, no par time, never finished.
#include "levels/BaseLevel.h"

namespace tavix {

class InfiniteLevel : public BaseLevel {
  public:
    static constexpr const char* PAR_TIME = "INFINITY";

    float GetParTime() const override { return NO_PAR_TIME; }
    std::string GetParTimeString() const override { return PAR_TIME; }
    bool IsFinished() override { return false; }
    bool IsInfinite() const override { return true; }

  protected:
    std::shared_ptr<LevelProgressTracker> MakeLevelProgressTracker() override;
};

}  // namespace tavix
