/*
 * Sends each line, cut to length, to one process-wide sink, or to standard error while that sink
 * is empty. A capture installs itself as the sink and puts the previous one back when destroyed,
 * so nested captures must end in reverse order.
 */
#include "platform/util/Log.h"

#include <cstdio>

namespace tavix {

namespace {
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}
}  // namespace

std::string Log::Cut(const std::string& line) {
    if (line.size() <= MAX_LINE_BYTES) return line;
    // With a three-byte character at bytes 998 to 1000, end steps back from 1000 to 998 and the
    // character is dropped whole.
    size_t end = MAX_LINE_BYTES;
    // Never half a UTF-8 character.
    while (end > 0 && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80)
        --end;
    return line.substr(0, end) + "... (" + std::to_string(line.size()) + " bytes in all)";
}

void Log::Write(const std::string& line) {
    auto& sink = CurrentSink();
    const std::string cut = Cut(line);
    if (sink) {
        sink(cut);
        return;
    }
    std::fprintf(stderr, "%s\n", cut.c_str());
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
