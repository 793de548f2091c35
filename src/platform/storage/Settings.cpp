#include "platform/storage/Settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <nlohmann/json.hpp>
#include <string_view>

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

enum class FileRead { Absent, Read, Damaged };

// Reads the settings file if it is a regular file (a link is followed) of sane size. Neither a
// device nor a FIFO is read: one never ends, the other blocks until someone writes to it.
FileRead ReadSettingsFile(const std::filesystem::path& file, std::string& text, std::string& why) {
    int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // None yet, a link to nothing, or no directory to hold one.
        if (errno == ENOENT || errno == ENOTDIR) return FileRead::Absent;
        why = std::string("cannot be opened: ") + std::strerror(errno);
        return FileRead::Damaged;
    }
    struct stat st {};
    FileRead result = FileRead::Read;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        why = "not a regular file";
        result = FileRead::Damaged;
    } else if (st.st_size > Settings::MAX_FILE_BYTES) {
        why = "larger than " + std::to_string(Settings::MAX_FILE_BYTES >> 20) + " MiB";
        result = FileRead::Damaged;
    } else {
        // The size is checked again while reading: the file may grow, or not know its size.
        text.clear();
        char buffer[65536];
        while (true) {
            ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                why = std::string("cannot be read: ") + std::strerror(errno);
                result = FileRead::Damaged;
                break;
            }
            if (n == 0) break;
            text.append(buffer, static_cast<size_t>(n));
            if (static_cast<long long>(text.size()) > Settings::MAX_FILE_BYTES) {
                why = "larger than " + std::to_string(Settings::MAX_FILE_BYTES >> 20) + " MiB";
                result = FileRead::Damaged;
                break;
            }
        }
    }
    ::close(fd);
    if (result == FileRead::Damaged) text.clear();
    return result;
}

// Whether the text is one JSON number, by the grammar's letter.
bool IsJsonNumber(std::string_view t) {
    size_t i = 0;
    auto digits = [&] {
        const size_t from = i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9')
            ++i;
        return i > from;
    };
    if (i < t.size() && t[i] == '-') ++i;
    if (i < t.size() && t[i] == '0') {
        ++i;
    } else if (!digits()) {
        return false;
    }
    if (i < t.size() && t[i] == '.') {
        ++i;
        if (!digits()) return false;
    }
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        if (!digits()) return false;
    }
    return i == t.size();
}

// The JSON parser gives up on the whole text at a number beyond a double ("1e999"). Each such
// number is put as one that parses but that no setting holds either, so only its key is lost.
std::string TameHugeNumbers(const std::string& text) {
    std::string out;
    size_t copied = 0;
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '"') {
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\') ++i;
            ++i;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            size_t end = i;
            while (end < text.size() && std::strchr("0123456789+-.eE", text[end]) && text[end])
                ++end;
            const std::string token = text.substr(i, end - i);
            if (IsJsonNumber(token) && std::isinf(std::strtod(token.c_str(), nullptr))) {
                out.append(text, copied, i - copied);
                out += c == '-' ? "-1e300" : "1e300";
                copied = end;
            }
            i = end;
        } else {
            ++i;
        }
    }
    if (copied == 0) return text;
    out.append(text, copied, std::string::npos);
    return out;
}

// Why a JSON value is no setting, or empty when it is one (and then stored in value).
std::string ReadValue(const nlohmann::json& v, Settings::Value& value) {
    if (v.is_number_unsigned()) {
        const auto u = v.get<uint64_t>();
        if (u > static_cast<uint64_t>(INT32_MAX)) return "an integer wider than 32 bits";
        value = static_cast<int>(u);
    } else if (v.is_number_integer()) {
        const auto wide = v.get<int64_t>();
        if (wide < INT32_MIN || wide > INT32_MAX) return "an integer wider than 32 bits";
        value = static_cast<int>(wide);
    } else if (v.is_number_float()) {
        const double d = v.get<double>();
        if (!(std::fabs(d) <= std::numeric_limits<float>::max())) return "a number beyond a float";
        value = static_cast<float>(d);
    } else if (v.is_string()) {
        value = v.get<std::string>();
    } else if (v.is_structured()) {
        return "a nested value";
    } else {
        return v.is_boolean() ? "a boolean" : "null";
    }
    return "";
}

// A key as it may stand in a log line: quoted, control characters escaped, not overlong.
std::string ShownKey(const std::string& key) {
    std::string shown =
        nlohmann::json(key).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (shown.size() > 80) shown = shown.substr(0, 76) + "...\"";
    return shown;
}

// "20261224T080526Z": the time a damaged file was set aside, in a name any file system takes.
std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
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
    // A temp file left by a crash, or a link planted in its place, goes first (unlink never
    // follows a link); the file is then made afresh, so a write never lands anywhere else.
    ::unlink(temp.c_str());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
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

std::optional<std::map<std::string, Settings::Value>> Settings::Parse(
    const std::string& text, std::vector<std::string>* refused) {
    nlohmann::json json = nlohmann::json::parse(TameHugeNumbers(text), nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    std::map<std::string, Value> values;
    for (auto it = json.begin(); it != json.end(); ++it) {
        Value value;
        const std::string why = ReadValue(it.value(), value);
        if (why.empty()) {
            values[it.key()] = std::move(value);
        } else if (refused) {
            refused->push_back("Setting " + ShownKey(it.key()) + " holds " + why +
                               "; it is dropped and its default used");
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
    // A string that is not UTF-8 is written with replacement characters instead of failing the
    // whole write.
    return json.dump(1, '\t', false, nlohmann::json::error_handler_t::replace);
}

void Settings::Load() {
    std::string text, why;
    switch (ReadSettingsFile(_file, text, why)) {
        case FileRead::Absent:
            return;
        case FileRead::Damaged:
            break;
        case FileRead::Read: {
            std::vector<std::string> refused;
            if (auto parsed = Parse(text, &refused)) {
                for (const std::string& line : refused)
                    Log::Write(line + " (" + _file.string() + ")");
                _values = std::move(*parsed);
                return;
            }
            why = "not a JSON object";
            break;
        }
    }
    SetAside(why);
}

void Settings::SetAside(const std::string& why) {
    // Every damaged file keeps a name of its own: one damaged later never replaces an earlier.
    const std::string base = _file.string() + ".corrupt-" + UtcStamp();
    std::string problem = "every name for it is taken";
    for (int n = 1; n <= 1000; ++n) {
        const std::string aside = n == 1 ? base : base + "-" + std::to_string(n);
        struct stat st {};
        if (::lstat(aside.c_str(), &st) == 0) continue;
        if (::rename(_file.c_str(), aside.c_str()) == 0) {
            Log::Write("Settings file " + _file.string() + " is unreadable (" + why +
                       "); kept as " + aside + ", starting from defaults");
            return;
        }
        if (errno == EEXIST || errno == ENOTEMPTY) continue;  // taken meanwhile
        problem = std::strerror(errno);
        break;
    }
    // Writing now would replace the only copy of whatever the file holds.
    _memoryOnly = true;
    Log::Write("Settings file " + _file.string() + " is unreadable (" + why +
               ") and cannot be moved aside (" + problem +
               "); it is left as it is, and this run keeps its settings in memory only");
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
    if (_memoryOnly) return false;  // said once, when the file was read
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
