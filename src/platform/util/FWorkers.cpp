#include "platform/util/FWorkers.h"

#include <algorithm>

namespace tavix {

FWorkers::FWorkers(int threads) {
    for (int i = 0; i < threads; ++i)
        _threads.emplace_back([this] { ThreadMain(); });
}

FWorkers::~FWorkers() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stop = true;
    }
    _wake.notify_all();
    for (std::thread& t : _threads)
        t.join();
}

int FWorkers::DefaultThreadCount() {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 0, 7);
}

void FWorkers::TakeParts() {
    for (int part = _next.fetch_add(1); part < _parts; part = _next.fetch_add(1))
        (*_job)(part);
}

void FWorkers::Run(int parts, const std::function<void(int)>& job) {
    if (_threads.empty() || parts <= 1) {
        for (int part = 0; part < parts; ++part)
            job(part);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _job = &job;
        _parts = parts;
        _next = 0;
        _busy = static_cast<int>(_threads.size());
        ++_generation;
    }
    _wake.notify_all();
    TakeParts();
    std::unique_lock<std::mutex> lock(_mutex);
    _finished.wait(lock, [this] { return _busy == 0; });
    _job = nullptr;
}

void FWorkers::ThreadMain() {
    uint64_t seen = 0;
    std::unique_lock<std::mutex> lock(_mutex);
    while (true) {
        _wake.wait(lock, [&] { return _stop || _generation != seen; });
        if (_stop) return;
        seen = _generation;
        lock.unlock();
        TakeParts();
        lock.lock();
        if (--_busy == 0) _finished.notify_one();
    }
}

}  // namespace tavix
