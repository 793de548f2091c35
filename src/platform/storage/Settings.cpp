#include "platform/storage/Settings.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/util/Log.h"

namespace tavix {

namespace {
bool WriteAll(int fd, const std::string& data) {
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}
}  // namespace

bool WriteFileAtomically(const std::filesystem::path& file, const std::string& contents,
                         std::string* problem) {
    auto fail = [problem](const std::string& line) {
        if (problem) {
            *problem = line;
        } else {
            Log::Write(line);
        }
        return false;
    };
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::filesystem::path temp = file;
    temp += ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("Unable to write " + temp.string() + ": " + std::strerror(errno));
    bool ok = WriteAll(fd, contents) && ::fsync(fd) == 0;
    int savedErrno = errno;
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        ::unlink(temp.c_str());
        return fail("Unable to write " + temp.string() + ": " + std::strerror(savedErrno));
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        const int renameErrno = errno;
        ::unlink(temp.c_str());
        return fail("Unable to replace " + file.string() + ": " + std::strerror(renameErrno));
    }
    // The rename itself must reach the disk too.
    std::filesystem::path dir = file.has_parent_path() ? file.parent_path() : ".";
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

Settings::Settings() = default;

Settings::Settings(std::filesystem::path file) : _file(std::move(file)) {
    Load();
}

Settings::~Settings() {
    if (_dirty) Flush();
}

std::optional<std::map<std::string, Settings::Value>> Settings::Parse(const std::string& text) {
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    std::map<std::string, Value> values;
    for (auto it = json.begin(); it != json.end(); ++it) {
        const auto& v = it.value();
        if (v.is_number_integer()) {
            // Stored ints are 32-bit; anything wider did not come from us.
            auto wide = v.get<int64_t>();
            if (wide < INT32_MIN || wide > INT32_MAX) return std::nullopt;
            values[it.key()] = static_cast<int>(wide);
        } else if (v.is_number_float()) {
            values[it.key()] = v.get<float>();
        } else if (v.is_string()) {
            values[it.key()] = v.get<std::string>();
        } else {
            return std::nullopt;
        }
    }
    return values;
}

std::string Settings::Serialize(const std::map<std::string, Value>& values) {
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [key, value] : values) {
        if (std::holds_alternative<int>(value)) {
            json[key] = std::get<int>(value);
        } else if (std::holds_alternative<float>(value)) {
            float f = std::get<float>(value);
            // JSON has no NaN or infinity; such a value is stored as 0 rather than breaking the
            // file.
            json[key] = std::isfinite(f) ? static_cast<double>(f) : 0.0;
        } else {
            json[key] = std::get<std::string>(value);
        }
    }
    return json.dump(1, '\t');
}

void Settings::Load() {
    std::error_code ec;
    if (!std::filesystem::exists(_file, ec)) return;
    std::ifstream in(_file, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    auto parsed = in ? Parse(buffer.str()) : std::nullopt;
    if (parsed) {
        _values = std::move(*parsed);
        return;
    }
    std::filesystem::path aside = _file;
    aside += ".corrupt";
    std::filesystem::rename(_file, aside, ec);
    Log::Write("Settings file " + _file.string() + " is unreadable; kept as " + aside.string() +
               ", starting from defaults");
}

bool Settings::HasKey(const std::string& key) const {
    return _values.count(key) != 0;
}

int Settings::GetInt(const std::string& key, int defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    if (auto* v = std::get_if<int>(&it->second)) return *v;
    Log::Write("Setting " + key + " is not an integer; using the default");
    return defaultValue;
}

float Settings::GetFloat(const std::string& key, float defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    if (auto* v = std::get_if<int>(&it->second)) return static_cast<float>(*v);
    Log::Write("Setting " + key + " is not a number; using the default");
    return defaultValue;
}

std::string Settings::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    Log::Write("Setting " + key + " is not a string; using the default");
    return defaultValue;
}

void Settings::MarkDirty() {
    if (!_dirty) _pendingSeconds = 0;
    _dirty = true;
}

void Settings::SetInt(const std::string& key, int value) {
    _values[key] = value;
    MarkDirty();
}

void Settings::SetFloat(const std::string& key, float value) {
    _values[key] = value;
    MarkDirty();
}

void Settings::SetString(const std::string& key, const std::string& value) {
    _values[key] = value;
    MarkDirty();
}

void Settings::DeleteKey(const std::string& key) {
    if (_values.erase(key)) MarkDirty();
}

void Settings::DeleteAll() {
    _values.clear();
    MarkDirty();
}

bool Settings::Flush() {
    if (_file.empty()) {
        _dirty = false;
        return true;
    }
    std::string problem;
    if (!WriteFileAtomically(_file, Serialize(_values), &problem)) {
        if (problem != _writeProblem) Log::Write(problem);
        _writeProblem = problem;
        return false;
    }
    if (!_writeProblem.empty()) Log::Write("Settings written to " + _file.string() + " again");
    _writeProblem.clear();
    _dirty = false;
    if (_onWritten) _onWritten();
    return true;
}

void Settings::Update(double seconds) {
    if (!_dirty) return;
    _pendingSeconds += seconds;
    if (_pendingSeconds >= WRITE_BEHIND_SECONDS) {
        // A failed write stays pending; try again after another interval, not every frame.
        if (!Flush()) _pendingSeconds = 0;
    }
}

}  // namespace tavix
