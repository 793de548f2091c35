#include "platform/storage/Resources.h"

#include <fstream>
#include <sstream>

#include "platform/util/Log.h"

namespace tavix {

bool Resources::IsAcceptablePath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
    if (path.find('\0') != std::string::npos) return false;
    std::filesystem::path p(path);
    if (p.is_absolute() || p.has_root_name()) return false;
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
    return _root / (path + extension);
}

std::optional<std::string> Resources::ReadText(const std::string& path,
                                               const std::string& extension) const {
    auto file = Resolve(path, extension);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        Log::Write("Missing resource " + path);
        return std::nullopt;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

std::optional<std::filesystem::path> Resources::AudioFile(const std::string& path) const {
    auto file = Resolve(path, ".wav");
    if (!file) return std::nullopt;
    std::error_code ec;
    if (!std::filesystem::exists(*file, ec)) {
        Log::Write("Missing sound " + path);
        return std::nullopt;
    }
    return file;
}

}  // namespace tavix
