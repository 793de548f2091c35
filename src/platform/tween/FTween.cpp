/*
 * Moves float properties from their value at the start to a set end over time, singly or in
 * chains, driven by FTweenManager::Update. Each frame the manager calls Advance, which waits out
 * the delay, binds getters and setters once in Begin, then writes eased values through Apply.
 * Advance returns the leftover seconds when finished and a negative number while running, which
 * lets a chain pass the rest of a frame to its next item. Nodes are held weakly, so a tween does
 * not keep its node alive.
 */
#include "platform/tween/FTween.h"

#include <algorithm>

#include "platform/scene/FNode.h"

namespace tavix {

FTweenConfig& FTweenConfig::Float(std::function<float()> get, std::function<void(float)> set,
                                  float end) {
    _properties.push_back({Prop::Custom, end, std::move(get), std::move(set)});
    return *this;
}

// _hasNode is needed because a weak pointer that never had a node looks expired, just like one
// whose node has died; only the second may stop the tween.
FTween::FTween(std::shared_ptr<FNode> node, float duration, const FTweenConfig& config)
    : _node(node),
      _hasNode(node != nullptr),
      _duration(duration),
      _config(config),
      _delayLeft(config._delay) {
    _id = config._id;
}

FTween::FTween(float duration, const FTweenConfig& config) : FTween(nullptr, duration, config) {}

bool FTween::Targets(const FNode* node) const {
    auto n = _node.lock();
    return n && n.get() == node;
}

// Runs once, after the delay, so the starts are the values the properties have when movement
// begins, not when the tween was made. The node functions capture a bare pointer, which is why
// Advance checks that the node still lives before it gets here or to Apply.
void FTween::Begin() {
    _begun = true;
    auto node = _node.lock();
    for (const auto& p : _config._properties) {
        Bound b;
        b.end = p.end;
        if (p.prop == FTweenConfig::Prop::Custom) {
            b.get = p.get;
            b.set = p.set;
        } else {
            if (!node) continue;
            FNode* n = node.get();
            switch (p.prop) {
                case FTweenConfig::Prop::X:
                    b.get = [n] { return n->GetX(); };
                    b.set = [n](float v) { n->SetX(v); };
                    break;
                case FTweenConfig::Prop::Y:
                    b.get = [n] { return n->GetY(); };
                    b.set = [n](float v) { n->SetY(v); };
                    break;
                case FTweenConfig::Prop::Scale:
                    b.get = [n] { return n->GetScale(); };
                    b.set = [n](float v) { n->SetScale(v); };
                    break;
                case FTweenConfig::Prop::ScaleX:
                    b.get = [n] { return n->GetScaleX(); };
                    b.set = [n](float v) { n->SetScaleX(v); };
                    break;
                case FTweenConfig::Prop::ScaleY:
                    b.get = [n] { return n->GetScaleY(); };
                    b.set = [n](float v) { n->SetScaleY(v); };
                    break;
                case FTweenConfig::Prop::Alpha:
                    b.get = [n] { return n->GetAlpha(); };
                    b.set = [n](float v) { n->SetAlpha(v); };
                    break;
                case FTweenConfig::Prop::Rotation:
                    b.get = [n] { return n->GetRotation(); };
                    b.set = [n](float v) { n->SetRotation(v); };
                    break;
                case FTweenConfig::Prop::Custom:
                    break;
            }
        }
        b.start = b.get ? b.get() : 0;
        _bound.push_back(std::move(b));
    }
}

// Scales the distance by the eased progress: from 100 to 200 with QuadIn, progress 0.5 eases to
// 0.25 and sets 125.
void FTween::Apply(float progress) {
    float eased = ApplyEase(_config._ease, progress);
    for (auto& b : _bound) {
        if (b.set) b.set(b.start + (b.end - b.start) * eased);
    }
}

float FTween::Advance(float seconds) {
    if (_stopped) return seconds;
    if (_complete) return seconds;
    // The node this tween moves is gone: nothing left to animate, and nobody to tell.
    if ((_hasNode && _node.expired()) || (_config._hasGuard && _config._guard.expired())) {
        _stopped = true;
        return seconds;
    }
    if (_delayLeft > 0) {
        _delayLeft -= seconds;
        if (_delayLeft > 0) return -1;
        // The part of the step beyond the delay counts as movement: a delay of 0.5 and a step of
        // 0.6 leave 0.1 seconds.
        seconds = -_delayLeft;
        _delayLeft = 0;
    }
    if (!_begun) Begin();
    int legs = _config._pingPong ? _config._legs : 1;
    _legTime += seconds;
    while (true) {
        // Odd legs run from end to start by mirroring progress before easing, so the way back
        // retraces the same curve.
        bool backwards = _config._pingPong && (_legsDone % 2 == 1);
        if (_duration <= 0 || _legTime >= _duration) {
            Apply(backwards ? 0.0f : 1.0f);
            // Time beyond the leg carries over: a duration of 0.3 with 0.5 seconds on the clock
            // leaves 0.2 for the next leg or the caller.
            _legTime = _duration <= 0 ? 0 : _legTime - _duration;
            ++_legsDone;
            if (legs >= 0 && _legsDone >= legs) {
                // Set before the call, so the handler already sees this tween as complete.
                _complete = true;
                if (_config._onComplete) _config._onComplete();
                return _legTime;
            }
            // A forever ping-pong of zero duration would never leave this loop.
            if (_duration <= 0) return -1;
            continue;
        }
        float p = _legTime / _duration;
        Apply(backwards ? 1 - p : p);
        return -1;
    }
}

FTweenChain& FTweenChain::Append(std::shared_ptr<FTween> tween) {
    _items.push_back({std::move(tween), 0});
    return *this;
}

FTweenChain& FTweenChain::AppendPause(float seconds) {
    _items.push_back({nullptr, seconds});
    return *this;
}

// One matching tween is enough, so RemoveTweensOf drops the whole chain, pauses and other nodes'
// tweens included.
bool FTweenChain::Targets(const FNode* node) const {
    return std::any_of(_items.begin(), _items.end(),
                       [&](const Item& i) { return i.tween && i.tween->Targets(node); });
}

float FTweenChain::Advance(float seconds) {
    if (_stopped || _complete) return seconds;
    while (_current < _items.size()) {
        Item& item = _items[_current];
        float left;
        if (item.tween) {
            left = item.tween->Advance(seconds);
            // A tween whose node or guard has gone ends the whole chain: later items and the
            // chain's completion call do not run.
            if (item.tween->IsStopped()) {
                _stopped = true;
                return seconds;
            }
        } else {
            _pauseElapsed += seconds;
            left = _pauseElapsed >= item.pause ? _pauseElapsed - item.pause : -1;
        }
        // Zero left over still means finished, so the next item starts in the same frame.
        if (left < 0) return -1;
        seconds = left;
        _pauseElapsed = 0;
        ++_current;
    }
    _complete = true;
    if (_onComplete) _onComplete();
    return seconds;
}

std::shared_ptr<FTween> FTweenManager::To(std::shared_ptr<FNode> node, float duration,
                                          const FTweenConfig& config) {
    auto tween = std::make_shared<FTween>(std::move(node), duration, config);
    Add(tween);
    return tween;
}

std::shared_ptr<FTween> FTweenManager::To(float duration, const FTweenConfig& config) {
    auto tween = std::make_shared<FTween>(duration, config);
    Add(tween);
    return tween;
}

void FTweenManager::Add(std::shared_ptr<FTweenable> tween) {
    // A tween listed twice would advance twice per frame.
    if (tween && !IsRunning(tween.get())) _tweens.push_back(std::move(tween));
}

void FTweenManager::Remove(const FTweenable* tween) {
    _tweens.erase(std::remove_if(_tweens.begin(), _tweens.end(),
                                 [&](const auto& t) { return t.get() == tween; }),
                  _tweens.end());
}

// Tweens never given an id have 0, so passing 0 removes all of those.
void FTweenManager::RemoveWithId(int id) {
    _tweens.erase(std::remove_if(_tweens.begin(), _tweens.end(),
                                 [&](const auto& t) { return t->GetId() == id; }),
                  _tweens.end());
}

void FTweenManager::RemoveTweensOf(const FNode* node) {
    _tweens.erase(std::remove_if(_tweens.begin(), _tweens.end(),
                                 [&](const auto& t) { return t->Targets(node); }),
                  _tweens.end());
}

void FTweenManager::RemoveAll() {
    _tweens.clear();
}

bool FTweenManager::IsRunning(const FTweenable* tween) const {
    return std::any_of(_tweens.begin(), _tweens.end(),
                       [&](const auto& t) { return t.get() == tween; });
}

void FTweenManager::Update(float seconds) {
    if (_tweens.empty()) return;
    // Completion calls may start or remove tweens; walk a snapshot and skip removed ones.
    auto snapshot = _tweens;
    // The snapshot's shared pointers keep a tween alive while its own completion call removes it.
    // Tweens added during the walk are not in it and first advance on the next Update.
    for (auto& tween : snapshot) {
        if (tween->IsStopped() || !IsRunning(tween.get())) continue;
        tween->Advance(seconds);
    }
    _tweens.erase(std::remove_if(_tweens.begin(), _tweens.end(),
                                 [](const auto& t) { return t->IsStopped() || t->IsComplete(); }),
                  _tweens.end());
}

}  // namespace tavix
