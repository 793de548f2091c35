/*
 * Walks the words once, left to right, pairing each known name with its value; one that fails its
 * check adds a problem line and leaves the option as it was.
 */
#include "platform/web/WebOptions.h"

#include <cmath>

#include "platform/util/ParseNumber.h"

namespace tavix {

WebOptionsResult ParseWebOptions(const std::vector<std::string>& args) {
    WebOptionsResult result;
    WebOptions& o = result.options;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> value;
        if (size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            // Taken before the name is cut: "--seed=7" becomes value "7", then name "--seed".
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        const bool known = name == "--seed" || name == "--fixed-dt" || name == "--frames";
        if (!known) {
            result.problems.push_back("unknown option " + args[i] + " left alone");
            continue;
        }
        if (!value) {
            // A following word that begins with "--" is the next option, so "--seed --frames 30"
            // reports --seed and still sets frames to 30.
            if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) {
                value = args[++i];
            } else {
                result.problems.push_back(name + " needs a value; left alone");
                continue;
            }
        }
        bool ok = false;
        if (name == "--seed") {
            uint64_t seed = 0;
            ok = ParseNumber(*value, seed);
            if (ok) o.seed = seed;
        } else if (name == "--fixed-dt") {
            double dt = 0;
            // Zero is refused, as fixedDt 0 already stands for real time.
            ok = ParseNumber(*value, dt) && std::isfinite(dt) && dt > 0 && dt <= 10;
            if (ok) o.fixedDt = dt;
        } else {
            int64_t frames = 0;
            ok = ParseNumber(*value, frames) && frames >= 1;
            if (ok) o.frames = frames;
        }
        if (!ok) result.problems.push_back(name + " " + *value + " is not usable; left alone");
    }
    return result;
}

}  // namespace tavix
