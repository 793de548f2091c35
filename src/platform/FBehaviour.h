#pragma once
// The object a backend runs: started once with the platform, then called once every frame
// (after the platform's own frame step) with the frame time.
namespace tavix {

class Platform;

class FBehaviour {
  public:
    virtual ~FBehaviour() = default;
    virtual void Start(Platform& platform) = 0;
    virtual void Update(float frameSeconds) = 0;
};

}  // namespace tavix
