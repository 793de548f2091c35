#pragma once
// A small signal: handlers are called in the order they were added and can be removed by the
// connection handle they were given. Emitting is safe against handlers that connect or
// disconnect handlers (their own included) while it runs: it walks a snapshot, and a handler
// removed meanwhile is not called again.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/util/SmallSnapshot.h"

namespace tavix {

// Identifies one handler of one signal; 0 is "no connection".
using ConnectionId = uint64_t;

template <typename... Args>
class Signal {
  public:
    using Handler = std::function<void(Args...)>;

    ConnectionId Connect(Handler handler) {
        auto slot = std::make_shared<Slot>();
        slot->id = ++_nextId;
        slot->handler = std::move(handler);
        _slots.push_back(slot);
        return slot->id;
    }

    // Returns whether the handler was connected.
    bool Disconnect(ConnectionId id) {
        for (auto it = _slots.begin(); it != _slots.end(); ++it) {
            if ((*it)->id == id) {
                (*it)->connected = false;
                _slots.erase(it);
                return true;
            }
        }
        return false;
    }

    void DisconnectAll() {
        for (auto& slot : _slots)
            slot->connected = false;
        _slots.clear();
    }

    bool IsConnected(ConnectionId id) const {
        for (const auto& slot : _slots) {
            if (slot->id == id) return true;
        }
        return false;
    }

    size_t HandlerCount() const { return _slots.size(); }

    void Emit(Args... args) {
        if (_slots.empty()) return;
        SmallSnapshot<std::shared_ptr<Slot>, 8> snapshot(_slots);
        for (auto& slot : snapshot) {
            if (slot->connected) slot->handler(args...);
        }
    }

  private:
    struct Slot {
        ConnectionId id = 0;
        bool connected = true;
        Handler handler;
    };
    std::vector<std::shared_ptr<Slot>> _slots;
    ConnectionId _nextId = 0;
};

// Disconnects its handler when it goes out of scope, so an object that listens through a
// member ScopedConnection can never be called after it is gone.
class ScopedConnection {
  public:
    ScopedConnection() = default;
    template <typename... Args>
    ScopedConnection(Signal<Args...>& signal, ConnectionId id)
        : _disconnect([&signal, id] { signal.Disconnect(id); }) {}
    ~ScopedConnection() { Reset(); }
    ScopedConnection(ScopedConnection&& other) noexcept
        : _disconnect(std::move(other._disconnect)) {
        other._disconnect = nullptr;
    }
    ScopedConnection& operator=(ScopedConnection&& other) noexcept {
        if (this != &other) {
            Reset();
            _disconnect = std::move(other._disconnect);
            other._disconnect = nullptr;
        }
        return *this;
    }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;

    void Reset() {
        if (_disconnect) {
            auto d = std::move(_disconnect);
            _disconnect = nullptr;
            d();
        }
    }
    bool IsSet() const { return static_cast<bool>(_disconnect); }

  private:
    std::function<void()> _disconnect;
};

}  // namespace tavix
