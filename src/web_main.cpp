// The tavix program in a browser: reads the page's options, opens the web backend and runs
// the game's main behaviour in frames the browser drives. main() returns at once; the app and
// the game live as long as the page.
#include <string>
#include <vector>

#include "app/TavixBehaviour.h"
#include "platform/util/Log.h"
#include "platform/web/WebApp.h"
#include "platform/web/WebOptions.h"

int main(int argc, char** argv) {
    using namespace tavix;
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    WebOptionsResult parsed = ParseWebOptions(args);
    for (const std::string& problem : parsed.problems)
        Log::Write(problem);

    static WebApp app(parsed.options);
    if (!app.Open()) return 1;
    static TavixBehaviour game;
    game.Start(app.GetPlatform());
    return app.Start(game, game.StartedOk()) ? 0 : 1;
}
