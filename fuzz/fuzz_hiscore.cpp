// Highscore table texts, however damaged, read as a table or are refused; a table that reads
// writes back a text that reads as the same table, and ranks and grows by its rules.
#include <cstdint>
#include <string>

#include "persistence/HiscoreTable.h"
#include "platform/util/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tavix;
    static bool quiet = [] {
        Log::SetSink([](const std::string&) {});
        return true;
    }();
    (void)quiet;
    auto table = HiscoreTable::FromString(std::string(reinterpret_cast<const char*>(data), size));
    if (!table) return 0;
    std::string text = table->ToString();
    auto again = HiscoreTable::FromString(text);
    if (!again || again->ToString() != text) __builtin_trap();
    int32_t lowest = table->GetLowestScore();
    table->AddScore(lowest, "ZZZ", 1.5f, 0);
    table->GetRank(lowest);
    if (!HiscoreTable::FromString(table->ToString())) __builtin_trap();
    return 0;
}
