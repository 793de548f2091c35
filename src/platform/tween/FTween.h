#pragma once
// Tweens of float properties: a node's x, y, scale, scaleX, scaleY, alpha or rotation, or
// any getter/setter pair; with duration, delay, ease, ping-pong legs, an id and a completion
// call. Chains run tweens and pauses one after another. The tween manager advances them all
// in the frame loop.
#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/Ease.h"

namespace tavix {

class FNode;

class FTweenConfig {
  public:
    FTweenConfig& X(float end) { return Node(Prop::X, end); }
    FTweenConfig& Y(float end) { return Node(Prop::Y, end); }
    FTweenConfig& Scale(float end) { return Node(Prop::Scale, end); }
    FTweenConfig& ScaleX(float end) { return Node(Prop::ScaleX, end); }
    FTweenConfig& ScaleY(float end) { return Node(Prop::ScaleY, end); }
    FTweenConfig& Alpha(float end) { return Node(Prop::Alpha, end); }
    FTweenConfig& Rotation(float end) { return Node(Prop::Rotation, end); }
    // Any float property; its start is read when the tween starts moving.
    FTweenConfig& Float(std::function<float()> get, std::function<void(float)> set, float end);

    FTweenConfig& Ease(FEase ease) {
        _ease = ease;
        return *this;
    }
    FTweenConfig& Delay(float seconds) {
        _delay = seconds;
        return *this;
    }
    // Legs of duration each, alternating there and back; -1 runs for ever.
    FTweenConfig& PingPong(int legs = -1) {
        _legs = legs;
        _pingPong = true;
        return *this;
    }
    FTweenConfig& Id(int id) {
        _id = id;
        return *this;
    }
    FTweenConfig& OnComplete(std::function<void()> fn) {
        _onComplete = std::move(fn);
        return *this;
    }
    // Custom properties often point into an object; once it is gone the tween stops quietly.
    FTweenConfig& Guard(std::weak_ptr<const void> owner) {
        _guard = std::move(owner);
        _hasGuard = true;
        return *this;
    }

  private:
    friend class FTween;
    enum class Prop { X, Y, Scale, ScaleX, ScaleY, Alpha, Rotation, Custom };
    struct Property {
        Prop prop;
        float end;
        std::function<float()> get;
        std::function<void(float)> set;
    };
    FTweenConfig& Node(Prop p, float end) {
        _properties.push_back({p, end, nullptr, nullptr});
        return *this;
    }
    std::vector<Property> _properties;
    FEase _ease = FEase::Linear;
    float _delay = 0;
    int _legs = 1;
    bool _pingPong = false;
    int _id = 0;
    std::function<void()> _onComplete;
    std::weak_ptr<const void> _guard;
    bool _hasGuard = false;
};

// Anything the tween manager advances.
class FTweenable {
  public:
    virtual ~FTweenable() = default;
    // Advances by seconds; returns the seconds left over once finished, or a negative number
    // while still running.
    virtual float Advance(float seconds) = 0;
    // Stops where it stands, without the completion call.
    void Stop() { _stopped = true; }
    bool IsStopped() const { return _stopped; }
    bool IsComplete() const { return _complete; }
    int GetId() const { return _id; }
    void SetId(int id) { _id = id; }
    virtual bool Targets(const FNode* node) const {
        (void)node;
        return false;
    }

  protected:
    bool _stopped = false;
    bool _complete = false;
    int _id = 0;
};

class FTween : public FTweenable {
  public:
    // A tween of a node's properties (and any custom ones); it ends quietly if the node goes.
    FTween(std::shared_ptr<FNode> node, float duration, const FTweenConfig& config);
    // A tween of custom properties only.
    FTween(float duration, const FTweenConfig& config);

    float Advance(float seconds) override;
    bool Targets(const FNode* node) const override;
    float Duration() const { return _duration; }

  private:
    void Begin();
    void Apply(float progress);

    struct Bound {
        std::function<float()> get;
        std::function<void(float)> set;
        float start = 0;
        float end = 0;
    };
    std::weak_ptr<FNode> _node;
    bool _hasNode = false;
    float _duration;
    FTweenConfig _config;
    std::vector<Bound> _bound;
    bool _begun = false;
    float _delayLeft;
    float _legTime = 0;
    int _legsDone = 0;
};

// Tweens and pauses run in sequence.
class FTweenChain : public FTweenable {
  public:
    FTweenChain& Append(std::shared_ptr<FTween> tween);
    FTweenChain& AppendPause(float seconds);
    FTweenChain& OnComplete(std::function<void()> fn) {
        _onComplete = std::move(fn);
        return *this;
    }
    float Advance(float seconds) override;
    bool Targets(const FNode* node) const override;

  private:
    struct Item {
        std::shared_ptr<FTween> tween;
        float pause = 0;
    };
    std::vector<Item> _items;
    size_t _current = 0;
    float _pauseElapsed = 0;
    std::function<void()> _onComplete;
};

class FTweenManager {
  public:
    std::shared_ptr<FTween> To(std::shared_ptr<FNode> node, float duration,
                               const FTweenConfig& config);
    std::shared_ptr<FTween> To(float duration, const FTweenConfig& config);
    // Starts running a tween or chain built elsewhere.
    void Add(std::shared_ptr<FTweenable> tween);
    void Remove(const FTweenable* tween);
    void RemoveWithId(int id);
    void RemoveTweensOf(const FNode* node);
    void RemoveAll();
    bool IsRunning(const FTweenable* tween) const;
    size_t Count() const { return _tweens.size(); }

    void Update(float seconds);

  private:
    std::vector<std::shared_ptr<FTweenable>> _tweens;
};

}  // namespace tavix
