#include "platform/sdl/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tavix {

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
    // The folder itself is locked: no lock file to leave behind, and the lock goes with the
    // process however it ends.
    _fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (_fd < 0) {
        _problem = std::strerror(errno);
        return;
    }
    while (::flock(_fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        const int error = errno;
        _state = error == EWOULDBLOCK ? State::TakenElsewhere : State::Unsupported;
        _problem = std::strerror(error);
        ::close(_fd);
        _fd = -1;
        return;
    }
    _state = State::Held;
}

DataFolderLock::~DataFolderLock() {
    if (_fd >= 0) ::close(_fd);
}

}  // namespace tavix
