/*
 * Turns script text into a time-ordered list of events and hands them out as game time passes.
 * Load reads a file and passes its text to Parse, which checks each line completely before keeping
 * its event, so a bad line costs only itself. TakeDue then walks the sorted list with an index
 * that only moves forward, so an event is returned once. The key names accepted while parsing are
 * those KeyNamed can translate, plus f11.
 */
#include "platform/sdl/InputScript.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/util/Log.h"

namespace tavix {

namespace {

bool ParseDouble(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // The whole word must be a number, so "1.5s" fails, and so do "inf" and "nan", which
    // from_chars itself accepts.
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

std::vector<std::string> SplitWords(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    std::string w;
    while (in >> w)
        words.push_back(w);
    return words;
}

std::string Lower(std::string s) {
    // tolower is undefined for negative values, which a plain char may hold, hence the unsigned
    // char.
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

std::optional<FKey> InputScript::KeyNamed(const std::string& name) {
    static const std::array<std::pair<const char*, FKey>, 17> names{{
        {"escape", FKey::Escape},
        {"back", FKey::Back},
        {"1", FKey::Digit1},
        {"2", FKey::Digit2},
        {"3", FKey::Digit3},
        {"4", FKey::Digit4},
        {"5", FKey::Digit5},
        {"6", FKey::Digit6},
        {"7", FKey::Digit7},
        {"8", FKey::Digit8},
        {"space", FKey::Space},
        {"up", FKey::Up},
        {"down", FKey::Down},
        {"left", FKey::Left},
        {"right", FKey::Right},
        {"enter", FKey::Enter},
        {"backspace", FKey::Backspace},
    }};
    for (const auto& [text, key] : names) {
        if (name == text) return key;
    }
    // Digits 1 to 8 were matched above; any other single character is left to LetterKey to accept
    // or refuse.
    if (name.size() == 1) return LetterKey(name[0]);
    return std::nullopt;
}

bool InputScript::IsKnownKey(const std::string& name) {
    // f11 has no FKey in the table, so KeyNamed gives none for it and whoever runs the script must
    // handle the name itself.
    return name == "f11" || KeyNamed(name).has_value();
}

InputScript InputScript::Parse(const std::string& text, const std::string& sourceName) {
    InputScript script;
    std::istringstream in(text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        // A # starts a comment anywhere in the line, so a screenshot's file name cannot contain
        // one.
        if (size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::vector<std::string> words = SplitWords(line);
        if (words.empty()) continue;
        // Called only within this pass of the loop, since it refers to the current line number;
        // each caller then continues to the next line.
        auto bad = [&](const std::string& why) {
            Log::Write("Script " + sourceName + " line " + std::to_string(lineNumber) + ": " + why +
                       ", skipped");
        };
        ScriptEvent e;
        e.line = lineNumber;
        if (!ParseDouble(words[0], e.time) || e.time < 0) {
            bad("\"" + words[0] + "\" is not a time in seconds");
            continue;
        }
        if (words.size() < 2) {
            bad("no action after the time");
            continue;
        }
        std::string action = Lower(words[1]);
        // Cannot wrap below zero: lines with fewer than two words were turned away above.
        size_t args = words.size() - 2;
        if (action == "tap" || action == "press" || action == "move" || action == "release" ||
            action == "hover" || action == "rightclick") {
            e.action = action == "tap"       ? ScriptAction::Tap
                       : action == "press"   ? ScriptAction::Press
                       : action == "move"    ? ScriptAction::Move
                       : action == "release" ? ScriptAction::Release
                       : action == "hover"   ? ScriptAction::Hover
                                             : ScriptAction::RightClick;
            double x = 0, y = 0;
            // The count is tested first, so words[2] and words[3] are read only when they exist.
            if (args != 2 || !ParseDouble(words[2], x) || !ParseDouble(words[3], y)) {
                bad(action + " wants two numbers, x and y");
                continue;
            }
            e.design = {static_cast<float>(x), static_cast<float>(y)};
        } else if (action == "key") {
            e.action = ScriptAction::Key;
            if (args != 1 || !IsKnownKey(Lower(words[2]))) {
                bad("key wants one of escape, back, f11, 1 to 8, a to z, space, up, down, left, "
                    "right, "
                    "enter, backspace");
                continue;
            }
            // Stored in lower case, the form KeyNamed compares against.
            e.text = Lower(words[2]);
        } else if (action == "fit") {
            e.action = ScriptAction::Fit;
            double f = 0;
            if (args != 1 || !ParseDouble(words[2], f) || f <= 0) {
                bad("fit wants one factor above 0");
                continue;
            }
            e.value = static_cast<float>(f);
        } else if (action == "screenshot") {
            e.action = ScriptAction::Screenshot;
            if (args != 1) {
                bad("screenshot wants one file name (without spaces)");
                continue;
            }
            // Taken from the original word, not lowered, as file names may be case-sensitive.
            e.text = words[2];
        } else if (action == "quit") {
            e.action = ScriptAction::Quit;
            if (args != 0) {
                bad("quit takes nothing after it");
                continue;
            }
        } else {
            bad("unknown action \"" + words[1] + "\"");
            continue;
        }
        script._events.push_back(e);
    }
    // Lines may be written in any order. The stable sort keeps a press before its release when
    // both carry the same time and the press is written first.
    std::stable_sort(script._events.begin(), script._events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
    return script;
}

std::optional<InputScript> InputScript::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // An unreadable file gives none, while a readable one without a single valid line gives a
    // script that is finished from the start.
    if (!in) {
        Log::Write("Unable to read script " + file.string());
        return std::nullopt;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    return Parse(buffer.str(), file.string());
}

std::vector<ScriptEvent> InputScript::TakeDue(double time) {
    std::vector<ScriptEvent> due;
    // The small allowance covers times added up from fractions: an event at 0.3 is due at
    // 0.2999995 rather than one call later. The events stay in the list; only the index moves.
    while (_next < _events.size() && _events[_next].time <= time + 1e-6)
        due.push_back(_events[_next++]);
    return due;
}

}  // namespace tavix
