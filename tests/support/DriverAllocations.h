#pragma once
// Mesa's OpenGL driver, which SDL loads for a window's renderer and unloads at SDL_Quit, keeps
// allocations for the life of the process; by the leak check at exit its module is gone, so they
// are reported as leaks from an unknown module. What the thread allocates while a guard is alive
// is not counted as a leak. Only the tests that draw through OpenGL take one: the same drawing is
// checked for leaks through the headless renderer, which takes none.
#if defined(__SANITIZE_ADDRESS__)
#define TAVIX_TEST_LSAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TAVIX_TEST_LSAN 1
#endif
#endif

#ifdef TAVIX_TEST_LSAN
#include <sanitizer/lsan_interface.h>
#endif

namespace tavix::test {

class DriverAllocationsNotLeaks {
  public:
#ifdef TAVIX_TEST_LSAN
    DriverAllocationsNotLeaks() {
        __lsan_disable();
    }
    ~DriverAllocationsNotLeaks() {
        __lsan_enable();
    }
#else
    DriverAllocationsNotLeaks() {}  // user-provided, so a guard is never an unused variable
    ~DriverAllocationsNotLeaks() {}
#endif
    DriverAllocationsNotLeaks(const DriverAllocationsNotLeaks&) = delete;
    DriverAllocationsNotLeaks& operator=(const DriverAllocationsNotLeaks&) = delete;
};

}  // namespace tavix::test
