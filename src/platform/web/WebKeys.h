#pragma once
// Which browser keys (KeyboardEvent.code, the key's place on the keyboard whatever its layout)
// the game hears as which FKey, and which act on the page itself (F11: full screen).
#include <optional>
#include <string_view>

#include "platform/input/FKey.h"

namespace tavix {

enum class WebKeyAction { None, GameKey, ToggleFullscreen };

struct WebKeyBinding {
    std::string_view code;
    FKey key;
};

// The game's keys other than the letters, as the desktop has them.
inline constexpr WebKeyBinding WEB_KEY_BINDINGS[] = {
    {"Escape", FKey::Escape},     {"BrowserBack", FKey::Back},    {"Digit1", FKey::Digit1},
    {"Digit2", FKey::Digit2},     {"Digit3", FKey::Digit3},       {"Digit4", FKey::Digit4},
    {"Digit5", FKey::Digit5},     {"Digit6", FKey::Digit6},       {"Digit7", FKey::Digit7},
    {"Digit8", FKey::Digit8},     {"Numpad1", FKey::Digit1},      {"Numpad2", FKey::Digit2},
    {"Numpad3", FKey::Digit3},    {"Numpad4", FKey::Digit4},      {"Numpad5", FKey::Digit5},
    {"Numpad6", FKey::Digit6},    {"Numpad7", FKey::Digit7},      {"Numpad8", FKey::Digit8},
    {"Space", FKey::Space},       {"ArrowUp", FKey::Up},          {"ArrowDown", FKey::Down},
    {"ArrowLeft", FKey::Left},    {"ArrowRight", FKey::Right},    {"Enter", FKey::Enter},
    {"NumpadEnter", FKey::Enter}, {"Backspace", FKey::Backspace},
};

struct WebKeyMeaning {
    WebKeyAction action = WebKeyAction::None;
    FKey key = FKey::Escape;  // for GameKey
};

// What a key press with this code means; keys held down with Ctrl, Alt or Meta are left to the
// browser (its own shortcuts), and so is every key not listed.
inline WebKeyMeaning WebKeyFor(std::string_view code, bool withModifier) {
    if (withModifier) return {};
    if (code == "F11") return {WebKeyAction::ToggleFullscreen};
    for (const WebKeyBinding& b : WEB_KEY_BINDINGS) {
        if (b.code == code) return {WebKeyAction::GameKey, b.key};
    }
    // "KeyA" to "KeyZ": the letters, by their place on the keyboard.
    if (code.size() == 4 && code.substr(0, 3) == "Key") {
        if (auto key = LetterKey(code[3]); key && code[3] >= 'A' && code[3] <= 'Z') {
            return {WebKeyAction::GameKey, *key};
        }
    }
    return {};
}

}  // namespace tavix
