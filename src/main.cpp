// The tavix program: reads the command line, opens the SDL desktop backend and runs the game's
// main behaviour in its main loop.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/TavixBehaviour.h"
#include "app/Version.h"
#include "platform/sdl/AssetSearch.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/SdlOptions.h"

// Exit status 2 means a refused command line or a script path that is not a regular file, and 1
// means a missing asset directory. Once those checks pass, the status comes from SdlApp, from Open
// or else from Run.
int main(int argc, char** argv) {
    using namespace tavix;
    // The range skips the program name only if there is one: argc 3 gives two arguments, while
    // argc 0 gives an empty range instead of starting past the end.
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
    // The error_code overload gives false on a file system error instead of throwing, so such an
    // error ends in the message below.
    if (!options.script.empty() && !std::filesystem::is_regular_file(options.script, ec)) {
        const bool exists = std::filesystem::exists(options.script, ec);
        std::fprintf(stderr, "%s: the script %s %s\n", program.c_str(),
                     options.script.string().c_str(),
                     exists ? "is not a regular file" : "does not exist");
        return 2;
    }

    // options is a const reference into parsed, so a copy takes the asset directory that may be
    // filled in below.
    SdlOptions resolved = options;
    if (resolved.assetsDir.empty()) {
        const AssetSearch search = FindDefaultAssets(SdlApp::ExecutableDir());
        if (!search.found) {
            std::fprintf(stderr,
                         "%s: no asset directory in %s or %s (build the tavix_assets target, "
                         "install tavix, or name the directory with --assets DIR)\n",
                         program.c_str(), search.places[0].string().c_str(),
                         search.places[1].string().c_str());
            return 1;
        }
        resolved.assetsDir = *search.found;
    } else if (!std::filesystem::is_directory(resolved.assetsDir)) {
        std::fprintf(stderr, "%s: the asset directory %s does not exist\n", program.c_str(),
                     resolved.assetsDir.string().c_str());
        return 1;
    }
    SdlApp app(resolved);
    // This status is local to the if; a failed Open returns before any game object is made.
    if (int status = app.Open(); status != 0) return status;

    int status = 0;
    {
        // The game's scene goes while the platform is still there.
        TavixBehaviour game;
        // The lambda holds game by reference, so it must not be called after this block ends.
        status = app.Run(&game, [&game] { return game.StartedOk(); });
    }
    return status;
}
