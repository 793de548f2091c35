#pragma once
// While one is alive, the requests to end the program that arrive as POSIX signals (SIGTERM,
// SIGINT, SIGHUP) only raise a flag that the main loop reads between frames, so the program
// closes as it does for a closed window, keeping the game's state on the way. The handler
// does nothing else, so it is async-signal-safe, and a second signal while the game is saving
// merely raises the flag again; system calls it interrupts are restarted. A signal ignored
// when it is made stays ignored; the handlers that were there before come back when it goes.
#include <csignal>

namespace tavix {

class QuitSignals {
  public:
    QuitSignals();
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    // Whether one of the signals has arrived since this was made.
    static bool Received();
    // The last signal that arrived (0 for none).
    static int LastSignal();

  private:
    static constexpr int SIGNALS[] = {SIGTERM, SIGINT, SIGHUP};
    struct sigaction _previous[3];
    bool _installed[3] = {false, false, false};
};

}  // namespace tavix
