#pragma once
// A copy of a vector's elements taken before walking it, kept on the stack when there are few,
// so that the safe walks of signals and containers made every frame need no heap memory.
#include <array>
#include <cstddef>
#include <vector>

namespace tavix {

template <typename T, std::size_t N>
class SmallSnapshot {
  public:
    explicit SmallSnapshot(const std::vector<T>& items) : _size(items.size()) {
        if (_size <= N) {
            for (std::size_t i = 0; i < _size; ++i)
                _inline[i] = items[i];
        } else {
            _heap = items;
        }
    }
    SmallSnapshot(const SmallSnapshot&) = delete;
    SmallSnapshot& operator=(const SmallSnapshot&) = delete;

    T* begin() { return _size <= N ? _inline.data() : _heap.data(); }
    T* end() { return begin() + _size; }
    std::size_t size() const { return _size; }

  private:
    std::size_t _size;
    std::array<T, N> _inline {};
    std::vector<T> _heap;
};

}  // namespace tavix
