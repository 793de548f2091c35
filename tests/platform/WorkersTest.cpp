/*
 * Checks that the worker count follows the affinity mask of the calling thread, narrowed for real
 * and then put back, and that one pool runs each part index exactly once, whatever the number of
 * parts.
 */
#include <gtest/gtest.h>
#include <sched.h>

#include <atomic>
#include <vector>

#include "platform/util/FWorkers.h"

namespace tavix {
namespace {

TEST(Workers, TheDefaultCountFollowsTheProcessorsTheProcessMayRunOn) {
    cpu_set_t original;
    ASSERT_EQ(sched_getaffinity(0, sizeof original, &original), 0);
    std::vector<int> allowed;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &original)) allowed.push_back(cpu);
    EXPECT_EQ(FWorkers::UsableCpuCount(), static_cast<int>(allowed.size()));
    // As under "taskset -c 0,1": one worker beside the caller, whatever the machine has.
    for (size_t count : {size_t{1}, size_t{2}}) {
        // A machine with one allowed processor skips the round for two.
        if (allowed.size() < count) continue;
        cpu_set_t narrow;
        CPU_ZERO(&narrow);
        for (size_t i = 0; i < count; ++i)
            CPU_SET(allowed[i], &narrow);
        ASSERT_EQ(sched_setaffinity(0, sizeof narrow, &narrow), 0);
        EXPECT_EQ(FWorkers::UsableCpuCount(), static_cast<int>(count));
        EXPECT_EQ(FWorkers::DefaultThreadCount(), static_cast<int>(count) - 1);
    }
    ASSERT_EQ(sched_setaffinity(0, sizeof original, &original), 0);
}

TEST(Workers, EveryPartRunsOnceAndRunReturnsAfterTheLast) {
    FWorkers workers(3);
    // The pool is reused for these four sizes: 0 must return with no call made, and 1000 gives the
    // 3 workers far more parts than threads.
    for (int parts : {0, 1, 7, 1000}) {
        // Atomic, since parts may run at the same time.
        std::vector<std::atomic<int>> runs(static_cast<size_t>(parts));
        workers.Run(parts, [&](int part) { ++runs[static_cast<size_t>(part)]; });
        for (int part = 0; part < parts; ++part)
            EXPECT_EQ(runs[static_cast<size_t>(part)].load(), 1)
                << parts << " parts, part " << part;
    }
}

}  // namespace
}  // namespace tavix
