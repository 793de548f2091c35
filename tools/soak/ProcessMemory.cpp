#include "ProcessMemory.h"

#include <malloc.h>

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
        if (!(fields >> key >> value)) continue;
        if (key == "VmRSS:") reading.residentKb = value;
        if (key == "VmHWM:") reading.peakKb = value;
    }
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    reading.heapInUseKb = static_cast<int64_t>(mallinfo2().uordblks / 1024);
#endif
    return reading;
}

}  // namespace tavix::soak
