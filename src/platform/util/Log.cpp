#include "platform/util/Log.h"

#include <cstdio>

namespace tavix {

namespace {
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}
}  // namespace

void Log::Write(const std::string& line) {
    auto& sink = CurrentSink();
    if (sink) {
        sink(line);
        return;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
}

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

LogCapture::LogCapture() {
    _previous = Log::SetSink([this](const std::string& line) { _lines.push_back(line); });
}

LogCapture::~LogCapture() {
    Log::SetSink(std::move(_previous));
}

bool LogCapture::Contains(const std::string& fragment) const {
    for (const auto& line : _lines) {
        if (line.find(fragment) != std::string::npos) return true;
    }
    return false;
}

}  // namespace tavix
