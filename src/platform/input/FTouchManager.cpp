/*
 * Keeps plain pointers to registered targets, plus a map from finger id to the target that took
 * that finger. A Began touch ranks the single-touch targets by a fresh walk of the stage, and the
 * first to accept goes into the map; the finger's later phases are looked up there. Multi-touch
 * targets are called last, once the frame's single touches are done. The manager owns no target,
 * so one must be removed before it is destroyed.
 */
#include "platform/input/FTouchManager.h"

#include <algorithm>
#include <unordered_map>

#include "platform/scene/FContainer.h"
#include "platform/scene/FStage.h"

namespace tavix {

// A repeated add is ignored and the first node stays; to give a target another node, remove it
// first.
void FTouchManager::AddSingleTouchTarget(FSingleTouchable* target, const FNode* node) {
    if (!target || HasSingleTouchTarget(target)) return;
    _single.push_back({target, node});
}

void FTouchManager::RemoveSingleTouchTarget(FSingleTouchable* target) {
    _single.erase(std::remove_if(_single.begin(), _single.end(),
                                 [&](const SingleTarget& t) { return t.target == target; }),
                  _single.end());
    // Its fingers are forgotten too, or their later phases would still call the removed target.
    for (auto it = _takers.begin(); it != _takers.end();) {
        it = it->second == target ? _takers.erase(it) : std::next(it);
    }
}

void FTouchManager::AddMultiTouchTarget(FMultiTouchable* target) {
    if (!target || HasMultiTouchTarget(target)) return;
    _multi.push_back(target);
}

void FTouchManager::RemoveMultiTouchTarget(FMultiTouchable* target) {
    _multi.erase(std::remove(_multi.begin(), _multi.end(), target), _multi.end());
}

bool FTouchManager::HasSingleTouchTarget(const FSingleTouchable* target) const {
    return std::any_of(_single.begin(), _single.end(),
                       [&](const SingleTarget& t) { return t.target == target; });
}

bool FTouchManager::HasMultiTouchTarget(const FMultiTouchable* target) const {
    return std::find(_multi.begin(), _multi.end(), target) != _multi.end();
}

std::vector<FSingleTouchable*> FTouchManager::TargetsFrontToBack() const {
    // Number every node in drawing order, then sort the targets by their node's number.
    std::unordered_map<const FNode*, size_t> order;
    order.reserve(256);
    size_t next = 0;
    std::vector<const FNode*> stack{&_stage};
    while (!stack.empty()) {
        const FNode* node = stack.back();
        stack.pop_back();
        order[node] = next++;
        if (auto* c = dynamic_cast<const FContainer*>(node)) {
            // Children are pushed in reverse so that the first is popped first. A stage with
            // children P (holding Q) and R numbers them stage 0, P 1, Q 2, R 3, so targets are
            // offered a touch in the order R, Q, P.
            const auto& children = c->Children();
            for (auto it = children.rbegin(); it != children.rend(); ++it)
                stack.push_back(it->get());
        }
    }
    std::vector<std::pair<size_t, FSingleTouchable*>> ranked;
    for (const auto& t : _single) {
        auto it = order.find(t.node);
        // A target whose node is not under the stage gets no number and is offered nothing.
        if (it != order.end()) ranked.emplace_back(it->second, t.target);
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<FSingleTouchable*> result;
    result.reserve(ranked.size());
    for (auto& r : ranked)
        result.push_back(r.second);
    return result;
}

void FTouchManager::HandleTouches(const std::vector<FTouch>& touches) {
    for (const FTouch& touch : touches) {
        if (touch.phase == FTouchPhase::Began) {
            // A taker left from an earlier touch with this id would otherwise still count as busy.
            _takers.erase(touch.fingerId);
            if (_single.empty()) continue;
            for (FSingleTouchable* target : TargetsFrontToBack()) {
                // A target removed by an earlier one in this walk is not offered the touch.
                if (!HasSingleTouchTarget(target)) continue;
                // One touch at a time per target.
                bool busy = std::any_of(_takers.begin(), _takers.end(),
                                        [&](const auto& kv) { return kv.second == target; });
                if (busy) continue;
                if (target->HandleSingleTouchBegan(touch)) {
                    // The handler may have removed its own target while accepting; the touch is
                    // used up all the same, but no taker is stored.
                    if (HasSingleTouchTarget(target)) _takers[touch.fingerId] = target;
                    break;
                }
            }
            continue;
        }
        auto it = _takers.find(touch.fingerId);
        if (it == _takers.end()) continue;
        FSingleTouchable* target = it->second;
        bool finished = touch.phase == FTouchPhase::Ended || touch.phase == FTouchPhase::Canceled;
        // Erased before the handler runs, since the handler may change _takers and make the
        // iterator invalid.
        if (finished) _takers.erase(it);
        switch (touch.phase) {
            case FTouchPhase::Moved:
            case FTouchPhase::Stationary:
                target->HandleSingleTouchMoved(touch);
                break;
            case FTouchPhase::Ended:
                target->HandleSingleTouchEnded(touch);
                break;
            case FTouchPhase::Canceled:
                target->HandleSingleTouchCanceled(touch);
                break;
            case FTouchPhase::Began:
                break;
        }
    }
    if (_multi.empty() || touches.empty()) return;
    // Handlers may change _multi, so a copy is walked; a target added meanwhile waits for the next
    // call.
    auto snapshot = _multi;
    for (FMultiTouchable* target : snapshot) {
        if (HasMultiTouchTarget(target)) target->HandleMultiTouch(touches);
    }
}

}  // namespace tavix
