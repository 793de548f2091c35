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

namespace tavix {

class Settings {
  public:
    using Value = std::variant<int, float, std::string>;

    static constexpr double WRITE_BEHIND_SECONDS = 2.0;

    // Settings held in memory only (tests, or when no data directory can be had).
    Settings();
    // Settings backed by the file; an unreadable file is moved aside to "<file>.corrupt" with
    // one log line and the settings start empty.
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

    const std::filesystem::path& File() const { return _file; }
    // Called after every write that reached the file (a browser copies its files to lasting
    // storage then).
    void SetWrittenHandler(std::function<void()> handler) { _onWritten = std::move(handler); }
    const std::map<std::string, Value>& Values() const { return _values; }

    // Parses a settings file's text; none if it is not a JSON object of numbers and strings.
    static std::optional<std::map<std::string, Value>> Parse(const std::string& text);
    static std::string Serialize(const std::map<std::string, Value>& values);

  private:
    void Load();
    void MarkDirty();

    std::filesystem::path _file;
    std::map<std::string, Value> _values;
    bool _dirty = false;
    double _pendingSeconds = 0;
    // Why the last write failed (empty after a good one): the same failure again, as the
    // write-behind retries, is not logged again.
    std::string _writeProblem;
    std::function<void()> _onWritten;
};

// Writes a whole file atomically: temp file beside it, fsync, rename, fsync of the directory.
// A failure is logged, or with a problem given, told there instead.
bool WriteFileAtomically(const std::filesystem::path& file, const std::string& contents,
                         std::string* problem = nullptr);

}  // namespace tavix
