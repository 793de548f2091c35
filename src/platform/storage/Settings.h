#pragma once
// Stored settings: integers, floats and strings under string keys, kept in one JSON file.
// Writes replace the file atomically (temp file, fsync, rename), so a crash leaves either the
// old or the new file; changes not yet flushed are written back on their own by Update()
// within WRITE_BEHIND_SECONDS and by the destructor.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tavix {

class Settings {
  public:
    using Value = std::variant<int, float, std::string>;

    static constexpr double WRITE_BEHIND_SECONDS = 2.0;
    // Far above the largest saved game (some 125 KB); a larger file did not come from us.
    static constexpr long long MAX_FILE_BYTES = 64ll << 20;

    // A store of settings for tests: no file, and every flush succeeds.
    Settings();
    // Settings backed by the file. A file whose content is damaged (not JSON, not an object, not
    // a regular file, larger than MAX_FILE_BYTES) is moved aside to "<file>.corrupt-<UTC time>"
    // (a number added where that name is taken) with one log line, and the settings start
    // empty; where it cannot be moved, it is left as it is and this run keeps its settings in
    // memory only. A file that is there but cannot be opened or read is no damage: it is left as
    // it is and this run keeps its settings in memory only. A single value no setting can hold
    // (a nested one, an integer wider than 32 bits, a number beyond a float, a NaN, text that
    // is not UTF-8) is dropped with a line naming its key, and the rest is kept.
    explicit Settings(std::filesystem::path file);
    // Settings read from the file (none when it is empty) but never written, for the reason
    // given (no data folder, or another copy of the game owns it): one log line says so, and
    // every Flush() fails. A damaged file is left as it is.
    Settings(std::filesystem::path file, const std::string& whyReadOnly);
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    bool HasKey(const std::string& key) const;
    // A missing key, or one holding a value of another type, gives the default (the latter
    // with a log line). An int is read as a float where a float is asked for.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;

    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes pending changes now; false (and one log line) if the file could not be written,
    // in which case the changes stay pending.
    bool Flush();
    // Advances the write-behind clock by real seconds; flushes pending changes once they are
    // WRITE_BEHIND_SECONDS old.
    void Update(double seconds);
    bool HasPendingChanges() const { return _dirty; }
    // True when nothing is written (read-only settings, a file that could not be read, or a
    // damaged one that could not be moved aside): Flush() then fails without touching the file,
    // and the changes live as long as the run.
    bool IsMemoryOnly() const { return _memoryOnly; }
    const std::string& MemoryOnlyReason() const { return _memoryOnlyReason; }
    // From now on nothing is written, for the reason given (one log line): for a backend that
    // learns only after start-up that another copy of the game owns the file.
    void KeepInMemoryOnly(const std::string& why);

    const std::filesystem::path& File() const { return _file; }
    // Called after every write that reached the file (a browser copies its files to lasting
    // storage then).
    void SetWrittenHandler(std::function<void()> handler) { _onWritten = std::move(handler); }
    const std::map<std::string, Value>& Values() const { return _values; }

    // Parses a settings file's text; none if it is not a JSON object. A value that is not a
    // string, a 32-bit integer or a number a float holds is left out, and told in refused (one
    // line each, naming the key) where that is given.
    static std::optional<std::map<std::string, Value>> Parse(
        const std::string& text, std::vector<std::string>* refused = nullptr);
    static std::string Serialize(const std::map<std::string, Value>& values);

  private:
    void Load();
    void SetAside(const std::string& why);
    void MarkDirty();

    std::filesystem::path _file;
    std::map<std::string, Value> _values;
    bool _dirty = false;
    bool _memoryOnly = false;
    bool _readOnly = false;
    std::string _memoryOnlyReason;
    double _pendingSeconds = 0;
    // Why the last write failed (empty after a good one): the same failure again, as the
    // write-behind retries, is not logged again.
    std::string _writeProblem;
    std::function<void()> _onWritten;
};

// Writes a whole file atomically: temp file beside it ("<file>.tmp", made afresh and never
// through a link, readable by its owner only; "<file>.tmp-XXXXXX" where something that cannot
// go is in the way), fsync, rename, fsync of the directory. Where file is a link, the file it
// leads to is written, in that file's folder, and the link stays. A failure is logged, or with
// a problem given, told there instead.
bool WriteFileAtomically(const std::filesystem::path& file, const std::string& contents,
                         std::string* problem = nullptr);

// Where a chain of links from file ends (file itself when it is no link).
std::filesystem::path LinkTarget(const std::filesystem::path& file);

}  // namespace tavix
