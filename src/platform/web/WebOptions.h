#pragma once
// The web build's command line, which the page makes from its address's query
// ("?seed=7&frames=30" → --seed 7 --frames 30): the options for automation. Anything else is
// told on the console once and left alone, since a shared address may carry other keys.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tavix {

struct WebOptions {
    std::optional<uint64_t> seed;  // seed the random numbers, so a run repeats exactly
    double fixedDt = 0;            // seconds of game time per frame; 0: real time
    int64_t frames = 0;  // after this many frames nothing advances or is drawn; 0: no limit
};

struct WebOptionsResult {
    WebOptions options;
    std::vector<std::string> problems;  // one line each for what was left alone
};

WebOptionsResult ParseWebOptions(const std::vector<std::string>& args);

}  // namespace tavix
