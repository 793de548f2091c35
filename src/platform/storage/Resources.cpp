/*
 * Turns resource names into paths under the asset root and reads files whole, answering a failure
 * with a log line and an empty optional. Names pass through Resolve, which logs its own refusals,
 * so its callers just return. ReadFileOf takes a finished path instead and applies no name check.
 */
#include "platform/storage/Resources.h"

#include "platform/storage/FileRead.h"
#include "platform/util/Log.h"

namespace tavix {

bool Resources::IsAcceptablePath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
    // A zero byte would end the name early in system calls, cutting off the extension.
    if (path.find('\0') != std::string::npos) return false;
    std::filesystem::path p(path);
    if (p.is_absolute() || p.has_root_name()) return false;
    // Compares whole parts, so "a..b" passes while "a/../b" is refused, though it would stay
    // inside the root.
    for (const auto& part : p) {
        if (part == "..") return false;
    }
    return true;
}

std::optional<std::filesystem::path> Resources::Resolve(const std::string& path,
                                                        const std::string& extension) const {
    if (!IsAcceptablePath(path)) {
        Log::Write("Refused resource path " + path);
        return std::nullopt;
    }
    // Joining an absolute path with / would discard _root; the check above rules that out.
    return _root / (path + extension);
}

std::optional<std::string> Resources::ReadText(const std::string& path,
                                               const std::string& extension) const {
    auto file = Resolve(path, extension);
    if (!file) return std::nullopt;
    FileReadResult read = ReadWholeFile(*file, MAX_DOCUMENT_BYTES);
    if (read.status == FileReadStatus::Missing) {
        Log::Write("Missing resource " + path);
        return std::nullopt;
    }
    if (!read.Ok()) {
        Log::Write("Unable to read document " + file->string() + ": it " + read.problem);
        return std::nullopt;
    }
    // A member is not moved implicitly on return; without the move the text would be copied.
    return std::move(read.bytes);
}

std::optional<std::string> Resources::ReadFileOf(const std::filesystem::path& file, size_t maxBytes,
                                                 const std::string& what) {
    FileReadResult read = ReadWholeFile(file, maxBytes);
    if (!read.Ok()) {
        Log::Write("Unable to read " + what + " " + file.string() + ": it " + read.problem);
        return std::nullopt;
    }
    return std::move(read.bytes);
}

std::optional<std::filesystem::path> Resources::AudioFile(const std::string& path) const {
    auto file = Resolve(path, ".wav");
    if (!file) return std::nullopt;
    // With an error code, exists() reports a failed lookup as false instead of throwing.
    std::error_code ec;
    if (!std::filesystem::exists(*file, ec)) {
        // The browser build packs a clip as FLAC where that downloads smaller.
        auto flac = Resolve(path, ".flac");
        if (flac && std::filesystem::exists(*flac, ec)) return flac;
        Log::Write("Missing sound " + path);
        return std::nullopt;
    }
    return file;
}

}  // namespace tavix
