#pragma once
// One finger's state in one frame.
#include <vector>

#include "platform/util/FMath.h"

namespace tavix {

enum class FTouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct FTouch {
    int fingerId = 0;
    FVector2 position;  // stage coordinates: origin at the screen centre, y up
    FVector2 deltaPosition;
    float deltaTime = 0;
    int tapCount = 1;
    FTouchPhase phase = FTouchPhase::Began;
    // A mouse's button rather than a finger on a screen: what is held follows the pointer's
    // tip exactly, where a finger would hide it.
    bool mouse = false;
};

// A target that follows one touch at a time: it is offered new touches (front-most target
// first) and, when it takes one, alone receives that touch's later phases.
class FSingleTouchable {
  public:
    virtual ~FSingleTouchable() = default;
    virtual bool HandleSingleTouchBegan(const FTouch& touch) = 0;
    virtual void HandleSingleTouchMoved(const FTouch& touch) { (void)touch; }
    virtual void HandleSingleTouchEnded(const FTouch& touch) { (void)touch; }
    virtual void HandleSingleTouchCanceled(const FTouch& touch) { (void)touch; }
};

// A target given every touch of every frame.
class FMultiTouchable {
  public:
    virtual ~FMultiTouchable() = default;
    virtual void HandleMultiTouch(const std::vector<FTouch>& touches) = 0;
};

}  // namespace tavix
