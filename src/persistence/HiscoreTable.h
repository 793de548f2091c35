#pragma once
// A level's highscore table: the best entries first, at most maxLength of them, with its text
// form of entries joined by ";".
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "persistence/HiscoreScore.h"

namespace tavix {

class HiscoreTable {
  public:
    static constexpr int32_t DEFAULT_MAX_LENGTH = 10;

    const std::string& GetTitle() const { return _title; }
    void SetTitle(const std::string& title) { _title = title; }
    const std::vector<HiscoreScore>& GetScoreList() const { return _scoreList; }
    void SetScoreList(std::vector<HiscoreScore> scoreList) { _scoreList = std::move(scoreList); }
    int32_t GetMaxLength() const { return _maxLength; }
    void SetMaxLength(int32_t maxLength) { _maxLength = maxLength; }

    // Goes above every entry it equals or beats; the table is then cut to maxLength.
    void AddScore(int32_t score, const std::string& name, float time, int64_t dateTime);
    void AddScore(const HiscoreScore& entry);
    // The 1-based place the score would take, or -1 when every entry is higher.
    int32_t GetRank(int32_t score) const;
    // The last entry's score; the smallest integer for a table without entries, which every
    // score would enter.
    int32_t GetLowestScore() const;

    std::string ToString() const;
    // The entries that read, re-sorted and at most ten; one that does not read is left out
    // with one log line for all such. None when no entry reads.
    static std::optional<HiscoreTable> FromString(const std::string& text);
    // Ten entries of "AAA", 10000 down to 1000, with no time or date.
    static HiscoreTable GetEmptyHiscoreTable();

  private:
    std::vector<HiscoreScore> _scoreList;
    int32_t _maxLength = DEFAULT_MAX_LENGTH;
    std::string _title;
};

}  // namespace tavix
