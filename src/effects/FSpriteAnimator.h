#pragma once
// Plays one animation on one sprite: its owner advances it with the elapsed seconds and the
// animator sets the sprite's atlas element to the frame of the current time.
#include <memory>
#include <string>

#include "effects/FSpriteAnimation.h"
#include "platform/scene/FSprite.h"

namespace tavix {

class FSpriteAnimator {
  public:
    static constexpr int LOOP_FOREVER = -1;

    explicit FSpriteAnimator(std::shared_ptr<const FSpriteAnimation> animation,
                             int maxLoops = LOOP_FOREVER);
    virtual ~FSpriteAnimator() = default;
    FSpriteAnimator(const FSpriteAnimator&) = delete;
    FSpriteAnimator& operator=(const FSpriteAnimator&) = delete;

    virtual void Update(float seconds);

    const std::string& GetCurrentFrame() const;
    // A bounded animator is finished once it has played maxLoops passes.
    bool IsFinished() const { return _maxLoops != LOOP_FOREVER && _currentLoopCount >= _maxLoops; }

    void Rewind();
    void SkipToEnd();
    void SkipToFrame(int index);
    // Sets the time as given (not wrapped into the animation's length).
    void SkipToTime(float seconds);

    const FSpriteAnimation& GetAnimation() const { return *_animation; }
    const std::shared_ptr<const FSpriteAnimation>& GetAnimationPtr() const { return _animation; }

    float GetCurrentTime() const { return _currentTime; }
    void SetCurrentTime(float seconds) { SkipToTime(seconds); }
    int GetCurrentFrameIndex() const { return _currentFrameIndex; }
    void SetCurrentFrameIndex(int index) { SkipToFrame(index); }
    int GetMaxLoops() const { return _maxLoops; }
    // Also starts the count of passes afresh.
    void SetMaxLoops(int maxLoops) {
        _maxLoops = maxLoops;
        _currentLoopCount = 0;
    }
    int GetCurrentLoopCount() const { return _currentLoopCount; }
    void SetCurrentLoopCount(int count) { _currentLoopCount = count; }
    const std::shared_ptr<FSprite>& GetTarget() const { return _target; }
    void SetTarget(std::shared_ptr<FSprite> target) { _target = std::move(target); }
    float GetSpeedFactor() const { return _speedFactor; }
    void SetSpeedFactor(float factor) { _speedFactor = factor; }

  protected:
    // Sets the target's element to the current frame (even when the frame did not change).
    void ShowFrame();

  private:
    std::shared_ptr<const FSpriteAnimation> _animation;
    float _currentTime = 0;
    int _currentFrameIndex = 0;
    int _maxLoops = LOOP_FOREVER;
    int _currentLoopCount = 0;
    std::shared_ptr<FSprite> _target;
    float _speedFactor = 1;
};

}  // namespace tavix
