#pragma once
// The root of the scene graph: always on stage, sized to the screen, and the owner of the
// frame signal, the resize signal and the touch manager.
#include <memory>

#include "platform/input/FTouchManager.h"
#include "platform/scene/FContainer.h"
#include "platform/util/Signal.h"

namespace tavix {

class FStage : public FContainer {
  public:
    FStage();
    ~FStage() override;

    // Screen size in stage units (window points); the origin is the screen's centre.
    float GetWidth() const { return _width; }
    float GetHeight() const { return _height; }
    // Changes the size and raises the resize signal (with whether the orientation flipped).
    void SetSize(float width, float height);
    bool IsLandscape() const { return _width > _height; }
    // The margins along each edge that the system keeps for itself (a notch, rounded corners,
    // a home bar), in stage units; zero where the screen has none. A change raises the resize
    // signal.
    struct Insets {
        float top = 0, right = 0, bottom = 0, left = 0;
        bool operator==(const Insets&) const = default;
    };
    const Insets& GetSafeInsets() const { return _safeInsets; }
    void SetSafeInsets(const Insets& insets);

    FTouchManager& GetTouchManager() { return _touchManager; }

    // Once per frame with the frame time in seconds.
    Signal<float> SignalUpdate;
    // After a size change; true when portrait and landscape swapped.
    Signal<bool> SignalResize;

    void BuildDrawList(FDrawList& list) const;

  private:
    float _width = 480;
    float _height = 600;
    Insets _safeInsets;
    FTouchManager _touchManager;
};

}  // namespace tavix
