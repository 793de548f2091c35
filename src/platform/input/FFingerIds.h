#pragma once
// The touch tracker's finger ids for a backend's own names of its fingers (SDL's touch and
// finger ids, a browser's touch identifiers): each new finger gets the smallest id from
// firstId up that no finger holds, and keeps it until it is let go.
#include <algorithm>
#include <map>

namespace tavix {

template <typename Key>
class FFingerIds {
  public:
    explicit FFingerIds(int firstId) : _firstId(firstId) {}

    // The finger's id; -1 for a finger not held.
    int Find(const Key& key) const {
        auto it = _ids.find(key);
        return it == _ids.end() ? -1 : it->second;
    }
    // The finger's id, given one now if it has none.
    int Take(const Key& key) {
        if (int id = Find(key); id >= 0) return id;
        int id = _firstId;
        while (
            std::any_of(_ids.begin(), _ids.end(), [id](const auto& f) { return f.second == id; }))
            ++id;
        _ids[key] = id;
        return id;
    }
    void Release(const Key& key) { _ids.erase(key); }
    void Clear() { _ids.clear(); }

  private:
    int _firstId;
    std::map<Key, int> _ids;
};

}  // namespace tavix
