#pragma once
// An advisory lock on the data folder, held while it lives: one copy of the game at a time
// writes the settings there. A second copy on the same folder learns that the folder is taken
// and reads the settings without writing them, so it cannot put an old highscore table back
// over a newer one.
#include <filesystem>
#include <string>

namespace tavix {

class DataFolderLock {
  public:
    enum class State { Held, TakenElsewhere, Unsupported };

    // Tries once, without waiting.
    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    State GetState() const { return _state; }
    // Why the lock could not be had, when not Held.
    const std::string& Problem() const { return _problem; }

  private:
    int _fd = -1;
    State _state = State::Unsupported;
    std::string _problem;
};

}  // namespace tavix
