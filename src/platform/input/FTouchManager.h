#pragma once
// Dispatches a frame's touches: new touches go to the single-touch targets front-most first
// (in drawing order from the top) until one takes it; later phases go to the taker alone.
// Every multi-touch target then gets all of the frame's touches. Targets may add or remove
// targets, or nodes, while dispatch runs: it walks snapshots, and a target removed meanwhile
// is not called again.
#include <unordered_map>
#include <vector>

#include "platform/input/FTouch.h"

namespace tavix {

class FNode;
class FStage;

class FTouchManager {
  public:
    explicit FTouchManager(FStage& stage) : _stage(stage) {}

    // The node decides the target's place in the drawing order.
    void AddSingleTouchTarget(FSingleTouchable* target, const FNode* node);
    void RemoveSingleTouchTarget(FSingleTouchable* target);
    void AddMultiTouchTarget(FMultiTouchable* target);
    void RemoveMultiTouchTarget(FMultiTouchable* target);
    bool HasSingleTouchTarget(const FSingleTouchable* target) const;
    bool HasMultiTouchTarget(const FMultiTouchable* target) const;
    size_t SingleTouchTargetCount() const { return _single.size(); }
    size_t MultiTouchTargetCount() const { return _multi.size(); }

    void HandleTouches(const std::vector<FTouch>& touches);

  private:
    struct SingleTarget {
        FSingleTouchable* target;
        const FNode* node;
    };
    std::vector<FSingleTouchable*> TargetsFrontToBack() const;

    FStage& _stage;
    std::vector<SingleTarget> _single;
    std::vector<FMultiTouchable*> _multi;
    std::unordered_map<int, FSingleTouchable*> _takers;  // finger id → target following it
};

}  // namespace tavix
