/*
 * Stores frame names and durations in parallel vectors that grow together, so one index serves
 * both. Lookup by time turns a time into an index, then goes through the range-checked frame
 * access.
 */
#include "effects/FSpriteAnimation.h"

#include "platform/util/Log.h"

namespace tavix {

namespace {
// Frame names are returned by reference, so the fallback needs a string that outlives the call.
const std::string& EmptyName() {
    static const std::string empty;
    return empty;
}
}  // namespace

void FSpriteAnimation::AddFrame(const std::string& elementName, float durationSeconds) {
    _frames.push_back(elementName);
    _durations.push_back(durationSeconds);
    _totalDuration += durationSeconds;
}

const std::string& FSpriteAnimation::GetFrame(int index) const {
    if (index < 0 || index >= GetFrameCount()) {
        Log::Write("FSpriteAnimation: frame index " + std::to_string(index) + " out of range (" +
                   std::to_string(GetFrameCount()) + " frames)");
        return EmptyName();
    }
    return _frames[static_cast<size_t>(index)];
}

float FSpriteAnimation::GetFrameDuration(int index) const {
    if (index < 0 || index >= GetFrameCount()) {
        Log::Write("FSpriteAnimation: frame index " + std::to_string(index) + " out of range (" +
                   std::to_string(GetFrameCount()) + " frames)");
        return 0;
    }
    return _durations[static_cast<size_t>(index)];
}

int FSpriteAnimation::GetFrameIndexAtTime(float currentTime) const {
    int count = GetFrameCount();
    float sum = 0;
    // The last frame is left out of the sum because it takes all remaining time. With durations 1,
    // 2 and 3, time 3 gives frame 1 and time 10 gives frame 2. With no frames the loop is skipped
    // and the result is -1.
    for (int i = 0; i < count - 1; ++i) {
        sum += _durations[static_cast<size_t>(i)];
        if (currentTime <= sum) return i;
    }
    return count - 1;
}

const std::string& FSpriteAnimation::GetFrameAtTime(float currentTime) const {
    return GetFrame(GetFrameIndexAtTime(currentTime));
}

}  // namespace tavix
