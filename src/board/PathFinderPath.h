#pragma once
// A saveable route: its tiles from the start (index 0) to the target (last), shared by an
// entrance and the creeps that follow it.
#include <cstddef>
#include <memory>
#include <vector>

#include "board/Step.h"
#include "persistence/Serializable.h"

namespace tavix {

class PathFinderPath : public Serializable {
  public:
    int getLength() const { return static_cast<int>(_steps.size()); }
    // The index must lie within the path.
    const Step& getStep(int index) const { return *_steps[static_cast<size_t>(index)]; }
    int getX(int index) const { return getStep(index).x; }
    int getY(int index) const { return getStep(index).y; }
    void prependStep(int x, int y);
    void appendStep(int x, int y);
    void reserve(size_t steps) { _steps.reserve(steps); }

    void SetSerialUID(int32_t serialUID) override { _serialUID = serialUID; }
    int32_t GetSerialUID() const override { return _serialUID; }
    // The steps as a list of items under "sL".
    void Save(Serializer& serializer, const std::string& keyPrefix) override;
    // A stored list with a missing step fails the load: a route cannot have holes.
    void Load(Serializer& serializer, const std::string& keyPrefix) override;

  private:
    std::vector<std::shared_ptr<Step>> _steps;
    int32_t _serialUID = 0;
};

}  // namespace tavix
