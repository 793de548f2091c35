#pragma once
// A few threads kept for splitting one job into parts that run side by side: the caller hands
// over a job and its number of parts, takes parts itself too, and gets control back once every
// part has run. Which thread runs which part is left open, so parts must not depend on it.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace tavix {

class FWorkers {
  public:
    // Threads beyond the caller's own; with none every part runs on the caller.
    explicit FWorkers(int threads);
    ~FWorkers();
    FWorkers(const FWorkers&) = delete;
    FWorkers& operator=(const FWorkers&) = delete;

    // Runs job(0) … job(parts - 1), each once; returns when all have run.
    void Run(int parts, const std::function<void(int)>& job);
    int ThreadCount() const { return static_cast<int>(_threads.size()); }

    // One fewer than the processors this process may run on, at most seven: the caller is the
    // last one.
    static int DefaultThreadCount();
    // The processors the process may run on (its affinity mask), at least one.
    static int UsableCpuCount();

  private:
    void ThreadMain();
    void TakeParts();

    std::vector<std::thread> _threads;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _finished;
    const std::function<void(int)>* _job = nullptr;
    int _parts = 0;
    std::atomic<int> _next{0};
    int _busy = 0;  // threads still in the current job
    uint64_t _generation = 0;
    bool _stop = false;
};

}  // namespace tavix
