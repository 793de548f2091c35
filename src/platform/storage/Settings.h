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

    // Settings held in memory only (tests, or when no data directory can be had).
    Settings();
    // Settings backed by the file. A file that cannot be read as settings (not JSON, not an
    // object, not a regular file, larger than MAX_FILE_BYTES) is moved aside to
    // "<file>.corrupt-<UTC time>" (a number added where that name is taken) with one log line,
    // and the settings start empty; where it cannot be moved, it is left as it is and this run
    // keeps its settings in memory only. A single value no setting can hold (a nested one, an
    // integer wider than 32 bits, a number beyond a float) is dropped with a line naming its
    // key, and the rest is kept.
    explicit Settings(std::filesystem::path file);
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
    // True when the file was damaged and could not be moved aside: Flush() then fails without
    // touching it, and the changes live as long as the run.
    bool IsMemoryOnly() const { return _memoryOnly; }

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
    double _pendingSeconds = 0;
    // Why the last write failed (empty after a good one): the same failure again, as the
    // write-behind retries, is not logged again.
    std::string _writeProblem;
    std::function<void()> _onWritten;
};

// Writes a whole file atomically: temp file beside it ("<file>.tmp", made afresh and never
// through a link, readable by its owner only), fsync, rename, fsync of the directory.
// A failure is logged, or with a problem given, told there instead.
bool WriteFileAtomically(const std::filesystem::path& file, const std::string& contents,
                         std::string* problem = nullptr);

}  // namespace tavix
