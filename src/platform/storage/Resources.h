#pragma once
// Text and audio resources by path relative to the asset root ("dialogs/options",
// "sounds/zap1"); the resolver adds the file extension. Absolute paths and paths with ".."
// are refused with a log line, so no resource name reaches outside the asset root.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace tavix {

class Resources {
  public:
    // The most any file of a kind may hold: far above the game's own, so a larger file (or a
    // device standing in for one) did not come from us.
    static constexpr size_t MAX_DOCUMENT_BYTES = size_t{1} << 20;  // markup documents
    static constexpr size_t MAX_ATLAS_BYTES = size_t{8} << 20;     // atlas JSON, font sheets
    static constexpr size_t MAX_SOUND_BYTES = size_t{32} << 20;    // WAV clips

    Resources() = default;
    explicit Resources(std::filesystem::path root) : _root(std::move(root)) {}

    const std::filesystem::path& Root() const { return _root; }
    void SetRoot(std::filesystem::path root) { _root = std::move(root); }

    // The file for a resource path plus extension (".txt", ".wav", ".json", ...), if the path
    // is acceptable; whether the file exists is not checked.
    std::optional<std::filesystem::path> Resolve(const std::string& path,
                                                 const std::string& extension) const;
    // The text of a document ("dialogs/options" reads "dialogs/options.txt"); none with a log
    // line when refused, missing, not a regular file or over MAX_DOCUMENT_BYTES.
    std::optional<std::string> ReadText(const std::string& path,
                                        const std::string& extension = ".txt") const;
    // A whole file of at most maxBytes, read as ReadWholeFile does; none with a log line
    // naming what it is ("sound", "atlas") when it cannot be had.
    static std::optional<std::string> ReadFileOf(const std::filesystem::path& file, size_t maxBytes,
                                                 const std::string& what);
    // The audio file of a clip ("sounds/zap1" gives ".../sounds/zap1.wav", else
    // ".../sounds/zap1.flac"), if it exists.
    std::optional<std::filesystem::path> AudioFile(const std::string& path) const;

    static bool IsAcceptablePath(const std::string& path);

  private:
    std::filesystem::path _root;
};

}  // namespace tavix
