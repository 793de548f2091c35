/*
 * Splits a job into numbered parts shared between a fixed set of threads and the caller. Run
 * publishes the job under the mutex, raises _generation to wake the threads, works along in
 * TakeParts and waits until each thread has reported back. The job's fields are shared, so
 * threaded calls to Run must not overlap.
 */
#include "platform/util/FWorkers.h"

#include <algorithm>

#ifdef __linux__
#include <sched.h>
#endif

namespace tavix {

FWorkers::FWorkers(int threads) {
    for (int i = 0; i < threads; ++i)
        _threads.emplace_back([this] { ThreadMain(); });
}

FWorkers::~FWorkers() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Set under the mutex, or a thread between its check and its sleep could miss the wake-up.
        _stop = true;
    }
    _wake.notify_all();
    for (std::thread& t : _threads)
        t.join();
}

int FWorkers::UsableCpuCount() {
#ifdef __linux__
    // The machine's count ignores an affinity mask (taskset, a container's cpuset): count the
    // processors this process may actually run on.
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        const int usable = CPU_COUNT(&set);
        if (usable > 0) return usable;
    }
#endif
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

int FWorkers::DefaultThreadCount() {
    // The caller of Run works too, hence one less: 4 processors give 3 threads, 1 gives none.
    return std::clamp(UsableCpuCount() - 1, 0, 7);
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
        // Counts threads, not parts: even one that finds no part left must report back before _job
        // is cleared or replaced.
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
