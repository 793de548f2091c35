#pragma once
// Timed input read from a small line-based text: at a time in seconds of game time, a tap,
// press, move or release at design-area coordinates, a mouse hovering or right-clicking there,
// a key, a screenshot or a quit. Lines the
// parser cannot read are logged (one line each) and skipped.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/FKey.h"
#include "platform/util/FMath.h"

namespace tavix {

enum class ScriptAction {
    Tap,
    Press,
    Move,
    Release,
    Hover,
    RightClick,
    Key,
    Fit,
    Screenshot,
    Quit
};

struct ScriptEvent {
    double time = 0;
    ScriptAction action = ScriptAction::Tap;
    FVector2 design;   // Tap, Press, Move, Release, Hover, RightClick
    std::string text;  // Key: the key's name; Screenshot: the file
    float value = 1;   // Fit: the factor
    int line = 0;
};

class InputScript {
  public:
    InputScript() = default;
    // Events in time order (lines with equal times keep their order).
    static InputScript Parse(const std::string& text, const std::string& sourceName);
    // None with one log line when the file cannot be read.
    static std::optional<InputScript> Load(const std::filesystem::path& file);

    // Removes and returns the events due at or before the time.
    std::vector<ScriptEvent> TakeDue(double time);
    bool IsFinished() const { return _next >= _events.size(); }
    const std::vector<ScriptEvent>& Events() const { return _events; }

    // The key names a script may use: those of KeyNamed and "f11".
    static bool IsKnownKey(const std::string& name);
    // The game's key of a lower-case name: "escape", "back", "1" to "8", "u", "s", "d", "n",
    // "space", "p", "m"; none for any other.
    static std::optional<FKey> KeyNamed(const std::string& name);

  private:
    std::vector<ScriptEvent> _events;
    size_t _next = 0;
};

}  // namespace tavix
