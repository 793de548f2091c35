/*
 * Fills one reading from two sources, the kernel's status text for resident and peak size and an
 * allocator counter chosen at compile time for the heap; a figure that no source supplies keeps
 * its -1.
 */
#include "ProcessMemory.h"

#include <malloc.h>

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define TAVIX_SOAK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TAVIX_SOAK_ASAN 1
#endif
#endif
#ifdef TAVIX_SOAK_ASAN
// From the sanitizer runtime (its header does not come with every compiler).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

#include <fstream>
#include <sstream>
#include <string>

namespace tavix::soak {

ProcessMemory::Reading ProcessMemory::Read() {
    Reading reading;
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // Lines such as "VmRSS:      123456 kB".
        std::istringstream fields(line);
        std::string key;
        int64_t value = -1;
        // Lines whose second field is not a number, such as "State: S (sleeping)", are skipped
        // here.
        if (!(fields >> key >> value)) continue;
        if (key == "VmRSS:") reading.residentKb = value;
        if (key == "VmHWM:") reading.peakKb = value;
    }
#if defined(TAVIX_SOAK_ASAN)
    // The sanitizer replaces malloc, so glibc's own counters would not cover its blocks.
    reading.heapInUseKb = static_cast<int64_t>(__sanitizer_get_current_allocated_bytes() / 1024);
#elif defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    reading.heapInUseKb = static_cast<int64_t>(mallinfo2().uordblks / 1024);
#endif
    return reading;
}

bool ProcessMemory::UnderAddressSanitizer() {
#ifdef TAVIX_SOAK_ASAN
    return true;
#else
    return false;
#endif
}

}  // namespace tavix::soak
