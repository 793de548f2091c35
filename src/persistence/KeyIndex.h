#pragma once
// A hash index over a list of keys kept elsewhere: finds a key's first place in the list
// without a scan and without a second copy of the keys.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavix {

class KeyIndex {
  public:
    static constexpr size_t NOT_FOUND = static_cast<size_t>(-1);

    // The first place of key in keys, or NOT_FOUND.
    size_t Find(const std::vector<std::string>& keys, std::string_view key) const;
    // Records that keys[position] is a key not yet in the index.
    void Add(const std::vector<std::string>& keys, size_t position);
    // Indexes every key of the list; of repeated keys the first place wins.
    void Rebuild(const std::vector<std::string>& keys);
    void Clear();

  private:
    void Grow(const std::vector<std::string>& keys);

    // Places plus one, 0 for an empty slot; open addressing with linear probing.
    std::vector<uint32_t> _slots;
    size_t _count = 0;
};

}  // namespace tavix
