#pragma once
// Keys a backend reports to the game: Escape on a desktop keyboard, Back on a phone, the digits
// and letters, Space, the arrows, Enter and Backspace. What a key does is the game's business.
#include <optional>

namespace tavix {

enum class FKey {
    Escape,
    Back,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    // The letters in alphabetical order, A to Z, so that LetterKey and LetterOf can count.
    // clang-format off
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    // clang-format on
    Space,
    Up,
    Down,
    Left,
    Right,
    Enter,
    Backspace,
};

// The key of an upper- or lower-case letter; none for anything else.
inline std::optional<FKey> LetterKey(char c) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c < 'A' || c > 'Z') return std::nullopt;
    return static_cast<FKey>(static_cast<int>(FKey::A) + (c - 'A'));
}

// The upper-case letter a key types; none for a key that is no letter.
inline std::optional<char> LetterOf(FKey key) {
    const int k = static_cast<int>(key) - static_cast<int>(FKey::A);
    if (k < 0 || k >= 26) return std::nullopt;
    return static_cast<char>('A' + k);
}

}  // namespace tavix
