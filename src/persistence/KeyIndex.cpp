/*
 * Finds keys by hashing them into an array of slots and comparing against the caller's list, so
 * calls must pass the list the index was built from. The array's size is a power of two, which
 * lets a mask replace the remainder. Add keeps it at most half full, so a probe always meets an
 * empty slot and ends.
 */
#include "persistence/KeyIndex.h"

#include <functional>

namespace tavix {

size_t KeyIndex::Find(const std::vector<std::string>& keys, std::string_view key) const {
    if (_slots.empty()) return NOT_FOUND;
    size_t mask = _slots.size() - 1;
    for (size_t i = std::hash<std::string_view>()(key) & mask;; i = (i + 1) & mask) {
        uint32_t slot = _slots[i];
        if (slot == 0) return NOT_FOUND;
        if (keys[slot - 1] == key) return slot - 1;
    }
}

void KeyIndex::Add(const std::vector<std::string>& keys, size_t position) {
    // The 33rd key in 64 slots gives 66 > 64 and doubles the array first; an empty index starts at
    // 64.
    if ((_count + 1) * 2 > _slots.size()) Grow(keys);
    size_t mask = _slots.size() - 1;
    size_t i = std::hash<std::string_view>()(keys[position]) & mask;
    while (_slots[i] != 0)
        i = (i + 1) & mask;
    _slots[i] = static_cast<uint32_t>(position + 1);
    ++_count;
}

void KeyIndex::Rebuild(const std::vector<std::string>& keys) {
    Clear();
    for (size_t i = 0; i < keys.size(); ++i) {
        if (Find(keys, keys[i]) == NOT_FOUND) Add(keys, i);
    }
}

void KeyIndex::Clear() {
    _slots.clear();
    _count = 0;
}

void KeyIndex::Grow(const std::vector<std::string>& keys) {
    std::vector<uint32_t> old = std::move(_slots);
    _slots.assign(old.empty() ? 64 : old.size() * 2, 0);
    size_t mask = _slots.size() - 1;
    for (uint32_t slot : old) {
        if (slot == 0) continue;
        size_t i = std::hash<std::string_view>()(keys[slot - 1]) & mask;
        while (_slots[i] != 0)
            i = (i + 1) & mask;
        _slots[i] = slot;
    }
}

}  // namespace tavix
