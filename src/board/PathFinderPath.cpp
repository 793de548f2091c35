/*
 * Grows a route at either end and saves or loads its steps as one list.
 */
#include "board/PathFinderPath.h"

#include <algorithm>

#include "persistence/Serializer.h"

namespace tavix {

void PathFinderPath::prependStep(int x, int y) {
    // Inserting at the front shifts the steps already held, so the cost grows with the route.
    _steps.insert(_steps.begin(), std::make_shared<Step>(x, y));
}

void PathFinderPath::appendStep(int x, int y) {
    _steps.push_back(std::make_shared<Step>(x, y));
}

void PathFinderPath::Save(Serializer& serializer, const std::string& keyPrefix) {
    serializer.SaveList(keyPrefix, "sL", _steps);
}

void PathFinderPath::Load(Serializer& serializer, const std::string& keyPrefix) {
    serializer.LoadList(keyPrefix, "sL", _steps);
    if (std::any_of(_steps.begin(), _steps.end(), [](const auto& step) { return !step; })) {
        serializer.Fail("the route " + keyPrefix + " has a missing step");
        // getStep dereferences its entry unchecked, so the whole list is dropped, leaving length
        // 0.
        _steps.clear();
    }
}

}  // namespace tavix
