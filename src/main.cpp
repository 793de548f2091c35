// The tavix program: reads the command line, opens the SDL desktop backend and runs the game's
// main behaviour in its main loop.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/TavixBehaviour.h"
#include "app/Version.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/SdlOptions.h"

int main(int argc, char** argv) {
    using namespace tavix;
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const std::string program =
        argc > 0 ? std::filesystem::path(argv[0]).filename().string() : std::string("tavix");
    SdlOptionsResult parsed = ParseSdlOptions(args);
    if (!parsed.Ok()) {
        std::fprintf(stderr, "%s: %s\nTry '%s --help'.\n", program.c_str(), parsed.error.c_str(),
                     program.c_str());
        return 2;
    }
    const SdlOptions& options = parsed.options;
    if (options.help) {
        std::fputs(SdlOptionsHelp(program).c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("tavix %s\n", TAVIX_VERSION);
        return 0;
    }
    std::error_code ec;
    if (!options.script.empty() && !std::filesystem::is_regular_file(options.script, ec)) {
        const bool exists = std::filesystem::exists(options.script, ec);
        std::fprintf(stderr, "%s: the script %s %s\n", program.c_str(),
                     options.script.string().c_str(),
                     exists ? "is not a regular file" : "does not exist");
        return 2;
    }

    SdlApp app(options);
    std::filesystem::path assets =
        options.assetsDir.empty() ? SdlApp::ExecutableDir() / "assets" : options.assetsDir;
    if (!std::filesystem::is_directory(assets)) {
        std::fprintf(stderr,
                     "%s: the asset directory %s does not exist (build the tavix_assets target, "
                     "or name the directory with --assets DIR)\n",
                     program.c_str(), assets.string().c_str());
        return 1;
    }
    if (int status = app.Open(); status != 0) return status;

    int status = 0;
    {
        // The game's scene goes while the platform is still there.
        TavixBehaviour game;
        status = app.Run(&game, [&game] { return game.StartedOk(); });
    }
    return status;
}
