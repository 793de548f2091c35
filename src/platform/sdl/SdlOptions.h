#pragma once
// The desktop program's command line: parsed into options, or refused with a clear message.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tavix {

struct SdlOptions {
    bool help = false;
    bool version = false;
    std::filesystem::path assetsDir;  // empty: "assets" next to the executable
    std::filesystem::path dataDir;    // empty: $XDG_DATA_HOME/tavix or ~/.local/share/tavix
    int width = 0;                    // window size in points; 0: fit the design area
    int height = 0;
    bool fullscreen = false;
    bool headless = false;
    int64_t frames = 0;  // quit after this many frames; 0: no limit
    double fixedDt = 0;  // seconds per frame; 0: real time
    std::optional<uint64_t> seed;
    std::filesystem::path screenshot;
    int64_t screenshotEvery = 0;
    std::filesystem::path script;
};

struct SdlOptionsResult {
    SdlOptions options;
    std::string error;  // empty when the command line was good
    bool Ok() const { return error.empty(); }
};

// Parses the arguments after the program name; "--name value" and "--name=value" both work.
SdlOptionsResult ParseSdlOptions(const std::vector<std::string>& args);

// The --help text.
std::string SdlOptionsHelp(const std::string& programName);

// Where settings live when --data-dir is not given: $XDG_DATA_HOME/tavix (when absolute), else
// $HOME/.local/share/tavix; empty when neither variable helps.
std::filesystem::path DefaultDataDir();

}  // namespace tavix
