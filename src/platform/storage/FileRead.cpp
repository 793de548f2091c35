/*
 * Loads a whole file into memory under a byte cap and reports failure as a status plus a phrase
 * that can follow the file's name. The file is opened first and then judged through its
 * descriptor, so the type and size checked belong to the very file that is read. The branches
 * after a successful open run down to the one close at the end, so the read loop breaks instead of
 * returning.
 */
#include "platform/storage/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tavix {

namespace {
// Picks the larger unit that divides the count exactly, so nothing is rounded: 1048576 gives "1
// MiB", 1536 gives "1536 bytes".
std::string SizeText(std::size_t bytes) {
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}
}  // namespace

FileReadResult ReadWholeFile(const std::filesystem::path& file, std::size_t maxBytes) {
    FileReadResult result;
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // Kept at once, since building the strings below may change errno.
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR) {
            result.status = FileReadStatus::Missing;
            result.problem = "does not exist";
        } else {
            result.status = FileReadStatus::Unreadable;
            result.problem = std::string("cannot be opened: ") + std::strerror(error);
        }
        return result;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        result.status = FileReadStatus::Unreadable;
        result.problem = std::string("cannot be read: ") + std::strerror(errno);
    } else if (!S_ISREG(st.st_mode)) {
        result.status = FileReadStatus::NotRegular;
        result.problem = S_ISDIR(st.st_mode) ? "is a directory" : "is not a regular file";
    } else if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        result.status = FileReadStatus::TooLarge;
        result.problem = "is larger than " + SizeText(maxBytes);
    } else {
        result.status = FileReadStatus::Read;
        result.bytes.reserve(static_cast<std::size_t>(st.st_size));
        // The cap holds while reading too: the file may grow meanwhile.
        char buffer[65536];
        while (true) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                result.status = FileReadStatus::Unreadable;
                result.problem = std::string("cannot be read: ") + std::strerror(errno);
                break;
            }
            if (n == 0) break;
            // Tested before appending, so bytes never outgrows the cap: with a cap of 10 and 8
            // held, 2 more fit and 3 are refused.
            if (result.bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
                result.status = FileReadStatus::TooLarge;
                result.problem = "is larger than " + SizeText(maxBytes);
                break;
            }
            result.bytes.append(buffer, static_cast<std::size_t>(n));
        }
    }
    ::close(fd);
    // A read that broke off midway has already stored bytes; they are dropped.
    if (!result.Ok()) result.bytes = std::string();
    return result;
}

}  // namespace tavix
