#pragma once
// One process-wide free list of spare points, handed out oldest first.
#include <deque>
#include <memory>

#include "board/Point.h"

namespace tavix {

class PointPool {
  public:
    // The oldest spare point with whatever coordinates it had, or a new (0, 0) when none is
    // spare; the caller sets the coordinates.
    static std::shared_ptr<Point> GetFromPool();
    // No check is made: a point returned twice is spare twice.
    static void ReturnToPool(std::shared_ptr<Point> p);
    static size_t Size() { return Pool().size(); }
    static void Clear() { Pool().clear(); }

  private:
    static std::deque<std::shared_ptr<Point>>& Pool();
};

}  // namespace tavix
