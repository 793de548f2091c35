/*
 * Turns elapsed seconds into a time within the current pass, a count of completed passes and a
 * frame index, then pushes that frame to the target sprite. Updates stop having any effect once a
 * bounded animator has used up its passes. The skip and rewind methods set the same state directly
 * and refresh the sprite at once, without waiting for an update.
 */
#include "effects/FSpriteAnimator.h"

#include <cmath>
#include <limits>

#include "platform/util/Log.h"

namespace tavix {

namespace {
// One shared empty animation stands in for a null one, so the other methods can dereference the
// pointer without checking it.
const std::shared_ptr<const FSpriteAnimation>& EmptyAnimation() {
    static const std::shared_ptr<const FSpriteAnimation> empty =
        std::make_shared<FSpriteAnimation>();
    return empty;
}
}  // namespace

FSpriteAnimator::FSpriteAnimator(std::shared_ptr<const FSpriteAnimation> animation, int maxLoops)
    : _animation(std::move(animation)), _maxLoops(maxLoops) {
    if (!_animation) {
        Log::Write("FSpriteAnimator: no animation given; playing an empty one");
        _animation = EmptyAnimation();
    }
}

const std::string& FSpriteAnimator::GetCurrentFrame() const {
    return _animation->GetFrame(_currentFrameIndex);
}

void FSpriteAnimator::Update(float seconds) {
    if (IsFinished()) return;
    int count = _animation->GetFrameCount();
    if (count == 0) return;
    float total = _animation->GetTotalDuration();
    // The negated test also catches a NaN total, which would fail a plain comparison with zero.
    if (!(total > 0)) {
        // Nothing to play through: rest on the last frame, and a bounded animator is done.
        if (_maxLoops != LOOP_FOREVER) _currentLoopCount = _maxLoops;
        _currentFrameIndex = count - 1;
        ShowFrame();
        return;
    }
    _currentTime += _speedFactor * seconds;
    if (_currentTime >= total) {
        // Whole passes one at a time as long as there are few, so that the remainder is the
        // plain running difference; a huge step is folded by division instead of hanging.
        int steps = 0;
        // With a total of 0.5 and a time of 1.25, two passes are counted and 0.25 remains.
        while (_currentTime >= total && steps < 64) {
            _currentTime -= total;
            // Stops at the largest int, because signed overflow is undefined.
            if (_currentLoopCount < std::numeric_limits<int>::max()) ++_currentLoopCount;
            ++steps;
        }
        if (_currentTime >= total) {
            // For a total of 1 and a time of 1000, the loop above takes off 64 passes and this
            // adds the other 936.
            double passes = std::floor(static_cast<double>(_currentTime) / total);
            double loops = static_cast<double>(_currentLoopCount) + passes;
            _currentLoopCount = loops >= std::numeric_limits<int>::max()
                                    ? std::numeric_limits<int>::max()
                                    : static_cast<int>(loops);
            _currentTime = static_cast<float>(std::fmod(static_cast<double>(_currentTime), total));
            // An infinite time makes fmod return NaN, which fails both comparisons and restarts
            // the pass at 0.
            if (!(_currentTime >= 0 && _currentTime < total)) _currentTime = 0;
        }
    }
    // The time has already wrapped when the final pass ends, so looking it up would flash an early
    // frame; a finished animator holds the last one.
    _currentFrameIndex = IsFinished() ? count - 1 : _animation->GetFrameIndexAtTime(_currentTime);
    ShowFrame();
}

void FSpriteAnimator::Rewind() {
    _currentTime = 0;
    _currentFrameIndex = 0;
    _currentLoopCount = 0;
    ShowFrame();
}

void FSpriteAnimator::SkipToEnd() {
    _currentTime = _animation->GetTotalDuration();
    _currentFrameIndex = _animation->GetFrameCount() - 1;
    _currentLoopCount = _maxLoops;
    ShowFrame();
}

void FSpriteAnimator::SkipToFrame(int index) {
    if (index < 0 || index >= _animation->GetFrameCount()) {
        Log::Write("FSpriteAnimator: cannot skip to frame " + std::to_string(index) + " of " +
                   std::to_string(_animation->GetFrameCount()));
        return;
    }
    float time = 0;
    for (int i = 0; i < index; ++i)
        time += _animation->GetFrameDuration(i);
    // This is the boundary where the frame begins, which a lookup by time assigns to the earlier
    // frame, so the index is set directly. The pass count stays as it was.
    _currentTime = time;
    _currentFrameIndex = index;
    ShowFrame();
}

void FSpriteAnimator::SkipToTime(float seconds) {
    _currentTime = seconds;
    _currentFrameIndex = _animation->GetFrameIndexAtTime(seconds);
    ShowFrame();
}

void FSpriteAnimator::ShowFrame() {
    if (!_target) return;
    // An empty animation leaves the index at 0 or -1; returning here avoids a log line and keeps
    // the sprite's element.
    if (_currentFrameIndex < 0 || _currentFrameIndex >= _animation->GetFrameCount()) return;
    _target->SetElementByName(_animation->GetFrame(_currentFrameIndex));
}

}  // namespace tavix
