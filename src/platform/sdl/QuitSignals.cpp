#include "platform/sdl/QuitSignals.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/util/Log.h"

namespace tavix {

namespace {

volatile std::sig_atomic_t g_lastSignal = 0;

extern "C" void HandleQuitSignal(int signal) {
    g_lastSignal = signal;
}

}  // namespace

QuitSignals::QuitSignals() {
    g_lastSignal = 0;
    struct sigaction action {};
    action.sa_handler = HandleQuitSignal;
    sigemptyset(&action.sa_mask);
    // A write the game has begun goes on after the handler instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < 3; ++i) {
        // A signal ignored from the start (a job in the background, nohup) stays ignored.
        if (::sigaction(SIGNALS[i], nullptr, &_previous[i]) == 0 &&
            _previous[i].sa_handler == SIG_IGN) {
            continue;
        }
        if (::sigaction(SIGNALS[i], &action, &_previous[i]) == 0) {
            _installed[i] = true;
        } else {
            Log::Write(std::string("Unable to catch signal ") + std::to_string(SIGNALS[i]) + ": " +
                       std::strerror(errno) + "; it ends the program without keeping the game");
        }
    }
}

QuitSignals::~QuitSignals() {
    for (size_t i = 0; i < 3; ++i) {
        if (_installed[i]) ::sigaction(SIGNALS[i], &_previous[i], nullptr);
    }
}

bool QuitSignals::Received() {
    return g_lastSignal != 0;
}

int QuitSignals::LastSignal() {
    return g_lastSignal;
}

}  // namespace tavix
