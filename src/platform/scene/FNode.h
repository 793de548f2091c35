#pragma once
// The base of everything in the scene graph: a transform (position, clockwise rotation in
// degrees, per-axis scale), alpha, visibility, a parent and stage membership.
#include <memory>

#include "platform/scene/FDrawList.h"
#include "platform/util/FMath.h"

namespace tavix {

class FContainer;
class FStage;

class FNode : public std::enable_shared_from_this<FNode> {
  public:
    FNode() = default;
    virtual ~FNode() = default;
    FNode(const FNode&) = delete;
    FNode& operator=(const FNode&) = delete;

    float GetX() const { return _x; }
    float GetY() const { return _y; }
    FVector2 GetPosition() const { return {_x, _y}; }
    void SetX(float x) { _x = x; }
    void SetY(float y) { _y = y; }
    void SetPosition(float x, float y) {
        _x = x;
        _y = y;
    }
    void SetPosition(FVector2 p) { SetPosition(p.x, p.y); }

    float GetRotation() const { return _rotation; }
    void SetRotation(float degreesClockwise) { _rotation = degreesClockwise; }

    float GetScaleX() const { return _scaleX; }
    float GetScaleY() const { return _scaleY; }
    // The uniform scale reads as the horizontal one.
    float GetScale() const { return _scaleX; }
    void SetScaleX(float s) { _scaleX = s; }
    void SetScaleY(float s) { _scaleY = s; }
    virtual void SetScale(float s) {
        _scaleX = s;
        _scaleY = s;
    }

    float GetAlpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = alpha; }
    bool IsVisible() const { return _visible; }
    void SetVisible(bool visible) { _visible = visible; }

    FContainer* GetContainer() const { return _container; }
    FStage* GetStage() const { return _stage; }
    bool IsOnStage() const { return _stage != nullptr; }
    // Leaves the parent container, if any.
    void RemoveFromContainer();

    FMatrix GetLocalMatrix() const {
        return FMatrix::FromTransform(_x, _y, _scaleX, _scaleY, _rotation);
    }
    // Local to stage coordinates.
    FMatrix GetConcatenatedMatrix() const;
    float GetConcatenatedAlpha() const;

    FVector2 LocalToGlobal(FVector2 local) const;
    FVector2 GlobalToLocal(FVector2 global) const;
    // A point in this node's coordinates, in other's coordinates.
    FVector2 LocalToOther(FVector2 local, const FNode& other) const;

    // Called when the node joins or leaves the stage (its own children are told by the core,
    // so overriders need not pass it on).
    virtual void HandleAddedToStage() {}
    virtual void HandleRemovedFromStage() {}

    // Appends this node's quads (if it is visible and not fully transparent) to the list.
    void Draw(FDrawList& list, const FMatrix& parentMatrix, float parentAlpha) const;

  protected:
    // What a node draws itself, after visibility and alpha are checked.
    virtual void DrawSelf(FDrawList& list, const FMatrix& matrix, float alpha) const;

  private:
    friend class FContainer;
    friend class FStage;
    void SetStage(FStage* stage);

    float _x = 0, _y = 0;
    float _rotation = 0;
    float _scaleX = 1, _scaleY = 1;
    float _alpha = 1;
    bool _visible = true;
    FContainer* _container = nullptr;
    FStage* _stage = nullptr;
};

// Nodes removed from a container are kept alive here until the end of the frame, so that a
// handler that removes its own node (or its whole screen) from the stage may finish running.
class FReleasePool {
  public:
    static void Hold(std::shared_ptr<FNode> node);
    static void Drain();
    static size_t Size();
};

}  // namespace tavix
