#pragma once
// Reads this process's resident memory and its peak from /proc/self/status, and the heap
// in use from the allocator (the C library's, or AddressSanitizer's in a sanitizer build).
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
    // Whether this is an AddressSanitizer build: its quarantine of freed blocks and its shadow
    // memory make the resident size grow for a long time by design.
    static bool UnderAddressSanitizer();
};

}  // namespace tavix::soak
