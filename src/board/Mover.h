#pragma once
// Marks the thing a route is searched for; the game searches for no particular mover.
namespace tavix {

class Mover {
  public:
    virtual ~Mover() = default;
};

}  // namespace tavix
