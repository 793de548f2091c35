#pragma once
// The one way the game reads a file it loads (settings, atlases, pages, sounds, documents): only
// a regular file (a link is followed), opened without blocking, so a FIFO or a device planted in
// its place is refused at once rather than hanging or reading for ever; and never more than the
// caller's cap for that kind of file.
#include <cstddef>
#include <filesystem>
#include <string>

namespace tavix {

enum class FileReadStatus {
    Read,
    Missing,     // no such file, a link to nothing, or no directory to hold it
    NotRegular,  // a directory, FIFO, socket or device
    TooLarge,    // more bytes than the cap
    Unreadable,  // it is there, but open() or read() failed (no permission, I/O error, ...)
};

struct FileReadResult {
    FileReadStatus status = FileReadStatus::Missing;
    std::string bytes;    // the whole file when Read, empty otherwise
    std::string problem;  // what stands in a log line after the file's name, when not Read

    bool Ok() const { return status == FileReadStatus::Read; }
};

FileReadResult ReadWholeFile(const std::filesystem::path& file, std::size_t maxBytes);

}  // namespace tavix
