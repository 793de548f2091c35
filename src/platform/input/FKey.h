#pragma once
// Keys a backend reports to the game: Escape on a desktop keyboard, Back on a phone, and the
// desktop's play keys (the digits pick a tower kind, the letters act on the game).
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
    U,
    S,
    D,
    N,
    Space,
    P,
    M,
    F,
};

}  // namespace tavix
