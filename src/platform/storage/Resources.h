#pragma once
// Text and audio resources by path relative to the asset root ("dialogs/options",
// "sounds/zap1"); the resolver adds the file extension. Absolute paths and paths with ".."
// are refused with a log line, so no resource name reaches outside the asset root.
#include <filesystem>
#include <optional>
#include <string>

namespace tavix {

class Resources {
  public:
    Resources() = default;
    explicit Resources(std::filesystem::path root) : _root(std::move(root)) {}

    const std::filesystem::path& Root() const { return _root; }
    void SetRoot(std::filesystem::path root) { _root = std::move(root); }

    // The file for a resource path plus extension (".txt", ".wav", ".json", ...), if the path
    // is acceptable; whether the file exists is not checked.
    std::optional<std::filesystem::path> Resolve(const std::string& path,
                                                 const std::string& extension) const;
    // The text of a document ("dialogs/options" reads "dialogs/options.txt"); none with a log
    // line when refused or missing.
    std::optional<std::string> ReadText(const std::string& path,
                                        const std::string& extension = ".txt") const;
    // The audio file of a clip ("sounds/zap1" gives ".../sounds/zap1.wav"), if it exists.
    std::optional<std::filesystem::path> AudioFile(const std::string& path) const;

    static bool IsAcceptablePath(const std::string& path);

  private:
    std::filesystem::path _root;
};

}  // namespace tavix
