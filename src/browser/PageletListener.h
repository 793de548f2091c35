#pragma once
// Receives a pagelet's requests to be enlarged over the page or put back.
namespace tavix {

class Pagelet;

class PageletListener {
  public:
    virtual ~PageletListener() = default;
    virtual void RequestMaximize(Pagelet* pagelet) = 0;
    virtual void RequestMinimize(Pagelet* pagelet) = 0;
};

}  // namespace tavix
