#pragma once
// What a map may ask the running search about the step in question.
namespace tavix {

class Mover;

class PathFindingContext {
  public:
    virtual ~PathFindingContext() = default;
    virtual Mover* getMover() const = 0;
    // The tile the step in question starts from.
    virtual int getSourceX() const = 0;
    virtual int getSourceY() const = 0;
    // Steps from the start to the tile being expanded.
    virtual int getSearchDistance() const = 0;
};

}  // namespace tavix
