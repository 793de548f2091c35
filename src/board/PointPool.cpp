/*
 * Recycles points through a queue: returned at the back, taken from the front.
 */
#include "board/PointPool.h"

namespace tavix {

std::deque<std::shared_ptr<Point>>& PointPool::Pool() {
    static std::deque<std::shared_ptr<Point>> POOL;
    return POOL;
}

std::shared_ptr<Point> PointPool::GetFromPool() {
    auto& pool = Pool();
    if (pool.empty()) return std::make_shared<Point>();
    // Moved out before the pop, so the caller takes over the pool's reference.
    std::shared_ptr<Point> p = std::move(pool.front());
    pool.pop_front();
    return p;
}

void PointPool::ReturnToPool(std::shared_ptr<Point> p) {
    if (p) Pool().push_back(std::move(p));
}

}  // namespace tavix
