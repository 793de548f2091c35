#include "platform/storage/Settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/storage/FileRead.h"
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

// Why a JSON string's body (what stands between its quotes) would make the parser refuse the
// whole text, or empty when it reads: bytes that are not UTF-8, a raw control character, an
// unknown escape or half of a surrogate pair.
std::string StringProblem(std::string_view body) {
    auto hex4 = [&](size_t at, unsigned& out) {
        if (at + 4 > body.size()) return false;
        out = 0;
        for (size_t k = at; k < at + 4; ++k) {
            const char h = body[k];
            out <<= 4;
            if (h >= '0' && h <= '9')
                out |= static_cast<unsigned>(h - '0');
            else if (h >= 'a' && h <= 'f')
                out |= static_cast<unsigned>(h - 'a' + 10);
            else if (h >= 'A' && h <= 'F')
                out |= static_cast<unsigned>(h - 'A' + 10);
            else
                return false;
        }
        return true;
    };
    for (size_t i = 0; i < body.size();) {
        const auto c = static_cast<unsigned char>(body[i]);
        if (c < 0x20) return "a control character";
        if (c == '\\') {
            if (i + 1 >= body.size()) return "a broken escape";
            const char e = body[i + 1];
            if (e != 'u') {
                if (!std::strchr("\"\\/bfnrt", e) || e == '\0') return "a broken escape";
                i += 2;
                continue;
            }
            unsigned u = 0;
            if (!hex4(i + 2, u)) return "a broken escape";
            i += 6;
            if (u >= 0xDC00 && u <= 0xDFFF) return "half of a surrogate pair";
            if (u >= 0xD800 && u <= 0xDBFF) {
                unsigned low = 0;
                if (i + 1 >= body.size() || body[i] != '\\' || body[i + 1] != 'u' ||
                    !hex4(i + 2, low) || low < 0xDC00 || low > 0xDFFF)
                    return "half of a surrogate pair";
                i += 6;
            }
            continue;
        }
        if (c < 0x80) {
            ++i;
            continue;
        }
        // A UTF-8 sequence, by the shortest form and without surrogates or values past U+10FFFF.
        size_t length = 0;
        unsigned lo = 0x80, hi = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            if (c == 0xE0) lo = 0xA0;
            if (c == 0xED) hi = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            if (c == 0xF0) lo = 0x90;
            if (c == 0xF4) hi = 0x8F;
        } else {
            return "text that is not UTF-8";
        }
        if (i + length > body.size()) return "text that is not UTF-8";
        for (size_t k = 1; k < length; ++k) {
            const auto b = static_cast<unsigned char>(body[i + k]);
            if (b < (k == 1 ? lo : 0x80) || b > (k == 1 ? hi : 0xBF))
                return "text that is not UTF-8";
        }
        i += length;
    }
    return "";
}

// What stands for a value the parser would refuse: it parses, no setting holds it, and it tells
// why (a key whose name is "\u0000" holds the reason).
std::string RefusedValue(const std::string& why) {
    return "{\"\\u0000\":\"" + why + "\"}";
}

// Keys that stand for a name the parser would refuse begin with this.
constexpr char REFUSED_KEY_MARK = '\0';

// The JSON parser gives up on the whole text at one bad value: a number beyond a double
// ("1e999"), a NaN or an infinity, or a string with bytes that are not UTF-8. Each such value is
// put as one that parses but that no setting holds either, so only its key is lost; a key the
// parser would refuse gets a name no setting has. What is left damaged still fails the parse.
std::string TameValues(const std::string& text) {
    std::string out;
    size_t copied = 0;
    int refusedKeys = 0;
    auto replace = [&](size_t from, size_t to, const std::string& with) {
        out.append(text, copied, from - copied);
        out += with;
        copied = to;
    };
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '"') {
            size_t end = i + 1;
            while (end < text.size() && text[end] != '"')
                end += text[end] == '\\' ? 2 : 1;
            if (end >= text.size()) break;  // unterminated: the parser says so
            const std::string why =
                StringProblem(std::string_view(text).substr(i + 1, end - i - 1));
            if (!why.empty()) {
                size_t next = end + 1;
                while (next < text.size() && std::strchr(" \t\r\n", text[next]) && text[next])
                    ++next;
                if (next < text.size() && text[next] == ':') {
                    replace(i, end + 1,
                            "\"\\u0000" + std::to_string(++refusedKeys) + " " + why + "\"");
                } else {
                    replace(i, end + 1, RefusedValue(why));
                }
            }
            i = end + 1;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            size_t end = i + 1;
            while (end < text.size() && std::strchr("0123456789+-.eE", text[end]) && text[end])
                ++end;
            if (c == '-' && end == i + 1) {
                // "-Infinity"
                while (end < text.size() && std::isalpha(static_cast<unsigned char>(text[end])))
                    ++end;
                std::string word = text.substr(i + 1, end - i - 1);
                for (char& w : word)
                    w = static_cast<char>(std::tolower(static_cast<unsigned char>(w)));
                if (word == "infinity" || word == "inf")
                    replace(i, end, RefusedValue("NaN or an infinity"));
                i = end;
                continue;
            }
            const std::string token = text.substr(i, end - i);
            if (IsJsonNumber(token) && std::isinf(std::strtod(token.c_str(), nullptr)))
                replace(i, end, c == '-' ? "-1e300" : "1e300");
            i = end;
        } else if (std::isalpha(static_cast<unsigned char>(c))) {
            size_t end = i;
            while (end < text.size() && std::isalpha(static_cast<unsigned char>(text[end])))
                ++end;
            std::string word = text.substr(i, end - i);
            for (char& w : word)
                w = static_cast<char>(std::tolower(static_cast<unsigned char>(w)));
            if (word == "nan" || word == "infinity" || word == "inf")
                replace(i, end, RefusedValue("NaN or an infinity"));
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
    } else if (v.is_object() && v.size() == 1 && v.begin().key() == std::string(1, '\0') &&
               v.begin()->is_string()) {
        return v.begin()->get<std::string>();  // told by TameValues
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

std::filesystem::path LinkTarget(const std::filesystem::path& file) {
    std::filesystem::path at = file;
    // As many links as the system follows itself; a loop is left for open() to refuse.
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st {};
        if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return at;
        std::error_code ec;
        const std::filesystem::path next = std::filesystem::read_symlink(at, ec);
        if (ec) return at;
        at = next.is_absolute() ? next : at.parent_path() / next;
    }
    return file;
}

namespace {
// Makes the temp file for a write of file: "<file>.tmp" where nothing is in the way or what is
// there can go (a file left by a crash, a link planted there, an empty directory), else a name
// of its own beside it, so nothing left there can stop every save. Never through a link, and
// readable by its owner only. -1 with errno set on failure; name is where it was made.
int MakeTempFile(const std::filesystem::path& file, std::string& name) {
    name = file.string() + ".tmp";
    // unlink never follows a link; rmdir only takes an empty directory.
    if (::unlink(name.c_str()) != 0 && (errno == EISDIR || errno == EPERM)) ::rmdir(name.c_str());
    int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0 || errno != EEXIST) return fd;
    std::string unique = file.string() + ".tmp-XXXXXX";
    fd = ::mkostemp(unique.data(), O_CLOEXEC);
    if (fd >= 0) name = unique;
    return fd;
}
}  // namespace

bool WriteFileAtomically(const std::filesystem::path& destination, const std::string& contents,
                         std::string* problem) {
    auto fail = [problem](const std::string& line) {
        if (problem) {
            *problem = line;
        } else {
            Log::Write(line);
        }
        return false;
    };
    // A link (a dotfile manager's) stays a link: the file it leads to is the one replaced, if it
    // is a regular file or none yet; anything else is no place for settings, and the link goes.
    std::filesystem::path file = LinkTarget(destination);
    struct stat target {};
    if (file != destination && ::lstat(file.c_str(), &target) == 0 && !S_ISREG(target.st_mode))
        file = destination;
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::string temp;
    int fd = MakeTempFile(file, temp);
    if (fd < 0) return fail("Unable to write " + temp + ": " + std::strerror(errno));
    bool ok = WriteAll(fd, contents) && ::fsync(fd) == 0;
    int savedErrno = errno;
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        ::unlink(temp.c_str());
        return fail("Unable to write " + temp + ": " + std::strerror(savedErrno));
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

Settings::Settings(std::filesystem::path file, const std::string& whyReadOnly)
    : _file(std::move(file)), _readOnly(true) {
    KeepInMemoryOnly(whyReadOnly);
    if (!_file.empty()) Load();
}

Settings::~Settings() {
    if (_dirty) Flush();
}

std::optional<std::map<std::string, Settings::Value>> Settings::Parse(
    const std::string& text, std::vector<std::string>* refused) {
    nlohmann::json json = nlohmann::json::parse(TameValues(text), nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    std::map<std::string, Value> values;
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (!it.key().empty() && it.key()[0] == REFUSED_KEY_MARK) {
            if (refused) {
                const std::string& key = it.key();
                refused->push_back("A setting whose name holds " + key.substr(key.find(' ') + 1) +
                                   " is dropped");
            }
            continue;
        }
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
    const FileReadResult read = ReadWholeFile(_file, static_cast<size_t>(MAX_FILE_BYTES));
    std::string why = read.problem;
    switch (read.status) {
        case FileReadStatus::Missing:
            return;
        case FileReadStatus::Unreadable:
            // Not damage: the file may hold every highscore, and may read again next time.
            if (_memoryOnly) Log::Write("Settings file " + _file.string() + " " + read.problem);
            KeepInMemoryOnly("settings file " + _file.string() + " " + read.problem +
                             "; it is left as it is");
            return;
        case FileReadStatus::NotRegular:
        case FileReadStatus::TooLarge:
            if (why.rfind("is ", 0) == 0) why.erase(0, 3);  // "a directory", "larger than …"
            break;
        case FileReadStatus::Read: {
            std::vector<std::string> refused;
            if (auto parsed = Parse(read.bytes, &refused)) {
                for (const std::string& line : refused)
                    Log::Write(line + " (" + _file.string() + ")");
                _values = std::move(*parsed);
                return;
            }
            why = "not a JSON object";
            break;
        }
    }
    if (_readOnly) {
        // Another owner of the file decides what becomes of it.
        Log::Write("Settings file " + _file.string() + " is unreadable (" + why +
                   "); starting from defaults and leaving it as it is");
        return;
    }
    SetAside(why);
}

void Settings::KeepInMemoryOnly(const std::string& why) {
    if (_memoryOnly) return;
    _memoryOnly = true;
    _memoryOnlyReason = why;
    Log::Write("Settings are kept in memory only, and nothing is saved: " + why);
}

void Settings::SetAside(const std::string& why) {
    // Every damaged file keeps a name of its own: one damaged later never replaces an earlier.
    // A link is moved aside itself: what it leads to, wherever that is, stays untouched.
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
    _memoryOnlyReason = "the damaged settings file " + _file.string() + " is left as it is";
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
    if (_memoryOnly) return false;  // said once, when it became so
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
