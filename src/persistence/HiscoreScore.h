#pragma once
// One highscore entry: score, initials, play time and when it was entered, with its text form
// "score,name,time,ticks".
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace tavix {

class HiscoreScore {
  public:
    // Initials are three letters; a stored name is held to what the table has room for (four
    // of the widest letters beside the rank "10.").
    static constexpr size_t MAX_NAME_CHARS = 4;

    // Score 0, no name, time -1, date 0.
    HiscoreScore() = default;
    HiscoreScore(int32_t score, const std::string& name, float time, int64_t dateTime);

    int32_t GetScore() const { return _score; }
    void SetScore(int32_t score) { _score = score; }
    const std::string& GetName() const { return _name; }
    // An empty name becomes " "; the text form's separators "," and ";" become blanks, so a
    // name can never break the stored table.
    void SetName(const std::string& name);
    // Seconds; -1 when not recorded.
    float GetTime() const { return _time; }
    void SetTime(float time) { _time = time; }
    // 100-nanosecond ticks since 1 January of year 1, local time; -1 when not recorded.
    int64_t GetDateTime() const { return _dateTime; }
    void SetDateTime(int64_t ticks) { _dateTime = ticks; }

    std::string ToString() const;
    // None when the score, time or date is not a number; missing parts take their defaults
    // (name " ", time -1, date -1), blanks around a number are allowed, and a time beyond a
    // float counts as not recorded. A name is cut to MAX_NAME_CHARS characters; nameCut, where
    // given, tells whether it was.
    static std::optional<HiscoreScore> FromString(const std::string& text, bool* nameCut = nullptr);

  private:
    int32_t _score = 0;
    std::string _name;
    float _time = -1;
    int64_t _dateTime = 0;
};

}  // namespace tavix
