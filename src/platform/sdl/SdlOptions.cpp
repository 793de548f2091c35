/*
 * Turns the program's argument list into one options record or a single error message. One pass
 * over the arguments splits each into name and value, checks the name against two fixed sets, then
 * stores the value after a range check. The first bad argument ends the pass; rules that involve
 * two options are checked once the pass is over. The help text and the fallback data directory are
 * computed separately and share no state with the parser.
 */
#include "platform/sdl/SdlOptions.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "platform/util/ParseNumber.h"

namespace tavix {

namespace {

// Splits at the first x or X, so 720x900 gives 720 and 900, and both bounds are inclusive. The
// outputs may already be overwritten when this returns false, so a caller must not use them then.
bool ParseSize(const std::string& text, int& width, int& height) {
    size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    if (!ParseNumber(text.substr(0, x), width) || !ParseNumber(text.substr(x + 1), height))
        return false;
    return width >= 16 && height >= 16 && width <= 16384 && height <= 16384;
}

}  // namespace

SdlOptionsResult ParseSdlOptions(const std::vector<std::string>& args) {
    SdlOptionsResult result;
    SdlOptions& o = result.options;
    // Returns a copy of the result with the error set. Options stored before the bad argument are
    // still in it, so callers must test Ok() before using them.
    auto fail = [&](const std::string& message) {
        result.error = message;
        return result;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        // Only names starting with two dashes are split, and at the first equals sign:
        // --script=a=b gives the value a=b, while -h=1 stays whole and is refused as unknown.
        if (size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        // A new option has to be added here or to the flags as well as to the chain below; left
        // out here, it is refused as unknown.
        bool takesValue = name == "--assets" || name == "--data-dir" || name == "--size" ||
                          name == "--frames" || name == "--fixed-dt" || name == "--seed" ||
                          name == "--screenshot" || name == "--screenshot-every" ||
                          name == "--script";
        bool isFlag = name == "--help" || name == "-h" || name == "--version" ||
                      name == "--fullscreen" || name == "--headless";
        // Arguments that are not options at all end up here too. The message quotes the argument
        // as typed, with any =value part.
        if (!takesValue && !isFlag) return fail("unknown option " + args[i]);
        if (isFlag && inlineValue) return fail(name + " takes no value");
        std::string value;
        if (takesValue) {
            if (inlineValue) {
                value = *inlineValue;
            } else if (i + 1 < args.size()) {
                // Advancing i consumes the value so that the loop does not read it as an option.
                // Whatever comes next is taken, even if it starts with dashes.
                value = args[++i];
            } else {
                return fail(name + " needs a value");
            }
            // Catches both --size= and an empty separate argument.
            if (value.empty()) return fail(name + " needs a value");
        }
        // Each branch overwrites what an earlier one stored, so of --seed 1 --seed 2 the 2
        // remains. Help and version do not stop the pass: a bad argument after them is still an
        // error.
        if (name == "--help" || name == "-h") {
            o.help = true;
        } else if (name == "--version") {
            o.version = true;
        } else if (name == "--fullscreen") {
            o.fullscreen = true;
        } else if (name == "--headless") {
            o.headless = true;
        } else if (name == "--assets") {
            o.assetsDir = value;
        } else if (name == "--data-dir") {
            o.dataDir = value;
        } else if (name == "--size") {
            if (!ParseSize(value, o.width, o.height))
                return fail("--size wants WIDTHxHEIGHT between 16 and 16384, e.g. 720x900, not " +
                            value);
        } else if (name == "--frames") {
            if (!ParseNumber(value, o.frames) || o.frames < 1)
                return fail("--frames wants a positive whole number, not " + value);
        } else if (name == "--fixed-dt") {
            // The finiteness test is needed for NaN, which compares false with both limits and
            // would otherwise pass.
            if (!ParseNumber(value, o.fixedDt) || !std::isfinite(o.fixedDt) || o.fixedDt <= 0 ||
                o.fixedDt > 10)
                return fail("--fixed-dt wants seconds above 0 and at most 10, not " + value);
        } else if (name == "--seed") {
            // Parsed into a local because the option is an optional: --seed 0 is thereby distinct
            // from no seed given.
            uint64_t seed = 0;
            if (!ParseNumber(value, seed))
                return fail("--seed wants a non-negative whole number, not " + value);
            o.seed = seed;
        } else if (name == "--screenshot") {
            o.screenshot = value;
        } else if (name == "--screenshot-every") {
            if (!ParseNumber(value, o.screenshotEvery) || o.screenshotEvery < 1)
                return fail("--screenshot-every wants a positive whole number, not " + value);
        } else if (name == "--script") {
            o.script = value;
        }
    }
    // Checked after the loop so that the two options may come in either order.
    if (o.screenshotEvery > 0 && o.screenshot.empty())
        return fail("--screenshot-every needs --screenshot FILE to name the pictures");
    if (o.headless && o.fullscreen) return fail("--fullscreen has no meaning with --headless");
    return result;
}

// Written by hand, not derived from the parser: names, limits and defaults changed elsewhere must
// be changed here too.
std::string SdlOptionsHelp(const std::string& programName) {
    std::ostringstream s;
    s << "Usage: " << programName << " [options]\n"
      << "Tavix, a tower-defence game set inside a computer.\n\n"
      << "  --help                 show this text and exit\n"
      << "  --version              show the version and exit\n"
      << "  --assets DIR           baked assets (default: assets next to the program, else\n"
      << "                         ../share/tavix/assets from the program's directory)\n"
      << "  --data-dir DIR         where settings.json is kept (default: $XDG_DATA_HOME/tavix, "
         "or ~/.local/share/tavix)\n"
      << "  --size WxH             window size in points (default: fits 480x600 on the "
         "screen)\n"
      << "  --fullscreen           start in full screen (F11 toggles)\n"
      << "\nFor automation:\n"
      << "  --headless             no window: software rendering into memory, silent audio\n"
      << "                         (default size 480x600, 1/60 s per frame)\n"
      << "  --frames N             quit after N frames\n"
      << "  --fixed-dt S           advance exactly S seconds of game time per frame\n"
      << "  --seed N               seed the random numbers\n"
      << "  --screenshot FILE      write a PNG of the last frame\n"
      << "  --screenshot-every N   also write FILE's name with _NNNNNN (the frame) every N "
         "frames\n"
      << "  --script FILE          timed input at design-area coordinates (see the README)\n"
      << "\nKeys: 1-7 pick a tower (it follows the mouse; click to put it down, right click or\n"
      << "Esc cancels), U, S, D upgrade, sell, detonate the selected tower, N or Space sends\n"
      << "the next wave, P or Esc pauses, M mutes, F11 toggles full screen.\n"
      << "Closing the window, SIGTERM, SIGINT or SIGHUP first save the game in progress\n"
      << "(the option AUTOSAVE ON EXIT, on unless switched off).\n"
      << "Bad options exit with status 2.\n";
    return s.str();
}

std::filesystem::path DefaultDataDir() {
    // An unset, empty or relative XDG_DATA_HOME falls through to HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        std::filesystem::path p(xdg);
        if (p.is_absolute()) return p / "tavix";
    }
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "tavix";
    return {};
}

}  // namespace tavix
