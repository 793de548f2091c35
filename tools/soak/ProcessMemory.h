#pragma once
// Reads this process's resident memory and its peak from /proc/self/status, and the heap
// in use from the C library.
#include <cstdint>

namespace tavix::soak {

class ProcessMemory {
  public:
    struct Reading {
        int64_t residentKb = -1;   // VmRSS; -1 when it could not be read
        int64_t peakKb = -1;       // VmHWM
        int64_t heapInUseKb = -1;  // bytes handed out by malloc and not yet freed
        bool Valid() const { return residentKb >= 0 && peakKb >= 0; }
    };

    static Reading Read();
};

}  // namespace tavix::soak
