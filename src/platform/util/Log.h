#pragma once
// The debug log: one plain line per message, no levels. Tests can capture it.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace tavix {

class Log {
  public:
    using Sink = std::function<void(const std::string& line)>;

    // No line is longer than this (a whole document quoted in one would flood the log).
    static constexpr size_t MAX_LINE_BYTES = 1000;

    // Writes one line (a trailing newline is not needed), cut to MAX_LINE_BYTES.
    static void Write(const std::string& line);
    // The line as Write puts it: longer ones end in "... (N bytes in all)".
    static std::string Cut(const std::string& line);

    // Replaces where lines go; an empty sink restores standard error. Returns the previous sink.
    static Sink SetSink(Sink sink);
};

// Collects every log line written while it lives; restores the previous sink afterwards.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return _lines; }
    bool Contains(const std::string& fragment) const;
    void Clear() { _lines.clear(); }

  private:
    std::vector<std::string> _lines;
    Log::Sink _previous;
};

}  // namespace tavix
